// Path data: commands and their numbers drawn into an element's paths, elliptical arcs as
// cubic curves, and the reading of the text into tokens.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"
#include "rtl/Utf8.h"

namespace {

using namespace vkozrl;
using rtl::String;

// The importer with its path reading open to the test.
class TPathProbe : public TVKOZRLGraphicsSVGImport {
  RTL_CLASS(TPathProbe, TVKOZRLGraphicsSVGImport)

 public:
  using TVKOZRLGraphicsSVGImport::AddArc;
  using TVKOZRLGraphicsSVGImport::CalculateVectorAngle;
  using TVKOZRLGraphicsSVGImport::FixCurve;
  using TVKOZRLGraphicsSVGImport::IDs;
  using TVKOZRLGraphicsSVGImport::IndexOfAny;
  using TVKOZRLGraphicsSVGImport::ReadPathData;
  using TVKOZRLGraphicsSVGImport::SplitPath;
};

std::string Number(float AValue) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", std::fabs(AValue) < 5e-4f ? 0.0 : double(AValue));
  return text;
}

// "M0,0 L10,0 C1,2 C3,4 C5,6 Z0,0", paths joined by " | "; control points rounded to 0.001.
std::string Dump(TVKOZRLGraphicsSVGElement& AElement) {
  std::string text;
  if (!AElement.HasPaths()) return text;
  for (const TVKOZRLGraphicsPath* path : *AElement.GetPaths()) {
    if (!text.empty()) text += " | ";
    std::string points;
    for (const TVKOZRLGraphicsPathPoint& point : path->Points()) {
      if (!points.empty()) points += ' ';
      points += "MLCZ"[point.Kind];
      points += Number(std::round(point.Point.X * 1000) / 1000) + "," + Number(std::round(point.Point.Y * 1000) / 1000);
    }
    text += points;
  }
  return text;
}

std::unique_ptr<TVKOZRLGraphicsSVGElement> Read(const String& AData) {
  std::unique_ptr<TPathProbe> svg(rtl::New<TPathProbe>());
  std::unique_ptr<TVKOZRLGraphicsSVGElement> element(rtl::New<TVKOZRLGraphicsSVGElement>());
  svg->ReadPathData(element.get(), AData);
  return element;
}

struct PathCase {
  const char* Name;
  String Data;
  std::string Expected;
};

void PrintTo(const PathCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }

class SvgPathData : public ::testing::TestWithParam<PathCase> {};

TEST_P(SvgPathData, DrawsThePoints) { EXPECT_EQ(Dump(*Read(GetParam().Data)), GetParam().Expected); }

INSTANTIATE_TEST_SUITE_P(
    Rows, SvgPathData,
    ::testing::Values(
        PathCase{"Spaces", u"M10 10 L20 10", "M10,10 L20,10"},
        // Commas and no blanks between a number and the next letter read the same.
        PathCase{"Commas", u"M10,10L20,10", "M10,10 L20,10"},
        PathCase{"RelativeClosed", u"m10 10 l5 0 l0 5 z", "M10,10 L15,10 L15,15 Z10,10"},
        // Extra pairs after a moveto are linetos.
        PathCase{"MoveThenPairs", u"M0 0 10 0 10 10", "M0,0 L10,0 L10,10"},
        PathCase{"RelativeMoveThenPairs", u"m1 1 2 0 0 2", "M1,1 L3,1 L3,3"},
        PathCase{"Square", u"M0 0h10v10h-10z", "M0,0 L10,0 L10,10 L0,10 Z0,0"},
        PathCase{"AbsoluteHV", u"M1 2 H5 V7", "M1,2 L5,2 L5,7"},
        // A sign and a second "." start a new number; an exponent keeps its sign.
        PathCase{"SignSplits", u"M0-5", "M0,-5"}, PathCase{"PointSplits", u"M.5.5", "M0.5,0.5"},
        PathCase{"Exponent", u"M1e-2 0", "M0.01,0"}, PathCase{"ExponentsAndSigns", u"M1e1-2E+1", "M10,-20"},
        PathCase{"TinyExponent", u"M0 0L1e-5 2", "M0,0 L0,2"},
        // A quadratic curve is the cubic that traces it: its controls lie two thirds of the way
        // from each end to the quadratic's control point.
        PathCase{"Quadratic", u"M0 0 Q15 0 30 30", "M0,0 C10,0 C20,10 C30,30"},
        PathCase{"RelativeQuadratic", u"M5 5 q15 0 30 30", "M5,5 C15,5 C25,15 C35,35"},
        // S mirrors the second control point of a C or S before it.
        PathCase{"SmoothAfterCubic", u"M0 0 C0 10 10 10 10 0 S20 -10 20 0",
                 "M0,0 C0,10 C10,10 C10,0 C10,-10 C20,-10 C20,0"},
        PathCase{"SmoothAfterSmooth", u"M0 0 S10 10 20 0 S40 10 40 0", "M0,0 C0,0 C10,10 C20,0 C30,-10 C40,10 C40,0"},
        // ... but not that of a quadratic curve: its first control point is the current point.
        PathCase{"SmoothAfterQuadratic", u"M0 0 Q15 0 30 30 S30 40 40 40",
                 "M0,0 C10,0 C20,10 C30,30 C30,30 C30,40 C40,40"},
        // T mirrors the control point of a Q or T before it, and not that of a cubic.
        // (the reflected control (45,-15) gives the cubic controls (40,-10) and (50,-10))
        PathCase{"SmoothQuadraticAfterQuadratic", u"M0 0 Q15 15 30 0 T60 0",
                 "M0,0 C10,10 C20,10 C30,0 C40,-10 C50,-10 C60,0"},
        PathCase{"SmoothQuadraticAfterCubic", u"M0 0 C0 10 10 10 10 0 T40 0",
                 "M0,0 C0,10 C10,10 C10,0 C10,0 C20,0 C40,0"},
        PathCase{"SmoothAfterLine", u"M0 0 L5 5 S10 10 20 0", "M0,0 L5,5 C5,5 C10,10 C20,0"},
        // Every complete set of numbers repeats the command.
        PathCase{"CubicRepeats", u"M0 0 C1 1 2 2 3 3 4 4 5 5 6 6", "M0,0 C1,1 C2,2 C3,3 C4,4 C5,5 C6,6"},
        PathCase{"LineRepeats", u"M0 0 L1 2 3 4 5 6", "M0,0 L1,2 L3,4 L5,6"},
        PathCase{"TwoMoves", u"M0 0 L1 0 M5 5 L6 5", "M0,0 L1,0 | M5,5 L6,5"},
        // Numbers after a close are dropped.
        PathCase{"CloseDropsNumbers", u"M0 0 L5 0 Z 3 3", "M0,0 L5,0 Z0,0"},
        // After a close without a new moveto the path goes on from the figure's start.
        PathCase{"AfterClose", u"M0 0 L10 0 L10 10 Z L5 5", "M0,0 L10,0 L10,10 Z0,0 M0,0 L5,5"},
        // Before the first moveto nothing is drawn, but the current point moves.
        PathCase{"LineBeforeMove", u"L10 10 m5 0 l1 1", "M15,10 L16,11"},
        PathCase{"Blanks", u"  \t\r\n M 1 , 2 \n L 3 4  ", "M1,2 L3,4"}, PathCase{"Empty", u"", ""},
        // Data in error draws up to the command that holds the error.
        PathCase{"IncompleteSet", u"M0 0 L1 1 2", "M0,0 L1,1"},
        PathCase{"CubicWithSevenNumbers", u"M0 0 C1 1 2 2 3 3 4 L9 9", "M0,0 C1,1 C2,2 C3,3"},
        PathCase{"EndsInLetter", u"M0 0 L", "M0,0"}, PathCase{"TooFewNumbers", u"M0 0 L10", "M0,0"},
        PathCase{"Unit", u"M0 0 L10 1px L5 5", "M0,0"}, PathCase{"Stray", u"M0 0 L1 1 # L5 5", "M0,0 L1,1"},
        PathCase{"NumberFirst", u"10 10 L5 5", ""}, PathCase{"OutOfRange", u"M0 0 L1e39 0 L1e999 0", "M0,0"},
        PathCase{"NotANumber", u"M0 0 LNAN 0", "M0,0"},
        PathCase{"HalfCircle", u"M0 0 A10 10 0 0 1 20 0",
                 "M0,0 L0,0 C0,-5.523 C4.477,-10 C10,-10 L10,-10 C15.523,-10 C20,-5.523 C20,0"},
        // Compact flags: "01" after the angle are the two flags.
        PathCase{"CompactArcFlags", u"M0 0 a10 10 0 01 20 0",
                 "M0,0 L0,0 C0,-5.523 C4.477,-10 C10,-10 L10,-10 C15.523,-10 C20,-5.523 C20,0"},
        PathCase{"CompactArcFlagsAndEnd", u"M0 0a10 10 0 0120 0",
                 "M0,0 L0,0 C0,-5.523 C4.477,-10 C10,-10 L10,-10 C15.523,-10 C20,-5.523 C20,0"},
        // A radius of 0 makes a line, an arc ending where it starts nothing.
        PathCase{"ArcWithoutRadius", u"M0 0 A0 5 0 0 1 10 10", "M0,0 M0,0 L10,10"},
        PathCase{"ArcToItself", u"M3 3 A5 5 0 0 1 3 3 L4 4", "M3,3 L4,4"}));

// Arcs against the geometry of the SVG implementation notes: where each curve ends, and that
// each curve's middle lies on the ellipse (centre and radii worked out by hand per row).
struct ArcCase {
  const char* Name;
  float X0, Y0, X, Y, Rx, Ry, Angle;
  int LargeArc, Sweep;
  std::vector<TPointF> Ends;
  TPointF Centre;
  float EllipseRx, EllipseRy;
};

void PrintTo(const ArcCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }

class SvgArc : public ::testing::TestWithParam<ArcCase> {};

TEST_P(SvgArc, CurvesFollowTheEllipse) {
  const ArcCase& row = GetParam();
  TVKOZRLGraphicsPath path;
  TPathProbe::AddArc(nullptr, &path, row.X0, row.X, row.Y0, row.Y, row.Rx, row.Ry, row.Angle, row.LargeArc, row.Sweep);
  std::vector<TPointF> ends;
  const auto& points = path.Points();
  const double phi = row.Angle * M_PI / 180;
  TPointF start = TPointF(row.X0, row.Y0);
  for (std::size_t i = 0; i + 2 < points.size(); ++i) {
    if (points[i].Kind != ppkCurveTo) {
      start = points[i].Point;
      continue;
    }
    const TPointF c1 = points[i].Point, c2 = points[i + 1].Point, end = points[i + 2].Point;
    ends.push_back(end);
    // The middle of the cubic curve, turned back into the ellipse's own axes.
    const double mx = (start.X + 3 * c1.X + 3 * c2.X + end.X) / 8 - row.Centre.X;
    const double my = (start.Y + 3 * c1.Y + 3 * c2.Y + end.Y) / 8 - row.Centre.Y;
    const double u = std::cos(phi) * mx + std::sin(phi) * my, v = -std::sin(phi) * mx + std::cos(phi) * my;
    EXPECT_NEAR(u * u / (row.EllipseRx * row.EllipseRx) + v * v / (row.EllipseRy * row.EllipseRy), 1.0, 1e-3)
        << "curve " << ends.size();
    start = end;
    i += 2;
  }
  ASSERT_EQ(ends.size(), row.Ends.size());
  for (std::size_t k = 0; k < ends.size(); ++k) {
    EXPECT_NEAR(ends[k].X, row.Ends[k].X, 1e-3) << "end " << k;
    EXPECT_NEAR(ends[k].Y, row.Ends[k].Y, 1e-3) << "end " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SvgArc,
    ::testing::Values(
        // Sweep 1 turns the positive way (clockwise on a y-down screen): over the top.
        ArcCase{"HalfCircleSweep", 0, 0, 20, 0, 10, 10, 0, 0, 1, {{10, -10}, {20, 0}}, {10, 0}, 10, 10},
        ArcCase{"HalfCircleNoSweep", 0, 0, 20, 0, 10, 10, 0, 0, 0, {{10, 10}, {20, 0}}, {10, 0}, 10, 10},
        // Radii too small to reach grow until they do: the same half circle.
        ArcCase{"RadiiGrow", 0, 0, 20, 0, 5, 5, 0, 0, 1, {{10, -10}, {20, 0}}, {10, 0}, 10, 10},
        // Of the two circles through both ends, the flags pick the centre and the side.
        ArcCase{"SmallQuarter", 0, 0, 10, 10, 10, 10, 0, 0, 1, {{10, 10}}, {0, 10}, 10, 10},
        ArcCase{"LargeThreeQuarters", 0, 0, 10, 10, 10, 10, 0, 1, 1, {{10, -10}, {20, 0}, {10, 10}}, {10, 0}, 10, 10},
        ArcCase{"LargeOtherSide", 0, 0, 10, 10, 10, 10, 0, 1, 0, {{-10, 10}, {0, 20}, {10, 10}}, {0, 10}, 10, 10},
        // An ellipse turned by 90 degrees: its long axis runs along y.
        ArcCase{"TurnedEllipse", 0, 0, 0, 40, 20, 10, 90, 0, 1, {{10, 20}, {0, 40}}, {0, 20}, 20, 10}));

TEST(SvgArc, SmallQuarterControlPoints) {
  // The quarter circle's control points lie 4/3 tan(pi/8) of the radius along the tangents.
  TVKOZRLGraphicsPath path;
  TPathProbe::AddArc(nullptr, &path, 0, 10, 0, 10, 10, 10, 0, 0, 1);
  ASSERT_EQ(path.GetCount(), 4);
  const float k = float(4.0 / 3 * std::tan(M_PI / 8) * 10);
  EXPECT_NEAR(path.GetPoint(1).Point.X, k, 1e-3);
  EXPECT_NEAR(path.GetPoint(1).Point.Y, 0, 1e-3);
  EXPECT_NEAR(path.GetPoint(2).Point.X, 10, 1e-3);
  EXPECT_NEAR(path.GetPoint(2).Point.Y, 10 - k, 1e-3);
}

TEST(SvgArc, NonFiniteRadiusCarriesIntoThePoints) {
  // A curve of NaN points paints nothing, where a made-up arc would paint something wrong.
  TVKOZRLGraphicsPath path;
  TPathProbe::AddArc(nullptr, &path, 0, 10, 0, 0, INFINITY, 5, 0, 0, 1);
  bool nonFinite = false;
  for (const TVKOZRLGraphicsPathPoint& point : path.Points())
    nonFinite = nonFinite || !std::isfinite(point.Point.X) || !std::isfinite(point.Point.Y);
  EXPECT_TRUE(nonFinite);
}

struct VectorAngleCase {
  const char* Name;
  float UX, UY, VX, VY, Expected;
};

void PrintTo(const VectorAngleCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }

class SvgVectorAngle : public ::testing::TestWithParam<VectorAngleCase> {};

TEST_P(SvgVectorAngle, FromUToV) {
  const VectorAngleCase& row = GetParam();
  EXPECT_NEAR(TPathProbe::CalculateVectorAngle(row.UX, row.UY, row.VX, row.VY), row.Expected, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Rows, SvgVectorAngle,
                         ::testing::Values(VectorAngleCase{"Same", 1, 0, 1, 0, 0},
                                           VectorAngleCase{"QuarterOn", 1, 0, 0, 1, float(M_PI / 2)},
                                           // Backwards is the long way round: always in [0, 2 pi).
                                           VectorAngleCase{"QuarterBack", 0, 1, 1, 0, float(3 * M_PI / 2)},
                                           VectorAngleCase{"Opposite", -1, 0, 1, 0, float(M_PI)}));

// ---- Tokens ----

std::vector<std::string> Lines(const rtl::TStrings& AList) {
  std::vector<std::string> lines;
  for (rtl::Integer i = 0; i < AList.Count(); ++i) lines.push_back(rtl::StringToUtf8(AList.Strings(i)));
  return lines;
}

TEST(SvgPathTokens, SplitPathCutsCommandsAndNumbers) {
  EXPECT_EQ(Lines(*TPathProbe::SplitPath(u"M0 0 10 0C1 2 3 4 5 6z")),
            (std::vector<std::string>{"M", "0", "0", "L", "10", "0", "C", "1", "2", "3", "4", "5", "6", "z"}));
  EXPECT_EQ(Lines(*TPathProbe::SplitPath(u"")), std::vector<std::string>{});
}

TEST(SvgPathTokens, FixCurveRepeatsTheLetterPerSet) {
  rtl::TStringList list;
  list.SetLines({u"C", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10", u"11", u"12", u"13"});
  TPathProbe::FixCurve(u'C', list);
  // The thirteenth number starts a set of its own, which lacks numbers.
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"C", "1", "2", "3", "4", "5", "6", "C", "7", "8", "9", "10", "11",
                                                   "12", "C", "13"}));
}

struct IndexOfAnyCase {
  const char* Name;
  String Text;
  rtl::Integer Start, Count, Expected;
};

void PrintTo(const IndexOfAnyCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }

class SvgIndexOfAny : public ::testing::TestWithParam<IndexOfAnyCase> {};

TEST_P(SvgIndexOfAny, FindsTheFirstCommandLetter) {
  const IndexOfAnyCase& row = GetParam();
  EXPECT_EQ(TPathProbe::IndexOfAny(row.Text, TPathProbe::IDs, row.Start, row.Count), row.Expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, SvgIndexOfAny,
                         ::testing::Values(IndexOfAnyCase{"FromStart", u"M0 0L1 1", 0, 8, 0},
                                           IndexOfAnyCase{"AfterStart", u"M0 0L1 1", 1, 8, 4},
                                           // The range ends before the letter.
                                           IndexOfAnyCase{"CountStopsShort", u"M0 0L1 1", 1, 3, -1},
                                           IndexOfAnyCase{"StartAtEnd", u"M0", 2, 5, -1},
                                           IndexOfAnyCase{"None", u"1 2 3", 0, 5, -1}));

}  // namespace
