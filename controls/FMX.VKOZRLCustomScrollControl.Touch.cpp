// Touch scrolling: a drag scrolls one to one, a quick drag flings on the 1 ms animation
// timer, a release without a drag selects, a press held long enough is a long press.
#include <algorithm>
#include <cmath>

#include "controls/FMX.VKOZRLCustomScrollControl.h"
#include "rtl/Numbers.h"

namespace vkozrl {

bool AnimateDouble(double& APosition, double ATarget, double AStep, double AMargin) {
  if (ATarget - AMargin < APosition && APosition < ATarget + AMargin) {
    APosition = ATarget;
    return false;
  }
  const double step = std::max(AMargin, AStep);
  APosition += APosition >= ATarget ? -step : step;
  return true;
}

void TVKOZRLCustomScrollControl::HandleMouseDown(fmx::TMouseButton Button, fmx::TShiftState Shift, rtl::Single X,
                                                 rtl::Single Y) {
  inherited::HandleMouseDown(Button, Shift, X, Y);
  CaptureEx();
  if (!ProcessTouchScrolling(X, Y)) return;
  FIsMouseDown = true;
  FTimeStart = scrollcontrol::GetTickCountX();
  FTimeStop = FTimeStart;
  // A running fling steers to these and ends at its next tick.
  FScrollVTo = GetVScrollValue();
  FScrollHTo = GetHScrollValue();
  FScrollX = FDownX = FMouseX = X;
  FScrollY = FDownY = FMouseY = Y;
  FMouseUp = false;
  FDownTimer->SetEnabled(true);
  // A press that stops a fling does not select.
  FDoubleSelection = !FAnimateTimer->Enabled();
  FRangeSelection = false;
  FScrolling = false;
  FDownTime = 0;
}

void TVKOZRLCustomScrollControl::HandleMouseMove(fmx::TShiftState Shift, rtl::Single X, rtl::Single Y) {
  inherited::HandleMouseMove(Shift, X, Y);
  if (!ProcessTouchScrolling(X, Y) || !FIsMouseDown) return;
  if (!FScrolling && std::abs(FMouseX - X) <= kDragThreshold && std::abs(FMouseY - Y) <= kDragThreshold) return;
  // A long press leaves the drag to the descendant.
  if (FRangeSelection || !FTouchScrolling) return;
  if (std::abs(X - FDownX) <= 0 && std::abs(Y - FDownY) <= 0) return;
  FScrolling = true;
  FDownTimer->SetEnabled(false);
  FDoubleSelection = false;
  if (FIsMouseDown && !FMouseUp) {
    Scroll(GetHScrollValue() - (X - FDownX), GetVScrollValue() - (Y - FDownY));
    FDownY = Y;
    FDownX = X;
  }
}

void TVKOZRLCustomScrollControl::HandleMouseUp(fmx::TMouseButton Button, fmx::TShiftState Shift, rtl::Single X,
                                               rtl::Single Y) {
  inherited::HandleMouseUp(Button, Shift, X, Y);
  ReleaseCaptureEx();
  if (!ProcessTouchScrolling(X, Y) || !FIsMouseDown) return;
  FIsMouseDown = false;
  FMouseUp = true;
  FScrolling = false;
  FDownTimer->SetEnabled(false);
  if (FDoubleSelection || !FTouchScrolling) {
    HandleSelection(Button, Shift, X, Y);
  } else {
    FTimeStop = scrollcontrol::GetTickCountX();
    const double elapsed = FTimeStop - FTimeStart;
    // A gesture across midnight gives a negative time and no fling.
    if (elapsed > 0 && elapsed < kFlingWindow) {
      StartFling(Y - FScrollY, elapsed, FSpY, FScrollVTo, FVerticalScrollBar->Max(), GetVViewPortSize(),
                 FAnimateVerticalPos);
      StartFling(X - FScrollX, elapsed, FSpX, FScrollHTo, FHorizontalScrollBar->Max(), GetHViewPortSize(),
                 FAnimateHorizontalPos);
    }
  }
  FRangeSelection = false;
}

void TVKOZRLCustomScrollControl::StartFling(double ADelta, double AElapsed, double& ASpeed, double& ATarget,
                                            double AMax, double AViewport, bool& AAnimate) {
  ASpeed = std::abs(ADelta) / AElapsed;
  if (ASpeed <= 0) return;
  // From the value at the press: the drag has carried the content about ADelta already.
  const double distance = rtl::Round(std::abs(ADelta) * ASpeed * 3);
  const double target = ADelta > 0 ? ATarget - distance : ATarget + distance;
  // The native bar's Max is the content size in pixel mode, also with custom bars.
  ATarget = std::max(0.0, std::min(AMax - AViewport, target));
  AAnimate = true;
  FAnimateTimer->SetEnabled(true);
}

void TVKOZRLCustomScrollControl::Animate(rtl::TObject*) {
  double pv = GetVScrollValue();
  double ph = GetHScrollValue();
  const double sh = std::abs(FScrollHTo - ph) / std::max(1.0, std::abs(FSpX) * 6);
  const double sv = std::abs(FScrollVTo - pv) / std::max(1.0, std::abs(FSpY) * 6);
  const bool movedV = FAnimateVerticalPos && AnimateDouble(pv, FScrollVTo, sv, 0.01);
  const bool movedH = FAnimateHorizontalPos && AnimateDouble(ph, FScrollHTo, sh, 0.01);
  FAnimating = movedV || movedH;
  if (FAnimating) {
    const double beforeH = GetHScrollValue();
    const double beforeV = GetVScrollValue();
    Scroll(ph, pv);
    // A target the bars cannot reach (a custom bar whose page was halved) would keep the
    // timer firing at the bar's limit: end the fling once a tick changes nothing.
    FAnimating = GetHScrollValue() != beforeH || GetVScrollValue() != beforeV;
  }
  if (!FAnimating) {
    FAnimateVerticalPos = false;
    FAnimateTimer->SetEnabled(false);
    FAnimateHorizontalPos = false;
  }
}

void TVKOZRLCustomScrollControl::DownTime(rtl::TObject*) {
  ++FDownTime;
  if (FDownTime == kLongPressTicks || !FTouchScrolling) {
    FRangeSelection = true;
    FDownTimer->SetEnabled(false);
  }
}

}  // namespace vkozrl
