/*
 * Implements a long list on the custom scroll control, plus a demo that scrolls it by wheel, by
 * thumb drag and by fling. TScrollDemoList reports its content height from the item count, paints
 * only the rows in view and turns wheel notches into a vertical scroll. UpdateControlScroll
 * repaints. DrawScrollControlDemo builds the list on a form under a manual clock, applies each
 * gesture and takes a screenshot of the list after it.
 */
#include "examples/ScrollControlDemo.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Forms.h"
#include "rtl/Clock.h"
#include "rtl/DateTime.h"
#include "rtl/MessagePump.h"
#include "rtl/StringFunctions.h"

namespace vkozrl::gallery {

void TScrollDemoList::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  SetCustomScrollBars(true);
  SetTouchScrolling(true);
}

void TScrollDemoList::SetItemCount(rtl::Integer AValue) {
  // An unchanged count skips the re-layout.
  if (AValue == FItemCount) return;
  FItemCount = AValue;
  UpdateControl(true, true);
}

void TScrollDemoList::DrawContent(TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
  const double offset = GetVScrollValue();
  // Only the rows inside ARect: the cost of a paint does not grow with the list.
  const auto first = rtl::Integer(std::max(0.0, std::floor(offset / kRowHeight)));
  // With offset 72 and a rect 200 high, first is floor(72/24) = 3 and last is ceil(272/24) = 12,
  // clamped to the item count. Row 12 is excluded, so rows 3 to 11 are painted.
  const auto last = rtl::Integer(std::min<double>(FItemCount, std::ceil((offset + ARect.Height()) / kRowHeight)));
  FPaintedRows = std::max(0, last - first);
  AGraphics->SetStrokeKind(gskNone);
  AGraphics->SetFontColor(0xFF202020);
  for (rtl::Integer row = first; row < last; ++row) {
    // Each row sits at its content position minus the offset, so at offset 72 row 3 starts at
    // ARect.Top.
    const auto top = rtl::Single(ARect.Top + row * double(kRowHeight) - offset);
    const TRectF r(ARect.Left, top, ARect.Right, top + kRowHeight);
    AGraphics->SetFillColor(row % 2 ? 0xFFE8F0FF : 0xFFFFFFFF);
    AGraphics->DrawRectangle(r, gcrmNone);
    AGraphics->DrawText(TRectF(r.Left + 6, r.Top, r.Right, r.Bottom), u"Item " + rtl::IntToStr(row + 1), false,
                        gtaLeading, gtaCenter, gttNone, 0, -1, -1, false, false, -1, -1);
  }
}

void TScrollDemoList::UpdateControlScroll(double, double, double, double) { Repaint(); }

void TScrollDemoList::HandleMouseWheel(fmx::TShiftState Shift, rtl::Integer WheelDelta, bool& Handled) {
  inherited::HandleMouseWheel(Shift, WheelDelta, Handled);
  // A notch down (a negative delta) moves toward the end.
  Scroll(GetHScrollValue(), GetVScrollValue() - WheelDelta / 120.0 * kRowsPerNotch * kRowHeight);
  Handled = true;
}

namespace {

// The application's timers and Now both read AClock for the demo's run.
class TManualTime {
 public:
  // The clock is installed for the object's lifetime only. FClock is declared before FNow, so it
  // exists when FNow's function reads it.
  TManualTime() { rtl::Application().SetClock(&FClock); }
  ~TManualTime() { rtl::Application().SetClock(nullptr); }
  // AMilliseconds pass, the running timers ticking each one.
  void Pass(int AMilliseconds) {
    // Stepping one millisecond at a time gives every running timer each tick, rather than one jump
    // over many.
    for (int i = 0; i < AMilliseconds; ++i) {
      FClock.Advance(1);
      rtl::Application().ProcessMessages();
    }
  }

 private:
  rtl::TManualClock FClock{0};
  // Now reads a fixed start moment plus the manual clock's elapsed milliseconds.
  rtl::TUtcClockScope FNow{[this] {
    return rtl::MSecsToDateTime(rtl::DateTimeToMSecs(rtl::EncodeDateTime(2026, 1, 15, 10, 0, 0, 0)) +
                                rtl::Int64(FClock.Milliseconds()));
  }};
};

TPointF CentreOf(const fmx::TControl& AControl, const TRectF& ALocal) {
  return AControl.LocalToAbsolute(TPointF((ALocal.Left + ALocal.Right) / 2, (ALocal.Top + ALocal.Bottom) / 2));
}

}  // namespace

std::vector<TScrollDemoFrame> DrawScrollControlDemo() {
  // Declared first, so the clock stays installed until the form and the list have been destroyed.
  TManualTime time;
  const std::unique_ptr<fmx::TForm> form(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
  form->SetBounds(0, 0, kScrollDemoWidth, kScrollDemoHeight);
  auto* list = rtl::New<TScrollDemoList>(form.get());
  list->SetParent(form.get());
  list->SetBounds(0, 0, kScrollDemoWidth, kScrollDemoHeight);
  list->SetItemCount(kScrollDemoRows);
  form->Show();

  std::vector<TScrollDemoFrame> frames;
  const auto paint = [&](const char* AName) { frames.push_back({AName, list->Offset(), list->MakeScreenshot()}); };
  paint("start");

  form->MouseMove({}, 100, 100);
  // Three notches move the list by 216 pixels, which is nine rows.
  for (int notch = 0; notch < 3; ++notch) {
    bool handled = false;
    form->MouseWheel({}, -120, handled);
  }
  paint("wheel");

  TVKOZRLScrollBar* bar = list->CustomVerticalScrollBar();
  // The thumb rectangle is in the bar's coordinates; CentreOf turns its centre into absolute ones
  // for the form's mouse input.
  const TPointF thumb = CentreOf(*bar, bar->GetThumbRectangle());
  form->MouseDown(fmx::mbLeft, {fmx::ssLeft}, thumb.X, thumb.Y);
  form->MouseMove({fmx::ssLeft}, thumb.X, thumb.Y + 10);
  form->MouseUp(fmx::mbLeft, {}, thumb.X, thumb.Y + 10);
  paint("thumb");

  // A quick upward swipe of 90 pixels in 40 ms: the content flings on toward the end.
  form->MouseDown(fmx::mbLeft, {fmx::ssLeft}, 100, 150);
  time.Pass(20);
  form->MouseMove({fmx::ssLeft}, 100, 60);
  time.Pass(20);
  form->MouseUp(fmx::mbLeft, {}, 100, 60);
  // Two seconds of ticks let the fling run on before the last frame.
  time.Pass(2000);
  paint("fling");
  return frames;
}

}  // namespace vkozrl::gallery
