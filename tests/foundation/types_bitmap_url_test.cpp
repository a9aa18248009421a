// Bitmaps loaded from addresses: downloads from a local HTTP server, and file names.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>

#include "foundation/BitmapTestSupport.h"
#include "foundation/FMX.VKOZRLTypes.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/Exceptions.h"
#include "support/Colours.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"

namespace {

using namespace bitmaptest;
using vkozrl::TVKOZRLBitmap;
namespace helper = vkozrl::TVKOZRLBitmapHelper;

// Writes a 3 x 2 PNG of one colour and returns its bytes as a std::string, so the same image can
// be served as an HTTP body or written to a file. The tests below check a width of 3, which is the
// first size argument.
std::string PngOf(fmx::TAlphaColor AColor) {
  rtl::TMemoryStream png;
  WritePng(png, AColor, 3, 2);
  return StreamText(png);
}

// A server on 127.0.0.1 with an ephemeral port, for the whole suite.
class BitmapURL : public WithFakeImporter {
 protected:
  // One server is started for the whole suite, with four routes. They serve a real PNG, an SVG,
  // PNG bytes labelled as HTML, and a redirect. No route answers "/missing", so that path gets the
  // server's not-found answer.
  static void SetUpTestSuite() {
    Server = std::make_unique<testsupport::TLocalHttpServer>([](httplib::Server& AServer) {
      AServer.Get("/image.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(PngOf(fmx::TAlphaColors::Lime), "image/png");
      });
      AServer.Get("/drawing.svg", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(rtl::StringToUtf8(kBlueSVG), "image/svg+xml");
      });
      AServer.Get("/page.html", [](const httplib::Request&, httplib::Response& res) {
        // The body is a valid PNG, but it is labelled text/html. The tests expect no image from
        // it, so the answer's content type decides and its bytes do not.
        res.set_content(PngOf(fmx::TAlphaColors::Red), "text/html");
      });
      AServer.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/image.png"); });
    });
  }
  // Resetting the static pointer stops the server after the suite's last test. It must not run
  // earlier, because every test reaches the server through Url.
  static void TearDownTestSuite() { Server.reset(); }
  // The scheme is passed on unchanged, so the parameterised tests can try other spellings of it
  // and an https address against this plain-HTTP server.
  static rtl::String Url(const std::string& scheme, const std::string& path) {
    return rtl::Utf8ToString(Server->Url(path, scheme));
  }

  static inline std::unique_ptr<testsupport::TLocalHttpServer> Server;
};

class BitmapURLScheme : public BitmapURL, public ::testing::WithParamInterface<std::string> {};

// The bitmap starts as SVG so that the test shows a raster download replacing the SVG (SVG()
// becomes nullptr) rather than keeping it.
TEST_P(BitmapURLScheme, ImageAnswersAreLoadedInAnyLetterCase) {
  TVKOZRLBitmap bitmap;
  bitmap.LoadFromSVG(kRedSVG);
  helper::LoadFromURL(bitmap, Url(GetParam(), "/image.png"));
  EXPECT_EQ(bitmap.SVG(), nullptr);
  EXPECT_EQ(bitmap.Width(), 3);
  EXPECT_COLOUR_EQ(PixelAt(bitmap, 0, 0), fmx::TAlphaColors::Lime);
}

INSTANTIATE_TEST_SUITE_P(Table, BitmapURLScheme, ::testing::Values("http", "HTTP", "Http"));

TEST_F(BitmapURL, SVGAnswerLoadsAsSVG) {
  auto bitmap = helper::CreateFromURL(Url("http", "/drawing.svg"));
  EXPECT_TRUE(bitmap->HasSVG());
}

TEST_F(BitmapURL, RedirectsAreFollowed) {
  auto bitmap = helper::CreateFromURL(Url("http", "/moved"));
  EXPECT_COLOUR_EQ(PixelAt(*bitmap, 0, 0), fmx::TAlphaColors::Lime);
}

// Both a non-image content type and a missing path must leave a library bitmap holding its SVG. A
// plain fmx::TBitmap stays empty without throwing, unlike the successful download into a plain
// bitmap further below.
TEST_F(BitmapURL, AnswersThatAreNoImageLeaveTheBitmapUnchanged) {
  for (const char* path : {"/page.html", "/missing"}) {
    TVKOZRLBitmap bitmap;
    bitmap.LoadFromSVG(kRedSVG);
    helper::LoadFromURL(bitmap, Url("http", path));
    EXPECT_TRUE(bitmap.HasSVG()) << path;
    fmx::TBitmap plain;
    EXPECT_NO_THROW(helper::LoadFromURL(plain, Url("http", path)));
    EXPECT_TRUE(plain.IsEmpty());
  }
  // A failed download still yields a stream, not nullptr, with a size of 0.
  const auto page = vkozrl::TVKOZRLUtils::DownloadImage(Url("http", "/page.html"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Size(), 0);
}

TEST_F(BitmapURL, UnreachableServerLeavesTheBitmapUnchanged) {
  const auto nothing = vkozrl::TVKOZRLUtils::DownloadImage(u"http://127.0.0.1:1/image.png");
  EXPECT_EQ(nothing->Size(), 0);
  // An https request to a server without TLS fails its handshake: nothing comes back.
  EXPECT_EQ(vkozrl::TVKOZRLUtils::DownloadImage(Url("https", "/image.png"))->Size(), 0);
}

// A plain fmx::TBitmap accepts a failed download quietly, but a real image cannot be loaded into
// it and the helper raises EInvalidCast.
TEST_F(BitmapURL, DownloadedImageNeedsALibraryBitmap) {
  fmx::TBitmap plain;
  EXPECT_THROW(helper::LoadFromURL(plain, Url("http", "/image.png")), rtl::EInvalidCast);
}

// Texts that are no http or https address are file names.
class BitmapURLFileName : public BitmapURL, public ::testing::WithParamInterface<std::string> {};

TEST_P(BitmapURLFileName, IsOpenedAsAFile) {
  TVKOZRLBitmap bitmap;
  EXPECT_THROW(helper::LoadFromURL(bitmap, rtl::Utf8ToString(GetParam())), rtl::EFOpenError);
}

// The four texts fail for different reasons: a leading space, another scheme, a file URL, and
// "http" without "://". Each is treated as a file name that does not exist, so the open raises
// EFOpenError.
INSTANTIATE_TEST_SUITE_P(Table, BitmapURLFileName,
                         ::testing::Values(" http://127.0.0.1:1/image.png", "ftp://127.0.0.1/image.png",
                                           "file:///etc/hostname", "httpimage.png"));

// Through LoadFromURL a PNG file replaces the SVG, but an SVG file raises EBitmapLoadingFailed.
// Only the bitmap's own LoadFromFile recognises the same file as SVG.
TEST_F(BitmapURL, FileNamesLoadRasterContentOnly) {
  testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir.File("image.png"), PngOf(fmx::TAlphaColors::Lime));
  testsupport::WriteFileBytes(dir.File("drawing.svg"), rtl::StringToUtf8(kBlueSVG));
  TVKOZRLBitmap bitmap;
  bitmap.LoadFromSVG(kRedSVG);
  helper::LoadFromURL(bitmap, rtl::Utf8ToString(dir.File("image.png")));
  EXPECT_EQ(bitmap.SVG(), nullptr);
  EXPECT_COLOUR_EQ(PixelAt(bitmap, 0, 0), fmx::TAlphaColors::Lime);

  EXPECT_THROW(helper::LoadFromURL(bitmap, rtl::Utf8ToString(dir.File("drawing.svg"))), fmx::EBitmapLoadingFailed);
  bitmap.LoadFromFile(rtl::Utf8ToString(dir.File("drawing.svg")));
  EXPECT_TRUE(bitmap.HasSVG());
}

}  // namespace
