#pragma once
// The platform's rectangle, point and size records and the few platform functions
// over them. Plain value types: copyable, compared field by field (floats exactly).
// Integer widths and heights saturate instead of overflowing.
#include <iosfwd>

#include "rtl/BaseTypes.h"

namespace rtl {

struct TPoint {
  Integer X = 0;
  Integer Y = 0;

  constexpr TPoint() = default;
  constexpr TPoint(Integer AX, Integer AY) : X(AX), Y(AY) {}
  bool operator==(const TPoint&) const = default;
};

struct TPointF {
  Single X = 0;
  Single Y = 0;

  constexpr TPointF() = default;
  constexpr TPointF(Single AX, Single AY) : X(AX), Y(AY) {}
  bool operator==(const TPointF&) const = default;
};

struct TSize {
  Integer cx = 0;
  Integer cy = 0;

  constexpr TSize() = default;
  constexpr TSize(Integer Acx, Integer Acy) : cx(Acx), cy(Acy) {}
  bool operator==(const TSize&) const = default;
};

struct TSizeF {
  Single cx = 0;
  Single cy = 0;

  constexpr TSizeF() = default;
  constexpr TSizeF(Single Acx, Single Acy) : cx(Acx), cy(Acy) {}
  bool operator==(const TSizeF&) const = default;
};

// Left/Top inclusive, Right/Bottom exclusive.
struct TRect {
  Integer Left = 0;
  Integer Top = 0;
  Integer Right = 0;
  Integer Bottom = 0;

  constexpr TRect() = default;
  constexpr TRect(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom)
      : Left(ALeft), Top(ATop), Right(ARight), Bottom(ABottom) {}
  bool operator==(const TRect&) const = default;

  // Right - Left and Bottom - Top, clamped to the Integer range.
  Integer Width() const;
  Integer Height() const;
};

struct TRectF {
  Single Left = 0;
  Single Top = 0;
  Single Right = 0;
  Single Bottom = 0;

  constexpr TRectF() = default;
  constexpr TRectF(Single ALeft, Single ATop, Single ARight, Single ABottom)
      : Left(ALeft), Top(ATop), Right(ARight), Bottom(ABottom) {}
  bool operator==(const TRectF&) const = default;

  Single Width() const { return Right - Left; }
  Single Height() const { return Bottom - Top; }
  // True when Right <= Left or Bottom <= Top, where "equal" is SameValue with the
  // default Single tolerance, so a width below about 1e-4 counts as empty.
  bool IsEmpty() const;
};

bool EqualRect(const TRect& R1, const TRect& R2);
bool EqualRect(const TRectF& R1, const TRectF& R2);

// The overlap of R1 and R2 into Rect; when it is empty (IsEmpty) Rect becomes
// (0, 0, 0, 0) and the result is False. Rect may be R1 or R2.
bool IntersectRect(TRectF& Rect, const TRectF& R1, const TRectF& R2);
// Whether the overlap of R1 and R2 is not empty; rectangles sharing only an edge do not.
bool IntersectRect(const TRectF& R1, const TRectF& R2);

// Left <= X < Right and Top <= Y < Bottom.
bool PtInRect(const TRectF& R, const TPointF& P);

// Readable forms for test failures and logs, e.g. "(1, 2, 3, 4)".
std::ostream& operator<<(std::ostream& out, const TPoint& p);
std::ostream& operator<<(std::ostream& out, const TPointF& p);
std::ostream& operator<<(std::ostream& out, const TSize& s);
std::ostream& operator<<(std::ostream& out, const TSizeF& s);
std::ostream& operator<<(std::ostream& out, const TRect& r);
std::ostream& operator<<(std::ostream& out, const TRectF& r);

}  // namespace rtl
