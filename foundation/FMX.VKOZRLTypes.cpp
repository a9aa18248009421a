/*
 * Implements the stateless geometry helpers, the character tests, two change-notifying value
 * objects and the version text. Most rectangle functions forward to rtl. The centring, snapping
 * and fitting functions do their arithmetic in double and store Single, and RectFitIntoEx reaches
 * its result through RectCenterEx, which moves the rectangle with two OffsetRectEx calls. Integer
 * results go through saturating addition or clamped rounding, so overflow lands on the nearest
 * Integer limit instead of wrapping. In TVKOZRLMargins and TVKOZRLPoint every setter goes through
 * StoreIfChanged, so DoChange fires only on a real change, while Assign writes the fields directly
 * and fires nothing.
 */
#include "foundation/FMX.VKOZRLTypes.h"

#include <cmath>

#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/Characters.h"
#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"
#include "rtl/StringFunctions.h"

namespace vkozrl {
namespace {

// Rounds first and clamps after, so 2.5 gives 2 and 1e12 gives the Integer maximum.
rtl::Integer RoundToInteger(double value) { return rtl::ClampToInteger(rtl::Round(value)); }

// The sum is formed in Int64, so it cannot overflow before the clamp: the Integer maximum plus 1
// stays at the maximum.
rtl::Integer SaturatingAdd(rtl::Integer a, rtl::Integer b) { return rtl::ClampToInteger(rtl::Int64(a) + b); }

// Stores Value and reports whether that changed the field.
bool StoreIfChanged(rtl::Single& field, rtl::Single value) {
  // Exact comparison, so any difference counts; a NaN never equals itself, so storing NaN always
  // reports a change.
  if (field == value) return false;
  field = value;
  return true;
}

}  // namespace

// ---- Rectangle and point functions ----

bool EqualRectEx(const TRect& R1, const TRect& R2) { return rtl::EqualRect(R1, R2); }
bool EqualRectEx(const TRectF& R1, const TRectF& R2) { return rtl::EqualRect(R1, R2); }

bool IntersectRectEx(const TRectF& R1, const TRectF& R2) { return rtl::IntersectRect(R1, R2); }

bool IntersectRectEx(TRectF& Rect, const TRectF& R1, const TRectF& R2) { return rtl::IntersectRect(Rect, R1, R2); }

bool OffsetRectEx(TRect& R, rtl::Integer DX, rtl::Integer DY) {
  // Each edge saturates on its own, so a rectangle pushed past a limit keeps its clamped edge
  // while the other edge still moves.
  R = TRect(SaturatingAdd(R.Left, DX), SaturatingAdd(R.Top, DY), SaturatingAdd(R.Right, DX),
            SaturatingAdd(R.Bottom, DY));
  return true;
}

bool OffsetRectEx(TRectF& R, rtl::Single DX, rtl::Single DY) {
  // The float form does no saturation.
  R = TRectF(R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY);
  return true;
}

void InflateRectEx(TRectF& R, rtl::Single DX, rtl::Single DY) {
  // With a negative DX larger than half the width, Left passes Right and the rectangle inverts.
  R = TRectF(R.Left - DX, R.Top - DY, R.Right + DX, R.Bottom + DY);
}

bool PtInRectEx(const TRectF& R, const TPointF& P) { return rtl::PtInRect(R, P); }

rtl::Integer RectWidthEx(const TRect& R) { return R.Width(); }
rtl::Single RectWidthEx(const TRectF& R) { return R.Width(); }
rtl::Integer RectHeightEx(const TRect& R) { return R.Height(); }
rtl::Single RectHeightEx(const TRectF& R) { return R.Height(); }

TRectF RectCenterEx(TRectF& R, TRectF Bounds) {
  // Moving R to the origin while keeping its size makes the offsets below relative to Bounds'
  // top-left corner only.
  R = TRectF(0, 0, R.Width(), R.Height());
  // For a Bounds width of 100 and an R width of 31, (100 - 31) / 2 = 34.5, which rounds to 34.
  const auto dx = rtl::Round((double(Bounds.Width()) - R.Width()) / 2);
  const auto dy = rtl::Round((double(Bounds.Height()) - R.Height()) / 2);
  OffsetRectEx(R, rtl::Single(dx), rtl::Single(dy));
  // The second move places the centred rectangle into Bounds: with Bounds.Left 10, an offset of 34
  // ends at Left 44.
  OffsetRectEx(R, Bounds.Left, Bounds.Top);
  return R;
}

TRect RectCenterEx(TRect& R, TRect Bounds) {
  R = TRect(0, 0, R.Width(), R.Height());
  // Int64 keeps the subtraction from overflowing, and integer division cuts toward zero: (10 - 31)
  // / 2 gives -10, so an R larger than Bounds overhangs both sides.
  const auto dx = rtl::ClampToInteger((rtl::Int64(Bounds.Width()) - R.Width()) / 2);
  const auto dy = rtl::ClampToInteger((rtl::Int64(Bounds.Height()) - R.Height()) / 2);
  OffsetRectEx(R, dx, dy);
  OffsetRectEx(R, Bounds.Left, Bounds.Top);
  return R;
}

TRectF RectCenterAtEx(const TRectF& R, const TRectF& Bounds) {
  // Centres a copy, because RectCenterEx writes into its argument.
  TRectF centred = R;
  return RectCenterEx(centred, Bounds);
}

TRectF RectSnapToPixelEx(const TRectF& R, rtl::Single Scale, bool PlaceBetweenPixels) {
  // A Scale of 0, a negative Scale or a NaN Scale fails the test and falls back to 1, so the
  // divisions below never divide by zero.
  const double s = Scale > 0 ? Scale : 1.0;
  TRectF snapped;
  // Truncation goes toward zero: at scale 2, Left 1.3 gives 1.0, while Left -1.3 gives -1.0.
  snapped.Left = rtl::Single(rtl::Trunc(R.Left * s) / s);
  snapped.Top = rtl::Single(rtl::Trunc(R.Top * s) / s);
  // The size is rounded separately from the origin: a width of 3.3 at scale 2 rounds 6.6 to 7, so
  // Right = Left + 3.5.
  snapped.Right = rtl::Single(snapped.Left + rtl::Round((double(R.Right) - R.Left) * s) / s);
  snapped.Bottom = rtl::Single(snapped.Top + rtl::Round((double(R.Bottom) - R.Top) * s) / s);
  if (PlaceBetweenPixels) {
    // Half a device pixel: 0.25 at scale 2.
    const auto halfPixel = rtl::Single(1 / (2 * s));
    OffsetRectEx(snapped, halfPixel, halfPixel);
  }
  return snapped;
}

TRectF RectFitIntoEx(const TRectF& R, const TRectF& Bounds, rtl::Single& Ratio) {
  // Checking Bounds first keeps the divisions below from dividing by zero.
  if (Bounds.Width() <= 0 || Bounds.Height() <= 0) {
    Ratio = 1;
    return R;
  }
  const double byWidth = double(R.Width()) / Bounds.Width();
  const double byHeight = double(R.Height()) / Bounds.Height();
  // The larger ratio is the side that fills Bounds: R 200x100 in Bounds 100x100 gives Ratio 2, a
  // 100x50 result and a top offset of 25. A ratio below 1 enlarges R, so 50x25 becomes 100x50.
  Ratio = rtl::Single(byWidth > byHeight ? byWidth : byHeight);
  // Ratio 0 means R has no area: keep it empty rather than dividing by zero.
  TRectF fitted;
  if (Ratio != 0) fitted = TRectF(0, 0, R.Width() / Ratio, R.Height() / Ratio);
  // An R without area still passes through here, so its empty rectangle sits at the centre of
  // Bounds.
  return RectCenterEx(fitted, Bounds);
}

TRectF RectFitIntoEx(const TRectF& R, const TRectF& Bounds) {
  rtl::Single ratio;
  return RectFitIntoEx(R, Bounds, ratio);
}

TRectF EmptyRect() { return TRectF(); }

bool RectIsEmpty(const TRectF& R) { return R.IsEmpty(); }

bool RectIntersectsWithEx(const TRectF& R1, const TRectF& R2) {
  return R1.Left < R2.Right && R1.Right > R2.Left && R1.Top < R2.Bottom && R1.Bottom > R2.Top;
}

int CompareValueEx(double A, double B, double Epsilon) { return rtl::CompareValue(A, B, Epsilon); }

TPointF CenterPointEx(const TRectF& R) {
  // The midpoint is taken in double before narrowing: Left 10 and Right 20 give 15.
  return TPointF(rtl::Single(R.Left + (double(R.Right) - R.Left) / 2),
                 rtl::Single(R.Top + (double(R.Bottom) - R.Top) / 2));
}

TRectF MakeRectF(rtl::Single Left, rtl::Single Top, rtl::Single Width, rtl::Single Height) {
  // A negative Width or Height gives Right < Left or Bottom < Top, which RectIsEmpty reports as
  // empty.
  return TRectF(Left, Top, Left + Width, Top + Height);
}

rtl::Single GetPointLength(const TPointF& P) { return rtl::Single(std::sqrt(double(P.X) * P.X + double(P.Y) * P.Y)); }

TRect ConvertToRect(const TRect& R) { return R; }

TRect ConvertToRect(const TRectF& R) {
  // Each edge is rounded on its own, so the size can change: Left 0.5 and Right 1.5 become 0 and
  // 2, a width of 2 instead of 1.
  return TRect(RoundToInteger(R.Left), RoundToInteger(R.Top), RoundToInteger(R.Right), RoundToInteger(R.Bottom));
}

TRectF ConvertToRectF(const TRectF& R) { return R; }

TRectF ConvertToRectF(const TRect& R) {
  // Single holds integers exactly only up to 2^24, so larger coordinates are rounded.
  return TRectF(rtl::Single(R.Left), rtl::Single(R.Top), rtl::Single(R.Right), rtl::Single(R.Bottom));
}

TPoint ConvertToPoint(const TPoint& P) { return P; }
TPoint ConvertToPoint(const TPointF& P) { return TPoint(RoundToInteger(P.X), RoundToInteger(P.Y)); }
TPointF ConvertToPointF(const TPointF& P) { return P; }
TPointF ConvertToPointF(const TPoint& P) { return TPointF(rtl::Single(P.X), rtl::Single(P.Y)); }

TSize ConvertToSize(const TSize& S) { return S; }
TSize ConvertToSize(const TSizeF& S) { return TSize(RoundToInteger(S.cx), RoundToInteger(S.cy)); }
TSizeF ConvertToSizeF(const TSizeF& S) { return S; }
TSizeF ConvertToSizeF(const TSize& S) { return TSizeF(rtl::Single(S.cx), rtl::Single(S.cy)); }

namespace TRectFHelper {

TRectF CenterAt(const TRectF& Self, const TRectF& ADesignatedArea) { return RectCenterAtEx(Self, ADesignatedArea); }

TRectF SnapToPixel(const TRectF& Self, rtl::Single AScale, bool APlaceBetweenPixels) {
  return RectSnapToPixelEx(Self, AScale, APlaceBetweenPixels);
}

TRectF FitInto(const TRectF& Self, const TRectF& ADesignatedArea, rtl::Single& Ratio) {
  return RectFitIntoEx(Self, ADesignatedArea, Ratio);
}

TRectF FitInto(const TRectF& Self, const TRectF& ADesignatedArea) { return RectFitIntoEx(Self, ADesignatedArea); }

}  // namespace TRectFHelper

// ---- GUIDs and characters ----

rtl::String CreateNewGUID() { return rtl::GUIDToString(rtl::CreateGUID()); }

bool CharIsLetter(rtl::Char C) { return rtl::IsLetter(C); }
bool CharIsNumber(rtl::Char C) { return rtl::IsNumber(C); }
bool CharIsLetterOrNumber(rtl::Char C) { return CharIsLetter(C) || CharIsNumber(C); }

bool CharIsHex(rtl::Char C) { return CharIsNumber(C) || CharInArray(C, u"abcdef") || CharInArray(C, u"ABCDEF"); }

// npos means C was not found, and an empty view always yields npos.
bool CharInArray(rtl::Char C, std::u16string_view Chars) { return Chars.find(C) != std::u16string_view::npos; }

// ---- TVKOZRLMargins ----

TVKOZRLMargins::TVKOZRLMargins(const TRectF& ARect)
    : FRight(ARect.Right), FBottom(ARect.Bottom), FTop(ARect.Top), FLeft(ARect.Left) {}

void TVKOZRLMargins::PublishProperties(rtl::TPublisher<TVKOZRLMargins>& P) {
  using T = TVKOZRLMargins;
  P.Property(u"Left", &T::Left, &T::SetLeft).Default(0);
  P.Property(u"Top", &T::Top, &T::SetTop).Default(0);
  P.Property(u"Right", &T::Right, &T::SetRight).Default(0);
  P.Property(u"Bottom", &T::Bottom, &T::SetBottom).Default(0);
  // OnChange is published by its type only, with no getter or setter given here.
  P.Property(u"OnChange", rtl::TypeInfo<rtl::TNotifyEvent>());
}

void TVKOZRLMargins::Assign(rtl::TPersistent* Source) {
  // AsOrNil gives nil for any other class and for nullptr, so these skip the copy; FOnChange is
  // not copied either.
  if (const auto* source = rtl::AsOrNil<TVKOZRLMargins>(Source)) {
    FLeft = source->FLeft;
    FTop = source->FTop;
    FRight = source->FRight;
    FBottom = source->FBottom;
  }
}

// The margins are read as rectangle edges, so Empty is true for Left 10, Top 5, Right 5, Bottom
// 10, even though every margin is positive.
TRectF TVKOZRLMargins::Rect() const { return TRectF(FLeft, FTop, FRight, FBottom); }

TRectF TVKOZRLMargins::PaddingRect(const TRectF& R) const {
  // Margins larger than R give an inverted rectangle; nothing is clamped.
  return TRectF(R.Left + FLeft, R.Top + FTop, R.Right - FRight, R.Bottom - FBottom);
}

bool TVKOZRLMargins::Empty() const { return RectIsEmpty(Rect()); }

void TVKOZRLMargins::SetLeft(rtl::Single Value) {
  if (StoreIfChanged(FLeft, Value)) DoChange();
}

void TVKOZRLMargins::SetTop(rtl::Single Value) {
  if (StoreIfChanged(FTop, Value)) DoChange();
}

void TVKOZRLMargins::SetRight(rtl::Single Value) {
  if (StoreIfChanged(FRight, Value)) DoChange();
}

void TVKOZRLMargins::SetBottom(rtl::Single Value) {
  if (StoreIfChanged(FBottom, Value)) DoChange();
}

void TVKOZRLMargins::DoChange() {
  // Checking FOnChange first avoids calling an unassigned event.
  if (FOnChange) FOnChange(this);
}

// ---- TVKOZRLPoint ----

TVKOZRLPoint::TVKOZRLPoint(const TPointF& APoint) : FY(APoint.Y), FX(APoint.X) {}

void TVKOZRLPoint::Assign(rtl::TPersistent* Source) {
  // Other classes and nullptr leave X and Y as they were.
  if (const auto* source = rtl::AsOrNil<TVKOZRLPoint>(Source)) {
    FX = source->FX;
    FY = source->FY;
  }
}

void TVKOZRLPoint::SetX(rtl::Single Value) {
  if (StoreIfChanged(FX, Value)) DoChange();
}

void TVKOZRLPoint::SetY(rtl::Single Value) {
  if (StoreIfChanged(FY, Value)) DoChange();
}

void TVKOZRLPoint::DoChange() {
  if (FOnChange) FOnChange(this);
}

// ---- Component version text ----

rtl::String TVKOZRLComponentHelper::GetVersionNumber(rtl::ShortInt AMaj, rtl::ShortInt AMin, rtl::ShortInt ARel,
                                                     rtl::ShortInt ABld) {
  // Parts are sign-extended before packing, so any negative part makes the packed value negative.
  const rtl::Integer packed = utils::MakeLong(utils::MakeWord(ABld, ARel), utils::MakeWord(AMin, AMaj));
  if (packed < 0) throw rtl::ERangeError(rtl::messages::kRangeError);
  const rtl::Cardinal bits = rtl::Cardinal(packed);
  const rtl::Word high = utils::Hiword(bits), low = utils::LoWord(bits);
  return rtl::IntToStr(high >> 8) + u"." + rtl::IntToStr(high & 0xFF) + u"." + rtl::IntToStr(low >> 8) + u"." +
         rtl::IntToStr(low & 0xFF);
}

}  // namespace vkozrl
