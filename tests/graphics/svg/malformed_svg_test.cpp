// Malformed SVG: every prefix and mutants of a few documents load or end in a documented
// error (malformed XML, bad Base64 or raster data of a picture), never anything else.
#include <gtest/gtest.h>

#include <memory>

#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"
#include "platform/ui/Bitmap.h"
#include "rtl/Xml.h"
#include "support/Malformed.h"
#include "support/RecordingGraphicsContext.h"

namespace {

using namespace vkozrl;

// These three documents cover styles, gradients that reference each other, a clip path,
// transforms, paths, text and shapes, and an image carried as a Base64 PNG data URI.
const std::vector<std::u16string> kSamples = {
    u"<svg viewBox='0 0 100 50'><style>.a{fill:red}</style><defs><linearGradient id='g' x2='100%'>"
    u"<stop offset='0' stop-color='blue'/></linearGradient><linearGradient id='h' href='#g'/>"
    u"<clipPath id='c'><rect width='5' height='5'/></clipPath></defs><g transform='translate(1,2) scale(2)'>"
    u"<rect class='a' width='3' height='4' style='fill:url(#h)'/><polygon points='0,0 1-2 1e-5,3'/></g></svg>",
    u"<svg><path d='M0 0L10 10a1 1 0 01 5 5 C 1 2 3 4 5 6 S 7 8 9 10 Z' transform='rotate(30 5 5)'/>"
    u"<text x='1'>Hi<tspan>there</tspan></text><circle cx='1' cy='2' r='3'/></svg>",
    u"<svg><image width='1' height='1' href='data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAf"
    u"FcSJAAAADUlEQVR4nGNgYPj/HwADAgH/jkeXzgAAAABJRU5ErkJggg=='/></svg>"};

TEST(MalformedSvg, EndsLoadedOrInADocumentedError) {
  // Both scopes install their class for the whole test and undo it in reverse order when the test
  // ends.
  const TVKOZRLSVGImportClassScope importer(TVKOZRLGraphicsSVGImport::Class());
  const TVKOZRLGeneralContextClassScope recording(RecordingContextClass());
  EXPECT_TRUE(testsupport::ForEachMalformed(kSamples, testsupport::TextSpecials(), 300, [](const std::u16string& text) {
    // Each mutant gets a fresh importer, so nothing left over from a failed load reaches the next
    // one.
    const std::unique_ptr<TVKOZRLGraphicsSVGImport> svg(rtl::New<TVKOZRLGraphicsSVGImport>());
    // Only these three exception types count as a documented ending; any other exception fails the
    // mutant.
    return testsupport::EndsCleanly<rtl::EXMLParseError, rtl::EConvertError, fmx::EBitmapLoadingFailed>(
        [&] { svg->LoadFromText(text); });
  }));
}

}  // namespace
