// The layout pass of the scroll bars: visibility from the content sizes, geometry along the
// edges, range and page of each bar.
#include <algorithm>

#include "controls/FMX.VKOZRLCustomScrollControl.h"
#include "foundation/FMX.VKOZRLTypes.h"
#include "rtl/ValueScope.h"

namespace vkozrl {
namespace {

// Sizes equal within the default tolerance bring no bar.
bool Overflows(double AContent, double AArea) { return AContent > 0 && CompareValueEx(AContent, AArea, 0) == 1; }

}  // namespace

void TVKOZRLCustomScrollControl::UpdateControlScrollBars(bool ARepeat, bool ACalculate) {
  if (FBlockScrollingUpdate || FUpdateCount > 0 || IsDestroying()) return;
  {
    const rtl::TValueScope<bool> block(FBlockScrollingUpdate, true);
    if (ACalculate) UpdateControlScrollBarCalculations();
    if (HasScrollBars()) LayoutScrollBars(ACalculate);
  }
  if (ARepeat) UpdateControlScrollBars(false, false);
}

void TVKOZRLCustomScrollControl::LayoutScrollBars(bool ACalculate) {
  const TRectF area = ACalculate ? GetCalculationRect() : GetContentRect();
  const double cw = GetTotalContentWidth();
  const double ch = GetTotalContentHeight();

  // Visibility; ColumnStretchingActive is asked only when horizontal bars could show.
  const auto horizontal = [&](bool ACustom) {
    return Overflows(cw, area.Width()) && FHorizontalScrollBarVisible && !ColumnStretchingActive() &&
           FCustomScrollBars == ACustom;
  };
  const auto vertical = [&](bool ACustom) {
    return Overflows(ch, area.Height()) && FVerticalScrollBarVisible && FCustomScrollBars == ACustom;
  };
  FHorizontalScrollBar->SetVisible(horizontal(false));
  FVerticalScrollBar->SetVisible(vertical(false));
  FCustomHorizontalScrollBar->SetVisible(horizontal(true));
  FCustomVerticalScrollBar->SetVisible(vertical(true));

  // Margins: 1 pixel from the edges, and the horizontal bar ends before the vertical one.
  const fmx::TControl* verticalBar = VerticalBarInUse();
  const fmx::TControl* horizontalBar = HorizontalBarInUse();
  TVKOZRLMargins mh, mv;
  mh.SetRight(verticalBar->Visible() && FStretchScrollBars ? verticalBar->Width() + 1 : 1);
  mv.SetTop(1);
  mv.SetRight(1);
  mh.SetBottom(1);
  mh.SetLeft(1);
  mv.SetBottom(horizontalBar->Visible() ? horizontalBar->Height() + 1 : 1);
  if (!FStretchScrollBars) {
    const TRectF c = GetCalculationRect();
    mh.SetLeft(mh.Left() + c.Left);
    mh.SetRight(mh.Right() + Width() - c.Right);
    mv.SetTop(mv.Top() + c.Top);
    mv.SetBottom(mv.Bottom() + Height() - c.Bottom);
  }

  // Geometry of all four bars, visible or not; their thickness stays their own.
  const auto place = [&](fmx::TControl& AHorizontal, fmx::TControl& AVertical) {
    AHorizontal.SetPosition(TPointF(mh.Left(), Height() - mh.Bottom() - AHorizontal.Height()));
    AVertical.SetPosition(TPointF(Width() - mv.Right() - AVertical.Width(), mv.Top()));
    AHorizontal.SetWidth(Width() - mh.Right() - mh.Left());
    AVertical.SetHeight(Height() - mv.Bottom() - mv.Top());
  };
  place(*FHorizontalScrollBar, *FVerticalScrollBar);
  place(*FCustomHorizontalScrollBar, *FCustomVerticalScrollBar);

  // Ranges against the content area that now reflects the visibility.
  const TRectF r = GetContentRect();
  SetNativeRange(*FVerticalScrollBar, GetVerticalContentViewPortSize(), GetVerticalContentCount(), ch, r.Height());
  SetNativeRange(*FHorizontalScrollBar, GetHorizontalContentViewPortSize(), GetHorizontalContentCount(), cw, r.Width());
  SetCustomRange(*FCustomVerticalScrollBar, GetVerticalContentViewPortSize(), GetVerticalContentCount(), ch,
                 r.Height());
  SetCustomRange(*FCustomHorizontalScrollBar, GetHorizontalContentViewPortSize(), GetHorizontalContentCount(), cw,
                 r.Width());
}

void TVKOZRLCustomScrollControl::SetNativeRange(fmx::TScrollBar& ABar, double APage, double ACount, double AContent,
                                                double AView) {
  if (FScrollMode == scmItemScrolling) {
    ABar.SetViewportSize(APage);
    ABar.SetMax(ACount);
    return;
  }
  ABar.SetViewportSize(std::min(AContent, AView));
  ABar.SetMax(AContent);
  ABar.SetValue(std::min(ABar.Value(), ABar.Max() - ABar.ViewportSize()));
}

void TVKOZRLCustomScrollControl::SetCustomRange(TVKOZRLScrollBar& ABar, double APage, double ACount, double AContent,
                                                double AView) {
  // The page first: the bar limits it to half of its range before the new maximum.
  if (FScrollMode == scmItemScrolling) {
    ABar.SetPageSize(APage);
    ABar.SetMax(ACount - ABar.PageSize());
  } else {
    ABar.SetPageSize(std::min(AContent, AView));
    ABar.SetMax(AContent - AView);
  }
  // Written as fields would be: no setter runs and no event fires.
  ABar.SetSmallChange(ABar.PageSize() / 5);
  ABar.SetLargeChange(ABar.PageSize());
}

}  // namespace vkozrl
