// ConvertToPath on the painting back ends builds a framework path of straight lines.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graphics/backends/FMX.VKOZRLGraphics.Native.h"
#include "platform/native/CoreGraphics.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/PixelHelpers.h"

namespace native_path_test {

using namespace vkozrl;
using K = fmx::TPathPointKind;

// The back end is created through its class, and no native context is bound to it. ConvertToPath
// needs none.
class NativePath : public ::testing::Test {
 protected:
  NativePath()
      : FBackEnd(rtl::As<TVKOZRLGraphicsContextNative>(
            TVKOZRLGraphicsContextClass(TVKOZRLGraphicsContextNative::Class()).Create(nullptr))) {}

  // ConvertToPath returns an owning pointer that dies at the end of this statement. Data is copied
  // into the return value before that happens.
  fmx::TPathData Convert(const TVKOZRLGraphicsPath& APath, rtl::Single AFlatness) {
    return rtl::As<TVKOZRLFrameworkPath>(FBackEnd->ConvertToPath(&APath, AFlatness).get())->Data;
  }

  std::unique_ptr<TVKOZRLGraphicsContextNative> FBackEnd;
};

TEST_F(NativePath, EmptyPathGivesAnEmptyPath) { EXPECT_TRUE(Convert(TVKOZRLGraphicsPath(), 1).IsEmpty()); }

// The Close element repeats the last point, (10, 20), rather than going back to the start.
TEST_F(NativePath, LinesAndClosesBecomePathElements) {
  TVKOZRLGraphicsPath path;
  path.MoveTo(TPointF(1, 2));
  path.LineTo(TPointF(10, 2));
  path.LineTo(TPointF(10, 20));
  path.ClosePath();
  const std::vector<fmx::TPathPoint> expected{
      {K::MoveTo, {1, 2}}, {K::LineTo, {10, 2}}, {K::LineTo, {10, 20}}, {K::Close, {10, 20}}};
  EXPECT_EQ(Convert(path, 1).Points(), expected);
}

TEST_F(NativePath, ShortCurveBecomesOneLine) {
  TVKOZRLGraphicsPath path;
  path.MoveTo(TPointF(0, 0));
  // The curve spans 0.6, which is under 1.5 × 0.5 = 0.75, so it becomes a single line to the end
  // point.
  path.CurveTo(TPointF(0.2f, 0), TPointF(0.4f, 0), TPointF(0.6f, 0));  // shorter than 1.5 x 0.5
  const std::vector<fmx::TPathPoint> expected{{K::MoveTo, {0, 0}}, {K::LineTo, {0.6f, 0}}};
  EXPECT_EQ(Convert(path, 0.5f).Points(), expected);
}

TEST_F(NativePath, CurveIsFlattenedOntoTheCurve) {
  TVKOZRLGraphicsPath path;
  path.MoveTo(TPointF(0, 0));
  path.CurveTo(TPointF(0, 10), TPointF(10, 10), TPointF(10, 0));
  const std::vector<fmx::TPathPoint> elements = Convert(path, 1).Points();
  ASSERT_GT(elements.size(), 10u);
  EXPECT_EQ(elements.front(), (fmx::TPathPoint{K::MoveTo, {0, 0}}));
  EXPECT_EQ(elements.back(), (fmx::TPathPoint{K::LineTo, {10, 0}}));
  for (std::size_t i = 1; i < elements.size(); ++i) EXPECT_EQ(elements[i].Kind, K::LineTo);
  // For this Bezier, y at t = 0.5 is 3·0.25·0.5·10 + 3·0.5·0.25·10 = 7.5, and the middle element
  // of a symmetric split lies near it.
  EXPECT_NEAR(elements[elements.size() / 2].Point.Y, 7.5, 0.5);  // the curve's apex
}

TEST_F(NativePath, TheConvertedPathPaints) {
  TVKOZRLGraphicsPath path;
  path.AddRectangle(TRectF(2, 3, 12, 8));
  const fmx::TPathData converted = Convert(path, 1);
  fmx::TBitmap bitmap(16, 16);
  ios::CGContextRef context = ios::CGBitmapContextCreate(bitmap);
  // The fill uses a default brush. The loop below checks only that pixels are non-zero, not their
  // colour.
  context->FillPath(converted, fmx::TBrush(), 1);
  ios::CGContextRelease(context);
  // Exactly the pixels of (2, 3)-(12, 8) are painted.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      EXPECT_EQ(fmx::uitest::PixelAt(bitmap, x, y) != 0, x >= 2 && x < 12 && y >= 3 && y < 8) << x << "," << y;
}

}  // namespace native_path_test
