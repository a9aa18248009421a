// Style declarations, colour texts and font families.
#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.Numbers.h"
#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"
#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"
#include "rtl/StringFunctions.h"

namespace vkozrl {

using rtl::Integer;
using rtl::Single;

namespace {

// The text between the first AOpen and the first AClose after it (to the end without one).
String Between(const String& AText, const String& AOpen, const String& AClose) {
  const std::size_t open = AText.find(AOpen);
  if (open == String::npos) return String();
  const std::size_t start = open + AOpen.size();
  const std::size_t close = AText.find(AClose, start);
  return AText.substr(start, close == String::npos ? String::npos : close - start);
}

// The arguments of "<AName>(a, b, ...)" when there are exactly ACount of them. Only the text
// after a comma is trimmed, so a blank before a comma spoils that argument.
bool FunctionArguments(const String& AValue, const String& AName, std::size_t ACount, std::vector<String>& AItems) {
  if (!AValue.starts_with(AName + u"(") || !AValue.ends_with(u")")) return false;
  const String inner = rtl::Trim(AValue.substr(AName.size() + 1, AValue.size() - AName.size() - 2));
  AItems.clear();
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = inner.find(u',', start);
    AItems.push_back(rtl::TrimLeft(inner.substr(start, comma == String::npos ? String::npos : comma - start)));
    if (comma == String::npos) break;
    start = comma + 1;
  }
  return AItems.size() == ACount;
}

// An alpha of rgba() or hsla(): a number from 0 to 1 or a percentage, clamped, as 0..255.
bool ReadAlpha(const String& AText, Integer& AAlpha) {
  const bool percent = AText.ends_with(u"%");
  Single value = 0;
  if (!svgnumbers::TryReadNumber(percent ? AText.substr(0, AText.size() - 1) : AText, value)) return false;
  const double fraction = std::clamp(percent ? value / 100.0 : double(value), 0.0, 1.0);
  AAlpha = Integer(rtl::Round(fraction * 255));
  return true;
}

// The arguments of "<AName>(x, y, z)", or of "<AName>a(x, y, z, alpha)" with its alpha.
bool ReadColorFunction(const String& AValue, const String& AName, std::vector<String>& AItems, Integer& AAlpha) {
  AAlpha = 255;
  if (FunctionArguments(AValue, AName, 3, AItems)) return true;
  return FunctionArguments(AValue, AName + u"a", 4, AItems) && ReadAlpha(AItems[3], AAlpha);
}

bool AllDecimal(const String& AText) {
  return std::all_of(AText.begin(), AText.end(), [](rtl::Char c) { return c >= u'0' && c <= u'9'; });
}

bool AllHex(const String& AText) {
  return std::all_of(AText.begin(), AText.end(), [](rtl::Char c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
  });
}

Integer DecodeComponent(const String& AText) {
  String digits = u"0" + AText;  // an empty component reads as 0
  const bool percent = digits.ends_with(u"%");
  if (percent) digits.pop_back();
  const int base = AllDecimal(digits) ? 10 : AllHex(digits) ? 16 : 0;
  if (base == 0) return -1;
  // Saturates at 256: anything above 255 is clamped below, however many digits it has.
  Integer value = 0;
  for (const rtl::Char c : digits) {
    const Integer digit = c <= u'9' ? c - u'0' : (c | 0x20) - u'a' + 10;
    value = std::min<Integer>(value * base + digit, 256);
  }
  value = std::min<Integer>(value, 255);
  if (percent) value = Integer(rtl::Round(std::min<Integer>(value, 100) * 2.55));
  return value;
}

TAlphaColor ReadRGB(const String& AValue, Integer& AAlpha) {
  AAlpha = 255;
  std::vector<String> items;
  Integer alpha = 255;
  if (!ReadColorFunction(AValue, u"rgb", items, alpha)) return 0;
  const Integer r = DecodeComponent(items[0]), g = DecodeComponent(items[1]), b = DecodeComponent(items[2]);
  if (r < 0 || g < 0 || b < 0) return 0;
  AAlpha = alpha;
  return MakeGraphicsColor(rtl::Byte(r), rtl::Byte(g), rtl::Byte(b), rtl::Byte(alpha));
}

TAlphaColor ReadHSL(const String& AValue, Integer& AAlpha) {
  AAlpha = 255;
  std::vector<String> items;
  Integer alpha = 255;
  if (!ReadColorFunction(AValue, u"hsl", items, alpha)) return 0;
  Single hue = 0, saturation = 0, lightness = 0;
  auto percent = [](const String& AText, Single& AFraction) {
    if (!AText.ends_with(u"%") || !svgnumbers::TryReadNumber(AText.substr(0, AText.size() - 1), AFraction))
      return false;
    AFraction = std::clamp(AFraction / 100.0f, 0.0f, 1.0f);
    return true;
  };
  if (!svgnumbers::TryReadNumber(items[0], hue) || !percent(items[1], saturation) || !percent(items[2], lightness))
    return 0;
  // The conversion of CSS Color 3.
  const double h = std::fmod(std::fmod(double(hue), 360) + 360, 360) / 360;
  const double m2 = lightness <= 0.5 ? lightness * (saturation + 1) : lightness + saturation - lightness * saturation;
  const double m1 = lightness * 2 - m2;
  auto channel = [m1, m2](double AHue) {
    AHue = AHue < 0 ? AHue + 1 : AHue > 1 ? AHue - 1 : AHue;
    double value = m1;
    if (AHue * 6 < 1)
      value = m1 + (m2 - m1) * AHue * 6;
    else if (AHue * 2 < 1)
      value = m2;
    else if (AHue * 3 < 2)
      value = m1 + (m2 - m1) * (2.0 / 3 - AHue) * 6;
    return rtl::Byte(rtl::Round(std::clamp(value, 0.0, 1.0) * 255));
  };
  AAlpha = alpha;
  return MakeGraphicsColor(channel(h + 1.0 / 3), channel(h), channel(h - 1.0 / 3), rtl::Byte(alpha));
}

// An SVG colour text that is not "none", "transparent" or "default": "#rgb", "#rrggbb",
// rgb(), rgba(), hsl(), hsla() or a colour name. AAlpha gets the alpha of the functional
// forms.
TAlphaColor ReadColor(const String& AValue, Integer& AAlpha) {
  AAlpha = 255;
  if (AValue.starts_with(u"rgb")) return ReadRGB(AValue, AAlpha);
  if (AValue.starts_with(u"hsl")) return ReadHSL(AValue, AAlpha);
  const TVKOZRLGraphics& colors = TVKOZRLGraphics::Of(TVKOZRLGraphics::Class());
  if (!AValue.starts_with(u"#")) return colors.TextToColor(AValue);
  // Digits that are missing or not hexadecimal make no colour, like an rgb() that does not read.
  try {
    return colors.HTMLToColor(AValue);
  } catch (const rtl::EConvertError&) {
    return 0;
  }
}

// A paint or stop colour whose text AText was just set: AColor := its colour, or 0 while the
// text counts as unset; a fully transparent functional colour turns the text into "none".
void ApplyColor(const String& V, String& AText, TAlphaColor& AColor, bool AGiven) {
  if (!AGiven) {
    AColor = 0;
    return;
  }
  Integer alpha = 255;
  AColor = ReadColor(V, alpha);
  if (alpha == 0) {
    AText = u"none";
    AColor = 0;
  }
}

void ReadPlainNumber(const String& V, Single& AValue) { svgnumbers::TryReadNumber(V, AValue); }

// AText without any AWord in it, in one pass.
String WithoutWord(const String& AText, const String& AWord) {
  String result;
  std::size_t from = 0;
  for (std::size_t at = AText.find(AWord); at != String::npos; at = AText.find(AWord, from)) {
    result.append(AText, from, at - from);
    from = at + AWord.size();
  }
  return result.append(AText, from);
}

}  // namespace

// ---- Declarations ----

void TVKOZRLGraphicsSVGImport::ParseStyleValues(TVKOZRLGraphicsSVGElement* AElement, const String& AValue) {
  TVKOZRLGraphicsSVGElement& E = *AElement;
  // Walked by position: cutting the rest off each time is quadratic on long texts.
  for (std::size_t at = 0; at < AValue.size();) {
    const std::size_t semicolon = std::min(AValue.find(u';', at), AValue.size());
    const String declaration = rtl::Trim(AValue.substr(at, semicolon - at));
    at = semicolon + 1;
    // The colon inside the name "xlink:href" is not the separator.
    const std::size_t colon = declaration.find(u':', declaration.starts_with(u"xlink:href") ? 10 : 0);
    if (colon == String::npos) continue;
    const String N = rtl::Trim(declaration.substr(0, colon));
    const String V = rtl::Trim(declaration.substr(colon + 1));
    if (N == u"display") {
      E.FDisplayValue = rtl::LowerCase(V);
    } else if (N == u"fill" || N == u"stroke") {
      const bool fill = N == u"fill";
      String& text = fill ? E.FFillColorValue : E.FStrokeColorValue;
      TAlphaColor& color = fill ? E.FFillColor : E.FStrokeColor;
      text = V;
      const bool given = fill ? E.HasFillColor() : E.HasStrokeColor();
      if (given && V.starts_with(u"url('#"))
        E.FURLRefID = Between(V, u"#", u"')");
      else if (given && V.starts_with(u"url(#"))
        E.FURLRefID = Between(V, u"#", u")");
      else
        ApplyColor(V, text, color, given);
    } else if (N == u"fill-opacity") {
      E.FFillOpacityValue = V;
      if (E.HasFillOpacity()) ReadPlainNumber(V, E.FFillOpacity);
    } else if (N == u"stroke-width") {
      E.FStrokeWidthValue = V;
      if (E.HasStrokeWidth()) svgnumbers::TryGetRealValue(V, E.FStrokeWidth);
    } else if (N == u"font-family") {
      String name;
      fmx::TFontStyles styles;
      ParseFont(V, name, styles);
      E.FFontFamily = name;
      if (E.FFontStyle.Empty()) E.FFontStyle = styles;
    } else if (N == u"font-style") {
      if (E.FFontStyle.Empty() && V == u"italic") E.FFontStyle.Include(fmx::fsItalic);
    } else if (N == u"font-size") {
      E.FFontSizeValue = V;
      if (E.HasFontSize()) E.FFontSize = GetRealValue(V);
    } else if (N == u"preserveAspectRatio") {
      E.FPreserveAspectRatioValue = V;
      if (E.HasPreserveAspectRatio()) E.FPreserveAspectRatio = GetPreserveAspectRatio(V);
    } else if (N == u"offset") {
      E.FOffsetValue = V;
      if (E.HasOffset()) E.FOffset = GetRealValue(V) / (GetUnit(V) == u"%" ? 100 : 1);
    } else if (N == u"stop-opacity") {
      E.FStopOpacityValue = V;
      if (E.HasStopOpacity()) E.FStopOpacity = GetRealValue(V);
    } else if (N == u"stop-color") {
      E.FStopColorValue = V;
      ApplyColor(V, E.FStopColorValue, E.FStopColor, E.HasStopColor());
    } else if (N == u"opacity") {
      E.FOpacityValue = V;
      if (E.HasOpacity()) ReadPlainNumber(V, E.FOpacity);
    } else if (N == u"xlink:href" || N == u"href") {
      const std::size_t hash = V.find(u'#');
      E.FHRefID = hash == String::npos ? V : V.substr(hash + 1);
    } else if (N == u"class") {
      E.FClassRefID = V;
      const auto parentType = E.FParent ? E.FParent->FType : etContainer;
      const bool inPaintServer =
          parentType == etLinearGradient || parentType == etRadialGradient || parentType == etPattern;
      // An element's declarations are read together, so it can only be the last one added.
      const bool listed = FElementClassList && FElementClassList->Count() > 0 && FElementClassList->Last() == AElement;
      if (!inPaintServer && FElementClassList && !listed) FElementClassList->Add(AElement);
    } else if (N == u"id") {
      E.FID = V;
    } else if (N == u"clip-path") {
      E.FClipPathRefID = Between(V, u"#", u")");
    }
  }
}

// ---- Colours ----

TAlphaColor TVKOZRLGraphicsSVGImport::ParseRGB(const String& AValue, Integer& AAlpha) {
  return ReadRGB(AValue, AAlpha);
}
TAlphaColor TVKOZRLGraphicsSVGImport::ParseHSL(const String& AValue, Integer& AAlpha) {
  return ReadHSL(AValue, AAlpha);
}
bool TVKOZRLGraphicsSVGImport::IsDecimal(const String& AText) { return AllDecimal(AText); }
bool TVKOZRLGraphicsSVGImport::IsHex(const String& AText) { return AllHex(AText); }
Integer TVKOZRLGraphicsSVGImport::DecodeToInt(const String& AText) { return DecodeComponent(AText); }

// ---- Fonts ----

void ParseFont(const String& AValue, String& AName, fmx::TFontStyles& AStyle) {
  if (AValue.find(u"Bold") != String::npos) AStyle.Include(fmx::fsBold);
  if (AValue.find(u"Italic") != String::npos) AStyle.Include(fmx::fsItalic);
  // The family without its style words: "Arial-BoldItalicMT" is Arial.
  String name = WithoutWord(WithoutWord(AValue, u"Bold"), u"Italic");
  if (name != AValue && name.ends_with(u"-")) name.pop_back();
  if (name.ends_with(u"MT")) name.erase(name.size() - 2);
  if (name.ends_with(u"-")) name.pop_back();
  // From a list, the second name.
  const std::size_t comma = name.find(u',');
  if (comma != String::npos) name = rtl::Trim(name.substr(comma + 1, name.find(u',', comma + 1) - comma - 1));
  AName = name;
}

}  // namespace vkozrl
