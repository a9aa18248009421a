/*
 * Test double for the custom scroll control: the public fields a test sets are what the overridden
 * queries hand the base class (content size, viewport size, counts, stretching and calculation
 * rectangle), and each callback the base makes lands in a counter or a vector the test reads
 * afterwards. The using-declarations lift protected members into the public section so a test can
 * drive scrolling, drawing and animation state directly. NewScrollControl creates one with no
 * owner and a fixed size, and its unique_ptr is the only thing that frees it. The PrintTo overload
 * lets gtest print TRectF values in failure messages.
 */
#pragma once
// A scroll control for the tests: content sizes and counts set by the test, every hook of
// the contract counted or recorded, and the protected members opened.
#include <memory>
#include <ostream>
#include <vector>

#include "controls/FMX.VKOZRLCustomScrollControl.h"

namespace rtl {
// Prints a rectangle as (Left, Top, Right, Bottom), so a failed comparison of rectangles shows its
// four edges.
inline void PrintTo(const TRectF& R, std::ostream* AOut) {
  *AOut << "(" << R.Left << ", " << R.Top << ", " << R.Right << ", " << R.Bottom << ")";
}
}  // namespace rtl

namespace vkozrl::testing_scrollcontrol {

// One recorded UpdateControlScroll call: the horizontal and vertical positions before the scroll,
// then the requested new ones, in the order the override receives them.
struct TScrollStep {
  double FromH, FromV, ToH, ToV;
};

class TTestScrollControl : public TVKOZRLCustomScrollControl {
  RTL_CLASS(TTestScrollControl, TVKOZRLCustomScrollControl)

 public:
  using TVKOZRLCustomScrollControl::Animate;
  using TVKOZRLCustomScrollControl::ApplyClipRect;
  using TVKOZRLCustomScrollControl::CustomScrollBars;
  using TVKOZRLCustomScrollControl::DownTime;
  using TVKOZRLCustomScrollControl::Draw;
  using TVKOZRLCustomScrollControl::FAnimateHorizontalPos;
  using TVKOZRLCustomScrollControl::FAnimateTimer;
  using TVKOZRLCustomScrollControl::FAnimateVerticalPos;
  using TVKOZRLCustomScrollControl::FDownTimer;
  using TVKOZRLCustomScrollControl::FRangeSelection;
  using TVKOZRLCustomScrollControl::FScrolling;
  using TVKOZRLCustomScrollControl::FScrollVTo;
  using TVKOZRLCustomScrollControl::FSpY;
  using TVKOZRLCustomScrollControl::GetHScrollValue;
  using TVKOZRLCustomScrollControl::GetVScrollValue;
  using TVKOZRLCustomScrollControl::Loaded;
  using TVKOZRLCustomScrollControl::Scroll;
  using TVKOZRLCustomScrollControl::ScrollMode;
  using TVKOZRLCustomScrollControl::ScrollUpdate;
  using TVKOZRLCustomScrollControl::SetApplyClipRect;
  using TVKOZRLCustomScrollControl::SetCustomScrollBars;
  using TVKOZRLCustomScrollControl::SetHorizontalScrollBarVisible;
  using TVKOZRLCustomScrollControl::SetHScrollValue;
  using TVKOZRLCustomScrollControl::SetScrollMode;
  using TVKOZRLCustomScrollControl::SetScrollUpdate;
  using TVKOZRLCustomScrollControl::SetStretchScrollBars;
  using TVKOZRLCustomScrollControl::SetTouchScrolling;
  using TVKOZRLCustomScrollControl::SetVerticalScrollBarVisible;
  using TVKOZRLCustomScrollControl::SetVScrollValue;
  using TVKOZRLCustomScrollControl::UpdateControl;
  using TVKOZRLCustomScrollControl::UpdateControlScrollBars;

  // Returned unchanged as the total content size; with the default 0 there is no content to
  // scroll.
  double ContentWidth = 0, ContentHeight = 0;
  // Returned as the viewport sizes the base compares with the content sizes.
  double HorizontalPage = 0, VerticalPage = 0;
  rtl::Integer HorizontalCount = 0, VerticalCount = 0;
  // The answer ColumnStretchingActive gives; StretchingAsked counts how often the base asks for
  // it.
  bool Stretching = false;
  TRectF CalculationRect{};  // empty: the local rectangle
  int StretchingAsked = 0, Calculations = 0, Selections = 0, UserMovesV = 0, UserMovesH = 0;
  // Both vectors grow in call order, one entry per UpdateControlScroll or DrawContent call.
  std::vector<TScrollStep> Steps;
  std::vector<TRectF> ContentDrawn;
  TAlphaColor PaintAll = 0;  // not 0: DrawContent fills the whole control in it

 protected:
  // Protected, so instances come from rtl::New, as in NewScrollControl.
  TTestScrollControl() = default;

  bool ColumnStretchingActive() override {
    ++StretchingAsked;
    return Stretching;
  }
  double GetTotalContentWidth() override { return ContentWidth; }
  double GetTotalContentHeight() override { return ContentHeight; }
  double GetHorizontalContentViewPortSize() override { return HorizontalPage; }
  double GetVerticalContentViewPortSize() override { return VerticalPage; }
  rtl::Integer GetHorizontalContentCount() override { return HorizontalCount; }
  rtl::Integer GetVerticalContentCount() override { return VerticalCount; }
  // A width of 0 or less, as in the default, falls back to the base's rectangle; a set width is
  // used even when the height is 0, e.g. (0, 0, 50, 0).
  TRectF GetCalculationRect() override {
    return CalculationRect.Width() > 0 ? CalculationRect : TVKOZRLCustomScrollControl::GetCalculationRect();
  }
  void UpdateControlScrollBarCalculations() override { ++Calculations; }
  void HandleSelection(fmx::TMouseButton, fmx::TShiftState, rtl::Single, rtl::Single) override { ++Selections; }
  void VerticalScrollPositionChanged() override { ++UserMovesV; }
  void HorizontalScrollPositionChanged() override { ++UserMovesH; }
  void UpdateControlScroll(double AH, double AV, double ANewH, double ANewV) override {
    Steps.push_back({AH, AV, ANewH, ANewV});
  }
  // Records the rectangle asked for, then fills LocalRect() rather than ARect, so the painted area
  // does not depend on ARect.
  void DrawContent(TVKOZRLGraphics* AGraphics, const TRectF& ARect) override {
    ContentDrawn.push_back(ARect);
    // With the default 0 nothing is painted and only the rectangle is recorded.
    if (!PaintAll) return;
    // No stroke, so only the fill colour reaches the pixels and no outline is drawn.
    AGraphics->SetStrokeKind(gskNone);
    AGraphics->SetFillColor(PaintAll);
    AGraphics->DrawRectangle(LocalRect(), gcrmNone);
  }
};

// A control of AWidth x AHeight owned by the test, not on a form.
inline std::unique_ptr<TTestScrollControl> NewScrollControl(rtl::Single AWidth = 200, rtl::Single AHeight = 100) {
  // Created with no owner, so nothing but the returned unique_ptr deletes it.
  std::unique_ptr<TTestScrollControl> control(rtl::New<TTestScrollControl>(nullptr));
  control->SetBounds(0, 0, AWidth, AHeight);
  return control;
}

}  // namespace vkozrl::testing_scrollcontrol
