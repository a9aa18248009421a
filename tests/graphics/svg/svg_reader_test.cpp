// The SVG reader: view rectangle, the element walk, point lists, declarations, style sheets,
// text, links, load and save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"
#include "rtl/Utf8.h"
#include "rtl/Xml.h"
#include "support/TempDir.h"

namespace {

using namespace vkozrl;
using rtl::String;

using TElement = TVKOZRLGraphicsSVGElement;

// Builds an importer with rtl::New and parses AText into it. The returned unique_ptr owns the
// importer, so each test gets a fresh one that is freed when the test's scope ends.
std::unique_ptr<TVKOZRLGraphicsSVGImport> Load(const String& AText) {
  std::unique_ptr<TVKOZRLGraphicsSVGImport> svg(rtl::New<TVKOZRLGraphicsSVGImport>());
  svg->LoadFromText(AText);
  return svg;
}

// Wraps ABody in an svg root that declares the SVG and xlink namespaces. ARootAttributes is
// spliced in right after xlink's declaration, so it must begin with a space. For example,
// Svg(u"<rect/>", u" width='2'") yields "<svg xmlns=... width='2'><rect/></svg>".
String Svg(const String& ABody, const String& ARootAttributes = u"") {
  return u"<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'" + ARootAttributes +
         u">" + ABody + u"</svg>";
}

// The importer with its lists open to the test.
class TReaderProbe : public TVKOZRLGraphicsSVGImport {
  RTL_CLASS(TReaderProbe, TVKOZRLGraphicsSVGImport)

 public:
  using TVKOZRLGraphicsSVGImport::DefsList;
  using TVKOZRLGraphicsSVGImport::ElementList;
  using TVKOZRLGraphicsSVGImport::HRefRefOf;
  using TVKOZRLGraphicsSVGImport::NameToElementType;
  using TVKOZRLGraphicsSVGImport::PatternRefOf;
  using TVKOZRLGraphicsSVGImport::TypeOf;

  // Indexes the top-level element list, not DefsList, with no range check here. Callers therefore
  // rely on the document having produced at least AIndex + 1 top-level elements.
  TElement* At(rtl::Integer AIndex) const { return ElementList().Items(AIndex); }
};

// Same as Load, but returns the probe type so tests can reach the protected lists and the static
// lookups.
std::unique_ptr<TReaderProbe> Probe(const String& AText) {
  std::unique_ptr<TReaderProbe> svg(rtl::New<TReaderProbe>());
  svg->LoadFromText(AText);
  return svg;
}

// ---- View rectangle ----

struct ViewRectCase {
  // Used only by PrintTo, so gtest names each row instead of dumping its bytes.
  const char* Name;
  String Body;
  // Appended to the root tag as it stands, so a non-empty value starts with a space.
  String RootAttributes;
  // Left, Top, Right, Bottom rather than origin and size. So viewBox '10 20 100 50' is expected as
  // (10, 20, 110, 70).
  TRectF Expected;
};
void PrintTo(const ViewRectCase& C, std::ostream* os) { *os << C.Name; }

class SvgReaderViewRect : public ::testing::TestWithParam<ViewRectCase> {};

// Each edge is checked separately within EXPECT_FLOAT_EQ's 4-ULP tolerance, so a failure reports
// which edge differs.
TEST_P(SvgReaderViewRect, IsTheDeclaredBoxOrTheDrawnBounds) {
  const auto svg = Load(Svg(GetParam().Body, GetParam().RootAttributes));
  const TRectF r = svg->ViewRect();
  const TRectF e = GetParam().Expected;
  EXPECT_FLOAT_EQ(r.Left, e.Left);
  EXPECT_FLOAT_EQ(r.Top, e.Top);
  EXPECT_FLOAT_EQ(r.Right, e.Right);
  EXPECT_FLOAT_EQ(r.Bottom, e.Bottom);
}

// Spans x 5..15 and y 5..25. TRectF(5, 5, 15, 25) is the drawn-bounds answer expected whenever the
// root gives no usable box.
const String kRectElement = u"<rect x='5' y='5' width='10' height='20'/>";

// The rows show the order of choice. A viewBox of exactly four numbers, spaced or comma-separated,
// beats width and height. Width and height together give a box at the origin, with units converted
// through GetRealValue. Otherwise the union of drawn bounds is used: for a three-number viewBox, a
// viewBox with a word, or width alone. Group, path and polygon transforms move bounds, but a
// rect's own transform does not. Contents of defs and clipPath, and coordinates out of float
// range, add nothing. No elements at all gives an all-zero rect.
INSTANTIATE_TEST_SUITE_P(
    Table, SvgReaderViewRect,
    ::testing::Values(
        ViewRectCase{"viewBox", kRectElement, u" viewBox='0 0 100 50'", TRectF(0, 0, 100, 50)},
        ViewRectCase{"viewBoxOffset", kRectElement, u" viewBox='10 20 100 50'", TRectF(10, 20, 110, 70)},
        ViewRectCase{"viewBoxCommas", kRectElement, u" viewBox='0,0,100,50'", TRectF(0, 0, 100, 50)},
        ViewRectCase{"viewBoxWins", kRectElement, u" viewBox='0 0 1 2' width='200' height='100'", TRectF(0, 0, 1, 2)},
        ViewRectCase{"viewBoxOfThreeNumbers", kRectElement, u" viewBox='0 0 100'", TRectF(5, 5, 15, 25)},
        ViewRectCase{"viewBoxWithAWord", kRectElement, u" viewBox='0 0 100 x'", TRectF(5, 5, 15, 25)},
        ViewRectCase{"widthAndHeight", kRectElement, u" width='200' height='100'", TRectF(0, 0, 200, 100)},
        ViewRectCase{"widthInCentimetres", kRectElement, u" width='10cm' height='1cm'",
                     TRectF(0, 0, GetRealValue(u"10cm"), GetRealValue(u"1cm"))},
        ViewRectCase{"widthAlone", kRectElement, u" width='200'", TRectF(5, 5, 15, 25)},
        ViewRectCase{"drawnRect", kRectElement, u"", TRectF(5, 5, 15, 25)},
        ViewRectCase{"empty", u"", u"", TRectF(0, 0, 0, 0)},
        ViewRectCase{"line", u"<line x1='10' y1='10' x2='50' y2='30'/>", u"", TRectF(10, 10, 50, 30)},
        ViewRectCase{"circle", u"<circle cx='10' cy='20' r='5'/>", u"", TRectF(5, 15, 15, 25)},
        ViewRectCase{"groupTransform", u"<g transform='translate(100,0)'>" + kRectElement + u"</g>", u"",
                     TRectF(105, 5, 115, 25)},
        ViewRectCase{"ownTransformOfARect", u"<rect x='5' y='5' width='10' height='20' transform='scale(3)'/>", u"",
                     TRectF(5, 5, 15, 25)},
        ViewRectCase{"pathWithItsTransform", u"<path d='M0 0 L10 10' transform='scale(2)'/>", u"",
                     TRectF(0, 0, 20, 20)},
        ViewRectCase{"polygonWithItsTransform", u"<polygon points='0,0 10,0 10,10' transform='translate(5,5)'/>", u"",
                     TRectF(5, 5, 15, 15)},
        ViewRectCase{"definitionsDoNotGrow",
                     u"<defs><rect width='500' height='500'/><g><rect x='900'/></g></defs>" + kRectElement, u"",
                     TRectF(5, 5, 15, 25)},
        ViewRectCase{"clipPathsDoNotGrow",
                     u"<clipPath id='c'><rect width='500' height='500'/></clipPath>" + kRectElement, u"",
                     TRectF(5, 5, 15, 25)},
        ViewRectCase{"outOfRangeCoordinateIgnored", u"<rect x='3e38' width='3e38' height='1'/>" + kRectElement, u"",
                     TRectF(5, 5, 15, 25)}));

// A root that is not exactly lowercase svg yields no elements and leaves ViewRect at the
// kUnsetLow/kUnsetHigh sentinels. SaveToStream still writes the loaded document back, which is
// checked by finding its first four characters ("<SVG" or "<doc") in the output.
TEST(SvgReader, RootNotNamedSvgReadsNothingButKeepsTheDocument) {
  for (const String& text : {String(u"<SVG><rect width='1' height='1'/></SVG>"), String(u"<doc><rect/></doc>")}) {
    const auto svg = Load(text);
    EXPECT_EQ(svg->ElementCount(), 0);
    EXPECT_FALSE(svg->HasElements());
    EXPECT_EQ(svg->ViewRect().Left, TVKOZRLGraphicsSVGImport::kUnsetLow);
    EXPECT_EQ(svg->ViewRect().Right, TVKOZRLGraphicsSVGImport::kUnsetHigh);
    rtl::TStringStream saved;
    svg->SaveToStream(saved);
    EXPECT_NE(saved.DataString().find(text.substr(0, 4)), String::npos);
  }
}

// ---- The element walk ----

TEST(SvgReader, NamesMapExactlyAndCaseSensitively) {
  // Lookup is exact. A different case ("Rect") or a prefixed name ("svg:rect") gives etUnknown,
  // and "a" has no mapping. "#text", the XML name of a text node, maps to etTextSpanChild.
  EXPECT_EQ(TReaderProbe::NameToElementType(u"g"), etContainer);
  EXPECT_EQ(TReaderProbe::NameToElementType(u"#text"), etTextSpanChild);
  EXPECT_EQ(TReaderProbe::NameToElementType(u"textPath"), etTextPath);
  EXPECT_EQ(TReaderProbe::NameToElementType(u"radialGradient"), etRadialGradient);
  EXPECT_EQ(TReaderProbe::NameToElementType(u"Rect"), etUnknown);
  EXPECT_EQ(TReaderProbe::NameToElementType(u"svg:rect"), etUnknown);
  EXPECT_EQ(TReaderProbe::NameToElementType(u"a"), etUnknown);
}

// Only the final rect becomes an element. title, desc, the comment, switch, use and a are skipped
// together with their children, and the trailing newline and spaces create nothing.
TEST(SvgReader, SkipsWhatItDoesNotDraw) {
  const auto svg =
      Load(Svg(u"<title>t</title><desc>d</desc><!-- c --><switch><rect/></switch><use href='#r'/>"
               u"<a><rect/></a><rect id='r' width='1' height='1'/>\n  "));
  ASSERT_EQ(svg->ElementCount(), 1);
}

// Geometry is read per element type. A circle's r fills both Rx and Ry, a line's x2 and y2 land in
// Width and Height, and each child records its group as Parent. An element without a transform
// keeps an empty matrix.
TEST(SvgReader, ReadsGeometryByElementWithParents) {
  const auto svg =
      Probe(Svg(u"<g><rect x='1' y='2' width='3' height='4' rx='5' ry='6'/>"
                u"<circle cx='7' cy='8' r='9'/><ellipse cx='1' cy='2' rx='3' ry='4'/>"
                u"<line x1='1' y1='2' x2='3' y2='4'/></g>"));
  // Only the group is top-level; its four shapes sit in the group's own element list.
  ASSERT_EQ(svg->ElementCount(), 1);
  TElement* group = svg->At(0);
  ASSERT_EQ(group->GetElements()->Count(), 4);
  const TElement* rect = group->GetElements()->Items(0);
  const TElement* circle = group->GetElements()->Items(1);
  const TElement* ellipse = group->GetElements()->Items(2);
  const TElement* line = group->GetElements()->Items(3);
  EXPECT_EQ(TReaderProbe::TypeOf(rect), etRect);
  EXPECT_EQ(rect->Parent(), group);
  EXPECT_EQ(rect->Ry(), 6.0f);
  EXPECT_EQ(circle->Rx(), 9.0f);
  EXPECT_EQ(circle->Ry(), 9.0f);
  EXPECT_EQ(ellipse->Ry(), 4.0f);
  EXPECT_EQ(TReaderProbe::TypeOf(line), etLine);
  EXPECT_EQ(line->Width(), 3.0f);
  EXPECT_EQ(line->Height(), 4.0f);
  EXPECT_TRUE(IsMatrixEmpty(rect->Matrix()));
}

// Gradients default to box units, where 10% becomes 0.1 and a plain 0.5 stays 0.5. With
// userSpaceOnUse, the percentage instead goes through GetRealValue like any length. x2 is stored
// in Width, and a radial gradient with no cy reads 0.
TEST(SvgReader, GradientFractionsInBoxUnits) {
  const auto svg =
      Probe(Svg(u"<defs><linearGradient id='a' x1='10%' x2='0.5'/>"
                u"<linearGradient id='b' gradientUnits='userSpaceOnUse' x1='10%' x2='5'/>"
                u"<radialGradient id='c' cx='50%'/></defs>"));
  // Gradients go to DefsList, not ElementList, in document order.
  ASSERT_EQ(svg->DefsList().Count(), 3);
  EXPECT_FLOAT_EQ(svg->DefsList().Items(0)->X(), 0.1f);
  EXPECT_FLOAT_EQ(svg->DefsList().Items(0)->Width(), 0.5f);
  EXPECT_FLOAT_EQ(svg->DefsList().Items(1)->X(), GetRealValue(u"10%"));
  EXPECT_EQ(svg->DefsList().Items(1)->GradientUnits(), u"userSpaceOnUse");
  EXPECT_FLOAT_EQ(svg->DefsList().Items(2)->CX(), 0.5f);
  EXPECT_EQ(svg->DefsList().Items(2)->CY(), 0.0f);
}

// ---- Point lists ----

struct PointsCase {
  const char* Name;
  String Element;
  std::vector<TPointF> Points;  // the path's records; none for no path
};
void PrintTo(const PointsCase& C, std::ostream* os) { *os << C.Name; }

class SvgReaderPoints : public ::testing::TestWithParam<PointsCase> {};

// Each polyline or polygon becomes a path. Close records bring no new coordinate and are dropped,
// so only the listed points are compared in order. An empty expectation means no path is built at
// all.
TEST_P(SvgReaderPoints, BecomeLines) {
  const auto svg = Probe(Svg(GetParam().Element));
  // Every row yields one top-level element, even the rows whose points make no path.
  TElement* e = svg->At(0);
  if (GetParam().Points.empty()) {
    EXPECT_FALSE(e->HasActivePath());
    return;
  }
  ASSERT_TRUE(e->HasActivePath());
  const TVKOZRLGraphicsPath* path = e->GetActivePath();
  std::vector<TPointF> points;
  for (const auto& record : path->Points())
    if (record.Kind != ppkClose) points.push_back(record.Point);
  ASSERT_EQ(points.size(), GetParam().Points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_FLOAT_EQ(points[i].X, GetParam().Points[i].X) << i;
    EXPECT_FLOAT_EQ(points[i].Y, GetParam().Points[i].Y) << i;
  }
}

// An odd count of numbers ('0 0 1 1 2') builds no path at all; the last value is not simply
// dropped. A minus sign starts a new number, so '1-2' reads as 1 and -2. A signed exponent after e
// or E stays inside its number, and a non-numeric token reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Table, SvgReaderPoints,
    ::testing::Values(PointsCase{"oddCount", u"<polyline points='0 0 1 1 2'/>", {}},
                      PointsCase{"absent", u"<polyline/>", {}},
                      PointsCase{"polygon", u"<polygon points='0,0 10,0 10,10'/>", {{0, 0}, {10, 0}, {10, 10}}},
                      PointsCase{"minusSeparates", u"<polyline points='1-2 3-4'/>", {{1, -2}, {3, -4}}},
                      PointsCase{"exponentStaysOne", u"<polyline points='1e-5,0 1E-1 1'/>", {{1e-5f, 0}, {0.1f, 1}}},
                      PointsCase{"wordIsZero", u"<polyline points='x 1 2 3'/>", {{0, 1}, {2, 3}}}));

// The translate(5,5) is kept apart from the points, so the first point stays at (0,0) rather than
// (5,5).
TEST(SvgReader, PolygonIsClosedAndKeepsItsPointsUntransformed) {
  const auto svg = Probe(Svg(u"<polygon points='0,0 10,0 10,10' transform='translate(5,5)'/>"));
  const TVKOZRLGraphicsPath* path = svg->At(0)->GetActivePath();
  ASSERT_NE(path, nullptr);
  // One figure of two lines, closed back to its first point.
  ASSERT_EQ(path->GetCount(), 4);
  EXPECT_EQ(path->Points().front(), (TVKOZRLGraphicsPathPoint{ppkMoveTo, TPointF(0, 0)}));
  EXPECT_EQ(path->Points().back(), (TVKOZRLGraphicsPathPoint{ppkClose, TPointF(0, 0)}));
}

// ---- Declarations ----

struct StyleOrderCase {
  const char* Name;
  // The rect's full attribute text; both rows hold the same three attributes, only in different
  // orders.
  String Attributes;
};
void PrintTo(const StyleOrderCase& C, std::ostream* os) { *os << C.Name; }

class SvgReaderStyleOrder : public ::testing::TestWithParam<StyleOrderCase> {};

// Whatever the attribute order, a fill inside style wins over the fill attribute. A stroke given
// only as an attribute still applies.
TEST_P(SvgReaderStyleOrder, StyleDeclarationWinsOverTheAttribute) {
  const auto svg = Probe(Svg(u"<rect " + GetParam().Attributes + u"/>"));
  EXPECT_EQ(svg->At(0)->FillColorValue(), u"red");
  EXPECT_EQ(svg->At(0)->StrokeColorValue(), u"green");
}

INSTANTIATE_TEST_SUITE_P(Table, SvgReaderStyleOrder,
                         ::testing::Values(StyleOrderCase{"styleFirst", u"style='fill:red' fill='blue' stroke='green'"},
                                           StyleOrderCase{"attributeFirst",
                                                          u"fill='blue' stroke='green' style='fill:red'"}));

// ---- Style sheets and class links ----

struct SheetCase {
  const char* Name;
  // Text placed inside the style element, ahead of two rects with classes a and b.
  String Sheet;
};
void PrintTo(const SheetCase& C, std::ostream* os) { *os << C.Name; }

class SvgReaderStyleSheet : public ::testing::TestWithParam<SheetCase> {};

// Each class rule becomes one etStyle entry in DefsList, holding its class name in ClassRefID and
// its declarations. Every element with a matching class gets that entry as ClassRef. Whitespace, a
// CDATA wrapper, or rules with type or id selectors between the class rules do not change this.
TEST_P(SvgReaderStyleSheet, OneRulePerClassLinkedToItsElements) {
  const auto svg = Probe(Svg(u"<style>" + GetParam().Sheet + u"</style><rect class='a'/><rect class='b'/>"));
  ASSERT_EQ(svg->ElementCount(), 2);
  // Exactly two entries: the rect and #x rules of the otherRulesBetween row add none.
  ASSERT_EQ(svg->DefsList().Count(), 2);
  const TElement* a = svg->DefsList().Items(0);
  const TElement* b = svg->DefsList().Items(1);
  EXPECT_EQ(TReaderProbe::TypeOf(a), etStyle);
  EXPECT_EQ(a->ClassRefID(), u"a");
  EXPECT_EQ(a->FillColorValue(), u"red");
  EXPECT_EQ(b->FillColorValue(), u"blue");
  EXPECT_EQ(svg->At(0)->ClassRef(), a);
  EXPECT_EQ(svg->At(1)->ClassRef(), b);
}

INSTANTIATE_TEST_SUITE_P(Table, SvgReaderStyleSheet,
                         ::testing::Values(SheetCase{"compact", u".a{fill:red}.b{fill:blue;stroke-width:0.5}"},
                                           SheetCase{"spaced", u"\n  .a { fill: red }\n  .b { fill: blue }\n"},
                                           SheetCase{"otherRulesBetween",
                                                     u"rect{fill:green} .a{fill:red} #x{opacity:.5} .b{fill:blue}"},
                                           SheetCase{"cdataAmidBlanks", u"\n<![CDATA[.a{fill:red}.b{fill:blue}]]>\n"}));

// A clip-path named in a class rule links to the clipPath's last shape, here the circle at index
// 1, not to the clipPath itself.
TEST(SvgReader, ClassRuleNamesAClipPathsLastShape) {
  const auto svg =
      Probe(Svg(u"<style>.c{clip-path:url(#clip)}</style>"
                u"<defs><clipPath id='clip'><rect/><circle r='3'/></clipPath><clipPath id='none'/></defs>"
                u"<rect class='c'/>"));
  // Index 1, because the class rule's style entry takes index 0 of DefsList.
  TElement* clip = svg->DefsList().Items(1);
  ASSERT_EQ(clip->ID(), u"clip");
  EXPECT_EQ(svg->At(0)->ClipPathRef(), clip->GetElements()->Items(1));
}

// When the named definition has no children (an empty clipPath, or an empty g used as fill), the
// link stays null, and so does the second rect's ClassRef. Loading still continues, which the
// applied viewBox shows.
TEST(SvgReader, ClassRuleNamingAnEmptyDefinitionLinksNothingAndDoesNotRaise) {
  const auto svg =
      Probe(Svg(u"<style>.c{clip-path:url(#none)} .d{fill:url(#g)}</style>"
                u"<defs><clipPath id='none'/><g id='g'/></defs><rect class='c'/><rect class='d'/>",
                u" viewBox='0 0 4 4'"));
  EXPECT_EQ(svg->At(0)->ClipPathRef(), nullptr);
  EXPECT_EQ(svg->At(1)->ClassRef(), nullptr);
  EXPECT_EQ(svg->ViewRect(), TRectF(0, 0, 4, 4));  // the load ran to its end
}

// Both xlink:href and plain href link a gradient to its template, and chains can run through
// several (r to g to base). A gradient without href has no template. A fill url(#g) on a shape
// nested in a group links that shape to the gradient.
TEST(SvgReader, PaintReferencesAndTemplatesLink) {
  const auto svg =
      Probe(Svg(u"<defs><linearGradient id='base'><stop offset='0' stop-color='red'/></linearGradient>"
                u"<linearGradient id='g' xlink:href='#base'/><radialGradient id='r' href='#g'/></defs>"
                u"<g><rect fill='url(#g)'/></g>"));
  TElement* base = svg->DefsList().Items(0);
  const TElement* g = svg->DefsList().Items(1);
  const TElement* r = svg->DefsList().Items(2);
  EXPECT_EQ(TReaderProbe::HRefRefOf(g), base);
  EXPECT_EQ(TReaderProbe::HRefRefOf(r), g);
  EXPECT_EQ(TReaderProbe::HRefRefOf(base), nullptr);
  EXPECT_EQ(TReaderProbe::PatternRefOf(svg->At(0)->GetElements()->Items(0)), g);
  EXPECT_EQ(base->GetElements()->Count(), 1);  // the stop
}

// A self-reference and a two-gradient cycle are both cut during loading, so following HRefRefOf
// from any definition reaches null. The cap of ten steps keeps the check itself from spinning if a
// cycle survived; steps then reaches 10 and the expectation fails.
TEST(SvgReader, TemplateLoopsAreCut) {
  const auto svg =
      Probe(Svg(u"<defs><linearGradient id='s' href='#s'/><linearGradient id='a' href='#b'/>"
                u"<linearGradient id='b' href='#a'/></defs>"));
  for (const TElement* start : svg->DefsList()) {
    int steps = 0;
    for (const TElement* e = start; e && steps < 10; e = TReaderProbe::HRefRefOf(e)) ++steps;
    EXPECT_LT(steps, 10) << rtl::StringToUtf8(start->ID());
  }
}

// ---- Text ----

TEST(SvgReader, TextWithOneTextChildKeepsItElseGetsChildren) {
  // A text whose only child is text keeps that string in Text, surrounding spaces included, and
  // gets no children. Mixed content becomes children instead: a bare text node is etTextSpanChild,
  // and a tspan is etTextSpan with its own text child.
  const auto svg = Probe(Svg(u"<text> Hello </text><text>A<tspan>B</tspan>  </text>"));
  ASSERT_EQ(svg->ElementCount(), 2);
  EXPECT_EQ(svg->At(0)->Text(), u" Hello ");
  EXPECT_FALSE(svg->At(0)->HasElements());
  ASSERT_EQ(svg->At(1)->GetElements()->Count(), 2);  // the blank text node is skipped
  const TElement* a = svg->At(1)->GetElements()->Items(0);
  TElement* span = svg->At(1)->GetElements()->Items(1);
  EXPECT_EQ(TReaderProbe::TypeOf(a), etTextSpanChild);
  EXPECT_EQ(a->Text(), u"A");
  EXPECT_EQ(TReaderProbe::TypeOf(span), etTextSpan);
  ASSERT_EQ(span->GetElements()->Count(), 1);
  EXPECT_EQ(span->GetElements()->Items(0)->Text(), u"B");
}

// ---- Load, save and failures ----

TEST(SvgReader, MalformedXmlRaisesAndLeavesTheImporterEmpty) {
  // The first load leaves one element, so the later checks show that a failed load also drops what
  // an earlier load read. Nothing is left, and saving writes zero bytes.
  auto svg = Load(Svg(kRectElement));
  ASSERT_EQ(svg->ElementCount(), 1);
  EXPECT_THROW(svg->LoadFromText(u"<svg><rect></svg>"), rtl::EXMLParseError);
  EXPECT_EQ(svg->ElementCount(), 0);
  rtl::TMemoryStream saved;
  svg->SaveToStream(saved);
  EXPECT_EQ(saved.Size(), 0);
}

TEST(SvgReader, HostileDocumentsEndInAParseError) {
  // Each entity repeats the one before it ten times, so &g; would expand to 10^7 characters,
  // starting from the 10 of a.
  const String laughs =
      u"<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY a 'aaaaaaaaaa'>"
      u"<!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'><!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;'>"
      u"<!ENTITY d '&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;'><!ENTITY e '&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;'>"
      u"<!ENTITY f '&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;'><!ENTITY g '&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;'>]>"
      u"<svg><text>&g;</text></svg>";
  String deep;
  // Five thousand nested g openings, with no closing tags.
  for (int i = 0; i < 5000; ++i) deep += u"<g>";
  const String external = u"<!DOCTYPE svg [<!ENTITY x SYSTEM 'file:///etc/passwd'>]><svg><text>&x;</text></svg>";
  // All three inputs must end in EXMLParseError rather than loading.
  for (const String& text : {laughs, Svg(deep), external}) EXPECT_THROW(Load(text), rtl::EXMLParseError);
}

// Says it holds ASize bytes but holds none; counts the bytes read from it.
class TEmptyGiantStream : public rtl::TStream {
 public:
  // ARead is held by reference, so the caller's counter must outlive the stream.
  TEmptyGiantStream(rtl::Int64 ASize, rtl::Int64& ARead) : FSize(ASize), FRead(ARead) {}

  // Returns what remains between the position and FSize, at most Count, and never less than zero
  // once the position has passed the end. The bytes are spaces. For example, with FSize 10,
  // position 8 and Count 5, it returns 2 and adds 2 to the counter.
  rtl::Int64 Read(void* Buffer, rtl::Int64 Count) override {
    const rtl::Int64 n = std::max<rtl::Int64>(0, std::min(Count, FSize - FPosition));
    std::memset(Buffer, ' ', size_t(n));
    FPosition += n;
    FRead += n;
    return n;
  }
  rtl::Int64 Write(const void*, rtl::Int64) override { return 0; }
  rtl::Int64 Seek(rtl::Int64 Offset, rtl::TSeekOrigin Origin) override {
    // The offset is taken from the start, the current position or FSize, with no clamping. The
    // position can therefore pass the end, which Read's max(0, ...) absorbs.
    FPosition = Offset + (Origin == rtl::soBeginning ? 0 : Origin == rtl::soCurrent ? FPosition : FSize);
    return FPosition;
  }
  // Reports FSize without holding any data, so a check made on size alone sees the full 200 MiB.
  rtl::Int64 Size() override { return FSize; }
  void SetSize(rtl::Int64) override {}

 private:
  rtl::Int64 FSize;
  rtl::Int64& FRead;
  rtl::Int64 FPosition = 0;
};

// The bytes this process has read from files so far, as Linux counts them.
rtl::Int64 BytesReadByProcess() {
  // Lines in this file are a key followed by a number. rchar counts bytes taken through read-like
  // calls, including those served from cache. If the file or the key is missing, the result is 0.
  std::ifstream io("/proc/self/io");
  std::string key;
  rtl::Int64 value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return 0;
}

// One way of feeding an oversized input; Name labels the row through PrintTo.
struct TOversizedInput {
  const char* Name;
  // Loads an input of ASize bytes into ASvg; ARead gets the bytes read from it.
  std::function<void(TVKOZRLGraphicsSVGImport& ASvg, rtl::Int64 ASize, rtl::Int64& ARead)> Load;
};

void PrintTo(const TOversizedInput& ARow, std::ostream* AOut) { *AOut << ARow.Name; }

class SvgReaderOversized : public ::testing::TestWithParam<TOversizedInput> {};

// An input above the XML reader's limit is refused by its size, before any of it is read,
// with the error the XML reader gives, and leaves the importer empty.
TEST_P(SvgReaderOversized, IsRefusedBeforeItIsRead) {
  // 200 << 20 = 209,715,200 bytes, which this test treats as above the XML reader's limit.
  constexpr rtl::Int64 kSize = rtl::Int64(200) << 20;
  // Starting from a loaded rect lets the last check show that the refused load also clears earlier
  // content.
  auto svg = Load(Svg(kRectElement));
  rtl::Int64 read = 0;
  std::string message;
  // Only EXMLParseError is caught; any other exception fails the test. If nothing is thrown,
  // message stays empty and the find check fails.
  try {
    GetParam().Load(*svg, kSize, read);
  } catch (const rtl::EXMLParseError& e) {
    message = e.what();
  }
  EXPECT_NE(message.find("document larger than"), std::string::npos) << message;
  // Fewer than 1 MiB read means the size was checked before the content was consumed.
  EXPECT_LT(read, rtl::Int64(1) << 20);
  EXPECT_EQ(svg->ElementCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SvgReaderOversized,
    ::testing::Values(TOversizedInput{"Stream",
                                      [](TVKOZRLGraphicsSVGImport& ASvg, rtl::Int64 ASize, rtl::Int64& ARead) {
                                        // The stream lives only inside the lambda, while ARead
                                        // refers to the test's counter.
                                        TEmptyGiantStream stream(ASize, ARead);
                                        ASvg.LoadFromStream(stream);
                                      }},
                      // Sparse: the file takes no room on the disk.
                      TOversizedInput{"SparseFile",
                                      [](TVKOZRLGraphicsSVGImport& ASvg, rtl::Int64 ASize, rtl::Int64& ARead) {
                                        // Creates an empty file, then resize_file extends it to
                                        // ASize bytes without writing data.
                                        testsupport::TempDir dir;
                                        std::ofstream(dir.File("huge.svg")).close();
                                        std::filesystem::resize_file(dir.File("huge.svg"), std::uintmax_t(ASize));
                                        // The process counter is sampled before the load. The
                                        // difference is stored only when the load throws, and the
                                        // rethrow hands the error on to the test's catch.
                                        const rtl::Int64 before = BytesReadByProcess();
                                        try {
                                          ASvg.LoadFromFile(rtl::Utf8ToString(dir.File("huge.svg")));
                                        } catch (...) {
                                          ARead = BytesReadByProcess() - before;
                                          throw;
                                        }
                                      }}));

TEST(SvgReader, StreamAndFileRoundTrip) {
  testsupport::TempDir dir;
  const String text = Svg(kRectElement);
  rtl::TStringStream in(text);
  // The position is set to the end first, yet the rect must still load. So LoadFromStream reads
  // from the start regardless of the current position.
  in.SetPosition(in.Size());  // read from the start whatever the position
  // Loading "<svg/>" first gives an importer that holds nothing before each real load.
  auto svg = Load(u"<svg/>");
  svg->LoadFromStream(in);
  EXPECT_EQ(svg->ElementCount(), 1);
  const String file = rtl::Utf8ToString(dir.File("saved.svg"));
  // The written file is loaded into a second importer. One element and the drawn bounds (5, 5, 15,
  // 25) show the rect survived the save.
  svg->SaveToFile(file);
  auto again = Load(u"<svg/>");
  again->LoadFromFile(file);
  EXPECT_EQ(again->ElementCount(), 1);
  EXPECT_EQ(again->ViewRect(), TRectF(5, 5, 15, 25));
}

}  // namespace
