/*
 * These functions build and combine 3 x 3 affine matrices in the row-vector convention, test
 * whether a point lies inside a polygon by counting crossings, and adjust colours. The colour
 * helpers split a colour into its channels through the fmx helpers, apply integer percentage
 * arithmetic with the percentage capped at 100, and pack the channels again. None of the functions
 * shares any state.
 */
#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"

#include <algorithm>
#include <cmath>

namespace vkozrl {

using rtl::Byte;
using rtl::Single;

// --- Matrix

TVKOZRLGraphicsMatrix MatrixIdentity() {
  TVKOZRLGraphicsMatrix m;
  m.m11 = m.m22 = m.m33 = 1;
  return m;
}

TVKOZRLGraphicsMatrix MatrixEmpty() { return TVKOZRLGraphicsMatrix(); }

bool IsMatrixEmpty(const TVKOZRLGraphicsMatrix& AMatrix) { return AMatrix == MatrixEmpty(); }

TVKOZRLGraphicsMatrix MatrixCreateRotation(Single AAngle) {
  const double c = std::cos(double(AAngle));
  const double s = std::sin(double(AAngle));
  TVKOZRLGraphicsMatrix m = MatrixIdentity();
  m.m11 = Single(c);
  // In the row-vector convention, x' = c*x - s*y and y' = s*x + c*y. For an angle of pi/2, the
  // point (1, 0) maps to (0, 1).
  m.m12 = Single(s);
  m.m21 = Single(-s);
  m.m22 = Single(c);
  return m;
}

TVKOZRLGraphicsMatrix MatrixCreateScaling(Single AScaleX, Single AScaleY) {
  TVKOZRLGraphicsMatrix m = MatrixIdentity();
  m.m11 = AScaleX;
  m.m22 = AScaleY;
  return m;
}

TVKOZRLGraphicsMatrix MatrixCreateTranslation(Single ADeltaX, Single ADeltaY) {
  TVKOZRLGraphicsMatrix m = MatrixIdentity();
  m.m31 = ADeltaX;
  m.m32 = ADeltaY;
  return m;
}

TVKOZRLGraphicsMatrix MatrixMultiply(const TVKOZRLGraphicsMatrix& A, const TVKOZRLGraphicsMatrix& B) {
  const Single a[3][3] = {{A.m11, A.m12, A.m13}, {A.m21, A.m22, A.m23}, {A.m31, A.m32, A.m33}};
  const Single b[3][3] = {{B.m11, B.m12, B.m13}, {B.m21, B.m22, B.m23}, {B.m31, B.m32, B.m33}};
  Single r[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      double sum = 0;
      // Sums are accumulated in double precision and rounded to Single once per entry.
      for (int k = 0; k < 3; ++k) sum += double(a[i][k]) * double(b[k][j]);
      r[i][j] = Single(sum);
    }
  }
  return {r[0][0], r[0][1], r[0][2], r[1][0], r[1][1], r[1][2], r[2][0], r[2][1], r[2][2]};
}

TPointF MatrixTransformPoint(const TVKOZRLGraphicsMatrix& AMatrix, const TPointF& APoint) {
  const double x = APoint.X;
  const double y = APoint.Y;
  // m13, m23 and m33 are not read; the result has no projective division.
  return TPointF(Single(AMatrix.m11 * x + AMatrix.m21 * y + AMatrix.m31),
                 Single(AMatrix.m12 * x + AMatrix.m22 * y + AMatrix.m32));
}

// --- Polygon test

bool PointInPoly(const TPointF& APoint, const TVKOZRLGraphicsPathPolygon& APolygon) {
  const std::size_t n = APolygon.size();
  // Fewer than three points enclose no area.
  if (n < 3) return false;
  // Crossing number of a ray towards +x; each edge counts once thanks to the half-open test.
  bool inside = false;
  // j trails i and starts at the last point, so the closing edge from the last point back to the
  // first is tested too.
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const TPointF& a = APolygon[i];
    const TPointF& b = APolygon[j];
    // Only edges whose ends lie on opposite sides of the point's height count. Horizontal edges
    // never pass this test, so the division below never divides by zero.
    if ((a.Y > APoint.Y) != (b.Y > APoint.Y)) {
      // x is where the edge crosses the point's height. The ray to the right of the point crosses
      // the edge only if x lies beyond the point.
      const double x = a.X + (double(APoint.Y) - a.Y) * (double(b.X) - a.X) / (double(b.Y) - a.Y);
      if (APoint.X < x) inside = !inside;
    }
  }
  return inside;
}

// --- Colours

namespace {

// Capping the percentage at 100 keeps every channel formula below within 0..255.
Byte ClampPercent(Byte APercent) { return std::min<Byte>(APercent, 100); }

// Applies AChannel to red, green and blue; alpha stays.
template <class F>
TAlphaColor MapColorChannels(TAlphaColor AColor, F AChannel) {
  return fmx::MakeColor(AChannel(fmx::RedOf(AColor)), AChannel(fmx::GreenOf(AColor)), AChannel(fmx::BlueOf(AColor)),
                        fmx::AlphaOf(AColor));
}

}  // namespace

TAlphaColor MakeGraphicsColor(Byte R, Byte G, Byte B, Byte A) { return fmx::MakeColor(R, G, B, A); }

TAlphaColor Lighter(TAlphaColor AColor, Byte APercent) {
  const int p = ClampPercent(APercent);
  // Example: channel 100 at 50% gives 100 + 155 * 50 / 100 = 177, since the integer division
  // truncates.
  return MapColorChannels(AColor, [p](Byte c) { return Byte(c + (255 - c) * p / 100); });
}

TAlphaColor Darker(TAlphaColor AColor, Byte APercent) {
  const int p = ClampPercent(APercent);
  // Example: channel 200 at 25% gives 200 * 75 / 100 = 150.
  return MapColorChannels(AColor, [p](Byte c) { return Byte(c * (100 - p) / 100); });
}

TAlphaColor Blend(TAlphaColor AColor1, TAlphaColor AColor2, Byte APercent) {
  const int p = ClampPercent(APercent);
  // Example: p = 30, c1 = 200 and c2 = 100 give (6000 + 7000) / 100 = 130.
  const auto mix = [p](Byte c1, Byte c2) { return Byte((c1 * p + c2 * (100 - p)) / 100); };
  return fmx::MakeColor(
      mix(fmx::RedOf(AColor1), fmx::RedOf(AColor2)), mix(fmx::GreenOf(AColor1), fmx::GreenOf(AColor2)),
      mix(fmx::BlueOf(AColor1), fmx::BlueOf(AColor2)), mix(fmx::AlphaOf(AColor1), fmx::AlphaOf(AColor2)));
}

}  // namespace vkozrl
