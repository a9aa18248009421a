/*
 * The base scroll control: it owns two native and two custom scroll bars, and FCustomScrollBars
 * picks which pair the value, page and maximum accessors read and write. Setting changes and the
 * outermost EndUpdate call UpdateControl, which runs the cache, scroll bar and display hooks in
 * that order. Scroll writes both values while FBlockScrollingUpdate is set, so the bars' change
 * events ignore the write, then reports old and new positions to UpdateControlScroll. Most content
 * hooks here do nothing or return zero, so descendants supply sizes, counts and drawing. Draw
 * clips to GetContentClipRect only while FApplyClipRect is set.
 */
#include "controls/FMX.VKOZRLCustomScrollControl.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "rtl/ValueScope.h"

namespace vkozrl {

// --- Life cycle

void TVKOZRLCustomScrollControl::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  FTouchScrolling = false;
  // The animation timer drives Animate for flings and the down timer counts press ticks in
  // DownTime; both start disabled and only the touch handlers enable them.
  FAnimateTimer = rtl::New<rtl::TTimer>(this);
  FAnimateTimer->SetInterval(kTimerInterval);
  FAnimateTimer->SetEnabled(false);
  FAnimateTimer->SetOnTimer([this](rtl::TObject* Sender) { Animate(Sender); });
  FDownTimer = rtl::New<rtl::TTimer>(this);
  FDownTimer->SetInterval(kTimerInterval);
  FDownTimer->SetEnabled(false);
  FDownTimer->SetOnTimer([this](rtl::TObject* Sender) { DownTime(Sender); });
  FApplyClipRect = true;
  FStretchScrollBars = true;
  FScrollMode = scmPixelScrolling;
  FScrollUpdate = scuContinuous;

  // All four bars are created with this control as owner and parent; the native pair starts
  // visible and the custom pair hidden until a layout pass sets visibility from content sizes.
  FCustomVerticalScrollBar = rtl::New<TVKOZRLScrollBar>(this);
  FCustomVerticalScrollBar->SetParent(this);
  FCustomHorizontalScrollBar = rtl::New<TVKOZRLScrollBar>(this);
  FCustomHorizontalScrollBar->SetParent(this);
  FVerticalScrollBar = rtl::New<fmx::TScrollBar>(this);
  FVerticalScrollBar->SetParent(this);
  FHorizontalScrollBar = rtl::New<fmx::TScrollBar>(this);
  FHorizontalScrollBar->SetParent(this);
  for (TVKOZRLScrollBar* bar : {FCustomVerticalScrollBar, FCustomHorizontalScrollBar})
    bar->Appearance()->SetThumbButtonSize(0);
  FVerticalScrollBar->SetOrientation(fmx::TOrientation::Vertical);
  FCustomHorizontalScrollBar->SetKind(sbkHorizontal);
  FVerticalScrollBar->SetVisible(true);
  FHorizontalScrollBar->SetVisible(true);
  FCustomVerticalScrollBar->SetVisible(false);
  FCustomHorizontalScrollBar->SetVisible(false);

  // Native bars report through OnChange and custom ones through OnValueChanged; each handler
  // checks FCustomScrollBars so only the pair in use reacts.
  FVerticalScrollBar->SetOnChange([this](rtl::TObject* Sender) { VScrollChanged(Sender); });
  FHorizontalScrollBar->SetOnChange([this](rtl::TObject* Sender) { HScrollChanged(Sender); });
  FCustomHorizontalScrollBar->SetOnValueChanged(
      [this](rtl::TObject* Sender, double Value) { HCustomScrollChanged(Sender, Value); });
  FCustomVerticalScrollBar->SetOnValueChanged(
      [this](rtl::TObject* Sender, double Value) { VCustomScrollChanged(Sender, Value); });
  FVerticalScrollBarVisible = true;
  FHorizontalScrollBarVisible = true;
}

TVKOZRLCustomScrollControl::~TVKOZRLCustomScrollControl() {
  // Layout passes and bar events see the destruction and stop before the bars go.
  Destroying();
  // Nulling each pointer makes HasScrollBars false, so a resize or content-rect query during
  // destruction skips the bars.
  const auto release = [](auto*& ABar) { delete std::exchange(ABar, nullptr); };
  release(FCustomVerticalScrollBar);
  release(FCustomHorizontalScrollBar);
  release(FVerticalScrollBar);
  release(FHorizontalScrollBar);
}

void TVKOZRLCustomScrollControl::Assign(rtl::TPersistent* Source) {
  inherited::Assign(Source);
  // Only these four settings are copied, and only from another TVKOZRLCustomScrollControl;
  // FCustomScrollBars and the bar visibility flags are left as they are.
  auto* source = rtl::AsOrNil<TVKOZRLCustomScrollControl>(Source);
  if (!source) return;
  FStretchScrollBars = source->FStretchScrollBars;
  FScrollMode = source->FScrollMode;
  FScrollUpdate = source->FScrollUpdate;
  FApplyClipRect = source->FApplyClipRect;
}

void TVKOZRLCustomScrollControl::Loaded() {
  inherited::Loaded();
  // Loading is done, so a full pass can now size the bars.
  UpdateControl(true, true);
}

void TVKOZRLCustomScrollControl::BeginUpdate() {
  inherited::BeginUpdate();
  ++FUpdateCount;
}

void TVKOZRLCustomScrollControl::EndUpdate() {
  inherited::EndUpdate();
  // An unmatched EndUpdate would leave the count negative and swallow every later bracket.
  if (FUpdateCount <= 0) return;
  // Only the outermost EndUpdate updates: with two BeginUpdate calls the count goes 2 to 1 with no
  // update, then 1 to 0 and UpdateControl runs.
  if (--FUpdateCount == 0) UpdateControl(true, true);
}

String TVKOZRLCustomScrollControl::GetVersion() { return {}; }

void TVKOZRLCustomScrollControl::UpdateControlAfterResize() {
  // A resize during construction comes before the bars exist.
  if (FUpdateCount > 0 || IsDestroying() || IsLoading() || !HasScrollBars()) return;
  // The offset is kept across the resize; Scroll puts it back, and a native bar clamps it to the
  // new range through NativeOffset.
  SaveScrollPosition();
  UpdateControl(false, true);
  RestoreScrollPosition();
}

// --- Settings

namespace {

// Stores a changed setting; false for an unchanged one.
template <class T>
bool StoreSetting(T& AField, T AValue) {
  // Setters call this so that assigning an equal value triggers no layout or repaint.
  if (AField == AValue) return false;
  AField = AValue;
  return true;
}

}  // namespace

void TVKOZRLCustomScrollControl::SetScrollMode(TVKOZRLCustomScrollControlMode AValue) {
  if (StoreSetting(FScrollMode, AValue)) UpdateControl(true, true);
}

void TVKOZRLCustomScrollControl::SetScrollUpdate(TVKOZRLCustomScrollControlUpdate AValue) {
  if (!StoreSetting(FScrollUpdate, AValue)) return;
  // Custom bars track the drag only in continuous mode; the null check covers a call before Create
  // has made the bars.
  for (TVKOZRLScrollBar* bar : {FCustomVerticalScrollBar, FCustomHorizontalScrollBar})
    if (bar) bar->SetTracking(FScrollUpdate == scuContinuous);
  UpdateControl(true, true);
}

void TVKOZRLCustomScrollControl::SetCustomScrollBars(bool AValue) {
  if (StoreSetting(FCustomScrollBars, AValue)) UpdateControl(true, true);
}

void TVKOZRLCustomScrollControl::SetStretchScrollBars(bool AValue) {
  if (StoreSetting(FStretchScrollBars, AValue)) UpdateControl(true, true);
}

void TVKOZRLCustomScrollControl::SetApplyClipRect(bool AValue) {
  // Clipping affects painting only, so no layout pass is needed.
  if (StoreSetting(FApplyClipRect, AValue)) Repaint();
}

void TVKOZRLCustomScrollControl::SetVerticalScrollBarVisible(bool Value) {
  if (StoreSetting(FVerticalScrollBarVisible, Value)) UpdateControl(true, true);
}

void TVKOZRLCustomScrollControl::SetHorizontalScrollBarVisible(bool Value) {
  if (StoreSetting(FHorizontalScrollBarVisible, Value)) UpdateControl(true, true);
}

// --- The contract's defaults

void TVKOZRLCustomScrollControl::FillChanged(rtl::TObject*) { Repaint(); }
void TVKOZRLCustomScrollControl::StrokeChanged(rtl::TObject*) { Repaint(); }
// The hooks below do nothing or return zero, so a bare control has no content and, since Overflows
// needs content above zero, LayoutScrollBars shows no bar.
void TVKOZRLCustomScrollControl::UpdateControlScroll(double, double, double, double) {}
void TVKOZRLCustomScrollControl::VerticalScrollPositionChanged() {}
void TVKOZRLCustomScrollControl::HorizontalScrollPositionChanged() {}
void TVKOZRLCustomScrollControl::HandleSelection(fmx::TMouseButton, fmx::TShiftState, rtl::Single, rtl::Single) {}
void TVKOZRLCustomScrollControl::UpdateControlScrollBarCalculations() {}
void TVKOZRLCustomScrollControl::UpdateControlCache() {}
void TVKOZRLCustomScrollControl::UpdateControlDisplay() {}
void TVKOZRLCustomScrollControl::DrawContent(TVKOZRLGraphics*, const TRectF&) {}
// Unlike SetScrollMode, this stores the mode without an UpdateControl pass.
void TVKOZRLCustomScrollControl::UpdateScrollingMode(TVKOZRLCustomScrollControlMode AMode) { FScrollMode = AMode; }
double TVKOZRLCustomScrollControl::GetTotalContentWidth() { return 0; }
double TVKOZRLCustomScrollControl::GetTotalContentHeight() { return 0; }
double TVKOZRLCustomScrollControl::GetHorizontalContentViewPortSize() { return 0; }
double TVKOZRLCustomScrollControl::GetVerticalContentViewPortSize() { return 0; }
rtl::Integer TVKOZRLCustomScrollControl::GetHorizontalContentCount() { return 0; }
rtl::Integer TVKOZRLCustomScrollControl::GetVerticalContentCount() { return 0; }
// By default the bars are measured against the whole local rectangle.
TRectF TVKOZRLCustomScrollControl::GetCalculationRect() { return LocalRect(); }
TRectF TVKOZRLCustomScrollControl::GetContentClipRect() { return GetContentRect(); }
// Every touch handler first asks this, so with FTouchScrolling false, as Create leaves it, presses
// neither scroll nor fling.
bool TVKOZRLCustomScrollControl::ProcessTouchScrolling(rtl::Single, rtl::Single) { return FTouchScrolling; }

// Both flags are ignored: each call is a full pass, and UpdateControlScrollBars runs a second time
// without calculation after the first.
void TVKOZRLCustomScrollControl::UpdateControl(bool, bool) {
  UpdateControlCache();
  UpdateControlScrollBars(true, true);
  UpdateControlDisplay();
}

void TVKOZRLCustomScrollControl::StopAnimationTimer() {
  FAnimateTimer->SetEnabled(false);
  FAnimating = false;
}

// --- Scroll values

bool TVKOZRLCustomScrollControl::HasScrollBars() const {
  // False before Create makes the bars and after the destructor releases them.
  return FVerticalScrollBar && FHorizontalScrollBar && FCustomVerticalScrollBar && FCustomHorizontalScrollBar;
}

fmx::TControl* TVKOZRLCustomScrollControl::HorizontalBarInUse() const {
  if (FCustomScrollBars) return FCustomHorizontalScrollBar;
  return FHorizontalScrollBar;
}

fmx::TControl* TVKOZRLCustomScrollControl::VerticalBarInUse() const {
  if (FCustomScrollBars) return FCustomVerticalScrollBar;
  return FVerticalScrollBar;
}

namespace {

// A native bar's value as an offset: 0..Max - ViewportSize.
double NativeOffset(const fmx::TScrollBar& ABar, double AValue) {
  // Example: Max 1000 and ViewportSize 300 give the range 0..700, so 850 becomes 700 and -5
  // becomes 0.
  return std::min(ABar.Max() - ABar.ViewportSize(), std::max(0.0, AValue));
}

}  // namespace

// A custom bar's value is already an offset; a native one is clamped first.
rtl::Single TVKOZRLCustomScrollControl::GetHScrollValue() {
  if (FCustomScrollBars) return rtl::Single(FCustomHorizontalScrollBar->Value());
  return rtl::Single(NativeOffset(*FHorizontalScrollBar, FHorizontalScrollBar->Value()));
}

rtl::Single TVKOZRLCustomScrollControl::GetVScrollValue() {
  if (FCustomScrollBars) return rtl::Single(FCustomVerticalScrollBar->Value());
  return rtl::Single(NativeOffset(*FVerticalScrollBar, FVerticalScrollBar->Value()));
}

// A native bar ignores the write until a layout pass has given it a positive viewport size.
void TVKOZRLCustomScrollControl::SetHScrollValue(rtl::Single AValue) {
  if (FCustomScrollBars) {
    FCustomHorizontalScrollBar->SetValue(AValue);
  } else if (FHorizontalScrollBar->ViewportSize() > 0) {
    FHorizontalScrollBar->SetValue(NativeOffset(*FHorizontalScrollBar, AValue));
  }
}

void TVKOZRLCustomScrollControl::SetVScrollValue(rtl::Single AValue) {
  if (FCustomScrollBars) {
    FCustomVerticalScrollBar->SetValue(AValue);
  } else if (FVerticalScrollBar->ViewportSize() > 0) {
    FVerticalScrollBar->SetValue(NativeOffset(*FVerticalScrollBar, AValue));
  }
}

// The page is the custom bar's PageSize or the native bar's ViewportSize, whichever pair is in
// use.
rtl::Single TVKOZRLCustomScrollControl::GetVViewPortSize() {
  if (FCustomScrollBars) return rtl::Single(FCustomVerticalScrollBar->PageSize());
  return rtl::Single(FVerticalScrollBar->ViewportSize());
}

rtl::Single TVKOZRLCustomScrollControl::GetHViewPortSize() {
  if (FCustomScrollBars) return rtl::Single(FCustomHorizontalScrollBar->PageSize());
  return rtl::Single(FHorizontalScrollBar->ViewportSize());
}

rtl::Single TVKOZRLCustomScrollControl::GetVMax() {
  if (FCustomScrollBars) return rtl::Single(FCustomVerticalScrollBar->Max());
  return rtl::Single(FVerticalScrollBar->Max());
}

rtl::Single TVKOZRLCustomScrollControl::GetHMax() {
  if (FCustomScrollBars) return rtl::Single(FCustomHorizontalScrollBar->Max());
  return rtl::Single(FHorizontalScrollBar->Max());
}

bool TVKOZRLCustomScrollControl::GetHVisible() { return HorizontalBarInUse()->Visible(); }
bool TVKOZRLCustomScrollControl::GetVVisible() { return VerticalBarInUse()->Visible(); }

// Old values are read before the writes so UpdateControlScroll receives both the start and the
// requested position; the block keeps the bars' change events from treating this as a user scroll.
void TVKOZRLCustomScrollControl::Scroll(double AHorizontal, double AVertical) {
  const double h = GetHScrollValue();
  const double v = GetVScrollValue();
  {
    const rtl::TValueScope<bool> block(FBlockScrollingUpdate, true);
    SetHScrollValue(rtl::Single(AHorizontal));
    SetVScrollValue(rtl::Single(AVertical));
  }
  UpdateControlScroll(h, v, AHorizontal, AVertical);
}

// The saved pair is consumed by RestoreScrollPosition after the next layout.
void TVKOZRLCustomScrollControl::SaveScrollPosition() {
  FSaveHScrollPos = GetHScrollValue();
  FSaveVScrollPos = GetVScrollValue();
}

void TVKOZRLCustomScrollControl::RestoreScrollPosition() { Scroll(FSaveHScrollPos, FSaveVScrollPos); }

double TVKOZRLCustomScrollControl::GetVerticalScrollPosition() { return GetVScrollValue(); }
double TVKOZRLCustomScrollControl::GetHorizontalScrollPosition() { return GetHScrollValue(); }
double TVKOZRLCustomScrollControl::GetHorizontalScrollMax() { return GetHMax(); }
double TVKOZRLCustomScrollControl::GetVerticalScrollMax() { return GetVMax(); }

// --- Bar events

void TVKOZRLCustomScrollControl::UserScrolled(bool AVertical) {
  // A bar moved while no press is held ends a running fling, so the timer cannot pull the content
  // back to the old target.
  if (!FIsMouseDown) StopAnimationTimer();
  if (AVertical) {
    VerticalScrollPositionChanged();
    // Clamps a value the user dragged out of range.
    SetVScrollValue(GetVScrollValue());
  } else {
    HorizontalScrollPositionChanged();
    SetHScrollValue(GetHScrollValue());
  }
}

void TVKOZRLCustomScrollControl::VScrollChanged(rtl::TObject*) {
  // Ignored while custom bars are in use, inside Scroll's block, and during destruction.
  if (FBlockScrollingUpdate || FCustomScrollBars || IsDestroying()) return;
  UserScrolled(true);
}

void TVKOZRLCustomScrollControl::HScrollChanged(rtl::TObject*) {
  if (FBlockScrollingUpdate || FCustomScrollBars || IsDestroying()) return;
  UserScrolled(false);
}

void TVKOZRLCustomScrollControl::VCustomScrollChanged(rtl::TObject*, double) {
  if (FBlockScrollingUpdate || !FCustomScrollBars || IsDestroying()) return;
  UserScrolled(true);
}

void TVKOZRLCustomScrollControl::HCustomScrollChanged(rtl::TObject*, double) {
  if (FBlockScrollingUpdate || !FCustomScrollBars || IsDestroying()) return;
  UserScrolled(false);
}

// --- Painting

TRectF TVKOZRLCustomScrollControl::GetContentRect() {
  // Each visible bar in use takes its thickness plus the 1-pixel margin: a 100-high area with a
  // visible 10-high horizontal bar ends at 89.
  TRectF r = inherited::GetContentRect();
  if (!HasScrollBars()) return r;
  const fmx::TControl* horizontal = HorizontalBarInUse();
  const fmx::TControl* vertical = VerticalBarInUse();
  if (horizontal->Visible()) r.Bottom -= horizontal->Height() + 1;
  if (vertical->Visible()) r.Right -= vertical->Width() + 1;
  return r;
}

void TVKOZRLCustomScrollControl::Draw(TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
  inherited::Draw(AGraphics, ARect);
  const TRectF r = GetContentClipRect();
  // The state is saved only when clipping, so RestoreState runs exactly when SaveState did.
  std::unique_ptr<TVKOZRLGraphicsSaveState> state;
  if (FApplyClipRect) {
    state = AGraphics->SaveState(false);
    AGraphics->ClipRect(r);
  }
  DrawContent(AGraphics, r);
  if (state) AGraphics->RestoreState(state.get(), false);
}

}  // namespace vkozrl
