// Style declarations, colour texts and font families.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"
#include "rtl/Utf8.h"

namespace {

using namespace vkozrl;
using rtl::String;
using TElement = TVKOZRLGraphicsSVGElement;

// Derives from the import class only so that its protected parsers become public through the
// using-declarations. The tests call ParseRGB, ParseHSL and DecodeToInt on the type, and
// ParseStyleValues on an instance.
class TStyleProbe : public TVKOZRLGraphicsSVGImport {
  RTL_CLASS(TStyleProbe, TVKOZRLGraphicsSVGImport)

 public:
  using TVKOZRLGraphicsSVGImport::DecodeToInt;
  using TVKOZRLGraphicsSVGImport::ParseHSL;
  using TVKOZRLGraphicsSVGImport::ParseRGB;
  using TVKOZRLGraphicsSVGImport::ParseStyleValues;
};

// Each call builds a new probe and a new element, so no declaration from one case can leak into
// the next. The caller owns the returned element. The probe is destroyed when the function
// returns, and the test reads only the element.
std::unique_ptr<TElement> Styled(const String& ADeclarations) {
  std::unique_ptr<TStyleProbe> svg(rtl::New<TStyleProbe>());
  std::unique_ptr<TElement> element(rtl::New<TElement>());
  svg->ParseStyleValues(element.get(), ADeclarations);
  return element;
}

// ---- Paint colours ----

struct ColorCase {
  // Row name. PrintTo shows it, so a failing row is named rather than dumped byte by byte.
  const char* Name;
  // The text after the property name and colon. The test puts the same text after "fill:",
  // "stroke:" and "stop-color:".
  String Value;
  // Expected colour as 0xAARRGGBB. 0 is expected both for the "none" words and for text that fails
  // to parse.
  TAlphaColor Color;
  // Expected Has...Color flag. It is true for any value that is not a "none" word, even when the
  // colour itself came out as 0.
  bool Given;
};

void PrintTo(const ColorCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }

class SvgPaintColor : public ::testing::TestWithParam<ColorCase> {};

// One colour text goes through all three properties, each on its own element, so the three
// properties must agree on every row of the table.
TEST_P(SvgPaintColor, FillStrokeAndStopReadTheSame) {
  const ColorCase& row = GetParam();
  const auto fill = Styled(u"fill:" + row.Value);
  EXPECT_EQ(fill->FillColor(), row.Color);
  EXPECT_EQ(fill->HasFillColor(), row.Given);
  const auto stroke = Styled(u"stroke:" + row.Value);
  EXPECT_EQ(stroke->StrokeColor(), row.Color);
  EXPECT_EQ(stroke->HasStrokeColor(), row.Given);
  const auto stop = Styled(u"stop-color:" + row.Value);
  EXPECT_EQ(stop->StopColor(), row.Color);
  EXPECT_EQ(stop->HasStopColor(), row.Given);
}

// Worked rows: "#f00" doubles each digit to ff, 00, 00 and sets alpha FF. 10% of 255 is 25.5 and
// rounds to 26 (0x1A); 30% gives 76.5 and rounds to 76 (0x4C). In "rgb(ff,1e,12)", ff is 255 and
// 1e is 30 (0x1E), but 12 is all decimal and stays 12 (0x0C). An unknown name gives opaque black
// and still counts as given.
INSTANTIATE_TEST_SUITE_P(
    Rows, SvgPaintColor,
    ::testing::Values(ColorCase{"None", u"none", 0, false}, ColorCase{"Transparent", u"transparent", 0, false},
                      ColorCase{"Default", u"default", 0, false}, ColorCase{"ShortHex", u"#f00", 0xFFFF0000, true},
                      ColorCase{"LongHex", u"#ff0000", 0xFFFF0000, true},
                      // Hex digits that are missing or wrong make no colour instead of failing the document.
                      ColorCase{"BadHex", u"#zz0000", 0, true}, ColorCase{"ShortBadHex", u"#12", 0, true},
                      ColorCase{"Name", u"red", 0xFFFF0000, true}, ColorCase{"NameAnyCase", u"Blue", 0xFF0000FF, true},
                      ColorCase{"UnknownName", u"nocolour", 0xFF000000, true},
                      ColorCase{"Rgb", u"rgb(255,0,0)", 0xFFFF0000, true},
                      ColorCase{"RgbBlanks", u"rgb(255, 0, 0)", 0xFFFF0000, true},
                      ColorCase{"RgbPercent", u"rgb(100%,0%,0%)", 0xFFFF0000, true},
                      // 50 x 2.55 in double precision lies just below 127.5; the halves 25.5 and 76.5 go
                      // to the even neighbour.
                      ColorCase{"RgbHalfPercent", u"rgb(50%,0,0)", 0xFF7F0000, true},
                      ColorCase{"RgbTenPercent", u"rgb(10%,0,0)", 0xFF1A0000, true},
                      ColorCase{"RgbThirtyPercent", u"rgb(30%,0,0)", 0xFF4C0000, true},
                      ColorCase{"RgbClamped", u"rgb(300,0,0)", 0xFFFF0000, true},
                      // Far past 32 bits, still only clamped.
                      ColorCase{"RgbHuge", u"rgb(99999999999999999999,0,0)", 0xFFFF0000, true},
                      // Components of hex digits that are not all decimal read as hexadecimal.
                      ColorCase{"RgbHexComponents", u"rgb(ff,1e,12)", 0xFFFF1E0C, true},
                      // A blank before a comma spoils the component: no colour, but still given.
                      ColorCase{"RgbBlankBeforeComma", u"rgb(255 ,0,0)", 0, true},
                      ColorCase{"RgbTooFew", u"rgb(255,0)", 0, true}, ColorCase{"RgbUnclosed", u"rgb(255,0,0", 0, true},
                      // The alpha of rgba() is a fraction or percentage, clamped, and applies.
                      ColorCase{"RgbaHalf", u"rgba(255,0,0,0.5)", 0x80FF0000, true},
                      ColorCase{"RgbaPercent", u"rgba(255,0,0,50%)", 0x80FF0000, true},
                      ColorCase{"RgbaOpaque", u"rgba(255,0,0,1)", 0xFFFF0000, true},
                      ColorCase{"RgbaClamped", u"rgba(255,0,0,7)", 0xFFFF0000, true},
                      ColorCase{"RgbaBadAlpha", u"rgba(255,0,0,x)", 0, true},
                      // Fully transparent turns the value into "none".
                      ColorCase{"RgbaTransparent", u"rgba(0,0,0,0)", 0, false},
                      ColorCase{"Hsl", u"hsl(0,100%,50%)", 0xFFFF0000, true},
                      ColorCase{"HslGreen", u"hsl(120, 100%, 50%)", 0xFF00FF00, true},
                      ColorCase{"HslDarkBlue", u"hsl(240,100%,25%)", 0xFF000080, true},
                      ColorCase{"HslWrapsHue", u"hsl(-240,100%,50%)", 0xFF00FF00, true},
                      ColorCase{"HslGrey", u"hsl(0,0%,50%)", 0xFF808080, true},
                      ColorCase{"Hsla", u"hsla(0,100%,50%,0.5)", 0x80FF0000, true},
                      ColorCase{"HslaTransparent", u"hsla(0,100%,50%,0)", 0, false},
                      ColorCase{"HslWithoutPercent", u"hsl(0,100,50)", 0, true}));

TEST(SvgPaintColor, AlphaComesBack) {
  rtl::Integer alpha = 0;
  EXPECT_EQ(TStyleProbe::ParseRGB(u"rgb(1,2,3)", alpha), 0xFF010203u);
  EXPECT_EQ(alpha, 255);
  EXPECT_EQ(TStyleProbe::ParseRGB(u"rgba(1,2,3,0.2)", alpha), 0x33010203u);
  EXPECT_EQ(alpha, 51);
  EXPECT_EQ(TStyleProbe::ParseHSL(u"hsla(0,0%,100%,20%)", alpha), 0x33FFFFFFu);
  EXPECT_EQ(alpha, 51);
  EXPECT_EQ(TStyleProbe::ParseRGB(u"red", alpha), 0u);
  EXPECT_EQ(alpha, 255);
}

// DecodeToInt reads one component. Empty text gives 0. Hex and decimal are both read, and any
// value above 255 clamps to 255, a percentage text included. A fraction or a negative number gives
// -1, which marks failure.
TEST(SvgPaintColor, DecodeToInt) {
  EXPECT_EQ(TStyleProbe::DecodeToInt(u""), 0);
  EXPECT_EQ(TStyleProbe::DecodeToInt(u"12"), 12);
  EXPECT_EQ(TStyleProbe::DecodeToInt(u"ff"), 255);
  EXPECT_EQ(TStyleProbe::DecodeToInt(u"256"), 255);
  EXPECT_EQ(TStyleProbe::DecodeToInt(u"150%"), 255);
  EXPECT_EQ(TStyleProbe::DecodeToInt(u"1.5"), -1);
  EXPECT_EQ(TStyleProbe::DecodeToInt(u"-1"), -1);
}

// The quoted and unquoted url() forms give the same id, with the "#" removed, for both fill and
// stroke.
TEST(SvgPaintColor, UrlReferences) {
  for (const String value : {u"url(#grad)", u"url('#grad')"}) {
    EXPECT_EQ(Styled(u"fill:" + value)->URLRefID(), u"grad");
    EXPECT_EQ(Styled(u"stroke:" + value)->URLRefID(), u"grad");
  }
  // One paint reference per element: the last one written wins.
  EXPECT_EQ(Styled(u"fill:url(#a);stroke:url(#b)")->URLRefID(), u"b");
  // No url form for a stop colour.
  EXPECT_EQ(Styled(u"stop-color:url(#a)")->URLRefID(), u"");
}

// ---- Other declarations ----

struct DeclarationCase {
  // Row name, shown by PrintTo.
  const char* Name;
  // The whole style text handed to ParseStyleValues. It may hold several declarations separated by
  // ";".
  String Declarations;
  // Turns the one element field under test into text, so floats, font sets and ids can share one
  // table.
  std::function<String(const TElement&)> Probe;
  // Expected text, compared with what Probe returns.
  String Expected;
};

void PrintTo(const DeclarationCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }

class SvgDeclarations : public ::testing::TestWithParam<DeclarationCase> {};

// Both sides are converted to UTF-8, so a failure prints readable strings.
TEST_P(SvgDeclarations, SetTheField) {
  EXPECT_EQ(rtl::StringToUtf8(GetParam().Probe(*Styled(GetParam().Declarations))),
            rtl::StringToUtf8(GetParam().Expected));
}

// Uses the gtest printer, so 2.0f prints as "2" and 0.5f as "0.5". The expected texts below depend
// on this form.
String Num(float AValue) { return rtl::Utf8ToString(::testing::PrintToString(AValue)); }
String StrokeWidth(const TElement& E) { return Num(E.StrokeWidth()); }
String Opacity(const TElement& E) { return Num(E.Opacity()); }
// "unset" tells an explicit fill opacity apart from the default, which lets the "default" row
// check that the value was ignored.
String FillOpacity(const TElement& E) { return E.HasFillOpacity() ? Num(E.FillOpacity()) : u"unset"; }
String Offset(const TElement& E) { return Num(E.Offset()); }
String FontSize(const TElement& E) { return Num(E.FontSize()); }
// Family followed by " bold" and/or " italic", so one string checks both the cleaned family name
// and the style set.
String Font(const TElement& E) {
  return E.FontFamily() + (E.FontStyle().Contains(fmx::fsBold) ? u" bold" : u"") +
         (E.FontStyle().Contains(fmx::fsItalic) ? u" italic" : u"");
}
// Fill and stroke as decimal ARGB integers, separated by a blank.
String Colors(const TElement& E) {
  return rtl::Utf8ToString(std::to_string(E.FillColor()) + " " + std::to_string(E.StrokeColor()));
}

// 0.5mm becomes 5 because a user unit is a tenth of a millimetre. 50% for an offset becomes 0.5. A
// family list keeps only the last entry, "serif". "display:NONE" is read back in lower case. In
// LaterWins only fill is written twice, so the stroke stays at the element's default.
INSTANTIATE_TEST_SUITE_P(
    Rows, SvgDeclarations,
    ::testing::Values(
        DeclarationCase{"StrokeWidth", u"stroke-width:2", StrokeWidth, u"2"},
        // Lengths with a unit convert; what is no length keeps the value.
        DeclarationCase{"StrokeWidthPixels", u"stroke-width:2px", StrokeWidth, u"2"},
        DeclarationCase{"StrokeWidthMillimetres", u"stroke-width:0.5mm", StrokeWidth, u"5"},
        DeclarationCase{"StrokeWidthWord", u"stroke-width:thick", StrokeWidth, u"1"},
        DeclarationCase{"Opacity", u"opacity:0.5", Opacity, u"0.5"},
        DeclarationCase{"OpacityWord", u"opacity:half", Opacity, u"1"},
        DeclarationCase{"FillOpacity", u"fill-opacity:0.25", FillOpacity, u"0.25"},
        DeclarationCase{"FillOpacityDefault", u"fill-opacity:default", FillOpacity, u"unset"},
        DeclarationCase{"OffsetPercent", u"offset:50%", Offset, u"0.5"},
        DeclarationCase{"OffsetFraction", u"offset:0.3", Offset, u"0.3"},
        DeclarationCase{"StopOpacity", u"stop-opacity:0.4", [](const TElement& E) { return Num(E.StopOpacity()); },
                        u"0.4"},
        DeclarationCase{"FontSize", u"font-size:12", FontSize, u"12"},
        DeclarationCase{"FontSizePixels", u"font-size:10px", FontSize, u"10"},
        // "MT" and a "-" before it are dropped; the style words leave the family too.
        DeclarationCase{"FontMT", u"font-family:ArialMT", Font, u"Arial"},
        DeclarationCase{"FontDashMT", u"font-family:Arial-MT", Font, u"Arial"},
        DeclarationCase{"FontBold", u"font-family:Arial-BoldMT", Font, u"Arial bold"},
        DeclarationCase{"FontBoldItalic", u"font-family:Helvetica-BoldItalic", Font, u"Helvetica bold italic"},
        DeclarationCase{"FontList", u"font-family:Times New Roman, serif", Font, u"serif"},
        DeclarationCase{"FontPlain", u"font-family:Verdana", Font, u"Verdana"},
        // Only an empty style set takes a style: the first declaration decides.
        DeclarationCase{"ItalicThenBold", u"font-style:italic;font-family:Arial-Bold", Font, u"Arial italic"},
        DeclarationCase{"BoldThenItalic", u"font-family:Arial-Bold;font-style:italic", Font, u"Arial bold"},
        DeclarationCase{"FontStyleOther", u"font-style:oblique", Font, u""},
        DeclarationCase{"Display", u"display:NONE", [](const TElement& E) { return E.DisplayValue(); }, u"none"},
        DeclarationCase{"ClipPath", u"clip-path:url(#c1)", [](const TElement& E) { return E.ClipPathRefID(); }, u"c1"},
        // The colon inside "xlink:href" is part of the name.
        DeclarationCase{"XLinkHref", u"xlink:href:#g1", [](const TElement& E) { return E.HRefID(); }, u"g1"},
        DeclarationCase{"Href", u"href:#g2", [](const TElement& E) { return E.HRefID(); }, u"g2"},
        DeclarationCase{"HrefWithoutHash", u"href:g3", [](const TElement& E) { return E.HRefID(); }, u"g3"},
        DeclarationCase{"Id", u"id:a1", [](const TElement& E) { return E.ID(); }, u"a1"},
        DeclarationCase{"Class", u"class:c1", [](const TElement& E) { return E.ClassRefID(); }, u"c1"},
        DeclarationCase{"PreserveNone", u"preserveAspectRatio:none",
                        [](const TElement& E) { return Num(float(E.PreserveAspectRatio())); }, u"0"},
        // Later declarations replace earlier ones; blanks, empty declarations, ones without
        // ":" and unknown names are passed over.
        DeclarationCase{"LaterWins", u"fill:red;fill:blue", Colors, u"4278190335 4278190080"},
        DeclarationCase{"Untidy", u" fill : red ; ; bogus ; x:1 ; stroke:#00f ", Colors, u"4294901760 4278190335"}));

}  // namespace
