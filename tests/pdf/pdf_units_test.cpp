// Unit conversions between millimetres or inches and page pixels, and the word functions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pdf/FMX.VKOZRLPDFLib.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

using rtl::Single;

struct ScalarCase {
  std::string name;
  std::function<Single(Single, Single)> convert;
  std::function<Single(Single, Single)> back;
  Single value, dpi, expected;
};
void PrintTo(const ScalarCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.name, ARow.value, ARow.dpi, ARow.expected);
}

class ScalarConversion : public testing::TestWithParam<ScalarCase> {};

TEST_P(ScalarConversion, GivesTheValueAndComesBack) {
  const ScalarCase& row = GetParam();
  EXPECT_FLOAT_EQ(row.convert(row.value, row.dpi), row.expected);
  EXPECT_FLOAT_EQ(row.back(row.convert(row.value, row.dpi), row.dpi), row.value);
}

INSTANTIATE_TEST_SUITE_P(PDFUnits, ScalarConversion,
                         testing::Values(
                             // An inch is 25.4 mm: 25.4 mm at 72 dpi are 72 pixels.
                             ScalarCase{"MillimeterToPixel", MillimeterToPixel, PixelToMillimeter, 25.4f, 72, 72},
                             // 72 pixels at 72 dpi are one inch, 25.4 mm.
                             ScalarCase{"PixelToMillimeter", PixelToMillimeter, MillimeterToPixel, 72, 72, 25.4f},
                             // 10 mm at 300 dpi: 300 / 2.54 pixels.
                             ScalarCase{"MillimeterToPixel300", MillimeterToPixel, PixelToMillimeter, 10, 300,
                                        Single(300 / 2.54)},
                             ScalarCase{"InchToPixel", InchToPixel, PixelToInch, 2, 96, 192},
                             ScalarCase{"PixelToInch", PixelToInch, InchToPixel, 192, 96, 2},
                             // Negative lengths convert like positive ones.
                             ScalarCase{"NegativeInch", InchToPixel, PixelToInch, -1.5f, 72, -108}),
                         [](const testing::TestParamInfo<ScalarCase>& AInfo) { return AInfo.param.name; });

TEST(PDFUnits, PointsConvertEachCoordinate) {
  EXPECT_EQ(PointToInchPoint(TPointF(144, 72), 72), TPointF(2, 1));
  EXPECT_EQ(InchPoint(2, 1, 72), TPointF(144, 72));
  EXPECT_EQ(MillimeterPoint(25.4f, 50.8f, 72), TPointF(72, 144));
  EXPECT_EQ(PointToMillimeterPoint(TPointF(72, 144), 72), TPointF(25.4f, 50.8f));
}

struct RectCase {
  std::string name;
  Single left, top, width, height, dpi;
  TRectF pixels;  // what MillimeterRect (or InchRect) gives
  bool inches;
};
void PrintTo(const RectCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.name); }

class RectConversion : public testing::TestWithParam<RectCase> {};

// A position and size go to a rectangle with right and bottom, and back to position and size.
TEST_P(RectConversion, TakesPositionAndSizeAndGivesThemBack) {
  const RectCase& row = GetParam();
  const TRectF pixels = row.inches ? InchRect(row.left, row.top, row.width, row.height, row.dpi)
                                   : MillimeterRect(row.left, row.top, row.width, row.height, row.dpi);
  EXPECT_EQ(pixels, row.pixels);
  const TRectF back = row.inches ? RectToInchRect(pixels, row.dpi) : RectToMillimeterRect(pixels, row.dpi);
  EXPECT_FLOAT_EQ(back.Left, row.left);
  EXPECT_FLOAT_EQ(back.Top, row.top);
  EXPECT_FLOAT_EQ(back.Right, row.width);
  EXPECT_FLOAT_EQ(back.Bottom, row.height);
}

INSTANTIATE_TEST_SUITE_P(PDFUnits, RectConversion,
                         testing::Values(
                             // At 25.4 dpi a millimetre is a pixel: (10, 20) sized 30 x 40 ends at (40, 60).
                             RectCase{"MillimetersAtOnePerPixel", 10, 20, 30, 40, 25.4f, TRectF(10, 20, 40, 60), false},
                             // One inch in from the corner, two by three inches, at 72 dpi.
                             RectCase{"InchesAt72", 1, 1, 2, 3, 72, TRectF(72, 72, 216, 288), true},
                             // A4 in millimetres at 72 dpi.
                             RectCase{"A4At72", 0, 0, 210, 297, 72,
                                      TRectF(0, 0, Single(210 * 72 / 25.4), Single(297 * 72 / 25.4)), false}),
                         [](const testing::TestParamInfo<RectCase>& AInfo) { return AInfo.param.name; });

TEST(PDFUnits, WordFunctionsPackTheVersion) {
  const rtl::Integer version = pdflib::MakeLong(pdflib::MakeWord(4, 2), pdflib::MakeWord(0, 1));
  EXPECT_EQ(version, 0x01000204);
  EXPECT_EQ(pdflib::Hiword(rtl::Cardinal(version)), 0x0100);
  EXPECT_EQ(pdflib::LoWord(rtl::Cardinal(version)), 0x0204);
}

}  // namespace
}  // namespace vkozrl
