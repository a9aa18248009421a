// The retargeted graphics' text rule, seen from an output that records what reaches it.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/drawing/FMX.VKOZRLGraphics.Retargeted.h"
#include "rtl/Utf8.h"
#include "support/RecordingGraphicsContext.h"

namespace vkozrl {
namespace {

// Logs each text the base hands over: "<text> l,t,r,b" plus " html" for markup.
class TTextRecorder : public TVKOZRLRetargetedGraphics {
  RTL_CLASS(TTextRecorder, TVKOZRLRetargetedGraphics)

 public:
  TTextRecorder() = default;
  std::vector<std::string> Log;

 protected:
  void WriteText(const TRectF& ARect, const rtl::String& AText, bool AHTML, bool, TVKOZRLGraphicsTextAlign,
                 TVKOZRLGraphicsTextAlign, rtl::Single) override {
    Log.push_back(rtl::StringToUtf8(AText) + " " + std::to_string(int(ARect.Left)) + "," +
                  std::to_string(int(ARect.Top)) + "," + std::to_string(int(ARect.Right)) + "," +
                  std::to_string(int(ARect.Bottom)) + (AHTML ? " html" : ""));
  }
};

struct TTextRow {
  const char* Name;
  const char16_t* Text;
  rtl::Single MinWidth, MinHeight;
  bool TestAnchor;
  std::vector<std::string> Written;
};

TEST(RetargetedGraphics, TheOutputGetsTheTextInItsRectangleGrownToTheMinimumSize) {
  const TVKOZRLGeneralContextClassScope recording(RecordingContextClass());
  const TTextRow rows[] = {
      {"the rectangle as given", u"a", -1, -1, false, {"a 0,0,10,10"}},
      // Grown to the right and downwards, as the drawing object grows it.
      {"minimum size", u"a", 40, 30, false, {"a 0,0,40,30"}},
      {"a minimum below the size changes nothing", u"a", 5, 5, false, {"a 0,0,10,10"}},
      // Plain text has no anchors: nothing to write or find.
      {"plain anchor test", u"a", 40, 30, true, {}},
      // HTML is written also while its anchor is looked for.
      {"HTML anchor test", u"<b>a</b>", 40, 30, true, {"<b>a</b> 0,0,40,30 html"}},
  };
  for (const TTextRow& row : rows) {
    const std::unique_ptr<TTextRecorder> graphics(rtl::New<TTextRecorder>());
    graphics->DrawText(TRectF(0, 0, 10, 10), row.Text, false, gtaLeading, gtaLeading, gttNone, 0, row.MinWidth,
                       row.MinHeight, true, row.TestAnchor, 0, 0);
    EXPECT_EQ(graphics->Log, row.Written) << row.Name;
  }
}

}  // namespace
}  // namespace vkozrl
