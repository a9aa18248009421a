/*
 * Builds 3x3 affine matrices in row-vector form: a point (x, y, 1) multiplies from the left, so
 * translation sits in m31 and m32. A * B therefore applies A first, then B. Each Create function
 * sets only its own cells of a default-constructed matrix, and products and transforms are
 * computed in double and stored as Single.
 */
#include "platform/ui/Matrix.h"

#include <cmath>

namespace fmx {

TMatrix TMatrix::CreateTranslation(rtl::Single DX, rtl::Single DY) {
  TMatrix m;
  m.m31 = DX;
  m.m32 = DY;
  return m;
}

TMatrix TMatrix::CreateScaling(rtl::Single SX, rtl::Single SY) {
  TMatrix m;
  m.m11 = SX;
  m.m22 = SY;
  return m;
}

TMatrix TMatrix::CreateRotation(rtl::Single Angle) {
  // The angle is in radians. (1,0) maps to (cos, sin), so positive angles turn x toward y.
  const double c = std::cos(double(Angle)), s = std::sin(double(Angle));
  TMatrix m;
  m.m11 = rtl::Single(c);
  m.m12 = rtl::Single(s);
  m.m21 = rtl::Single(-s);
  m.m22 = rtl::Single(c);
  return m;
}

TMatrix TMatrix::operator*(const TMatrix& B) const {
  const TMatrix& A = *this;
  auto cell = [](double a1, double a2, double a3, double b1, double b2, double b3) {
    return rtl::Single(a1 * b1 + a2 * b2 + a3 * b3);
  };
  TMatrix r;
  r.m11 = cell(A.m11, A.m12, A.m13, B.m11, B.m21, B.m31);
  r.m12 = cell(A.m11, A.m12, A.m13, B.m12, B.m22, B.m32);
  r.m13 = cell(A.m11, A.m12, A.m13, B.m13, B.m23, B.m33);
  r.m21 = cell(A.m21, A.m22, A.m23, B.m11, B.m21, B.m31);
  r.m22 = cell(A.m21, A.m22, A.m23, B.m12, B.m22, B.m32);
  r.m23 = cell(A.m21, A.m22, A.m23, B.m13, B.m23, B.m33);
  r.m31 = cell(A.m31, A.m32, A.m33, B.m11, B.m21, B.m31);
  r.m32 = cell(A.m31, A.m32, A.m33, B.m12, B.m22, B.m32);
  r.m33 = cell(A.m31, A.m32, A.m33, B.m13, B.m23, B.m33);
  return r;
}

rtl::TPointF TMatrix::Transform(const rtl::TPointF& P) const {
  // m13, m23 and m33 are not read: there is no perspective divide.
  return rtl::TPointF(rtl::Single(double(P.X) * m11 + double(P.Y) * m21 + m31),
                      rtl::Single(double(P.X) * m12 + double(P.Y) * m22 + m32));
}

}  // namespace fmx
