/*
 * Gives the rectangles their integer sizes, the float emptiness and intersection tests, a hit
 * test, and printing. Integer widths are worked out in 64 bits and then clamped. Float emptiness
 * allows the SameValue tolerance, and IntersectRect relies on it to decide whether an overlap
 * counts.
 */
#include "rtl/Geometry.h"

#include <algorithm>
#include <ostream>

#include "rtl/Numbers.h"

namespace rtl {
namespace {

// Prints any number of fields as "(a, b, ...)".
template <typename... Fields>
std::ostream& PrintFields(std::ostream& out, Fields... fields) {
  const char* separator = "";
  out << '(';
  ((out << separator << fields, separator = ", "), ...);
  return out << ')';
}

}  // namespace

// Subtracting in Int64 avoids overflow: Right 2147483647 minus Left -1 gives 2147483648, which is
// then clamped to the Integer range.
Integer TRect::Width() const { return ClampToInteger(Int64(Right) - Left); }

Integer TRect::Height() const { return ClampToInteger(Int64(Bottom) - Top); }

bool TRectF::IsEmpty() const {
  return Right < Left || SameValue(Right, Left) || Bottom < Top || SameValue(Bottom, Top);
}

bool EqualRect(const TRect& R1, const TRect& R2) { return R1 == R2; }

bool EqualRect(const TRectF& R1, const TRectF& R2) { return R1 == R2; }

bool IntersectRect(TRectF& Rect, const TRectF& R1, const TRectF& R2) {
  // Disjoint rectangles give a Right below Left or a Bottom below Top, and IsEmpty rejects that.
  const TRectF overlap(std::max(R1.Left, R2.Left), std::max(R1.Top, R2.Top), std::min(R1.Right, R2.Right),
                       std::min(R1.Bottom, R2.Bottom));
  // (0,0,10,10) and (10,0,20,10) share only an edge; the overlap has Left = Right = 10, so it is
  // empty and the result is false.
  if (overlap.IsEmpty()) {
    Rect = TRectF();
    return false;
  }
  Rect = overlap;
  return true;
}

bool IntersectRect(const TRectF& R1, const TRectF& R2) {
  TRectF overlap;
  return IntersectRect(overlap, R1, R2);
}

bool PtInRect(const TRectF& R, const TPointF& P) {
  // Right and Bottom are exclusive, so a point on the right edge lies outside.
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

std::ostream& operator<<(std::ostream& out, const TPoint& p) { return PrintFields(out, p.X, p.Y); }
std::ostream& operator<<(std::ostream& out, const TPointF& p) { return PrintFields(out, p.X, p.Y); }
std::ostream& operator<<(std::ostream& out, const TSize& s) { return PrintFields(out, s.cx, s.cy); }
std::ostream& operator<<(std::ostream& out, const TSizeF& s) { return PrintFields(out, s.cx, s.cy); }

std::ostream& operator<<(std::ostream& out, const TRect& r) {
  return PrintFields(out, r.Left, r.Top, r.Right, r.Bottom);
}

std::ostream& operator<<(std::ostream& out, const TRectF& r) {
  return PrintFields(out, r.Left, r.Top, r.Right, r.Bottom);
}

}  // namespace rtl
