#pragma once
// The framework's 2D transformation for row vectors: a point (x, y, 1) times the
// matrix, so A * B applies A first, then B.
#include "rtl/Geometry.h"

namespace fmx {

struct TMatrix {
  rtl::Single m11 = 1, m12 = 0, m13 = 0;
  rtl::Single m21 = 0, m22 = 1, m23 = 0;
  rtl::Single m31 = 0, m32 = 0, m33 = 1;

  static TMatrix Identity() { return TMatrix(); }
  static TMatrix CreateTranslation(rtl::Single DX, rtl::Single DY);
  static TMatrix CreateScaling(rtl::Single SX, rtl::Single SY);
  // Radians, clockwise on the screen (y grows downwards).
  static TMatrix CreateRotation(rtl::Single Angle);

  TMatrix operator*(const TMatrix& B) const;
  rtl::TPointF Transform(const rtl::TPointF& P) const;
  bool operator==(const TMatrix&) const = default;
};

}  // namespace fmx
