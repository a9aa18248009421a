// The drawing object's class operations: colour channels and conversions, hit tests.
#include "foundation/FMX.VKOZRLTypes.h"
#include "graphics/drawing/FMX.VKOZRLGraphics.h"
#include "rtl/HexDigits.h"
#include "rtl/StringFunctions.h"

namespace vkozrl {

using rtl::Byte;
using rtl::String;

// --- Hit tests

bool TVKOZRLGraphics::PointInCircle(const TPointF& APoint, const TPointF& ACenter, rtl::Single ARadius) const {
  // A zero or negative radius holds no point. Otherwise the offsets are divided by the radius in
  // double precision, so the test becomes dx² + dy² ≤ 1 and points on the rim count as inside. For
  // centre (0,0), radius 2 and point (1,1): 0.25 + 0.25 = 0.5, so the point is inside.
  if (ARadius <= 0) return false;
  const double dy = (double(APoint.Y) - ACenter.Y) / ARadius;
  const double dx = (double(APoint.X) - ACenter.X) / ARadius;
  return dy * dy + dx * dx <= 1;
}

bool TVKOZRLGraphics::PointInPath(const TPointF& APoint, const TVKOZRLGraphicsPath& APath) const {
  return APath.IsPointVisible(APoint);
}

bool TVKOZRLGraphics::PointInPath(const TPoint& APoint, const TVKOZRLGraphicsPath& APath) const {
  return PointInPath(ConvertToPointF(APoint), APath);
}

bool TVKOZRLGraphics::PointInPolygon(const TPointF& APoint, const TVKOZRLGraphicsPathPolygon& APolygon) const {
  return PointInPoly(APoint, APolygon);
}

bool TVKOZRLGraphics::PointInPolygon(const TPoint& APoint, const TVKOZRLGraphicsPathPolygon& APolygon) const {
  return PointInPolygon(ConvertToPointF(APoint), APolygon);
}

bool TVKOZRLGraphics::PointInRect(const TPointF& APoint, const TRectF& ARect) const {
  return PtInRectEx(ARect, APoint);
}

bool TVKOZRLGraphics::PointInRect(const TPoint& APoint, const TRect& ARect) const {
  return PointInRect(ConvertToPointF(APoint), ConvertToRectF(ARect));
}

// --- Colours

Byte TVKOZRLGraphics::GetColorRed(TAlphaColor AColor) const { return Byte(AColor >> 16); }
// The colour is packed as alpha, red, green and blue from the top byte down. The Byte cast keeps
// only the low eight bits left after each shift.
Byte TVKOZRLGraphics::GetColorGreen(TAlphaColor AColor) const { return Byte(AColor >> 8); }
Byte TVKOZRLGraphics::GetColorBlue(TAlphaColor AColor) const { return Byte(AColor); }
Byte TVKOZRLGraphics::GetColorAlpha(TAlphaColor AColor) const { return Byte(AColor >> 24); }

String TVKOZRLGraphics::ColorToHTML(TAlphaColor AColor) const {
  // Alpha is dropped. Red, green and blue each become two upper-case hex digits, high nibble
  // first, so 0xFF4682B4 gives "#4682B4".
  String result = u"#";
  for (const Byte channel : {GetColorRed(AColor), GetColorGreen(AColor), GetColorBlue(AColor)}) {
    result += rtl::kUpperHexDigits[channel >> 4];
    result += rtl::kUpperHexDigits[channel & 15];
  }
  return result;
}

TAlphaColor TVKOZRLGraphics::HTMLToColor(const String& AHTML) const {
  // An empty string yields 0. Every other result is opaque, because alpha is fixed at 255 below.
  if (AHTML.empty()) return 0;
  // "#RGB": each digit stands for itself twice.
  auto channel = [&](int AIndex) {
    // For the four-character form, "#F80" gives FF, 88 and 00. For any other length, two digits
    // are taken from offset 2·AIndex as rtl::Copy counts it. The "$" put before them makes
    // StrToInt read them as hex.
    const String digits = AHTML.size() == 4 ? String(2, AHTML[std::size_t(AIndex)]) : rtl::Copy(AHTML, 2 * AIndex, 2);
    return Byte(rtl::StrToInt(u"$" + digits));
  };
  return MakeGraphicsColor(channel(1), channel(2), channel(3), 255);
}

TAlphaColor TVKOZRLGraphics::TextToColor(const String& AText) const {
  // The name is lowercased and loses "cla", or else "cl", and then a "gc" prefix. So "clRed",
  // "claRed", "gcRed" and "clgcRed" all look up "red".
  String name = rtl::LowerCase(AText);
  if (name.starts_with(u"cla"))
    name.erase(0, 3);
  else if (name.starts_with(u"cl"))
    name.erase(0, 2);
  if (name.starts_with(u"gc")) name.erase(0, 2);
  const rtl::TStrings* table = ColorLookup();
  const rtl::Integer index = table->IndexOf(name);
  // A name missing from the lookup table gives opaque black, not 0.
  if (index < 0) return 0xFF000000;
  return rtl::As<TVKOZRLGraphicsColorObject>(table->Objects(index))->Color;
}

}  // namespace vkozrl
