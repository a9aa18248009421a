/*
 * Holds the scroll bar's value model and geometry. Setters clamp Value into Min..Max and PageSize
 * into 0..GetRange/2, report through a handler run under FBlockChange, then repaint. Geometry is
 * derived on each call from the local rectangle: the scroll buttons at the ends, the track between
 * them, a thumb whose length follows PageSize and whose offset follows Value, and the thumb
 * buttons at its ends. The drawing and input code read these rectangles. The published class maps
 * properties to the accessors with their defaults.
 */
#include "controls/FMX.VKOZRLScrollBar.h"

#include <algorithm>

#include "foundation/FMX.VKOZRLTypes.h"
#include "rtl/ClassRegistry.h"
#include "rtl/ValueScope.h"

namespace vkozrl {
namespace {

// Calls AHandler with the bar's block flag set, so a handler cannot change the bar again.
template <class H>
void NotifyBlocked(bool& ABlock, const H& AHandler, rtl::TObject* Sender, double AValue) {
  // No handler, nothing to block.
  if (!AHandler) return;
  const rtl::TValueScope<bool> block(ABlock, true);
  AHandler(Sender, AValue);
}

}  // namespace

const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TVKOZRLScrollBarKind>) {
  static const rtl::TTypeInfo info =
      rtl::TTypeInfo::Enumeration(u"TVKOZRLScrollBarKind", {u"sbkHorizontal", u"sbkVertical"});
  return &info;
}

// --- Life cycle

void TVKOZRLCustomScrollBar::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  FTracking = true;
  FDesignTime = IsDesignTime();
  if (FDesignTime) {
    // Only at design time; otherwise fill and stroke are left untouched here.
    Fill()->SetColor(Lighter(MakeGraphicsColor(225, 225, 225, 255), 40));
    Stroke()->SetColor(Darker(0xFFA9A9A9, 40));
  }
  // 18 by 121 suits the default vertical Kind; SetKind swaps them for a horizontal bar.
  SetBounds(Position().X, Position().Y, 18, 121);
  FAppearance.reset(rtl::New<TVKOZRLScrollBarAppearance>(this));
  // Every appearance change, inside its fills and strokes too, ends in this repaint.
  FAppearance->SetOnChange([this](rtl::TObject*) { Changed(); });
  // Runs only from a press to its release.
  FTimer = rtl::New<rtl::TTimer>(this);
  FTimer->SetEnabled(false);
  FTimer->SetInterval(kRepeatInterval);
  FTimer->SetOnTimer([this](rtl::TObject* Sender) { TimerChanged(Sender); });
}

void TVKOZRLCustomScrollBar::Assign(rtl::TPersistent* Source) {
  // A TVKOZRLCustomScrollBar that is not a TVKOZRLScrollBar is ignored as well.
  auto* source = rtl::AsOrNil<TVKOZRLScrollBar>(Source);
  if (!source) return;
  // Kind is copied directly, so the size is not swapped here.
  FKind = source->FKind;
  FValue = source->FValue;
  // The thumb is drawn at FTempValue without Tracking.
  FTempValue = source->FValue;
  FMin = source->FMin;
  FMax = source->FMax;
  FPageSize = source->FPageSize;
  FSmallChange = source->FSmallChange;
  FLargeChange = source->FLargeChange;
  FAppearance->Assign(source->FAppearance.get());
  FTracking = source->FTracking;
  Changed();
}

void TVKOZRLCustomScrollBar::Changed() { Repaint(); }

// --- Value model

double TVKOZRLCustomScrollBar::GetRange() const { return std::max(2.0, FMax - FMin); }

void TVKOZRLCustomScrollBar::SetAppearance(TVKOZRLScrollBarAppearance* AValue) {
  if (AValue == FAppearance.get()) return;
  FAppearance->Assign(AValue);
  Changed();
}

void TVKOZRLCustomScrollBar::SetKind(TVKOZRLScrollBarKind AValue) {
  if (AValue == FKind) return;
  FKind = AValue;
  // A stored size is read as it was written, before or after Kind.
  if (!IsLoading() && !IsReading()) SetBounds(Position().X, Position().Y, Height(), Width());
  Changed();
}

void TVKOZRLCustomScrollBar::SetMax(double AValue) {
  if (AValue == FMax) return;
  FMax = AValue;
  // Example: with Min 0, Max 100, Value 80 and PageSize 20, SetMax(30) clamps Value to 30 and
  // PageSize to 15, each through its setter and event.
  ClampToRange();
  Changed();
}

void TVKOZRLCustomScrollBar::SetMin(double AValue) {
  if (AValue == FMin) return;
  // No order between Min and Max is enforced; with Min above Max the clamp leaves Value at Min and
  // GetRange falls back to 2.
  FMin = AValue;
  ClampToRange();
  Changed();
}

void TVKOZRLCustomScrollBar::SetTracking(bool AValue) {
  if (AValue == FTracking) return;
  FTracking = AValue;
  Changed();
}

void TVKOZRLCustomScrollBar::SetPageSize(double AValue) {
  // The comparison is with the unclamped request, so asking again for an out-of-range size clamps
  // and reports again though the stored size stays.
  if (FBlockChange || AValue == FPageSize) return;
  // Example: range 100 caps the size at 50; GetRange is never below 2, so the cap is at least 1.
  FPageSize = std::min(GetRange() / 2, std::max(0.0, AValue));
  NotifyBlocked(FBlockChange, FOnPageSizeChanged, this, FPageSize);
  Changed();
}

void TVKOZRLCustomScrollBar::SetValue(double AValue) {
  if (FBlockChange || AValue == FValue) return;
  FValue = std::max(FMin, std::min(FMax, AValue));
  // Keeps the thumb of a non-tracking bar at the committed value.
  FTempValue = FValue;
  // Example: SetValue(150) with Max 100 stores 100 but reports 150.
  NotifyBlocked(FBlockChange, FOnValueChange, this, AValue);
  Changed();
}

void TVKOZRLCustomScrollBar::ClampToRange() {
  // Goes through the setters so both events fire; while FBlockChange is set they change nothing.
  const double value = std::max(FMin, std::min(FMax, FValue));
  if (value != FValue) SetValue(value);
  const double pageSize = std::min(GetRange() / 2, std::max(0.0, FPageSize));
  if (pageSize != FPageSize) SetPageSize(pageSize);
}

// --- Geometry

TRectF TVKOZRLCustomScrollBar::GetCalculationRect() { return LocalRect(); }

TRectF TVKOZRLCustomScrollBar::GetMinScrollButton() {
  const TRectF r = GetCalculationRect();
  const rtl::Single s = FAppearance->ScrollButtonSize();
  // Example: a vertical 18 by 121 bar with 18 buttons has its min button at 0..18 and its max
  // button at 103..121, leaving an 85-long track.
  if (FKind == sbkHorizontal) return MakeRectF(r.Left, r.Top, s, r.Height());
  return MakeRectF(r.Left, r.Top, r.Width(), s);
}

TRectF TVKOZRLCustomScrollBar::GetMaxScrollButton() {
  const TRectF r = GetCalculationRect();
  const rtl::Single s = FAppearance->ScrollButtonSize();
  if (FKind == sbkHorizontal) return MakeRectF(r.Right - s, r.Top, s, r.Height());
  return MakeRectF(r.Left, r.Bottom - s, r.Width(), s);
}

TRectF TVKOZRLCustomScrollBar::GetScrollRectangle() {
  const TRectF first = GetMinScrollButton();
  const TRectF last = GetMaxScrollButton();
  // Buttons longer than the bar leave an empty track, not a reversed one.
  if (FKind == sbkHorizontal) return TRectF(first.Right, first.Top, std::max(first.Right, last.Left), first.Bottom);
  return TRectF(first.Left, first.Bottom, first.Right, std::max(first.Bottom, last.Top));
}

double TVKOZRLCustomScrollBar::TrackLength() {
  const TRectF track = GetScrollRectangle();
  return FKind == sbkHorizontal ? track.Width() : track.Height();
}

double TVKOZRLCustomScrollBar::ThumbLength() {
  const double track = TrackLength();
  // With FixedThumb GetThumbButtonSize is 0 and only the scaled 10 remains. Example: track 85,
  // range 100 and PageSize 20 give 17, below the least 46 for 18 buttons where ScalePaintValue(10)
  // is 10, so the thumb is 46 long.
  const double least = 2.0 * FAppearance->GetThumbButtonSize() + ScalePaintValue(10);
  // A bar too short for the least thumb shows the thumb over the whole track.
  return std::min(track, std::max(least, track / GetRange() * FPageSize));
}

// Example: 85 less 46 leaves 39 for the thumb to travel.
double TVKOZRLCustomScrollBar::GetScrollSize() { return TrackLength() - ThumbLength(); }

TRectF TVKOZRLCustomScrollBar::GetThumbRectangle() {
  const TRectF track = GetScrollRectangle();
  const double length = ThumbLength();
  // GetValue() stays within 0..GetScrollSize, so the thumb never leaves the track.
  const double offset = GetValue();
  if (FKind == sbkHorizontal) return MakeRectF(track.Left + offset, track.Top, length, track.Height());
  return MakeRectF(track.Left, track.Top + offset, track.Width(), length);
}

TRectF TVKOZRLCustomScrollBar::GetMinThumbButton() {
  const TRectF thumb = GetThumbRectangle();
  const rtl::Single t = FAppearance->GetThumbButtonSize();
  if (FKind == sbkHorizontal) return MakeRectF(thumb.Left, thumb.Top, t, thumb.Height());
  return MakeRectF(thumb.Left, thumb.Top, thumb.Width(), t);
}

TRectF TVKOZRLCustomScrollBar::GetMaxThumbButton() {
  const TRectF thumb = GetThumbRectangle();
  const rtl::Single t = FAppearance->GetThumbButtonSize();
  if (FKind == sbkHorizontal) return MakeRectF(thumb.Right - t, thumb.Top, t, thumb.Height());
  return MakeRectF(thumb.Left, thumb.Bottom - t, thumb.Width(), t);
}

TRectF TVKOZRLCustomScrollBar::GetScrollAreaMin() {
  const TRectF track = GetScrollRectangle();
  const TRectF thumb = GetThumbRectangle();
  // Empty when the thumb sits at the track's start; StepAt uses both areas for large steps.
  if (FKind == sbkHorizontal) return TRectF(track.Left, track.Top, thumb.Left, track.Bottom);
  return TRectF(track.Left, track.Top, track.Right, thumb.Top);
}

TRectF TVKOZRLCustomScrollBar::GetScrollAreaMax() {
  const TRectF track = GetScrollRectangle();
  const TRectF thumb = GetThumbRectangle();
  if (FKind == sbkHorizontal) return TRectF(thumb.Right, track.Top, track.Right, track.Bottom);
  return TRectF(track.Left, thumb.Bottom, track.Right, track.Bottom);
}

double TVKOZRLCustomScrollBar::GetValue() {
  const double travel = GetScrollSize();
  // An empty range keeps the thumb at the track's start.
  if (travel <= 0 || FMax - FMin <= 0) return 0;
  // Mapped with Max - Min itself, not GetRange. Example: Value 50 of 0..100 over a travel of 39
  // gives offset 19.5.
  const double v = FTracking ? FValue : FTempValue;
  return std::clamp((v - FMin) / (FMax - FMin) * travel, 0.0, travel);
}

double TVKOZRLCustomScrollBar::GetValue(double APosition) {
  const double travel = GetScrollSize();
  if (FMax - FMin <= 0 || travel <= 0) return 0;
  // The inverse of GetValue(): offset 19.5 over travel 39 in 0..100 gives 50; offsets off the
  // track clamp to Min or Max.
  return std::max(FMin, std::min(FMax, FMin + APosition / travel * (FMax - FMin)));
}

bool TVKOZRLCustomScrollBar::MouseOnThumbButtons(rtl::Single X, rtl::Single Y) {
  const TPointF p(X, Y);
  // With FixedThumb no point counts as a thumb button, so a press there drags the value.
  return !FAppearance->FixedThumb() && (PtInRectEx(GetMinThumbButton(), p) || PtInRectEx(GetMaxThumbButton(), p));
}

bool TVKOZRLCustomScrollBar::MouseOnThumb(rtl::Single X, rtl::Single Y) {
  return PtInRectEx(GetThumbRectangle(), TPointF(X, Y));
}

// --- TVKOZRLScrollBar

void TVKOZRLScrollBar::PublishProperties(rtl::TPublisher<TVKOZRLScrollBar>& P) {
  using T = TVKOZRLScrollBar;
  static const rtl::TTypeInfo valueChanged(rtl::tkMethod, u"TVKOZRLScrollBarValueChanged");
  static const rtl::TTypeInfo pageSizeChanged(rtl::tkMethod, u"TVKOZRLScrollBarPageSizeChanged");
  P.Property(u"Fill", &T::Fill, &T::SetFill);
  P.Property(u"Stroke", &T::Stroke, &T::SetStroke);
  P.Property(u"Appearance", &T::Appearance, &T::SetAppearance);
  P.Property(u"Kind", &T::Kind, &T::SetKind).Default(sbkVertical);
  // Each Stored test matches the field's initial value, so only changed values are written.
  P.Property(u"LargeChange", &T::LargeChange, &T::SetLargeChange).Stored([](T& S) { return S.LargeChange() != 20; });
  P.Property(u"Max", &T::Max, &T::SetMax).Stored([](T& S) { return S.Max() != 100; });
  P.Property(u"Tracking", &T::Tracking, &T::SetTracking).Default(true);
  P.Property(u"Min", &T::Min, &T::SetMin).Stored([](T& S) { return S.Min() != 0; });
  P.Property(u"PageSize", &T::PageSize, &T::SetPageSize).Stored([](T& S) { return S.PageSize() != 20; });
  P.Property(u"Value", &T::Value, &T::SetValue).Stored([](T& S) { return S.Value() != 0; });
  P.Property(u"SmallChange", &T::SmallChange, &T::SetSmallChange).Stored([](T& S) { return S.SmallChange() != 1; });
  // The events are published by method type info only, under the handler types' names.
  P.Property(u"OnValueChanged", &valueChanged);
  P.Property(u"OnPageSizeChanged", &pageSizeChanged);
}

void TVKOZRLScrollBar::RegisterRuntimeClasses() { rtl::RegisterClass(TVKOZRLScrollBar::Class()); }

}  // namespace vkozrl
