// The gallery's shape scenes against the same drawings written as SVG and rendered by
// rsvg-convert (ImageMagick compare, 10% fuzz), through both back ends.
#include <string>

#include <gtest/gtest.h>

#include "examples/Gallery.h"
#include "examples/GalleryFixture.h"
#include "rtl/Utf8.h"
#include "support/ExternalTool.h"
#include "support/TempDir.h"

namespace vkozrl::gallery {
namespace {

// Its Name must equal a gallery scene's name, because SceneNamed finds the drawing to compare by
// that name.
struct TSvgScene {
  const char* Name;
  const char* Svg;  // the elements on the white page
};

// These hand-written SVG drawings must draw what the gallery scenes draw, coordinate for
// coordinate; a change to a scene needs the same change here, or the pixel comparison fails.
const TSvgScene kSvgScenes[] = {
    {"shapes",
     R"svg(<g stroke="#000080" stroke-width="2">
        <rect x="10" y="10" width="50" height="40" fill="#f00"/>
        <rect x="75" y="10" width="50" height="40" rx="10" fill="#ffa500"/>
        <ellipse cx="165" cy="30" rx="25" ry="20" fill="#008000"/>
        <polygon points="10,130 60,130 35,70" fill="#ffd700"/>
        <path d="M100 100 L130 100 A30 30 0 1 1 100 70 Z" fill="#87ceeb" stroke="none"/>
        <path d="M130 100 A30 30 0 1 1 100 70" fill="none"/>
        <line x1="140" y1="70" x2="190" y2="70" stroke-dasharray="6 2"/>
        <polyline points="140,130 155,90 170,130 185,90" fill="none"/></g>)svg"},
    {"clips",
     R"svg(<clipPath id="square"><rect x="10" y="10" width="50" height="50"/></clipPath>
        <ellipse cx="55" cy="55" rx="30" ry="30" fill="#f00" clip-path="url(#square)"/>
        <linearGradient id="g" x1="0" y1="0" x2="1" y2="0">
          <stop offset="0" stop-color="#ff0"/><stop offset="1" stop-color="#000080"/></linearGradient>
        <rect x="75" y="10" width="50" height="50" fill="url(#g)"/>
        <rect x="-15" y="-15" width="30" height="30" fill="#008000" stroke="#000" stroke-width="3"
          transform="translate(165 35) rotate(28.6479)"/>
        <path d="M10 140 C30 70 70 70 90 140 Z" fill="#00f" fill-opacity="0.5" stroke="#000080" stroke-width="2"/>
        <clipPath id="corner"><rect x="110" y="80" width="80" height="60"/></clipPath>
        <ellipse cx="160" cy="120" rx="60" ry="50" fill="#ffa500" stroke="#000080" stroke-width="2"
          clip-path="url(#corner)"/>)svg"},
};

// Lets googletest print a parameter by its scene name instead of dumping its raw bytes.
void PrintTo(const TSvgScene& AScene, std::ostream* AOut) { *AOut << AScene.Name; }

// A linear search by name; an SVG scene with no gallery counterpart throws invalid_argument, so
// the test fails instead of comparing against nothing.
const TGalleryScene& SceneNamed(const std::string& AName) {
  for (const TGalleryScene& scene : gallery::GalleryScenes())
    if (AName == scene.Name) return scene;
  throw std::invalid_argument("no gallery scene " + AName);
}

// Each test instance gets one pair of SVG scene and back end as its parameter.
class GalleryOracle : public GalleryFixture<::testing::TestWithParam<std::tuple<TSvgScene, TGalleryBackEnd>>> {};

TEST_P(GalleryOracle, MatchesRsvgConvert) {
  const auto& [svgScene, backEnd] = GetParam();
  rtl::String anchor;
  // DrawScene also fills the anchor out-parameter, which this test does not use.
  const std::unique_ptr<fmx::TBitmap> drawn = DrawScene(SceneNamed(svgScene.Name), backEnd, anchor);
  const testsupport::TempDir dir;
  const std::string png = dir.File("scene.png");
  // The drawing is saved as a PNG in the temporary folder so the external comparison can read it
  // from disk.
  drawn->SaveRasterToFile(rtl::Utf8ToString(png));
  // The page gets the scene's exact size, and a full-size white rect comes first, so the SVG
  // background matches the white the scenes are drawn on.
  const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kSceneWidth) +
                          "\" height=\"" + std::to_string(kSceneHeight) + "\"><rect width=\"100%\" height=\"100%\" " +
                          "fill=\"#fff\"/>" + svgScene.Svg + "</svg>";
  // The result is a pixel count; a negative value fails the first expectation below.
  const double differing = testsupport::PixelsDifferingFromSvg(dir, png, svg, kSceneWidth, kSceneHeight);
  EXPECT_GE(differing, 0);
  // A few edge pixels of slack for other anti-aliasing; a missing shape or a shifted edge
  // costs dozens.
  EXPECT_LE(differing, 12) << "pixels differing by more than 10% from rsvg-convert";
}

// Combine builds the cross product, so the two scenes and two back ends give four tests.
INSTANTIATE_TEST_SUITE_P(Table, GalleryOracle,
                         ::testing::Combine(::testing::ValuesIn(kSvgScenes),
                                            ::testing::Values(TGalleryBackEnd::General, TGalleryBackEnd::Native)),
                         [](const auto& AInfo) {
                           // Test names join scene and back end, such as "shapesGeneral" or
                           // "clipsNative".
                           return std::string(std::get<0>(AInfo.param).Name) +
                                  (std::get<1>(AInfo.param) == TGalleryBackEnd::General ? "General" : "Native");
                         });

}  // namespace
}  // namespace vkozrl::gallery
