// The drawing object's class operations: colour channels and conversions, hit tests.
#include <string>

#include <gtest/gtest.h>

#include "graphics/drawing/FMX.VKOZRLGraphics.h"
#include "rtl/Exceptions.h"
#include "rtl/Utf8.h"
#include "support/Colours.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

// Every test here runs class operations on the class object; no drawing object or back end is
// made.
const TVKOZRLGraphics& Operations() { return TVKOZRLGraphics::Of(TVKOZRLGraphics::Class()); }

// 0x80FF4020 is read as alpha 0x80, red 0xFF, green 0x40 and blue 0x20, from the top byte down.
TEST(ColorChannels, AreTheBytesOfAARRGGBB) {
  EXPECT_EQ(Operations().GetColorAlpha(0x80FF4020), 0x80);
  EXPECT_EQ(Operations().GetColorRed(0x80FF4020), 0xFF);
  EXPECT_EQ(Operations().GetColorGreen(0x80FF4020), 0x40);
  EXPECT_EQ(Operations().GetColorBlue(0x80FF4020), 0x20);
}

// Text and Color are the two sides of one conversion; which one is the input depends on the suite.
struct TColorTextRow {
  const char16_t* Text;
  TAlphaColor Color;
};

void PrintTo(const TColorTextRow& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, std::u16string(ARow.Text), testsupport::HexColour{ARow.Color});
}

class ColorToHTML : public ::testing::TestWithParam<TColorTextRow> {};

// The rows show alpha dropped: 0x12ABCDEF gives "#ABCDEF", and the digits are written in upper
// case.
TEST_P(ColorToHTML, WritesRedGreenBlueInUpperCase) {
  EXPECT_EQ(Operations().ColorToHTML(GetParam().Color), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Table, ColorToHTML,
                         ::testing::Values(TColorTextRow{u"#FF8000", 0x80FF8000},  // alpha dropped
                                           TColorTextRow{u"#000000", 0}, TColorTextRow{u"#FFFFFF", 0xFFFFFFFF},
                                           TColorTextRow{u"#ABCDEF", 0x12ABCDEF}));

class HTMLToColor : public ::testing::TestWithParam<TColorTextRow> {};

// Parsed colours get alpha 0xFF whatever the case of the digits; the empty text is the exception
// and gives 0, alpha included, unlike TextToColor's opaque black.
TEST_P(HTMLToColor, ReadsAnOpaqueColour) {
  EXPECT_COLOUR_EQ(Operations().HTMLToColor(GetParam().Text), GetParam().Color);
}

// Traced "#f80": f, 8 and 0 doubled give FF, 88 and 00, so 0xFFFF8800.
INSTANTIATE_TEST_SUITE_P(Table, HTMLToColor,
                         ::testing::Values(TColorTextRow{u"#FF8000", 0xFFFF8000}, TColorTextRow{u"#ff8000", 0xFFFF8000},
                                           // Four characters: each digit doubled.
                                           TColorTextRow{u"#f80", 0xFFFF8800},
                                           // The first character is not examined.
                                           TColorTextRow{u"xFF8000", 0xFFFF8000},
                                           // Only the characters 2 to 7 count.
                                           TColorTextRow{u"#10203040", 0xFF102030}, TColorTextRow{u"", 0}));

// Message is the expected text of the exception, word for word.
struct TBadHTMLRow {
  const char16_t* Text;
  const char16_t* Message;
};

void PrintTo(const TBadHTMLRow& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, std::u16string(ARow.Text)); }

class HTMLToColorFailure : public ::testing::TestWithParam<TBadHTMLRow> {};

TEST_P(HTMLToColorFailure, RaisesTheIntegerConversionError) {
  // Uses try and catch rather than EXPECT_THROW so the message can be compared; an exception of
  // another type leaves the test and fails it.
  try {
    Operations().HTMLToColor(GetParam().Text);
    FAIL() << "no exception";
  } catch (const rtl::EConvertError& e) {
    EXPECT_EQ(e.Message(), GetParam().Message);
  }
}

// The messages show each pair read as "$" plus two characters: "#GG0000" fails on red, "#FF" on an
// empty green pair, "#FF80" on an empty blue pair and "#FF80G" on a blue pair of one character.
INSTANTIATE_TEST_SUITE_P(Table, HTMLToColorFailure,
                         ::testing::Values(TBadHTMLRow{u"#GG0000", u"'$GG' is not a valid integer value"},
                                           // Too short: the green or the blue pair is missing.
                                           TBadHTMLRow{u"#FF", u"'$' is not a valid integer value"},
                                           TBadHTMLRow{u"#FF80", u"'$' is not a valid integer value"},
                                           TBadHTMLRow{u"#FF80G", u"'$G' is not a valid integer value"}));

class TextToColor : public ::testing::TestWithParam<TColorTextRow> {};

// Case is ignored and one prefix among "cl", "cla" and "gc" is removed; an unknown or empty name
// gives opaque black.
TEST_P(TextToColor, FindsTheNameWithOrWithoutPrefix) {
  EXPECT_COLOUR_EQ(Operations().TextToColor(GetParam().Text), GetParam().Color);
}

// Traced "clAqua": "cla" is removed first, leaving "qua", which names no colour, so the result is
// black.
INSTANTIATE_TEST_SUITE_P(Table, TextToColor,
                         ::testing::Values(TColorTextRow{u"Red", 0xFFFF0000}, TColorTextRow{u"clRed", 0xFFFF0000},
                                           TColorTextRow{u"claRed", 0xFFFF0000}, TColorTextRow{u"gcRed", 0xFFFF0000},
                                           TColorTextRow{u"CLRED", 0xFFFF0000},
                                           // One family prefix, then "gc".
                                           TColorTextRow{u"clGcRed", 0xFFFF0000},
                                           TColorTextRow{u"claGcLime", 0xFF00FF00},
                                           // "cla" is taken before "cl": "clAqua" loses "cla".
                                           TColorTextRow{u"clAqua", 0xFF000000}, TColorTextRow{u"aqua", 0xFF00FFFF},
                                           // Not in the table: opaque black.
                                           TColorTextRow{u"clNoSuchColour", 0xFF000000},
                                           TColorTextRow{u"", 0xFF000000}));

// --- Hit tests

struct TCircleRow {
  // Point is tested against the circle centred on (10, 20) with this Radius; Inside is the
  // expected answer.
  TPointF Point;
  rtl::Single Radius;
  bool Inside;
};

void PrintTo(const TCircleRow& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.Point.X, ARow.Point.Y, ARow.Radius, ARow.Inside);
}

class PointInCircle : public ::testing::TestWithParam<TCircleRow> {};

// Around the centre (10, 20).
TEST_P(PointInCircle, IncludesTheEdge) {
  // Traced: (14, 24) is 4 and 4 from the centre, and 16 + 16 = 32 > 25, so outside; (13, 24) gives
  // 9 + 16 = 25, on the edge, so inside; (15.01, 20) is 5.01 away, so outside.
  EXPECT_EQ(Operations().PointInCircle(GetParam().Point, TPointF(10, 20), GetParam().Radius), GetParam().Inside);
}

INSTANTIATE_TEST_SUITE_P(Table, PointInCircle,
                         ::testing::Values(TCircleRow{{10, 20}, 5, true},
                                           // Radius 0 or less: never, even at the centre.
                                           TCircleRow{{10, 20}, 0, false}, TCircleRow{{10, 20}, -1, false},
                                           // Exactly the radius away.
                                           TCircleRow{{15, 20}, 5, true}, TCircleRow{{10, 15}, 5, true},
                                           TCircleRow{{15.01f, 20}, 5, false},
                                           // Inside the bounding square, outside the circle.
                                           TCircleRow{{14, 24}, 5, false}, TCircleRow{{13, 24}, 5, true}));

// For (1, 2, 5, 6), x runs over [1, 5) and y over [2, 6): (5, 3) fails on x alone, and the integer
// overload follows the same rule.
TEST(PointInRect, IsInclusiveAtTopLeftOnly) {
  const TRectF rect(1, 2, 5, 6);
  EXPECT_TRUE(Operations().PointInRect(TPointF(1, 2), rect));
  EXPECT_TRUE(Operations().PointInRect(TPointF(4.9f, 5.9f), rect));
  EXPECT_FALSE(Operations().PointInRect(TPointF(5, 6), rect));
  EXPECT_FALSE(Operations().PointInRect(TPointF(5, 3), rect));
  EXPECT_TRUE(Operations().PointInRect(TPoint(1, 2), TRect(1, 2, 5, 6)));
  EXPECT_FALSE(Operations().PointInRect(TPoint(5, 6), TRect(1, 2, 5, 6)));
}

TEST(PointInPolygon, FollowsTheEvenOddRule) {
  // Points with x + y < 10 lie inside this triangle: (2, 2) sums to 4 and (8, 8) to 16.
  const TVKOZRLGraphicsPathPolygon triangle{{0, 0}, {10, 0}, {0, 10}};
  EXPECT_TRUE(Operations().PointInPolygon(TPointF(2, 2), triangle));
  EXPECT_FALSE(Operations().PointInPolygon(TPointF(8, 8), triangle));
  EXPECT_TRUE(Operations().PointInPolygon(TPoint(2, 2), triangle));
  EXPECT_FALSE(Operations().PointInPolygon(TPoint(8, 8), triangle));
}

TEST(PointInPath, AsksThePath) {
  TVKOZRLGraphicsPath path;
  path.AddRectangle(TRectF(0, 0, 10, 10));
  path.AddRectangle(TRectF(3, 3, 6, 6));  // a hole under the even-odd rule
  EXPECT_TRUE(Operations().PointInPath(TPointF(1, 1), path));
  // The inner square lies inside the outer one, so a ray from (4, 4) crosses two edges, an even
  // count, which puts the point outside.
  EXPECT_FALSE(Operations().PointInPath(TPointF(4, 4), path));
  // (12, 1) lies outside both rectangles.
  EXPECT_FALSE(Operations().PointInPath(TPointF(12, 1), path));
  EXPECT_TRUE(Operations().PointInPath(TPoint(1, 1), path));
  EXPECT_FALSE(Operations().PointInPath(TPoint(4, 4), path));
}

}  // namespace
}  // namespace vkozrl
