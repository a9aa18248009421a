// The gallery written as SVG files through the SVG writer.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "examples/GalleryFixture.h"
#include "examples/GallerySVG.h"
#include "rtl/Exceptions.h"
#include "rtl/Utf8.h"
#include "support/ExternalTool.h"
#include "support/TempDir.h"

namespace vkozrl::gallery {
namespace {

class GallerySVG : public GalleryFixture<> {};

// Files come back in gallery order, each named after its scene with ".svg" in the given folder,
// and each file's bytes must equal what SceneAsSVG builds, so writing adds nothing of its own.
TEST_F(GallerySVG, WritesEverySceneAsItsWriterBuiltIt) {
  const testsupport::TempDir dir;
  const std::vector<rtl::String> files = WriteGallerySVG(rtl::Utf8ToString(dir.Path()));
  ASSERT_EQ(files.size(), gallery::GalleryScenes().size());
  for (size_t i = 0; i < files.size(); ++i) {
    const TGalleryScene& scene = gallery::GalleryScenes()[i];
    EXPECT_EQ(rtl::StringToUtf8(files[i]), dir.File(std::string(scene.Name) + ".svg"));
    EXPECT_EQ(testsupport::ReadFileBytes(rtl::StringToUtf8(files[i])), rtl::StringToUtf8(SceneAsSVG(scene)))
        << scene.Name;
  }
}

TEST_F(GallerySVG, TheShapesSceneHoldsEveryShape) {
  const std::string svg = rtl::StringToUtf8(SceneAsSVG(gallery::GalleryScenes()[0]));
  // rfind starting at 0 checks only a prefix: the document must open with exactly this root
  // element and a 200 by 150 viewBox.
  EXPECT_EQ(svg.rfind("<svg viewBox='0 0 200 150' xmlns='http://www.w3.org/2000/svg'>\n", 0), 0u);
  // The last seven characters must be the closing tag and its newline.
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
  // Rectangle, rounded rectangle, ellipse, polygon, arc (pie and stroke), line, polyline.
  for (const char* element : {"<rect ", "<ellipse ", "<line "}) EXPECT_NE(svg.find(element), std::string::npos);
  size_t paths = 0;
  // Each search resumes one past the previous match, so every "<path " is counted once; there must
  // be exactly five.
  for (size_t at = svg.find("<path "); at != std::string::npos; at = svg.find("<path ", at + 1)) ++paths;
  EXPECT_EQ(paths, 5u);
}

TEST_F(GallerySVG, AFolderThatIsMissingRaises) {
  const testsupport::TempDir dir;
  // The path names a folder that was never created inside the temporary one; writing there raises
  // EFCreateError.
  EXPECT_THROW(WriteGallerySVG(rtl::Utf8ToString(dir.File("missing"))), rtl::EFCreateError);
}

}  // namespace
}  // namespace vkozrl::gallery
