#include "examples/WandDemo.h"

#include "foundation/FMX.VKOZRLTypes.h"
#include "graphics/drawing/FMX.VKOZRLGraphicsTools.h"

namespace vkozrl::gallery {
namespace {

// Keeps the outline's corners, drops the points of shallow steps along slanted edges.
constexpr rtl::Single kPrecision = 50, kMaxPrecision = 100;

void StrokeOutline(fmx::TBitmap& APicture, const TVKOZRLGraphicsPathPolygon& AOutline) {
  const TVKOZRLGraphicsClass graphicsClass = TVKOZRLGraphics::Class();
  const std::unique_ptr<TVKOZRLGraphics> graphics(graphicsClass.Create(APicture.Canvas(), false));
  graphics->Fill()->SetKind(gfkNone);
  graphics->Stroke()->SetKind(gskSolid);
  graphics->Stroke()->SetColor(kWandOutlineColour);
  graphics->Stroke()->SetWidth(1);
  // Outline points name pixels; their centres lie half a pixel further on.
  TVKOZRLGraphicsPathPolygon centres;
  for (const TPointF& p : AOutline) centres.push_back(TPointF(p.X + 0.5f, p.Y + 0.5f));
  graphics->BeginScene();
  graphics->DrawPolygon(centres);
  graphics->EndScene();
}

}  // namespace

TWandSelection SelectWithWand(const TGalleryScene& AScene, TPointF ASeed, rtl::Single ATolerance) {
  rtl::String anchor;
  TWandSelection selection{DrawScene(AScene, TGalleryBackEnd::General, anchor), {}};
  TVKOZRLBitmap scene;
  scene.Assign(selection.Picture.get());
  selection.Outline = GetMagicWandPolygon(scene, ASeed.X, ASeed.Y, ATolerance, kPrecision, kMaxPrecision);
  if (!selection.Outline.empty()) StrokeOutline(*selection.Picture, selection.Outline);
  return selection;
}

}  // namespace vkozrl::gallery
