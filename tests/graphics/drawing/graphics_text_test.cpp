// Text measuring and drawing of the drawing object against the recording back end, which
// measures plain text at 8 x 16 per character; HTML is measured by the HTML engine.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/FMX.VKOZRLTypes.h"
#include "graphics/drawing/RecordedGraphics.h"
#include "support/Colours.h"

namespace vkozrl {
namespace {

using recorded_graphics::RecordedGraphics;
using rtl::String;

using testsupport::kRed, testsupport::kWhite;

// --- Measuring

struct TMeasureRow {
  const char* Name;
  std::function<TRectF(TVKOZRLGraphics&)> Measure;
  TRectF Expected;
  std::vector<std::string> Calls;
};

void PrintTo(const TMeasureRow& ARow, std::ostream* AOut) { *AOut << ARow.Name; }

class MeasureCalls : public ::testing::TestWithParam<TMeasureRow>, public RecordedGraphics {};

TEST_P(MeasureCalls, GiveTheRectangle) {
  const TRectF r = GetParam().Measure(Graphics());
  EXPECT_EQ(r, GetParam().Expected);
  EXPECT_EQ(Calls(), GetParam().Calls);
}

TRectF Sized(rtl::TSizeF ASize) { return TRectF(0, 0, ASize.cx, ASize.cy); }
TRectF Sized(rtl::TSize ASize) { return TRectF(0, 0, rtl::Single(ASize.cx), rtl::Single(ASize.cy)); }

INSTANTIATE_TEST_SUITE_P(
    Table, MeasureCalls,
    ::testing::Values(
        // An empty text is the empty rectangle at the top-left, without asking the back end.
        TMeasureRow{"Empty",
                    [](TVKOZRLGraphics& G) { return G.CalculateText(u"", TRectF(10, 20, 110, 220), false, true); },
                    TRectF(10, 20, 10, 20),
                    {}},
        // A width that rounds to 0 keeps left and right and has no height.
        TMeasureRow{"Narrow",
                    [](TVKOZRLGraphics& G) { return G.CalculateText(u"abc", TRectF(0, 0, 0.5f, 50), false, true); },
                    TRectF(0, 0, 0.5f, 0),
                    {}},
        // Plain text: the back end's 3 x 8 by 16, one unit higher.
        TMeasureRow{"Plain",
                    [](TVKOZRLGraphics& G) { return G.CalculateText(u"abc", TRectF(5, 5, 105, 105), true, true); },
                    TRectF(5, 5, 29, 22),
                    {"CalculateText(abc;5,5,105,105;true)"}},
        // An opening tag alone is not HTML.
        TMeasureRow{"OpeningTagOnly",
                    [](TVKOZRLGraphics& G) { return G.CalculateText(u"<b>", TRectF(0, 0, 100, 100), false, true); },
                    TRectF(0, 0, 24, 17),
                    {"CalculateText(<b>;0,0,100,100;false)"}},
        // HTML not allowed: the markup is plain text.
        TMeasureRow{"HTMLNotAllowed",
                    [](TVKOZRLGraphics& G) { return G.CalculateText(u"a</b>", TRectF(0, 0, 100, 100), false, false); },
                    TRectF(0, 0, 40, 17),
                    {"CalculateText(a</b>;0,0,100,100;false)"}},
        // The forms without a rectangle measure in 10000 x 10000, unwrapped.
        TMeasureRow{"TextOnly",
                    [](TVKOZRLGraphics& G) { return Sized(G.CalculateTextSize(u"ab")); },
                    TRectF(0, 0, 16, 17),
                    {"CalculateText(ab;0,0,10000,10000;false)"}},
        TMeasureRow{"Width",
                    [](TVKOZRLGraphics& G) { return TRectF(0, 0, G.CalculateTextWidth(u"ab"), 0); },
                    TRectF(0, 0, 16, 0),
                    {"CalculateText(ab;0,0,10000,10000;false)"}},
        // The integer forms convert the rectangle and the results.
        TMeasureRow{
            "IntegerRect",
            [](TVKOZRLGraphics& G) { return ConvertToRectF(G.CalculateText(u"ab", TRect(1, 2, 50, 60), false, true)); },
            TRectF(1, 2, 17, 19),
            {"CalculateText(ab;1,2,50,60;false)"}},
        TMeasureRow{"IntegerSize",
                    [](TVKOZRLGraphics& G) { return Sized(G.CalculateTextSizeInt(u"abcd")); },
                    TRectF(0, 0, 32, 17),
                    {"CalculateText(abcd;0,0,10000,10000;false)"}},
        TMeasureRow{"IntegerHeight",
                    [](TVKOZRLGraphics& G) { return TRectF(0, 0, 0, rtl::Single(G.CalculateTextHeightInt(u"a"))); },
                    TRectF(0, 0, 0, 17),
                    {"CalculateText(a;0,0,10000,10000;false)"}}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

class TextOfGraphics : public ::testing::Test, public RecordedGraphics {};

// HTML is measured by the engine: the back end is not asked, the width is the text's.
TEST_F(TextOfGraphics, HTMLIsMeasuredByTheEngine) {
  const TRectF one = Graphics().CalculateText(u"<b>one</b>", TRectF(0, 0, 500, 500), false, true);
  const TRectF two = Graphics().CalculateText(u"<b>one<br>two</b>", TRectF(0, 0, 500, 500), false, true);
  EXPECT_TRUE(Calls().empty());
  EXPECT_GT(one.Width(), 0);
  EXPECT_LT(one.Width(), 500);
  EXPECT_GT(two.Height(), 1.5f * one.Height());
}

// Without a rectangle: 10000 x 10000, unwrapped, HTML allowed.
TEST_F(TextOfGraphics, TextOnlyFormsMeasureHTMLInTheLargeRectangle) {
  const String html = u"<b>one</b>";
  const TRectF whole = Graphics().CalculateText(html, TRectF(0, 0, 10000, 10000), false, true);
  EXPECT_EQ(Graphics().CalculateText(html), whole);
  EXPECT_EQ(Graphics().CalculateTextWidth(html), whole.Width());
  EXPECT_EQ(Graphics().CalculateTextHeight(html), whole.Height());
  EXPECT_TRUE(Calls().empty());
}

// The optimised mode measures HTML whole: a tag spanning the break keeps its effect, and the
// width is the measured one.
TEST_F(TextOfGraphics, OptimisedModeMeasuresAndDrawsTheWholeText) {
  const String text = u"<b>one<BR/>two</b>";
  const TRectF plain = Graphics().CalculateText(text, TRectF(0, 0, 500, 500), false, true);
  Graphics().SetOptimizedHTMLDrawing(true);
  EXPECT_EQ(Graphics().CalculateText(text, TRectF(0, 0, 500, 500), false, true), plain);
  EXPECT_LT(plain.Width(), 500);
  Graphics().DrawText(TRectF(0, 0, 500, 500), text, false, gtaLeading, gtaLeading, gttNone, 0, -1, -1, true, false, 0,
                      0);
  const std::vector<TVKOZRLRecordedCall>& calls = Context().Calls();
  const TVKOZRLGraphicsFont* font = nullptr;
  std::vector<std::string> runs;
  for (const TVKOZRLRecordedCall& call : calls) {
    if (call.Name == "SetFont") font = call.Font.get();
    if (call.Name != "DrawText") continue;
    runs.push_back(call.Args.substr(0, call.Args.find(';')));
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->Style().Contains(fmx::TFontStyle::fsBold)) << call.Args;
  }
  EXPECT_EQ(runs, (std::vector<std::string>{"one", "two"}));
}

// --- Drawing plain text

struct TDrawRow {
  const char* Name;
  std::function<String(TVKOZRLGraphics&)> Draw;
  std::vector<std::string> Calls;
};

void PrintTo(const TDrawRow& ARow, std::ostream* AOut) { *AOut << ARow.Name; }

class PlainDrawCalls : public ::testing::TestWithParam<TDrawRow>, public RecordedGraphics {
 protected:
  void SetUp() override {
    Graphics().SetFillColor(kWhite);
    Graphics().Font()->SetColor(kRed);
    Context().ClearCalls();
  }
};

// The fill colour becomes the font's for the text and is set back afterwards; the angle is
// prepared and undone around every output.
TEST_P(PlainDrawCalls, ReachTheBackEnd) {
  EXPECT_EQ(GetParam().Draw(Graphics()), u"");
  EXPECT_EQ(Calls(), GetParam().Calls);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlainDrawCalls,
    ::testing::Values(
        TDrawRow{"InRectangle",
                 [](TVKOZRLGraphics& G) {
                   return G.DrawText(TRectF(1, 2, 100, 50), u"abc", true, gtaCenter, gtaTrailing, gttWord, 0, -1, -1,
                                     true, false, 0, 0);
                 },
                 {"GetFillColor", "SetFillColor($FFFF0000)", "SetTextAngle(1,2,100,50;0)",
                  "DrawText(abc;1,2,100,50;true;0;2;2;0;$FFFF0000)", "ResetTextAngle(0)", "SetFillColor($FFFFFFFF)"}},
        // With the hit test on, plain text is neither drawn nor tested.
        TDrawRow{"TestAnchor",
                 [](TVKOZRLGraphics& G) {
                   return G.DrawText(TRectF(1, 2, 100, 50), u"abc", false, gtaLeading, gtaLeading, gttNone, 30, -1, -1,
                                     true, true, 5, 5);
                 },
                 {"GetFillColor", "SetFillColor($FFFF0000)", "SetTextAngle(1,2,100,50;30)", "ResetTextAngle(30)",
                  "SetFillColor($FFFFFFFF)"}},
        // Minimum sizes enlarge the rectangle to the right and downwards.
        TDrawRow{"MinimumSize",
                 [](TVKOZRLGraphics& G) {
                   return G.DrawText(TRect(0, 0, 10, 10), u"a", false, gtaLeading, gtaLeading, gttNone, 0, 40, 30,
                                     false, false, 0, 0);
                 },
                 {"GetFillColor", "SetFillColor($FFFF0000)", "SetTextAngle(0,0,40,30;0)",
                  "DrawText(a;0,0,40,30;false;1;1;0;0;$FFFF0000)", "ResetTextAngle(0)", "SetFillColor($FFFFFFFF)"}},
        // At a point: a rectangle of 10000 x 10000, unwrapped, leading alignments.
        TDrawRow{
            "AtPoint",
            [](TVKOZRLGraphics& G) { return G.DrawText(TPointF(3, 4), u"a", 0, true, false, 0, 0); },
            {"GetFillColor", "SetFillColor($FFFF0000)", "SetTextAngle(3,4,10003,10004;0)",
             "DrawText(a;3,4,10003,10004;false;1;1;0;0;$FFFF0000)", "ResetTextAngle(0)", "SetFillColor($FFFFFFFF)"}},
        TDrawRow{"Doubles",
                 [](TVKOZRLGraphics& G) {
                   return G.DrawText(1.0, 2.0, 3.0, 4.0, u"a", false, gtaLeading, gtaLeading, gttNone, 0, -1, -1, false,
                                     false, 0, 0);
                 },
                 {"GetFillColor", "SetFillColor($FFFF0000)", "SetTextAngle(1,2,3,4;0)",
                  "DrawText(a;1,2,3,4;false;1;1;0;0;$FFFF0000)", "ResetTextAngle(0)", "SetFillColor($FFFFFFFF)"}}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// Plain text keeps the control outputs; HTML empties them.
TEST_F(TextOfGraphics, ControlOutputs) {
  String id = u"i", value = u"v", type = u"t";
  Graphics().DrawText(TRectF(0, 0, 100, 100), u"a", id, value, type, false, gtaLeading, gtaLeading, gttNone, 0, -1, -1,
                      true, false, 0, 0);
  EXPECT_EQ(id + value + type, u"ivt");
  Graphics().DrawText(TRectF(0, 0, 100, 100), u"<b>a</b>", id, value, type, false, gtaLeading, gtaLeading, gttNone, 0,
                      -1, -1, true, false, 0, 0);
  EXPECT_EQ(id + value + type, u"");
}

// --- Drawing HTML

// Clipped to the rectangle inside a canvas-only state; runs in their own fonts and colours;
// afterwards the back end has the object's font and the saved fill colour again.
TEST_F(TextOfGraphics, HTMLDrawsRunsThroughTheBackEnd) {
  Graphics().SetFillColor(kWhite);
  Graphics().Font()->SetColor(kRed);
  Graphics().SetURLColor(0xFF00FF00);
  Context().ClearCalls();
  Graphics().DrawText(TRectF(0, 0, 300, 100), u"plain <b>bold</b> <a href=\"x\">link</a>", false, gtaLeading,
                      gtaLeading, gttNone, 0, -1, -1, true, false, 0, 0);
  std::vector<std::string> names = Context().CallNames();
  const std::vector<std::string> head(names.begin(), names.begin() + 5);
  EXPECT_EQ(head, (std::vector<std::string>{"GetFillColor", "SetFillColor", "SetTextAngle", "SaveState", "ClipRect"}));
  const std::vector<std::string> tail(names.end() - 4, names.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"RestoreState", "SetFont", "ResetTextAngle", "SetFillColor"}));
  EXPECT_EQ(Context().Calls()[4].Args, "0,0,300,100");
  EXPECT_EQ(Context().Calls().back().Args, "$FFFFFFFF");
  EXPECT_EQ(Context().Calls().end()[-3].Font->Style(), Graphics().Font()->Style());

  const TVKOZRLGraphicsFont* font = nullptr;
  std::vector<std::string> runs;
  for (const TVKOZRLRecordedCall& call : Context().Calls()) {
    if (call.Name == "SetFont") font = call.Font.get();
    if (call.Name != "DrawText") continue;
    const std::string text = call.Args.substr(0, call.Args.find(';'));
    runs.push_back(text);
    const bool bold = font->Style().Contains(fmx::TFontStyle::fsBold);
    EXPECT_EQ(bold, text == "bold") << text;
    EXPECT_TRUE(call.Args.ends_with(text == "link" ? "$FF00FF00" : "$FFFF0000")) << call.Args;
  }
  EXPECT_EQ(runs, (std::vector<std::string>{"plain ", "bold", " ", "link"}));
}

// Images of the markup come from the bitmap container, at their size.
TEST_F(TextOfGraphics, HTMLImagesComeFromTheBitmapContainer) {
  const std::unique_ptr<TVKOZRLBitmapContainer> container(rtl::New<TVKOZRLBitmapContainer>(nullptr));
  TVKOZRLBitmapItem* item = container->Items()->Add();
  item->SetName(u"icon");
  fmx::TBitmap pixels(3, 3);
  item->SetBitmap(&pixels);
  Graphics().SetBitmapContainer(container.get());
  Context().ClearCalls();
  Graphics().DrawText(TRectF(0, 0, 300, 100), u"<b>a</b><img src=\"icon\"><img src=\"none\">", false, gtaLeading,
                      gtaLeading, gttNone, 0, -1, -1, true, false, 0, 0);
  std::vector<std::string> bitmaps;
  for (const TVKOZRLRecordedCall& call : Context().Calls())
    if (call.Name == "DrawBitmap") bitmaps.push_back(call.Args.substr(0, call.Args.find(';', call.Args.find(';') + 1)));
  EXPECT_EQ(bitmaps, (std::vector<std::string>{"true;0,0,3,3"}));
}

// The anchor under the hit point is returned; elsewhere the result is empty.
TEST_F(TextOfGraphics, AnchorHitTest) {
  const String text = u"<a href=\"first\">one</a> and <a href=\"second\">two</a>";
  const TRectF bounds = Graphics().CalculateText(text);
  const auto hit = [&](rtl::Single AX, rtl::Single AY) {
    return Graphics().DrawText(TRectF(10, 10, 510, 110), text, false, gtaLeading, gtaLeading, gttNone, 0, -1, -1, true,
                               true, AX, AY);
  };
  const rtl::Single middle = 10 + bounds.Height() / 2;
  EXPECT_EQ(hit(12, middle), u"first");
  EXPECT_EQ(hit(10 + bounds.Width() - 3, middle), u"second");
  EXPECT_EQ(hit(10 + bounds.Width() / 2, middle), u"");
  EXPECT_EQ(hit(12, 10 + 3 * bounds.Height()), u"");
}

// A drawing object whose clip raises, to see what is brought back.
class TRaisingClipGraphics : public TVKOZRLGraphics {
  RTL_CLASS(TRaisingClipGraphics, TVKOZRLGraphics)

 public:
  using inherited::ClipRect;
  void ClipRect(const TRectF& ARect) override {
    inherited::ClipRect(ARect);
    throw rtl::Exception(u"clip failed");
  }

 protected:
  TRaisingClipGraphics() = default;
};

TEST(TextFailure, RestoresStateAngleAndFillColour) {
  const TVKOZRLGeneralContextClassScope recording(RecordingContextClass());
  const std::unique_ptr<TVKOZRLGraphics> graphics(
      TVKOZRLGraphicsClass(TRaisingClipGraphics::Class()).Create(nullptr, false));
  graphics->SetFillColor(kWhite);
  recorded_graphics::RecordingOf(*graphics).ClearCalls();
  EXPECT_THROW(graphics->DrawText(TRectF(0, 0, 100, 100), u"<b>a</b>", false, gtaLeading, gtaLeading, gttNone, 0, -1,
                                  -1, true, false, 0, 0),
               rtl::Exception);
  EXPECT_EQ(recorded_graphics::RecordingOf(*graphics).CallNames(),
            (std::vector<std::string>{"GetFillColor", "SetFillColor", "SetTextAngle", "SaveState", "ClipRect",
                                      "RestoreState", "ResetTextAngle", "SetFillColor"}));
  EXPECT_EQ(recorded_graphics::RecordingOf(*graphics).Calls().back().Args, "$FFFFFFFF");
}

TEST(TextHilight, MarksTheOccurrences) {
  EXPECT_EQ(TVKOZRLGraphics::ApplyHilight(u"a <b>Cat</b> cat", u"cat", u"hi", false),
            u"a <b><hi>Cat</hi></b> <hi>cat</hi>");
  EXPECT_EQ(TVKOZRLGraphics::ApplyHilight(u"Cat cat", u"cat", u"hi", true), u"Cat <hi>cat</hi>");
}

}  // namespace
}  // namespace vkozrl
