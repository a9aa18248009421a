/*
 * Tests a recording graphics context that logs each drawing call as a name and an argument string,
 * keeps its own copies of the fill, stroke, font and path it is given, and measures text with
 * fixed metrics. Each test gets a fresh context from the fixture, so the call log starts empty.
 */
#include <memory>

#include <gtest/gtest.h>

#include "support/Colours.h"
#include "support/RecordingGraphicsContext.h"

namespace vkozrl {
namespace {

using Recording = TVKOZRLGraphicsContextRecording;

class RecordingContext : public ::testing::Test {
 protected:
  std::unique_ptr<Recording> Context{rtl::As<Recording>(RecordingContextClass().Create(nullptr))};
};

TEST_F(RecordingContext, LogsArgumentsAndKeepsCopiesOfFillStrokeAndFont) {
  std::unique_ptr<TVKOZRLGraphicsFill> fill(rtl::New<TVKOZRLGraphicsFill>());
  std::unique_ptr<TVKOZRLGraphicsStroke> stroke(rtl::New<TVKOZRLGraphicsStroke>());
  std::unique_ptr<TVKOZRLGraphicsFont> font(rtl::New<TVKOZRLGraphicsFont>());
  fill->SetColor(0xFFFF0000);
  stroke->SetWidth(3);
  font->SetName(u"Serif");
  Context->SetFont(font.get());
  Context->FillRect(fill.get(), TRectF(1, 2, 3, 4), gcrmShrinkAll);
  Context->DrawRect(stroke.get(), TRectF(0, 0, 5, 5), TVKOZRLGraphicsSides{gsTop, gsBottom}, gcrmNone);
  // These changes, and freeing the fill, come after the calls, so the checks below pass only if
  // the log kept copies: red, width 3 and "Serif".
  fill->SetColor(0xFF00FF00);
  stroke->SetWidth(7);
  font->SetName(u"Mono");
  fill.reset();

  const std::vector<TVKOZRLRecordedCall>& calls = Context->Calls();
  // SetFont is logged as a call too, which makes three entries.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].Font->Name(), u"Serif");
  EXPECT_EQ(calls[1].Name, "FillRect");
  EXPECT_EQ(calls[1].Args, "1,2,3,4;1");
  EXPECT_COLOUR_EQ(calls[1].Fill->Color(), 0xFFFF0000u);
  // The sides set {gsTop, gsBottom} is logged as the list [1,3], followed by the corner mode.
  EXPECT_EQ(calls[2].Args, "0,0,5,5;[1,3];0");
  EXPECT_EQ(calls[2].Stroke->Width(), 3);
}

TEST_F(RecordingContext, TextUsesTheCurrentFillColourAndFixedMetrics) {
  Context->SetFillColor(0xFF0000FF);
  EXPECT_COLOUR_EQ(Context->GetFillColor(), 0xFF0000FFu);
  Context->DrawText(u"Hi", TRectF(0, 0, 50, 20), false, gtaCenter, gtaLeading, gttWord, 90);
  // The argument string ends with the current fill colour in hex, so text takes the colour set
  // just before.
  EXPECT_EQ(Context->Calls().back().Args, "Hi;0,0,50,20;false;0;1;2;90;$FF0000FF");
  // 8 x 16 per character: "abcdef" wraps after 3 characters in a 30-wide rectangle.
  EXPECT_EQ(Context->CalculateText(u"abcdef\nxy", TRectF(10, 10, 40, 40), true), TRectF(10, 10, 34, 58));
  // Unwrapped, "abcdef" is 6 x 8 = 48 wide, so right = 10 + 48 = 58, and two 16-high lines give
  // bottom = 42.
  EXPECT_EQ(Context->CalculateText(u"abcdef\nxy", TRectF(10, 10, 40, 40), false), TRectF(10, 10, 58, 42));
  // Empty text measures as a zero-size rectangle at the top-left corner.
  EXPECT_EQ(Context->CalculateText(u"", TRectF(10, 10, 40, 40), false), TRectF(10, 10, 10, 10));
}

TEST_F(RecordingContext, RestoreStateBringsBackTheSavedMatrix) {
  TVKOZRLGraphicsSaveState state;
  Context->SetMatrix(MatrixCreateTranslation(5, 6));
  Context->SaveState(&state);
  Context->ScaleTransform(2, 2);
  // The scaling is applied before the saved translation, as the product order shows.
  EXPECT_EQ(Context->GetMatrix(), MatrixMultiply(MatrixCreateScaling(2, 2), MatrixCreateTranslation(5, 6)));
  Context->RestoreState(&state);
  EXPECT_EQ(Context->GetMatrix(), MatrixCreateTranslation(5, 6));
}

TEST_F(RecordingContext, PathArgumentsAreCopied) {
  TVKOZRLGraphicsPath path;
  path.AddRectangle(TRectF(0, 0, 4, 4));
  Context->FillPath(nullptr, &path, pdmPolyline);
  path.Clear();
  // The path is copied, so its bounds survive Clear, and the missing fill stays null.
  EXPECT_EQ(Context->Calls().back().Args, "1");
  EXPECT_EQ(Context->Calls().back().Path->GetBounds(), TRectF(0, 0, 4, 4));
  EXPECT_EQ(Context->Calls().back().Fill, nullptr);
}

}  // namespace
}  // namespace vkozrl
