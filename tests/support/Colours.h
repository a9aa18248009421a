#pragma once
// Colour assertions and the plain colours pixel tests paint. Colours are plain 32-bit words,
// which GoogleTest prints in decimal; these print them as $AARRGGBB, the way the sources
// write them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>

namespace testsupport {

// Opaque primaries and transparent black, $AARRGGBB.
inline constexpr std::uint32_t kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kRed = 0xFFFF0000, kGreen = 0xFF00FF00,
                               kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00, kClear = 0;

// Streams as $AARRGGBB; also a printable field of a table row.
struct HexColour {
  std::uint32_t Value;
};

inline std::ostream& operator<<(std::ostream& Out, HexColour AColour) {
  char text[10];
  std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(AColour.Value));
  return Out << text;
}

// "Pixel(5, 5) is $FF00FF00, expected kRed = $FFFF0000"
inline ::testing::AssertionResult ColourMismatch(const char* AActualText, const char* AExpectedText,
                                                 std::uint32_t AActual, std::uint32_t AExpected) {
  return ::testing::AssertionFailure() << AActualText << " is " << HexColour{AActual} << ", expected " << AExpectedText
                                       << " = " << HexColour{AExpected};
}

// For EXPECT_PRED_FORMAT2.
inline ::testing::AssertionResult ColoursEqual(const char* AActualText, const char* AExpectedText,
                                               std::uint32_t AActual, std::uint32_t AExpected) {
  if (AActual == AExpected) return ::testing::AssertionSuccess();
  return ColourMismatch(AActualText, AExpectedText, AActual, AExpected);
}

inline ::testing::AssertionResult ColoursDiffer(const char* AActualText, const char* AOtherText, std::uint32_t AActual,
                                                std::uint32_t AOther) {
  if (AActual != AOther) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << AActualText << " is " << HexColour{AActual} << ", expected it to differ from "
                                       << AOtherText;
}

}  // namespace testsupport

#define EXPECT_COLOUR_EQ(actual, expected) EXPECT_PRED_FORMAT2(::testsupport::ColoursEqual, actual, expected)
#define ASSERT_COLOUR_EQ(actual, expected) ASSERT_PRED_FORMAT2(::testsupport::ColoursEqual, actual, expected)
#define EXPECT_COLOUR_NE(actual, other) EXPECT_PRED_FORMAT2(::testsupport::ColoursDiffer, actual, other)
