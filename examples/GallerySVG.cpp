/*
 * Renders gallery scenes as SVG text by drawing each one through an SVG writer sized to a scene,
 * with the gallery's named bitmaps lent to it, and saves one UTF-8 file per scene. WriteGallerySVG
 * calls SceneAsSVG once per scene, in GalleryScenes order.
 */
#include "examples/GallerySVG.h"

#include <memory>
#include <string>

#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"
#include "rtl/Streams.h"
#include "rtl/Utf8.h"

namespace vkozrl::gallery {

rtl::String SceneAsSVG(const TGalleryScene& AScene) {
  // Declared before the writer, so it is destroyed after it; the writer only holds its raw
  // pointer.
  const std::unique_ptr<TVKOZRLBitmapContainer> bitmaps = GalleryBitmaps();
  const std::unique_ptr<TVKOZRLGraphicsSVGEngine> writer(
      rtl::New<TVKOZRLGraphicsSVGEngine>(rtl::Single(kSceneWidth), rtl::Single(kSceneHeight)));
  writer->SetBitmapContainer(bitmaps.get());
  writer->BeginScene();
  AScene.Draw(*writer);
  writer->EndScene();
  return writer->Build();
}

std::vector<rtl::String> WriteGallerySVG(const rtl::String& AFolder) {
  std::vector<rtl::String> files;
  for (const TGalleryScene& scene : GalleryScenes()) {
    const std::string text = rtl::StringToUtf8(SceneAsSVG(scene));
    const rtl::String file = AFolder + u"/" + rtl::Utf8ToString(scene.Name) + u".svg";
    rtl::SaveFileAtomically(file, [&](rtl::TStream& AStream) { AStream.Write(text.data(), rtl::Int64(text.size())); });
    files.push_back(file);
  }
  return files;
}

}  // namespace vkozrl::gallery
