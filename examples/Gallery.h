#pragma once
// The example gallery: scenes of what the drawing object draws (shapes, clips and
// transformations, plain and HTML text, bitmaps, glyphs), drawn alone or together on one
// picture through the general or the native back end. The back ends must be installed
// (InitializeVKOZRLGraphicsBackends) and the library's bitmap started (InitializeVKOZRLTypes).
#include <functional>
#include <memory>
#include <span>

#include "graphics/drawing/FMX.VKOZRLBitmapContainer.h"
#include "graphics/drawing/FMX.VKOZRLGraphics.h"
#include "platform/ui/Bitmap.h"

namespace vkozrl::gallery {

inline constexpr int kSceneWidth = 200, kSceneHeight = 150;

// What a scene draws into (0, 0, kSceneWidth, kSceneHeight) on white; it returns the anchor
// its HTML text has under the scene's hit point, empty for scenes without one.
using TSceneDrawing = std::function<rtl::String(TVKOZRLGraphics&)>;

struct TGalleryScene {
  const char* Name;
  TSceneDrawing Draw;
};

// The scenes in gallery order: "shapes", "clips", "text", "html", "bitmaps", "glyphs".
std::span<const TGalleryScene> GalleryScenes();

// The named bitmaps the HTML and bitmap scenes use, for the drawing object's BitmapContainer.
std::unique_ptr<TVKOZRLBitmapContainer> GalleryBitmaps();

enum class TGalleryBackEnd { General, Native };

// AScene alone on a new white bitmap of the scene's size; AAnchor receives what it returns.
std::unique_ptr<fmx::TBitmap> DrawScene(const TGalleryScene& AScene, TGalleryBackEnd ABackEnd, rtl::String& AAnchor);

// Every scene in a grid of three columns, each named beneath; AAnchor receives the anchor
// the HTML scene's hit test found.
std::unique_ptr<fmx::TBitmap> DrawGallery(TGalleryBackEnd ABackEnd, rtl::String& AAnchor);

}  // namespace vkozrl::gallery
