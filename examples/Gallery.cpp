/*
 * Draws a set of named test scenes with the graphics object on either the general or the native
 * drawing back end. It can draw one scene per bitmap, or all of them in a three-column grid with a
 * caption under each. Each scene function sets its own paint on the graphics object and returns a
 * string. The HTML scene returns DrawText's result and the others return empty. Paint does the
 * shared setup: a white bitmap, the gallery's named bitmaps, and for the native back end a native
 * context created over the bitmap and released after the graphics object is gone.
 */
#include "examples/Gallery.h"

#include <array>

#include "foundation/FMX.VKOZRLTypes.h"
#include "graphics/backends/FMX.VKOZRLGraphics.Native.h"
#include "platform/native/CoreGraphics.h"
#include "rtl/Utf8.h"

namespace vkozrl::gallery {
namespace {

constexpr TAlphaColor kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kNavy = 0xFF000080, kRed = 0xFFFF0000,
                      kOrange = 0xFFFFA500, kGreen = 0xFF008000, kGold = 0xFFFFD700, kSkyBlue = 0xFF87CEEB,
                      kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00;
// Three scenes per row, with a 20-pixel strip below each scene for its name.
constexpr int kColumns = 3, kCaptionHeight = 20;
// The one graphics class used to create every drawing object, and whose default glyph colours
// Glyphs resets.
const TVKOZRLGraphicsClass kGraphicsClass = TVKOZRLGraphics::Class();

// Solid fill and stroke of the given colours; a stroke width of 0 strokes nothing.
void SetPaint(TVKOZRLGraphics& G, TAlphaColor AFill, TAlphaColor AStroke, rtl::Single AStrokeWidth) {
  G.Fill()->SetKind(gfkSolid);
  G.Fill()->SetColor(AFill);
  G.Fill()->SetOpacity(1);
  // A width of 0 turns stroking off rather than drawing a zero-width line. The colour and width
  // are still stored.
  G.Stroke()->SetKind(AStrokeWidth > 0 ? gskSolid : gskNone);
  G.Stroke()->SetColor(AStroke);
  G.Stroke()->SetWidth(AStrokeWidth);
}

void SetFont(TVKOZRLGraphics& G, rtl::Single ASize, TAlphaColor AColor, fmx::TFontStyles AStyles = {}) {
  G.Font()->SetFamily(u"DejaVu Sans");
  G.Font()->SetSize(ASize);
  G.Font()->SetColor(AColor);
  G.Font()->SetStyle(AStyles);
}

rtl::String Shapes(TVKOZRLGraphics& G) {
  SetPaint(G, kRed, kNavy, 2);
  G.DrawRectangle(TRectF(10, 10, 60, 50), gcrmNone);
  G.Fill()->SetColor(kOrange);
  G.DrawRoundRectangle(TRectF(75, 10, 125, 50), 10, AllCorners, gcrmNone);
  G.Fill()->SetColor(kGreen);
  G.DrawEllipse(TRectF(140, 10, 190, 50), gcrmNone);
  G.Fill()->SetColor(kGold);
  G.DrawPolygon({{10, 130}, {60, 130}, {35, 70}});
  G.Fill()->SetColor(kSkyBlue);
  G.DrawArc(TPointF(100, 100), TPointF(30, 30), 0, 270);
  // Fill is turned off before the dashed line and the polyline, so only their strokes are drawn.
  G.Fill()->SetKind(gfkNone);
  G.Stroke()->SetKind(gskDash);
  G.DrawLine(TPointF(140, 70), TPointF(190, 70), gcpmNone, gcpmNone);
  G.Stroke()->SetKind(gskSolid);
  G.DrawPolyline({{140, 130}, {155, 90}, {170, 130}, {185, 90}});
  return {};
}

rtl::String Clips(TVKOZRLGraphics& G) {
  // Stroke width 0, so the clipped shapes below are drawn by fill alone.
  SetPaint(G, kRed, kNavy, 0);
  // The state is saved before clipping, so RestoreState lifts the clip again. The ellipse reaching
  // to 85 shows only its part inside 10 to 60 on both axes.
  const std::unique_ptr<TVKOZRLGraphicsSaveState> clip = G.SaveState(true);
  G.ClipRect(TRectF(10, 10, 60, 60));
  G.DrawEllipse(TRectF(25, 25, 85, 85), gcrmNone);
  G.RestoreState(clip.get(), true);
  G.Fill()->SetKind(gfkGradient);
  G.Fill()->SetColor(kYellow);
  G.Fill()->SetColorTo(kNavy);
  G.DrawRectangle(TRectF(75, 10, 125, 60), gcrmNone);
  SetPaint(G, kGreen, kBlack, 3);
  const TVKOZRLGraphicsMatrix matrix = G.GetMatrix();
  // The rotation comes first, then the translation, then the current matrix. The 30-wide square
  // centred on the origin therefore turns by 0.5 radians about its own centre and lands centred at
  // 165,35.
  G.SetMatrix(MatrixMultiply(MatrixMultiply(MatrixCreateRotation(0.5f), MatrixCreateTranslation(165, 35)), matrix));
  G.DrawRectangle(TRectF(-15, -15, 15, 15), gcrmNone);
  // The saved matrix is set back, so later drawing in the scene is not rotated.
  G.SetMatrix(matrix);
  SetPaint(G, kBlue, kNavy, 2);
  G.Fill()->SetOpacity(0.5f);
  TVKOZRLGraphicsPath curve;
  curve.MoveTo({10, 140});
  curve.CurveTo({30, 70}, {70, 70}, {90, 140});
  curve.ClosePath();
  G.DrawPath(&curve, pdmPath);
  SetPaint(G, kOrange, kNavy, 2);
  // This last clip stays in force to the end of the scene. In the gallery, the RestoreState after
  // each scene removes it.
  G.ClipRect(TRectF(110, 80, 190, 140));
  G.DrawEllipse(TRectF(100, 70, 220, 170), gcrmNone);
  return {};
}

rtl::String Text(TVKOZRLGraphics& G) {
  SetFont(G, 12, kBlack);
  const auto line = [&G](const TRectF& ARect, const rtl::String& AText, TVKOZRLGraphicsTextAlign AAlign,
                         bool AWrap = false, TVKOZRLGraphicsTextTrimming ATrimming = gttNone) {
    G.DrawText(ARect, AText, AWrap, AAlign, gtaCenter, ATrimming, 0, -1, -1, false, false, 0, 0);
  };
  line(TRectF(10, 10, 190, 30), u"Leading", gtaLeading);
  line(TRectF(10, 30, 190, 50), u"Centred", gtaCenter);
  line(TRectF(10, 50, 190, 70), u"Trailing", gtaTrailing);
  SetFont(G, 12, kNavy, {fmx::fsBold});
  // gttCharacter trims the text at a character where it overruns the 180-wide box.
  line(TRectF(10, 75, 190, 95), u"A long line that does not fit is trimmed", gtaLeading, false, gttCharacter);
  SetFont(G, 11, kGreen, {fmx::fsItalic});
  line(TRectF(10, 100, 190, 145), u"Wrapped text runs over several lines of its box.", gtaLeading, true);
  return {};
}

// The HTML scene's anchor and the point its hit test asks about, on the anchor's text.
const TRectF kHTMLBox(10, 10, 190, 140);
constexpr rtl::Single kHitX = 40, kHitY = 20;

rtl::String HTML(TVKOZRLGraphics& G) {
  SetFont(G, 12, kBlack);
  // DrawText's return value becomes the scene's anchor. The img source "pin" matches an item name
  // that GalleryBitmaps adds to the container Paint installs.
  return G.DrawText(kHTMLBox,
                    u"<a href=\"https://example.org/gallery\">Open the gallery</a><br>"
                    u"<b>bold</b>, <i>italic</i>, <u>underlined</u>, <s>struck</s><br>"
                    u"<font color=\"#C00000\" bgcolor=\"#FFFF99\">colours</font> &amp; "
                    u"<font size=\"16\" face=\"DejaVu Serif\">faces</font><br>"
                    u"<hi>highlighted</hi>, an image <img src=\"pin\"><hr>the end",
                    false, gtaLeading, gtaLeading, gttNone, 0, -1, -1, true, true, kHitX, kHitY);
}

// An 8 x 8 checker of red and white 4 x 4 squares.
std::unique_ptr<fmx::TBitmap> Checker() {
  auto checker = std::make_unique<fmx::TBitmap>(8, 8);
  fmx::TBitmapData data;
  // If Map fails, the bitmap is returned as created, with no pixels written.
  if (checker->Map(fmx::TMapAccess::Write, data)) {
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) data.SetPixel(x, y, (x / 4 + y / 4) % 2 ? kWhite : kRed);
    checker->Unmap(data);
  }
  return checker;
}

rtl::String Bitmaps(TVKOZRLGraphics& G) {
  SetPaint(G, kWhite, kBlack, 1);
  // Looks up the item named "up" in the container that Paint set before the scene runs.
  fmx::TBitmap* up = G.BitmapContainer()->FindBitmap(u"up");
  G.DrawRectangle(TRectF(10, 10, 90, 50), gcrmNone);
  G.DrawBitmap(TRectF(10, 10, 90, 50), up, true, true, true, false);
  G.DrawRectangle(TRectF(110, 10, 190, 50), gcrmNone);
  G.DrawBitmap(TRectF(110, 10, 190, 50), up, false, true, false, false);
  G.DrawBitmapPart(TRectF(0, 0, 24, 24), TRectF(10, 60, 50, 100), up, false, true, false, false);
  G.DrawBitmapWithName(TRectF(55, 60, 100, 140), u"pinlarge", false, 1, true, false, true, false);
  // The checker is kept alive until the end of the scene, after the textured ellipse has been
  // drawn with it.
  const std::unique_ptr<fmx::TBitmap> checker = Checker();
  G.Fill()->SetTexture(checker.get());
  // Tile mode repeats the 8 x 8 checker across the 80 x 80 ellipse box, 10 times each way.
  G.Fill()->SetTextureMode(gtmTile);
  G.Fill()->SetKind(gfkTexture);
  G.DrawEllipse(TRectF(110, 60, 190, 140), gcrmNone);
  return {};
}

rtl::String Glyphs(TVKOZRLGraphics& G) {
  // The class-wide default glyph colours are reset before drawing, so the glyphs do not take
  // colours set elsewhere.
  TVKOZRLGraphics::Of(kGraphicsClass).SetDefaultGraphicColors();
  G.DrawCheckBox(TRectF(10, 10, 30, 30), false, false, true, 1);
  G.DrawCheckBox(TRectF(40, 10, 60, 30), true, true, true, 1);
  G.DrawRadioButton(TRectF(70, 10, 90, 30), true, false, true, 1);
  G.DrawButton(TRectF(100, 10, 190, 30), false, true, true, true, 1);
  G.DrawCloseButton(TRectF(10, 45, 30, 65), false, false, true, true, 1);
  G.DrawExpanderButton(TRectF(40, 45, 60, 65), gesExpanded, false, false, true, true, 1);
  G.DrawCompactButton(TRectF(70, 45, 90, 65), gcsCollapsed, false, false, true, true, 1);
  G.DrawDropDownButton(TRectF(100, 45, 120, 65), false, false, true, true, true, 1);
  G.DrawButton(TRectF(130, 45, 190, 65), false, false, false, false, 1);
  SetFont(G, 11, kBlack);
  // A value of 40 out of 100 with the format "%.0f%%" gives the text 40%. The second bar passes
  // empty text.
  G.DrawProgressBar(TRectF(10, 80, 190, 100), 40, u"%.0f%%", 100, 0xFF32CD32, kBlack, true, true, 1);
  G.DrawProgressBar(TRectF(10, 110, 190, 130), 75, u"", 100, kSkyBlue, kBlack, false, true, 1);
  return {};
}

// The order sets each scene's place in the grid: index i goes to column i % 3 and row i / 3, so
// "html" is at row 1, column 0.
const std::array<TGalleryScene, 6> kScenes{
    {{"shapes", Shapes}, {"clips", Clips}, {"text", Text}, {"html", HTML}, {"bitmaps", Bitmaps}, {"glyphs", Glyphs}}};

using TDrawing = std::function<void(TVKOZRLGraphics&)>;

// ADraw in a scene of a drawing object of ABackEnd on a new white bitmap: the general one on
// the bitmap's canvas, the native one bound to a native context over the bitmap.
std::unique_ptr<fmx::TBitmap> Paint(TGalleryBackEnd ABackEnd, int AWidth, int AHeight, const TDrawing& ADraw) {
  auto picture = std::make_unique<fmx::TBitmap>(AWidth, AHeight);
  picture->Clear(kWhite);
  const bool native = ABackEnd == TGalleryBackEnd::Native;
  // The native context is created over the bitmap before the graphics object exists and is
  // released only after that object is destroyed.
  ios::CGContextRef context = native ? ios::CGBitmapContextCreate(*picture) : nullptr;
  {
    // The inner block destroys the graphics object and the bitmap container before the context is
    // released below.
    const std::unique_ptr<TVKOZRLBitmapContainer> bitmaps = GalleryBitmaps();
    const std::unique_ptr<TVKOZRLGraphics> graphics(
        kGraphicsClass.Create(native ? nullptr : picture->Canvas(), native));
    if (native) rtl::As<TVKOZRLGraphicsContextNative>(graphics->GetContext())->SetNativeContext(context);
    graphics->SetBitmapContainer(bitmaps.get());
    // Every drawing runs between BeginScene and EndScene.
    graphics->BeginScene();
    ADraw(*graphics);
    graphics->EndScene();
  }
  if (context) ios::CGContextRelease(context);
  return picture;
}

}  // namespace

std::unique_ptr<TVKOZRLBitmapContainer> GalleryBitmaps() {
  std::unique_ptr<TVKOZRLBitmapContainer> container(rtl::New<TVKOZRLBitmapContainer>(nullptr));
  // Each item is named for lookup and loaded from its resource. "up", "pin" and "pinlarge" are the
  // names the Bitmaps scene and the HTML text ask for.
  for (const auto& [name, resource] : {std::pair{u"up", u"vkozrlgraphicsuplarge"},
                                       {u"pin", u"vkozrlgraphicspin"},
                                       {u"pinlarge", u"vkozrlgraphicspinlarge"}}) {
    TVKOZRLBitmapItem* item = container->Items()->Add();
    item->SetName(name);
    TVKOZRLBitmapHelper::LoadFromResource(*item->Bitmap(), resource);
  }
  return container;
}

std::span<const TGalleryScene> GalleryScenes() { return kScenes; }

std::unique_ptr<fmx::TBitmap> DrawScene(const TGalleryScene& AScene, TGalleryBackEnd ABackEnd, rtl::String& AAnchor) {
  // The scene is drawn at the origin on its own kSceneWidth x kSceneHeight bitmap. Its returned
  // string is written to AAnchor even when empty.
  return Paint(ABackEnd, kSceneWidth, kSceneHeight, [&](TVKOZRLGraphics& G) { AAnchor = AScene.Draw(G); });
}

std::unique_ptr<fmx::TBitmap> DrawGallery(TGalleryBackEnd ABackEnd, rtl::String& AAnchor) {
  // Rounds up: 6 scenes in 3 columns give (6 + 2) / 3 = 2 rows, and 7 scenes would give 3.
  const int rows = (int(kScenes.size()) + kColumns - 1) / kColumns;
  const int cellHeight = kSceneHeight + kCaptionHeight;
  return Paint(ABackEnd, kColumns * kSceneWidth, rows * cellHeight, [&](TVKOZRLGraphics& G) {
    for (size_t i = 0; i < kScenes.size(); ++i) {
      // Scene 4, "bitmaps", lands at column 1 and row 1, so left = kSceneWidth and top =
      // cellHeight.
      const rtl::Single left = rtl::Single(int(i) % kColumns * kSceneWidth);
      const rtl::Single top = rtl::Single(int(i) / kColumns * cellHeight);
      // Each scene's clip and translation are undone by RestoreState before its caption is drawn.
      // The caption is therefore placed in page coordinates, and clips do not pile up across
      // scenes.
      const std::unique_ptr<TVKOZRLGraphicsSaveState> state = G.SaveState(false);
      G.ClipRect(TRectF(left, top, left + kSceneWidth, top + kSceneHeight));
      // The translation is placed before the current matrix, so scene coordinates start at the
      // cell's top left.
      G.SetMatrix(MatrixMultiply(MatrixCreateTranslation(left, top), G.GetMatrix()));
      const rtl::String anchor = kScenes[i].Draw(G);
      // Only a non-empty result overwrites AAnchor, so the HTML scene's result survives the empty
      // returns of later scenes.
      if (!anchor.empty()) AAnchor = anchor;
      G.RestoreState(state.get(), false);
      // The font is set again for each caption, since the scene just drawn may have changed it.
      SetFont(G, 12, kBlack);
      G.DrawText(TRectF(left, top + kSceneHeight, left + kSceneWidth, top + cellHeight),
                 rtl::Utf8ToString(kScenes[i].Name), false, gtaCenter, gtaCenter, gttNone, 0, -1, -1, false, false, 0,
                 0);
    }
  });
}

}  // namespace vkozrl::gallery
