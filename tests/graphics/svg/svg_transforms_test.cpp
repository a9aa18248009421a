// Transform lists, angles, lengths with units and the aspect-ratio keyword.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"
#include "rtl/Utf8.h"
#include "rtl/Xml.h"

namespace {

using namespace vkozrl;
using rtl::String;

// Exposes the protected ParseAngle and ParseTransform so the tests can call them on the type.
class TTransformProbe : public TVKOZRLGraphicsSVGImport {
  RTL_CLASS(TTransformProbe, TVKOZRLGraphicsSVGImport)

 public:
  using TVKOZRLGraphicsSVGImport::ParseAngle;
  using TVKOZRLGraphicsSVGImport::ParseTransform;
};

// Parses the element text as XML and reads its "transform" attribute into a default-constructed
// matrix. If the element has no such attribute, the matrix stays empty, as the test below checks.
TVKOZRLGraphicsMatrix TransformOf(const String& AElement) {
  const auto document = rtl::TXMLDocument::Parse(AElement);
  TVKOZRLGraphicsMatrix matrix;
  TTransformProbe::ParseTransform(document->DocumentElement(), u"transform", matrix);
  return matrix;
}

// ---- Transform lists ----

struct TransformCase {
  // Row name, shown by PrintTo.
  const char* Name;
  // Text placed inside transform='...' on a <g> element.
  String Transform;
  // From is the input point; To is where the parsed matrix must move it.
  TPointF From, To;
};

void PrintTo(const TransformCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }

class SvgTransform : public ::testing::TestWithParam<TransformCase> {};

// The tolerance of 1e-4 absorbs float error from rotation and skew trigonometry.
TEST_P(SvgTransform, MovesThePoint) {
  const TransformCase& row = GetParam();
  const TPointF to = MatrixTransformPoint(TransformOf(u"<g transform='" + row.Transform + u"'/>"), row.From);
  EXPECT_NEAR(to.X, row.To.X, 1e-4);
  EXPECT_NEAR(to.Y, row.To.Y, 1e-4);
}

// MatrixFull at (1,1) gives x' = 1 + 3 + 5 = 9 and y' = 2 + 4 + 6 = 12. RotateAboutCentre moves
// (6,5) to (1,0) relative to the centre, rotates it to (0,1), then adds 5 back, giving (5,6).
// 100grad is 90 degrees. An unreadable entry takes the identity's value for that entry: offset 0
// in translate(x,3), factor 1 in scale(x,3). An unclosed list leaves the whole matrix at identity.
INSTANTIATE_TEST_SUITE_P(
    Rows, SvgTransform,
    ::testing::Values(
        // One translate value moves along x only; one scale value scales both ways.
        TransformCase{"TranslateX", u"translate(10)", {1, 2}, {11, 2}},
        TransformCase{"Translate", u"translate(10 20)", {1, 2}, {11, 22}},
        TransformCase{"ScaleBoth", u"scale(2)", {1, 2}, {2, 4}}, TransformCase{"Scale", u"scale(2, 3)", {1, 2}, {2, 6}},
        TransformCase{"MatrixSpaces", u"matrix(1 0 0 1 5 6)", {0, 0}, {5, 6}},
        TransformCase{"MatrixCommas", u"matrix(1,0,0,1,5,6)", {0, 0}, {5, 6}},
        // x' = a x + c y + e, y' = b x + d y + f.
        TransformCase{"MatrixFull", u"matrix(1 2 3 4 5 6)", {1, 1}, {9, 12}},
        // The rightmost function applies first: (1, 0) is moved to (11, 0), then scaled.
        TransformCase{"ScaleThenTranslate", u"scale(2) translate(10,0)", {1, 0}, {22, 0}},
        TransformCase{"TranslateThenScale", u"translate(10,0) scale(2)", {1, 0}, {12, 0}},
        // The rotation turns about the origin, then the result is moved.
        TransformCase{"TranslateRotate", u"translate(10,20) rotate(90)", {1, 0}, {10, 21}},
        TransformCase{"RotateAboutOrigin", u"rotate(90)", {1, 0}, {0, 1}},
        TransformCase{"RotateAboutCentre", u"rotate(90 5 5)", {6, 5}, {5, 6}},
        TransformCase{"RotateDegrees", u"rotate(90deg)", {1, 0}, {0, 1}},
        TransformCase{"RotateGradians", u"rotate(100grad)", {1, 0}, {0, 1}},
        TransformCase{"RotateRadians", u"rotate(0.5rad)", {1, 0}, {float(std::cos(0.5)), float(std::sin(0.5))}},
        // tan(45 degrees) = 1 goes into the shear entry.
        TransformCase{"SkewX", u"skewX(45)", {0, 1}, {1, 1}}, TransformCase{"SkewY", u"skewY(45)", {1, 0}, {1, 1}},
        // Commas and blanks may separate the functions and the name from its parenthesis.
        TransformCase{"CommaBetween", u"translate(10,0), scale(2)", {1, 0}, {12, 0}},
        TransformCase{"BlankBeforeParenthesis", u"translate (10,0)", {1, 0}, {11, 0}},
        TransformCase{"NewlinesInArguments", u"translate(\n10\t20 )", {0, 0}, {10, 20}},
        // Numbers need no separator before a sign.
        TransformCase{"CompactNumbers", u"translate(1-2)", {0, 0}, {1, -2}},
        TransformCase{"Exponent", u"translate(1e1,2E-1)", {0, 0}, {10, 0.2f}},
        // What does not read is the identity, and the rest of the list still applies.
        TransformCase{"UnknownFunction", u"spin(3) translate(5)", {0, 0}, {5, 0}},
        TransformCase{"WrongCount", u"scale(1,2,3) translate(5)", {1, 1}, {6, 1}},
        TransformCase{"RotateNoItems", u"rotate() translate(5)", {1, 1}, {6, 1}},
        TransformCase{"Unclosed", u"translate(5", {1, 1}, {1, 1}},
        TransformCase{"BadNumberEntry", u"translate(x,3)", {0, 0}, {0, 3}},
        TransformCase{"BadScaleFactor", u"scale(x,3)", {1, 1}, {1, 3}},
        TransformCase{"CaseMatters", u"Translate(5)", {1, 1}, {1, 1}}));

// A missing attribute gives an empty matrix. A present but blank attribute gives the identity
// instead, so callers can tell "no transform" from "transform that changes nothing".
TEST(SvgTransform, AbsentIsEmptyAndEmptyIsIdentity) {
  EXPECT_TRUE(IsMatrixEmpty(TransformOf(u"<g/>")));
  EXPECT_EQ(TransformOf(u"<g transform=''/>"), MatrixIdentity());
  EXPECT_EQ(TransformOf(u"<g transform='  '/>"), MatrixIdentity());
}

// ---- Angles ----

struct AngleCase {
  // Row name, shown by PrintTo.
  const char* Name;
  // Angle text with an optional rad, grad or deg suffix.
  String Text;
  // Expected result in radians.
  double Radians;
};

void PrintTo(const AngleCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }

class SvgAngle : public ::testing::TestWithParam<AngleCase> {};

// ParseAngle returns radians, so 1e-6 is the tolerance.
TEST_P(SvgAngle, ReadsRadians) { EXPECT_NEAR(TTransformProbe::ParseAngle(GetParam().Text), GetParam().Radians, 1e-6); }

// A number without a unit counts as degrees: 90 gives pi/2 and -180 gives -pi. Empty text and a
// word both give 0 rather than failing.
INSTANTIATE_TEST_SUITE_P(Rows, SvgAngle,
                         ::testing::Values(AngleCase{"Radians", u"0.5rad", 0.5},
                                           AngleCase{"Gradians", u"100grad", M_PI / 2},
                                           AngleCase{"Degrees", u"90deg", M_PI / 2},
                                           AngleCase{"Plain", u"90", M_PI / 2}, AngleCase{"Negative", u"-180", -M_PI},
                                           AngleCase{"Empty", u"", 0}, AngleCase{"Word", u"right", 0}));

// ---- Lengths and units ----

struct LengthCase {
  // Row name, shown by PrintTo.
  const char* Name;
  // Length text: a number with an optional unit suffix.
  String Text;
  // Expected unit suffix from GetUnit. It is empty when no unit is recognised.
  String Unit;
  // Expected value from GetRealValue, in user units.
  float Value;
};

void PrintTo(const LengthCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }

class SvgLength : public ::testing::TestWithParam<LengthCase> {};

// Checks both the recognised suffix and the converted value. The tolerance of 1e-3 covers float
// factors such as 25.4.
TEST_P(SvgLength, ReadsUserUnits) {
  EXPECT_EQ(GetUnit(GetParam().Text), GetParam().Unit);
  EXPECT_NEAR(GetRealValue(GetParam().Text), GetParam().Value, 1e-3);
}

// A user unit is a tenth of a millimetre; the other absolute units follow from that.
INSTANTIATE_TEST_SUITE_P(
    Rows, SvgLength,
    ::testing::Values(LengthCase{"Millimetres", u"5mm", u"mm", 50}, LengthCase{"Centimetres", u"10cm", u"cm", 1000},
                      LengthCase{"Inches", u"2in", u"in", 508}, LengthCase{"Points", u"72pt", u"pt", 254},
                      LengthCase{"Picas", u"6pc", u"pc", 254}, LengthCase{"Pixels", u"10px", u"px", 10},
                      LengthCase{"FractionPixels", u"2.5px", u"px", 2.5f},
                      // "%" is not divided here.
                      LengthCase{"Percent", u"50%", u"%", 50}, LengthCase{"Em", u"3em", u"em", 3},
                      LengthCase{"Ex", u"3ex", u"ex", 3}, LengthCase{"Plain", u"1.5", u"", 1.5f},
                      LengthCase{"Exponent", u"1e2", u"", 100}, LengthCase{"Empty", u"", u"", 0},
                      // Units are case-sensitive: "10PX" is no number.
                      LengthCase{"Capitals", u"10PX", u"", 0}, LengthCase{"Word", u"auto", u"", 0},
                      LengthCase{"TooLarge", u"1e39", u"", 0}));

// The factors chain from millimetres: 1in is 25.4mm, i.e. 254 user units, so 72pt and 6pc are both
// 254. Pixels and unknown units such as "furlong" use factor 1, so they leave the number
// unchanged.
TEST(SvgLength, UnitFactorsAgree) {
  const float mm = GetUnitFactor(u"mm");
  EXPECT_FLOAT_EQ(GetUnitFactor(u"cm"), 10 * mm);
  EXPECT_FLOAT_EQ(GetUnitFactor(u"in"), 25.4f * mm);
  EXPECT_FLOAT_EQ(GetUnitFactor(u"pt") * 72, GetUnitFactor(u"in"));
  EXPECT_FLOAT_EQ(GetUnitFactor(u"pc"), 12 * GetUnitFactor(u"pt"));
  EXPECT_EQ(GetUnitFactor(u"px"), 1.0f);
  EXPECT_EQ(GetUnitFactor(u"furlong"), 1.0f);
}

// Only the exact lower-case "none" gives parNone. Any other text, "None" and empty text included,
// gives parOther.
TEST(SvgPreserveAspectRatio, OnlyExactNone) {
  EXPECT_EQ(GetPreserveAspectRatio(u"none"), parNone);
  EXPECT_EQ(GetPreserveAspectRatio(u"None"), parOther);
  EXPECT_EQ(GetPreserveAspectRatio(u"xMidYMid meet"), parOther);
  EXPECT_EQ(GetPreserveAspectRatio(u""), parOther);
}

}  // namespace
