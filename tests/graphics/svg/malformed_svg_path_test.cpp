// Malformed and mutated path data, transform lists and style declarations: reading them never
// raises, and path data in error still gives whole commands (a curve is three points).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"
#include "rtl/Xml.h"
#include "support/Malformed.h"

namespace vkozrl {
namespace {

using namespace testsupport;
using rtl::String;

constexpr int kRounds = 400;

// The probe lifts three readers of the importer to public, so that path data, transforms and
// styles can be read straight into an element without loading a whole document.
class TMalformedProbe : public TVKOZRLGraphicsSVGImport {
  RTL_CLASS(TMalformedProbe, TVKOZRLGraphicsSVGImport)

 public:
  using TVKOZRLGraphicsSVGImport::ParseStyleValues;
  using TVKOZRLGraphicsSVGImport::ParseTransform;
  using TVKOZRLGraphicsSVGImport::ReadPathData;
};

// Each curve of the path as three records in a row.
bool CurvesAreWhole(const TVKOZRLGraphicsPath& APath) {
  const auto& points = APath.Points();
  // Example: the kinds M C C C C C pass the first curve (records 1 to 3), but the curve starting
  // at record 4 needs records 5 and 6, and there is no record 6, so the check fails.
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (points[i].Kind != ppkCurveTo) continue;
    // A curve cut off at the end of the list fails here, just as a curve followed by another kind
    // does.
    if (i + 2 >= points.size() || points[i + 1].Kind != ppkCurveTo || points[i + 2].Kind != ppkCurveTo) return false;
    // This skips the two records after the curve's first record, so the loop's increment lands on
    // the next command.
    i += 2;
  }
  return true;
}

TEST(MalformedSvgPath, PathDataDrawsUpToTheError) {
  // One importer serves every mutant, but each mutant gets a fresh element, so paths from earlier
  // data never mix into the check.
  const std::unique_ptr<TMalformedProbe> svg(rtl::New<TMalformedProbe>());
  const std::vector<String> samples = {u"M10 10 L20 10 H30 V40 h-5 v-5 Z",
                                       u"m0,0 c1,2 3,4 5,6 s7,8 9,10 q1 2 3 4 t5 6 z",
                                       u"M0 0 A10 10 0 0 1 20 0 a5 5 30 1 0 -10 10 a1 1 0 01 5 5",
                                       u"M1e-5.5-3E+2 L.5.5 1e2,1e-2 C0 0 0 0 0 0 0 0 0 0 0 0",
                                       u"M 0 0 L 3e38 3e38 l 3e38 3e38 A 1e-30 1e30 90 1 1 5 5"};
  EXPECT_TRUE(ForEachMalformed(samples, TextSpecials(), kRounds, [&](const String& AData) -> AssertionResult {
    const std::unique_ptr<TVKOZRLGraphicsSVGElement> element(rtl::New<TVKOZRLGraphicsSVGElement>());
    if (auto r = EndsCleanly<>([&] { svg->ReadPathData(element.get(), AData); }); !r) return r;
    // HasPaths is tested first because GetPaths creates the path list on first use.
    if (element->HasPaths())
      for (const TVKOZRLGraphicsPath* path : *element->GetPaths())
        if (!CurvesAreWhole(*path)) return AssertionFailure() << "a curve lacks its points";
    return AssertionSuccess();
  }));
}

// XML-escaped, so that every mutant reaches the transform reading as it is.
String Escaped(const String& AText) {
  String text;
  // Example: a"<b becomes a&quot;&lt;b. Characters below a space, and those from 0xD800 up, are
  // dropped, so the attribute stays well-formed XML.
  for (const rtl::Char c : AText) {
    if (c == u'&')
      text += u"&amp;";
    else if (c == u'<')
      text += u"&lt;";
    else if (c == u'"')
      text += u"&quot;";
    else if (c >= u' ' && c < 0xD800)
      text += c;
  }
  return text;
}

TEST(MalformedSvgPath, TransformListsRead) {
  const std::vector<String> samples = {u"translate(10,20) rotate(45 5 5) scale(2) skewX(10) skewY(-10)",
                                       u"matrix(1 0 0 1 5 6), rotate(0.5rad) rotate(100grad) rotate(90deg)"};
  EXPECT_TRUE(ForEachMalformed(samples, TextSpecials(), kRounds, [&](const String& AText) {
    // The XML parse sits outside EndsCleanly because escaping keeps it well-formed; only the
    // transform reading is under test.
    const auto document = rtl::TXMLDocument::Parse(u"<g transform=\"" + Escaped(AText) + u"\"/>");
    TVKOZRLGraphicsMatrix matrix;
    // ParseTransform is called through the class, without an importer object, and writes into a
    // fresh matrix for each mutant.
    return EndsCleanly<>([&] { TMalformedProbe::ParseTransform(document->DocumentElement(), u"transform", matrix); });
  }));
}

TEST(MalformedSvgPath, StyleDeclarationsRead) {
  const std::unique_ptr<TMalformedProbe> svg(rtl::New<TMalformedProbe>());
  // The samples mix colour functions, units, quoted and unquoted url references, names with colons
  // and upper-case keywords.
  const std::vector<String> samples = {
      u"fill:rgba(255,0,0,0.5);stroke:hsl(120,100%,50%);stroke-width:2px;opacity:0.5;fill-opacity:1",
      u"fill:url('#g');stroke:#f0a;font-family:Arial-BoldMT, serif;font-style:italic;font-size:12pt",
      u"offset:50%;stop-color:rgb(10%,ff,1e);stop-opacity:.5;xlink:href:#a;clip-path:url(#c);display:NONE"};
  EXPECT_TRUE(ForEachMalformed(samples, TextSpecials(), kRounds, [&](const String& AText) {
    const std::unique_ptr<TVKOZRLGraphicsSVGElement> element(rtl::New<TVKOZRLGraphicsSVGElement>());
    return EndsCleanly<>([&] { svg->ParseStyleValues(element.get(), AText); });
  }));
}

}  // namespace
}  // namespace vkozrl
