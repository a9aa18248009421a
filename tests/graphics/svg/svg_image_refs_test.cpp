// Picture references of <image>: data URIs always, files only inside the SVG file's folder,
// absolute paths and http only when the importer allows them, nothing fetched further.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <ostream>

#include "foundation/BitmapTestSupport.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"
#include "rtl/Utf8.h"
#include "support/LocalHttpServer.h"
#include "support/RecordingGraphicsContext.h"
#include "support/TempDir.h"

namespace {

using namespace vkozrl;
using rtl::String;

std::string Png() {
  rtl::TMemoryStream png;
  bitmaptest::WritePng(png, fmx::TAlphaColors::Lime, 3, 2);
  return bitmaptest::StreamText(png);
}

String SvgWithImage(const String& AReference) {
  return u"<svg xmlns:xlink='http://www.w3.org/1999/xlink'><image width='3' height='2' xlink:href='" + AReference +
         u"'/></svg>";
}

// The importer with its elements open to the test.
class TPictureProbe : public TVKOZRLGraphicsSVGImport {
  RTL_CLASS(TPictureProbe, TVKOZRLGraphicsSVGImport)

 public:
  // The picture of the one image element.
  TVKOZRLBitmap* Picture() {
    if (ElementList().Count() != 1) return nullptr;
    return ElementList().Items(0)->GetBitmap();
  }
};

std::unique_ptr<TPictureProbe> NewProbe(bool AAllow) {
  std::unique_ptr<TPictureProbe> svg(rtl::New<TPictureProbe>());
  svg->SetAllowExternalImages(AAllow);
  return svg;
}

// The importer and a back end for nested SVG pictures, a folder with a picture and a server.
class SvgImageRefs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Server = std::make_unique<testsupport::TLocalHttpServer>([](httplib::Server& AServer) {
      AServer.Get("/image.png", [](const httplib::Request&, httplib::Response& res) {
        ++Requests;
        res.set_content(Png(), "image/png");
      });
      AServer.Get("/nested.svg", [](const httplib::Request&, httplib::Response& res) {
        ++Requests;
        res.set_content(rtl::StringToUtf8(SvgWithImage(Url("/image.png"))), "image/svg+xml");
      });
    });
  }
  static void TearDownTestSuite() { Server.reset(); }
  static String Url(const std::string& APath) { return rtl::Utf8ToString(Server->Url(APath)); }

  void SetUp() override {
    Requests = 0;
    std::filesystem::create_directory(Dir.File("pictures"));
    testsupport::WriteFileBytes(Dir.File("pictures/p.png"), Png());
    testsupport::WriteFileBytes(Outside.File("secret.png"), Png());
    std::filesystem::create_symlink(Outside.File("secret.png"), Dir.File("link.png"));
  }

  // The picture's width after loading an SVG with AReference from a file in Dir, or as text.
  int LoadedWidth(const String& AReference, bool AAllow = false, bool AFromFile = true) {
    const auto svg = NewProbe(AAllow);
    if (AFromFile) {
      testsupport::WriteFileBytes(Dir.File("drawing.svg"), rtl::StringToUtf8(SvgWithImage(AReference)));
      svg->LoadFromFile(rtl::Utf8ToString(Dir.File("drawing.svg")));
    } else {
      svg->LoadFromText(SvgWithImage(AReference));
    }
    return svg->Picture() ? svg->Picture()->Width() : -1;
  }

  TVKOZRLSVGImportClassScope Importer{TVKOZRLGraphicsSVGImport::Class()};
  // A nested SVG picture is rendered into its bitmap.
  TVKOZRLGeneralContextClassScope Recording{RecordingContextClass()};
  testsupport::TempDir Dir;
  testsupport::TempDir Outside;

  static inline std::unique_ptr<testsupport::TLocalHttpServer> Server;
  static inline std::atomic<int> Requests = 0;
};

struct RefCase {
  const char* Name;
  String Reference;  // "{dir}" stands for the folder of the SVG file
  bool Allow;
  int Width;  // 3 when the picture loads, 0 when it is refused
};
void PrintTo(const RefCase& C, std::ostream* os) { *os << C.Name; }

class SvgImageFileRefs : public SvgImageRefs, public ::testing::WithParamInterface<RefCase> {};

TEST_P(SvgImageFileRefs, LoadOnlyWhereAllowed) {
  String reference = GetParam().Reference;
  if (const std::size_t at = reference.find(u"{dir}"); at != String::npos)
    reference.replace(at, 5, rtl::Utf8ToString(Dir.Path()));
  if (const std::size_t at = reference.find(u"{outside}"); at != String::npos)
    reference.replace(at, 9, rtl::Utf8ToString(Outside.Path()));
  EXPECT_EQ(LoadedWidth(reference, GetParam().Allow), GetParam().Width);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SvgImageFileRefs,
    ::testing::Values(RefCase{"relativeInside", u"pictures/p.png", false, 3},
                      RefCase{"relativeDotDotStaysInside", u"pictures/../pictures/p.png", false, 3},
                      RefCase{"relativeLeavingTheFolder", u"../x/secret.png", false, 0},
                      RefCase{"symbolicLinkOut", u"link.png", false, 0}, RefCase{"theFolderItself", u".", false, 0},
                      RefCase{"absoluteRefused", u"{outside}/secret.png", false, 0},
                      RefCase{"absoluteAllowed", u"{outside}/secret.png", true, 3},
                      RefCase{"fileSchemeNeverFetched", u"file://{outside}/secret.png", true, 0},
                      RefCase{"plainDataUriLoadsNothing", u"data:image/png,abc", true, 0},
                      RefCase{"noReference", u"", true, 0}));

TEST_F(SvgImageRefs, DataUriLoadsWithoutFileOrNetwork) {
  const std::string png = Png();
  const String base64 = TVKOZRLUtils::Encode64(rtl::TBytes(png.begin(), png.end()), false);
  EXPECT_EQ(LoadedWidth(u"data:image/png;base64," + base64, false, false), 3);
}

TEST_F(SvgImageRefs, RelativeReferenceOfTextLoadReadsNothing) {
  EXPECT_EQ(LoadedWidth(rtl::Utf8ToString(Dir.File("pictures/p.png")), false, false), 0);
  EXPECT_EQ(LoadedWidth(u"pictures/p.png", false, false), 0);
}

TEST_F(SvgImageRefs, HttpOnlyWhenAllowed) {
  EXPECT_EQ(LoadedWidth(Url("/image.png"), false), 0);
  EXPECT_EQ(Requests, 0);
  EXPECT_EQ(LoadedWidth(Url("/image.png"), true), 3);
  EXPECT_EQ(Requests, 1);
}

TEST_F(SvgImageRefs, FetchedPictureFetchesNothingFurther) {
  const auto svg = NewProbe(true);
  svg->LoadFromText(SvgWithImage(Url("/nested.svg")));
  EXPECT_EQ(Requests, 1);  // the nested drawing's own http picture is not fetched
  ASSERT_NE(svg->Picture(), nullptr);
  EXPECT_NE(svg->Picture()->SVG(), nullptr);
}

}  // namespace
