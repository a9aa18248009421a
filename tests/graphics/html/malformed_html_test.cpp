// Malformed and mutated markup against the HTML engine: it measures, draws, tests anchors and
// marks search hits without raising, reports room that is finite and never negative, and
// marking hits never changes the text the markup shows.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/html/FMX.VKOZRLHTMLEngine.h"
#include "support/HTMLCanvas.h"
#include "support/Malformed.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

using namespace testsupport;
using rtl::String;

constexpr int kRounds = 300;

// A size counts as room only when it is finite and not negative; NaN fails both std::isfinite and
// the comparison, so it is rejected as well.
bool IsRoom(rtl::Single AValue) { return std::isfinite(AValue) && AValue >= 0; }

// One infinite or NaN edge is enough to make the whole rectangle fail.
bool IsFinite(const rtl::TRectF& ARect) {
  return std::isfinite(ARect.Left) && std::isfinite(ARect.Top) && std::isfinite(ARect.Right) &&
         std::isfinite(ARect.Bottom);
}

AssertionResult ReadsCleanly(const String& AMarkup) {
  // The 3 x 5 bitmap is registered under the name "p", so the sample's <img src=p> finds a real
  // picture rather than a missing one.
  fmx::TBitmap picture(3, 5);
  THTMLBitmaps bitmaps;
  bitmaps.Entries = {{u"p", &picture}};
  TRecordingHTMLCanvas canvas;
  THTMLDrawResult measured, drawn;
  String marked;
  // All three calls run in one lambda, so an exception from any of them returns at once and the
  // checks below never read results that were only half set.
  if (auto r = EndsCleanly<>([&] {
        measured = HTMLDraw(canvas, AMarkup, {.WordWrap = true, .Bitmaps = &bitmaps});
        // The second pass draws into a 57 x 396 box (3..60 by 4..400), with the anchor test at
        // (10, 10) inside it and URL and highlight styling turned on.
        drawn = HTMLDraw(canvas, AMarkup,
                         {.Rect = rtl::TRectF(3, 4, 60, 400),
                          .Measure = false,
                          .TestAnchor = true,
                          .X = 10,
                          .Y = 10,
                          .URLColor = 0xFF0000FF,
                          .URLUnderline = true,
                          .HighlightColor = 0xFFFFFF00,
                          .HighlightFontStyle = {fmx::fsBold},
                          .Bitmaps = &bitmaps});
        marked = HiLight(AMarkup, u"a", u"hi", false, false);
      });
      !r)
    return r;
  // Both passes are checked; zero lines counts as sound, while any negative count fails.
  for (const THTMLDrawResult& result : {measured, drawn})
    if (!IsRoom(result.Width) || !IsRoom(result.Height) || result.Lines < 0)
      return AssertionFailure() << "reports room " << result.Width << " x " << result.Height << " in " << result.Lines
                                << " lines";
  // The canvas recorded the calls of both passes, because the measuring pass and the drawing pass
  // share it.
  for (const THTMLCanvasCall& call : canvas.Calls)
    if (!IsFinite(call.Rect)) return AssertionFailure() << "draws at a point that is not finite";
  TRecordingHTMLCanvas other;
  // The marked markup must strip to the same text as the original, so the added hi tags may change
  // only how hits look; the second HTMLDraw runs only to print the failure.
  if (HTMLDraw(other, marked).Strip != measured.Strip)
    return AssertionFailure() << "marking hits changed the text into " << QuotedText(HTMLDraw(other, marked).Strip);
  return AssertionSuccess();
}

TEST(MalformedHTML, MarkupNeverRaisesAndReportsSoundRoom) {
  // The samples hold misnested tags, unquoted and odd attribute values, entities without a
  // semicolon, and font sizes at both extremes.
  const std::vector<String> samples = {
      u"<b>Bold <i>both</b> italic</i> <font color=\"#FF0000\" bgcolor=lime size=20 face='DejaVu Serif'>red</font>",
      u"<a href=\"x&amp;y\">a <img src=p> link</a><br/>next<hr>&lt;&eacute;&Otilde;&middot &euro;",
      u"<hi>marked</hi> <u>u</u><s>s</s><font size=65535>huge</font><font size=1e-30>tiny</font>"};
  EXPECT_TRUE(ForEachMalformed(samples, TextSpecials(), kRounds, ReadsCleanly));
}

}  // namespace
}  // namespace vkozrl
