#pragma once
// Pixel reading and loading for the bitmap and canvas tests.
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Bitmap.h"
#include "support/Colours.h"

namespace fmx::uitest {

inline TAlphaColor PixelAt(TBitmap& B, int X, int Y) {
  TBitmapData data;
  EXPECT_TRUE(B.Map(TMapAccess::Read, data));
  const TAlphaColor c = data.GetPixel(X, Y);
  B.Unmap(data);
  return c;
}

struct TPixel {
  int X, Y;
  TAlphaColor Color;
};

inline void SetPixels(TBitmap& B, std::initializer_list<TPixel> Pixels) {
  TBitmapData data;
  ASSERT_TRUE(B.Map(TMapAccess::Write, data));
  for (const TPixel& p : Pixels) data.SetPixel(p.X, p.Y, p.Color);
  B.Unmap(data);
}

// AColour as the bitmap's pixel access gives it back: the bitmap stores premultiplied
// colours, so a half-transparent one may come back one step off.
inline TAlphaColor AsStored(TAlphaColor AColour) {
  TBitmap one(1, 1);
  SetPixels(one, {{0, 0, AColour}});
  return PixelAt(one, 0, 0);
}

// The largest difference of one channel (alpha included).
inline int ColourDistance(TAlphaColor A, TAlphaColor B) {
  int d = 0;
  for (int shift = 0; shift < 32; shift += 8)
    d = std::max(d, std::abs(int((A >> shift) & 0xFF) - int((B >> shift) & 0xFF)));
  return d;
}

// How many pixels of A differ from those of B by more than ATolerance in some channel.
inline int PixelsApart(TBitmap& A, TBitmap& B, int ATolerance) {
  int apart = 0;
  for (int y = 0; y < A.Height(); ++y)
    for (int x = 0; x < A.Width(); ++x) apart += ColourDistance(PixelAt(A, x, y), PixelAt(B, x, y)) > ATolerance;
  return apart;
}

// For EXPECT_PRED_FORMAT3: "At(5, 5) is $FF7A7AFF, expected kGrey = $FF7F7FFF within 1 (off by 5)".
inline ::testing::AssertionResult ColoursWithin(const char* AActualText, const char* AExpectedText, const char*,
                                                TAlphaColor AActual, TAlphaColor AExpected, int ATolerance) {
  const int distance = ColourDistance(AActual, AExpected);
  if (distance <= ATolerance) return ::testing::AssertionSuccess();
  return testsupport::ColourMismatch(AActualText, AExpectedText, AActual, AExpected)
         << " within " << ATolerance << " (off by " << distance << ")";
}

// The stored (premultiplied) words, row by row.
inline std::vector<std::uint32_t> RawPixels(TBitmap& B) {
  std::vector<std::uint32_t> words;
  TBitmapData data;
  if (!B.Map(TMapAccess::Read, data)) return words;
  for (int y = 0; y < data.Height; ++y) {
    auto* row = reinterpret_cast<const std::uint32_t*>(data.GetScanline(y));
    words.insert(words.end(), row, row + data.Width);
  }
  B.Unmap(data);
  return words;
}

// The message of the failure to load Bytes into a red 2 x 2 bitmap, which the failure must
// leave as it was; "" when the bytes load.
inline std::string LoadError(const rtl::TBytes& Bytes) {
  TBitmap b(2, 2);
  b.Clear(TAlphaColors::Red);
  rtl::TBytesStream stream(Bytes);
  try {
    b.LoadFromStream(stream);
  } catch (const EBitmapLoadingFailed& e) {
    EXPECT_EQ(b.Width(), 2);
    EXPECT_COLOUR_EQ(PixelAt(b, 1, 1), TAlphaColors::Red);
    return e.what();
  }
  return {};
}

}  // namespace fmx::uitest

// No channel (alpha included) further than Tolerance from the expected colour's.
#define EXPECT_COLOUR_NEAR(actual, expected, tolerance) \
  EXPECT_PRED_FORMAT3(::fmx::uitest::ColoursWithin, actual, expected, tolerance)
