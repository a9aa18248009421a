// Transform lists, angles, lengths with units and the aspect-ratio keyword.
#include <cmath>
#include <numbers>
#include <vector>

#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.Numbers.h"
#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"
#include "rtl/StringFunctions.h"

namespace vkozrl {

using rtl::Single;

namespace {

// Radians per degree: 90 * kDegree is about 1.5708. ParseAngle and Skew both convert degrees with
// it.
constexpr double kDegree = std::numbers::pi / 180;

// User units per unit. One user unit is a tenth of a millimetre, and every other absolute
// unit follows from that: 1 cm = 10 mm, 1 in = 25.4 mm, 1 pt = 1/72 in, 1 pc = 12 pt.
constexpr double kUnitsPerMillimetre = 10;
// 254 user units per inch. From it, 1 pt is 254 / 72 (about 3.53) and 1 pc is 254 / 6 (about
// 42.33) user units.
constexpr double kUnitsPerInch = 25.4 * kUnitsPerMillimetre;

// Pairs a two-letter suffix with its factor to user units. GetUnit and GetUnitFactor walk the same
// table, so a unit added here is both recognised and scaled.
struct TUnitFactor {
  const char16_t* Unit;
  double Factor;
};

// In the order GetUnit tries them.
constexpr TUnitFactor kUnits[] = {
    {u"px", 1},
    {u"pt", kUnitsPerInch / 72},
    {u"pc", kUnitsPerInch / 6},
    {u"mm", kUnitsPerMillimetre},
    {u"cm", 10 * kUnitsPerMillimetre},
    {u"in", kUnitsPerInch},
    {u"em", 1},
    {u"ex", 1},
};

// The items of a transform function's arguments; what does not convert reads as ADefault.
struct TArguments {
  std::vector<String> Items;
  // Starts from ADefault so that a failed read keeps it. AIndex must be below Count: every caller
  // checks Count before reading an item.
  Single Number(std::size_t AIndex, Single ADefault) const {
    Single value = ADefault;
    return svgnumbers::TryReadNumber(Items[AIndex], value) ? value : ADefault;
  }
  std::size_t Count() const { return Items.size(); }
};

// Every function of a transform list splits its argument text this way, so all of them share one
// separator rule.
TArguments ArgumentsOf(const String& AText) { return {svgnumbers::SplitNumbers(AText)}; }

// White space or a comma: what may stand between the functions of a list.
bool IsListSeparator(rtl::Char AChar) { return AChar == u',' || AChar <= u' '; }

// Strips commas and white space at both ends, so ", rotate" left over after a previous ")" becomes
// "rotate". A text made only of separators becomes empty.
String TrimSeparators(const String& AText) {
  std::size_t first = 0, last = AText.size();
  while (first < last && IsListSeparator(AText[first])) ++first;
  while (last > first && IsListSeparator(AText[last - 1])) --last;
  return AText.substr(first, last - first);
}

// Exactly one argument, in degrees. Its tangent goes into m21 for skewX and into m12 for skewY, so
// skewX(45) gives m21 = 1 and x moves by y. A wrong count, or an argument that does not convert
// (tan 0 = 0), leaves the identity.
TVKOZRLGraphicsMatrix Skew(const String& AText, bool AAlongX) {
  const TArguments arguments = ArgumentsOf(AText);
  TVKOZRLGraphicsMatrix result = MatrixIdentity();
  if (arguments.Count() != 1) return result;
  (AAlongX ? result.m21 : result.m12) = Single(std::tan(arguments.Number(0, 0) * kDegree));
  return result;
}

}  // namespace

// ---- Lengths and units ----

String GetUnit(const String& AValue) {
  // Only the last two characters are compared, case-sensitively and in table order: "12px" gives
  // "px", "12PX" and "5" give nothing.
  if (AValue.size() >= 2) {
    const String suffix = AValue.substr(AValue.size() - 2);
    for (const TUnitFactor& unit : kUnits)
      if (suffix == unit.Unit) return unit.Unit;
  }
  // The one-character "%" is checked after the two-letter units. Its factor is 1, so "50%" reads
  // as 50.
  if (!AValue.empty() && AValue.back() == u'%') return u"%";
  return String();
}

// An empty or unknown unit gives 1, so a plain number stays as written.
Single GetUnitFactor(const String& AUnit) {
  for (const TUnitFactor& unit : kUnits)
    if (AUnit == unit.Unit) return Single(unit.Factor);
  return 1;
}

// Cuts the unit off, reads the number and multiplies by the factor: "2mm" gives 2 * 10 = 20, and
// "1in" gives 254. Returns false for an empty text or for a number that does not convert; AResult
// is then left unchanged.
bool svgnumbers::TryGetRealValue(const String& AValue, Single& AResult) {
  if (AValue.empty()) return false;
  const String unit = GetUnit(AValue);
  Single number = 0;
  if (!TryReadNumber(AValue.substr(0, AValue.size() - unit.size()), number)) return false;
  // The product is formed in double and narrowed only for the test below.
  const double value = double(number) * GetUnitFactor(unit);
  // A product that fits a double but not a Single, such as "1e38in", turns infinite when narrowed
  // and is refused.
  if (!std::isfinite(Single(value))) return false;
  AResult = Single(value);
  return true;
}

Single GetRealValue(const String& AValue) {
  Single result = 0;
  return svgnumbers::TryGetRealValue(AValue, result) ? result : 0;
}

TVKOZRLGraphicsSVGElementPreserveAspectRatio GetPreserveAspectRatio(const String& AValue) {
  return AValue == u"none" ? parNone : parOther;
}

// ---- Transform lists ----

void TVKOZRLGraphicsSVGImport::ParseTransform(const rtl::TXMLNode* ANode, const String& AName,
                                              TVKOZRLGraphicsMatrix& AMatrix) {
  // A null node counts as an absent attribute.
  const rtl::TXMLAttribute* attribute = ANode ? ANode->FindAttribute(AName) : nullptr;
  if (!attribute) {
    // MatrixEmpty marks "no transform" apart from the identity that an empty or unreadable list
    // gives.
    AMatrix = MatrixEmpty();
    return;
  }
  AMatrix = MatrixIdentity();
  const String& text = attribute->Value;
  // Walked by position: cutting the rest off each time is quadratic on long lists.
  for (std::size_t at = 0; at < text.size();) {
    // Both brackets are searched from the same position. Each pass takes the name before "(" and
    // the arguments up to the next ")".
    const std::size_t open = text.find(u'(', at);
    const std::size_t close = text.find(u')', at);
    // Text after the last complete pair, such as a dangling "scale(2", is ignored.
    if (open == String::npos || close == String::npos) break;
    const String name = TrimSeparators(text.substr(at, open - at));
    // When ")" comes before "(", the arguments are empty and the name does not match any function.
    // The position then moves just past that ")", and the next pass tries again.
    const String arguments = close > open ? text.substr(open + 1, close - open - 1) : String();
    // Unknown names keep this identity, so they leave the product unchanged.
    TVKOZRLGraphicsMatrix function = MatrixIdentity();
    if (name == u"matrix")
      function = ParseMatrix(arguments);
    else if (name == u"translate")
      function = ParseTranslate(arguments);
    else if (name == u"scale")
      function = ParseScale(arguments);
    else if (name == u"rotate")
      function = ParseRotation(arguments);
    else if (name == u"skewX")
      function = ParseSkewX(arguments);
    else if (name == u"skewY")
      function = ParseSkewY(arguments);
    // The list reads left to right, but its rightmost function applies to points first.
    AMatrix = MatrixMultiply(function, AMatrix);
    // "translate(10) scale(2)" yields T, then S·T. The point (1, 0) scales to (2, 0) first and
    // then moves to (12, 0).
    at = close + 1;
  }
}

// The six values a b c d e f fill m11 m12 m21 m22 m31 m32. An item that does not convert keeps the
// identity entry: in "matrix(1 0 0 1 5 x)", m32 stays 0.
TVKOZRLGraphicsMatrix TVKOZRLGraphicsSVGImport::ParseMatrix(const String& AText) {
  const TArguments arguments = ArgumentsOf(AText);
  TVKOZRLGraphicsMatrix result = MatrixIdentity();
  if (arguments.Count() != 6) return result;
  Single* entries[6] = {&result.m11, &result.m12, &result.m21, &result.m22, &result.m31, &result.m32};
  for (std::size_t i = 0; i < 6; ++i) *entries[i] = arguments.Number(i, *entries[i]);
  return result;
}

TVKOZRLGraphicsMatrix TVKOZRLGraphicsSVGImport::ParseTranslate(const String& AText) {
  const TArguments arguments = ArgumentsOf(AText);
  // translate(tx) leaves ty at 0.
  if (arguments.Count() == 1) return MatrixCreateTranslation(arguments.Number(0, 0), 0);
  if (arguments.Count() == 2) return MatrixCreateTranslation(arguments.Number(0, 0), arguments.Number(1, 0));
  return MatrixIdentity();
}

TVKOZRLGraphicsMatrix TVKOZRLGraphicsSVGImport::ParseScale(const String& AText) {
  const TArguments arguments = ArgumentsOf(AText);
  if (arguments.Count() == 1) {
    // A single factor scales both axes. An unreadable factor reads as 1.
    const Single factor = arguments.Number(0, 1);
    return MatrixCreateScaling(factor, factor);
  }
  if (arguments.Count() == 2) return MatrixCreateScaling(arguments.Number(0, 1), arguments.Number(1, 1));
  return MatrixIdentity();
}

// Any count other than 3 turns about the origin, so a second item on its own is ignored. With a
// centre, the point moves to the origin, turns and moves back: rotate(90 10 0) keeps (10, 0) in
// place.
TVKOZRLGraphicsMatrix TVKOZRLGraphicsSVGImport::ParseRotation(const String& AText) {
  const TArguments arguments = ArgumentsOf(AText);
  if (arguments.Count() == 0) return MatrixIdentity();
  // The first item goes through ParseAngle, so "deg", "grad" and "rad" suffixes work here.
  const Single angle = ParseAngle(arguments.Items[0]);
  const bool centred = arguments.Count() == 3;
  const Single x = centred ? arguments.Number(1, 0) : 0;
  const Single y = centred ? arguments.Number(2, 0) : 0;
  return MatrixMultiply(MatrixCreateTranslation(-x, -y),
                        MatrixMultiply(MatrixCreateRotation(angle), MatrixCreateTranslation(x, y)));
}

TVKOZRLGraphicsMatrix TVKOZRLGraphicsSVGImport::ParseSkewX(const String& AText) { return Skew(AText, true); }

TVKOZRLGraphicsMatrix TVKOZRLGraphicsSVGImport::ParseSkewY(const String& AText) { return Skew(AText, false); }

// Plain numbers are degrees: "90" gives pi / 2, "200grad" gives pi and "1.5rad" gives 1.5.
Single TVKOZRLGraphicsSVGImport::ParseAngle(const String& AText) {
  struct TAngleUnit {
    const char16_t* Suffix;
    double Radians;
  };
  // "grad" before "rad", which it contains.
  static constexpr TAngleUnit kAngleUnits[] = {{u"deg", kDegree}, {u"grad", std::numbers::pi / 200}, {u"rad", 1}};
  String number = AText;
  double factor = kDegree;
  for (const TAngleUnit& unit : kAngleUnits) {
    // The suffix may stand anywhere in the text. The number is what precedes it, and whatever
    // follows it is dropped.
    if (const std::size_t at = AText.find(unit.Suffix); at != String::npos) {
      number = AText.substr(0, at);
      factor = unit.Radians;
      break;
    }
  }
  Single value = 0;
  return svgnumbers::TryReadNumber(number, value) ? Single(value * factor) : 0;
}

}  // namespace vkozrl
