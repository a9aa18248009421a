/*
 * Tests TBitmap on its own: emptiness until both sides are set, refused sizes, the load-pixel
 * limit shared by all bitmaps, pixel access in straight colours, when OnChange fires, Assign, and
 * the bitmap scale.
 */
#include "platform/ui/Bitmap.h"

#include <gtest/gtest.h>

#include "platform/ui/PixelHelpers.h"
#include "rtl/Exceptions.h"
#include "support/Colours.h"

namespace fmx {
namespace {

using uitest::PixelAt;

TEST(BitmapTest, NewBitmapIsEmptyUntilBothSidesAreSet) {
  TBitmap b;
  EXPECT_TRUE(b.IsEmpty());
  b.SetWidth(4);
  EXPECT_TRUE(b.IsEmpty());
  EXPECT_EQ(b.Width(), 4);
  b.SetHeight(3);
  EXPECT_FALSE(b.IsEmpty());
  // The new pixels are transparent.
  EXPECT_COLOUR_EQ(PixelAt(b, 3, 2), TAlphaColors::Null);
  TBitmapData data;
  // A bitmap with a zero side can't be mapped.
  EXPECT_FALSE(TBitmap(0, 10).Map(TMapAccess::Read, data));
}

TEST(BitmapTest, SizeOutOfRangeRaises) {
  TBitmap b;
  EXPECT_THROW(b.SetSize(-1, 5), EBitmapSizeTooBig);
  EXPECT_THROW(b.SetSize(TBitmap::MaxBitmapSize + 1, 1), EBitmapSizeTooBig);
  // Each side is within MaxBitmapSize, yet the pair is refused.
  EXPECT_THROW(b.SetSize(TBitmap::MaxBitmapSize, TBitmap::MaxBitmapSize), EBitmapSizeTooBig);
  // The refused calls leave the bitmap empty.
  EXPECT_TRUE(b.IsEmpty());
}

TEST(BitmapTest, LoadLimitCanOnlyBeLowered) {
  EXPECT_EQ(TBitmap::MaxLoadPixels(), TBitmap::MaxBitmapPixels);
  // SetMaxLoadPixels answers the limit it replaces.
  EXPECT_EQ(TBitmap::SetMaxLoadPixels(1000), TBitmap::MaxBitmapPixels);
  EXPECT_EQ(TBitmap::MaxLoadPixels(), 1000);
  // Zero and negative limits throw and leave the limit at 1000.
  EXPECT_THROW(TBitmap::SetMaxLoadPixels(0), rtl::EArgumentOutOfRangeException);
  EXPECT_THROW(TBitmap::SetMaxLoadPixels(-5), rtl::EArgumentOutOfRangeException);
  EXPECT_EQ(TBitmap::MaxLoadPixels(), 1000);
  {
    // The scope sets the limit and puts 1000 back when it ends.
    const TMaxLoadPixelsScope scope(1);
    EXPECT_EQ(TBitmap::MaxLoadPixels(), 1);
  }
  EXPECT_EQ(TBitmap::MaxLoadPixels(), 1000);
  // Above MaxBitmapPixels the value is clamped to it, which also leaves the default in place for
  // the tests that follow.
  EXPECT_EQ(TBitmap::SetMaxLoadPixels(TBitmap::MaxBitmapPixels * 4), 1000);  // clamped
  EXPECT_EQ(TBitmap::MaxLoadPixels(), TBitmap::MaxBitmapPixels);
}

TEST(BitmapTest, MappedPixelsKeepStraightColours) {
  TBitmap b(3, 1);
  // Half-transparent red is one colour that comes back exactly through the premultiplied storage.
  uitest::SetPixels(b, {{0, 0, 0xFF123456}, {1, 0, 0x80FF0000}, {2, 0, 0x00ABCDEF}});
  EXPECT_COLOUR_EQ(PixelAt(b, 0, 0), 0xFF123456u);
  EXPECT_COLOUR_EQ(PixelAt(b, 1, 0), 0x80FF0000u);
  EXPECT_COLOUR_EQ(PixelAt(b, 2, 0), 0u);  // transparent has no colour
}

TEST(BitmapTest, ClearFillsEveryPixel) {
  TBitmap b(2, 2);
  b.Clear(0xFF00FF00);
  EXPECT_COLOUR_EQ(PixelAt(b, 0, 0), 0xFF00FF00u);
  EXPECT_COLOUR_EQ(PixelAt(b, 1, 1), 0xFF00FF00u);
}

TEST(BitmapTest, OnChangeFiresForChangesButNotForReading) {
  TBitmap b;
  int changes = 0;
  b.SetOnChange([&](rtl::TObject* Sender) {
    EXPECT_EQ(Sender, &b);
    ++changes;
  });
  b.SetSize(2, 2);
  b.SetSize(2, 2);  // same size: no change
  EXPECT_EQ(changes, 1);
  b.Clear(TAlphaColors::Red);
  EXPECT_EQ(changes, 2);
  TBitmapData data;
  b.Map(TMapAccess::Read, data);
  b.Unmap(data);
  EXPECT_EQ(changes, 2);
  // Mapping for ReadWrite counts as a change even with nothing written, while a Read mapping does
  // not.
  b.Map(TMapAccess::ReadWrite, data);
  b.Unmap(data);
  EXPECT_EQ(changes, 3);
}

TEST(BitmapTest, AssignCopiesSizeScaleAndPixels) {
  TBitmap source(3, 2);
  source.SetBitmapScale(2);
  source.Clear(TAlphaColors::Blue);
  TBitmap copy;
  copy.Assign(&source);
  EXPECT_EQ(copy.Width(), 3);
  EXPECT_EQ(copy.Height(), 2);
  EXPECT_EQ(copy.BitmapScale(), 2);
  EXPECT_COLOUR_EQ(PixelAt(copy, 2, 1), TAlphaColors::Blue);
  source.Clear(TAlphaColors::Red);  // the copy has its own pixels
  EXPECT_COLOUR_EQ(PixelAt(copy, 2, 1), TAlphaColors::Blue);
  // Assigning nullptr empties the bitmap.
  copy.Assign(nullptr);
  EXPECT_TRUE(copy.IsEmpty());
}

TEST(BitmapTest, AssignOfAnotherPersistentRaises) {
  TBitmap b;
  rtl::TPersistent other;
  // A plain TPersistent can't be assigned and raises EConvertError.
  EXPECT_THROW(b.Assign(&other), rtl::EConvertError);
}

TEST(BitmapTest, BitmapScaleIgnoresValuesNotAboveZero) {
  TBitmap b;
  b.SetBitmapScale(0);
  b.SetBitmapScale(-2);
  // Both refused values leave the default scale of 1.
  EXPECT_EQ(b.BitmapScale(), 1);
  b.SetBitmapScale(1.5f);
  EXPECT_EQ(b.BitmapScale(), 1.5f);
}

}  // namespace
}  // namespace fmx
