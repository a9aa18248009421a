/*
 * Checks the 3x3 matrix helpers with translation held in m31 and m32. MatrixMultiply(A, B) applies
 * A first and then B. A positive rotation turns the x axis towards y, and the empty matrix is all
 * zeros, unlike the identity. The two Expect helpers compare within tolerances because rotations
 * go through float sine and cosine.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"

namespace vkozrl {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// 1e-4 by default; the actual point is printed on failure.
void ExpectPointNear(const TPointF& Actual, const TPointF& Expected, float Tolerance = 1e-4f) {
  EXPECT_NEAR(Actual.X, Expected.X, Tolerance) << Actual;
  EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance) << Actual;
}

// Compares all nine entries in row order and names the index that fails.
void ExpectMatrixNear(const TVKOZRLGraphicsMatrix& A, const TVKOZRLGraphicsMatrix& B) {
  const float a[] = {A.m11, A.m12, A.m13, A.m21, A.m22, A.m23, A.m31, A.m32, A.m33};
  const float b[] = {B.m11, B.m12, B.m13, B.m21, B.m22, B.m23, B.m31, B.m32, B.m33};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(a[i], b[i], 1e-5f) << "entry " << i;
}

// Any nonzero entry makes a matrix non-empty, even one outside the linear part such as m32.
TEST(GraphicsMatrix, EmptyIsAllZeroAndDiffersFromIdentity) {
  EXPECT_TRUE(IsMatrixEmpty(MatrixEmpty()));
  EXPECT_TRUE(IsMatrixEmpty(TVKOZRLGraphicsMatrix()));
  EXPECT_FALSE(IsMatrixEmpty(MatrixIdentity()));
  TVKOZRLGraphicsMatrix m;
  m.m32 = 1;
  EXPECT_FALSE(IsMatrixEmpty(m));
}

TEST(GraphicsMatrix, MultiplyAppliesTheLeftOperandFirst) {
  const TVKOZRLGraphicsMatrix translate = MatrixCreateTranslation(10, 0);
  const TVKOZRLGraphicsMatrix scale = MatrixCreateScaling(2, 3);
  // Translate, then scale: (1, 1) -> (11, 1) -> (22, 3).
  ExpectPointNear(MatrixTransformPoint(MatrixMultiply(translate, scale), TPointF(1, 1)), TPointF(22, 3));
  // Scale, then translate: (1, 1) -> (2, 3) -> (12, 3).
  ExpectPointNear(MatrixTransformPoint(MatrixMultiply(scale, translate), TPointF(1, 1)), TPointF(12, 3));
}

// Holds for arbitrary pairs, here two mixed rotation, translation and scaling products at three
// points, so the order rule is not special to the simple cases above.
TEST(GraphicsMatrix, MultiplyEqualsApplyingOneAfterTheOther) {
  const TVKOZRLGraphicsMatrix a = MatrixMultiply(MatrixCreateRotation(0.3f), MatrixCreateTranslation(5, -2));
  const TVKOZRLGraphicsMatrix b = MatrixMultiply(MatrixCreateScaling(1.5f, 0.5f), MatrixCreateRotation(-1.1f));
  for (const TPointF p : {TPointF(0, 0), TPointF(3, 4), TPointF(-7, 2.5f)}) {
    ExpectPointNear(MatrixTransformPoint(MatrixMultiply(a, b), p), MatrixTransformPoint(b, MatrixTransformPoint(a, p)));
  }
}

// Exact equality: multiplying by the identity must leave every float exactly as it was.
TEST(GraphicsMatrix, IdentityIsNeutral) {
  const TVKOZRLGraphicsMatrix m = MatrixMultiply(MatrixCreateRotation(0.7f), MatrixCreateTranslation(3, 4));
  EXPECT_EQ(MatrixMultiply(MatrixIdentity(), m), m);
  EXPECT_EQ(MatrixMultiply(m, MatrixIdentity()), m);
}

// A quarter turn takes (1, 0) to (0, 1) and (0, 1) to (-1, 0).
TEST(GraphicsMatrix, RotationTurnsXTowardsY) {
  const TVKOZRLGraphicsMatrix r = MatrixCreateRotation(kPi / 2);
  ExpectPointNear(MatrixTransformPoint(r, TPointF(1, 0)), TPointF(0, 1));
  ExpectPointNear(MatrixTransformPoint(r, TPointF(0, 1)), TPointF(-1, 0));
  // The six SVG numbers a b c d of rotate(90): cos, sin, -sin, cos.
  EXPECT_NEAR(r.m12, 1, 1e-6f);
  EXPECT_NEAR(r.m21, -1, 1e-6f);
}

// Checks that need no inverse: opposite operations cancel, same kinds add up.
TEST(GraphicsMatrix, OppositeTransformsCancel) {
  ExpectMatrixNear(MatrixMultiply(MatrixCreateRotation(0.8f), MatrixCreateRotation(-0.8f)), MatrixIdentity());
  ExpectMatrixNear(MatrixMultiply(MatrixCreateTranslation(4, -9), MatrixCreateTranslation(-4, 9)), MatrixIdentity());
  ExpectMatrixNear(MatrixMultiply(MatrixCreateScaling(4, 0.5f), MatrixCreateScaling(0.25f, 2)), MatrixIdentity());
  // Rotation angles add, and translations add componentwise, up to rounding.
  ExpectMatrixNear(MatrixMultiply(MatrixCreateRotation(0.5f), MatrixCreateRotation(0.25f)),
                   MatrixCreateRotation(0.75f));
  ExpectMatrixNear(MatrixMultiply(MatrixCreateTranslation(1, 2), MatrixCreateTranslation(3, 4)),
                   MatrixCreateTranslation(4, 6));
}

// Moves the centre to the origin, turns by pi and moves back. (30, 10) becomes (10, 0), then (-10,
// 0), then (10, 10).
TEST(GraphicsMatrix, RotationAboutACentreKeepsTheCentre) {
  const TPointF c(20, 10);
  const TVKOZRLGraphicsMatrix m =
      MatrixMultiply(MatrixCreateTranslation(-c.X, -c.Y),
                     MatrixMultiply(MatrixCreateRotation(kPi), MatrixCreateTranslation(c.X, c.Y)));
  ExpectPointNear(MatrixTransformPoint(m, c), c);
  ExpectPointNear(MatrixTransformPoint(m, TPointF(30, 10)), TPointF(10, 10));
}

// Translation lives in the third row, so (1, 1) moved by (5, 6) gives (6, 7).
TEST(GraphicsMatrix, ScalingAndTranslationEntries) {
  const TVKOZRLGraphicsMatrix s = MatrixCreateScaling(2, 3);
  EXPECT_EQ(s.m11, 2);
  EXPECT_EQ(s.m22, 3);
  EXPECT_EQ(s.m33, 1);
  const TVKOZRLGraphicsMatrix t = MatrixCreateTranslation(5, 6);
  EXPECT_EQ(t.m31, 5);
  EXPECT_EQ(t.m32, 6);
  ExpectPointNear(MatrixTransformPoint(t, TPointF(1, 1)), TPointF(6, 7));
}

}  // namespace
}  // namespace vkozrl
