#pragma once
// The magic wand on a gallery picture: the region of similar colour around a seed point is
// selected and drawn on the picture as an outline. Needs what the gallery needs.
#include <memory>

#include "examples/Gallery.h"
#include "graphics/drawing/FMX.VKOZRLGraphics.h"
#include "platform/ui/Bitmap.h"

namespace vkozrl::gallery {

// Inside the gold triangle of the "shapes" scene.
inline constexpr TPointF kWandSeed(35, 115);
inline constexpr rtl::Single kWandTolerance = 0.2f;
inline constexpr TAlphaColor kWandOutlineColour = 0xFFFF00FF;

struct TWandSelection {
  // The scene with the outline stroked on it in kWandOutlineColour.
  std::unique_ptr<fmx::TBitmap> Picture;
  // In the scene's pixels; empty when nothing was selected.
  TVKOZRLGraphicsPathPolygon Outline;
};

// AScene drawn through the general back end, with the region around ASeed whose colours
// lie within ATolerance of the seed's (see GetMagicWandPolygon) outlined.
TWandSelection SelectWithWand(const TGalleryScene& AScene, TPointF ASeed = kWandSeed,
                              rtl::Single ATolerance = kWandTolerance);

}  // namespace vkozrl::gallery
