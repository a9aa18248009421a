// The paint context's save levels and transformation guard.
#include "platform/ui/PaintContext.h"

#include <gtest/gtest.h>

#include "platform/ui/Bitmap.h"
#include "platform/ui/PixelHelpers.h"
#include "support/Colours.h"

namespace fmx {
namespace {

using testsupport::kRed;

// Every test paints into the same 10 x 10 bitmap. FillAll covers the whole bitmap in red through
// whatever clip and transform the context holds at that moment, so Painted reveals which pixels
// that state let through.
class PaintContextTest : public ::testing::Test {
 protected:
  TPathData Square(float ALeft, float ATop, float ASize) {
    TPathData path;
    path.AddRectangle(rtl::TRectF(ALeft, ATop, ALeft + ASize, ATop + ASize), 0, 0);
    return path;
  }
  void FillAll(TPaintContext& AContext) {
    TBrush red;
    red.Color = kRed;
    AContext.FillPath(Square(0, 0, 10), red, 1);
  }
  bool Painted(int X, int Y) { return uitest::PixelAt(FBitmap, X, Y) == kRed; }

  TBitmap FBitmap{10, 10};
};

// Restoring to the outer level also drops the level saved after it, so both the 5 x 5 and the 2 x
// 2 clip go; (8, 8) lies outside both clips, so red there proves neither of them survived.
TEST_F(PaintContextTest, RestoringALevelDropsTheLevelsSavedAfterIt) {
  TPaintContext context(FBitmap.Surface());
  const TPaintLevel outer = context.Save();
  context.IntersectClip(Square(0, 0, 5));
  context.Save();
  context.IntersectClip(Square(0, 0, 2));
  context.RestoreTo(outer);  // both clips go
  FillAll(context);
  EXPECT_TRUE(Painted(8, 8));
}

// Each of the three RestoreTo calls after the clip must leave the context alone: a level saved by
// another context, a level already restored, and a default-made level. Red at (2, 2) and none at
// (8, 8) show the 5 x 5 clip outlived all three.
TEST_F(PaintContextTest, LevelsOfOtherContextsAndRestoredLevelsChangeNothing) {
  TPaintContext context(FBitmap.Surface()), other(FBitmap.Surface());
  const TPaintLevel foreign = other.Save();
  const TPaintLevel level = context.Save();
  context.RestoreTo(level);
  context.IntersectClip(Square(0, 0, 5));
  context.RestoreTo(foreign);  // another context's level
  context.RestoreTo(level);    // restored already
  context.RestoreTo(TPaintLevel());
  FillAll(context);
  EXPECT_TRUE(Painted(2, 2));
  EXPECT_FALSE(Painted(8, 8));  // the clip is still there
}

// Scaling X by 0 makes the matrix singular, so CanDraw turns false and a fill leaves (5, 5)
// untouched. Restoring the level saved before that brings back its identity transform, and
// painting works again.
TEST_F(PaintContextTest, SingularTransformPaintsNothingUntilRestoredOrReplaced) {
  TPaintContext context(FBitmap.Surface());
  const TPaintLevel level = context.Save();
  context.SetTransform(TMatrix::CreateScaling(0, 1));
  EXPECT_FALSE(context.CanDraw());
  FillAll(context);
  EXPECT_FALSE(Painted(5, 5));
  context.RestoreTo(level);  // the usable transformation of that level comes back
  EXPECT_TRUE(context.CanDraw());
  EXPECT_EQ(context.Transform(), TMatrix::Identity());
  FillAll(context);
  EXPECT_TRUE(Painted(5, 5));
}

}  // namespace
}  // namespace fmx
