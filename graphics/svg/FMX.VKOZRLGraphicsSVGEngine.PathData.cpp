// Path data: the "d" text cut into commands and numbers, drawn into an element's paths;
// elliptical arcs as cubic curves.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.Numbers.h"
#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"
#include "rtl/StringFunctions.h"

namespace vkozrl {

using rtl::Char;
using rtl::Integer;
using rtl::Single;

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kHalfPi = std::numbers::pi / 2;

// How many numbers one set of the command takes; -1 for a character that starts none.
int NumbersPerCommand(Char ACommand) {
  switch (ACommand | 0x20) {  // either case
    case u'm':
    case u'l':
    case u't': return 2;
    case u'h':
    case u'v': return 1;
    case u'c': return 6;
    case u's':
    case u'q': return 4;
    case u'a': return 7;
    case u'z': return 0;
    default: return -1;
  }
}

// The two flags of an arc are single characters: "01" is both of them.
constexpr bool kArcFlagSlots[7] = {false, false, false, true, true, false, false};

// Angle from u to v in [0, 2 pi).
double VectorAngle(double AUX, double AUY, double AVX, double AVY) {
  const double ta = std::atan2(AUY, AUX);
  const double tb = std::atan2(AVY, AVX);
  return tb >= ta ? tb - ta : kTwoPi - (ta - tb);
}

TPointF Point(double AX, double AY) { return TPointF(Single(AX), Single(AY)); }

using TArcAdder = void (*)(TVKOZRLGraphicsSVGElement*, TVKOZRLGraphicsPath*, Single, Single, Single, Single, Single,
                           Single, Single, Integer, Integer);

// The state of one path element while its commands are drawn.
class TPathDrawer {
 public:
  TPathDrawer(TVKOZRLGraphicsSVGElement* AElement, TArcAdder AAddArc) : FElement(AElement), FAddArc(AAddArc) {}

  // N holds the numbers of one set of ACommand.
  void Draw(Char ACommand, const Single* N) {
    const bool relative = ACommand >= u'a' && ACommand <= u'z';
    const double dx = relative ? FX : 0;
    const double dy = relative ? FY : 0;
    switch (ACommand | 0x20) {
      case u'm':
        FElement->GetPaths()->Add(new TVKOZRLGraphicsPath());
        MoveCurrent(N[0] + dx, N[1] + dy);
        if (auto* path = Active()) path->MoveTo(Point(FX, FY));
        break;
      case u'l': LineTo(N[0] + dx, N[1] + dy); break;
      case u'h': LineTo(N[0] + dx, FY); break;
      case u'v': LineTo(FX, N[0] + dy); break;
      case u'c': CurveTo(Point(N[0] + dx, N[1] + dy), Point(N[2] + dx, N[3] + dy), N[4] + dx, N[5] + dy); break;
      case u's': CurveTo(Reflected(u"CcSs"), Point(N[0] + dx, N[1] + dy), N[2] + dx, N[3] + dy); break;
      case u'q': QuadTo(Point(N[0] + dx, N[1] + dy), N[2] + dx, N[3] + dy); break;
      case u't': QuadTo(Reflected(u"QqTt"), N[0] + dx, N[1] + dy); break;
      case u'a': {
        const double x = N[5] + dx;
        const double y = N[6] + dy;
        // Any flag other than 0 counts as 1.
        if (auto* path = Active())
          FAddArc(FElement, path, FX, Single(x), FY, Single(y), std::fabs(N[0]), std::fabs(N[1]), N[2],
                  N[3] != 0 ? 1 : 0, N[4] != 0 ? 1 : 0);
        MoveCurrent(x, y);
        break;
      }
      default:  // z
        if (auto* path = Active()) {
          path->ClosePath();
          const TPointF last = path->LastPoint();
          MoveCurrent(last.X, last.Y);
        }
        break;
    }
    FPrevious = ACommand;
  }

 private:
  TVKOZRLGraphicsPath* Active() const { return FElement->GetActivePath(); }

  void MoveCurrent(double AX, double AY) {
    FX = Single(AX);
    FY = Single(AY);
  }

  void LineTo(double AX, double AY) {
    MoveCurrent(AX, AY);
    if (auto* path = Active()) path->LineTo(Point(FX, FY));
  }

  void CurveTo(const TPointF& AControl1, const TPointF& AControl2, double AX, double AY) {
    MoveCurrent(AX, AY);
    if (auto* path = Active()) path->CurveTo(AControl1, AControl2, Point(FX, FY));
    FLastControl = AControl2;
  }

  // The quadratic curve as the cubic that traces it: each cubic control lies two thirds of the
  // way from its end point to the quadratic's control, which T reflects.
  void QuadTo(const TPointF& AControl, double AX, double AY) {
    const TPointF start = Point(FX, FY);
    const TPointF end = Point(AX, AY);
    const auto towards = [&AControl](const TPointF& P) {
      return Point(P.X + 2.0 * (AControl.X - P.X) / 3.0, P.Y + 2.0 * (AControl.Y - P.Y) / 3.0);
    };
    CurveTo(towards(start), towards(end), AX, AY);
    FLastControl = AControl;
  }

  // The last control point mirrored at the current point when the previous command is one
  // of APredecessors, else the current point.
  TPointF Reflected(const char16_t* APredecessors) const {
    if (FPrevious == 0 || rtl::String(APredecessors).find(FPrevious) == rtl::String::npos) return Point(FX, FY);
    return Point(2.0 * FX - FLastControl.X, 2.0 * FY - FLastControl.Y);
  }

  TVKOZRLGraphicsSVGElement* FElement;
  TArcAdder FAddArc;
  Single FX = 0;
  Single FY = 0;
  TPointF FLastControl;
  Char FPrevious = 0;
};

}  // namespace

void TVKOZRLGraphicsSVGImport::ReadPathData(TVKOZRLGraphicsSVGElement* AElement, const String& AData) {
  String data = AData;
  std::replace(data.begin(), data.end(), u',', u' ');
  const auto tokens = SplitPath(rtl::Trim(data));
  TPathDrawer drawer(AElement, &AddArc);
  const Integer count = tokens->Count();
  Single numbers[7] = {};
  // Drawn up to the first command that is not whole, as SVG asks of data in error.
  for (Integer k = 0; k < count;) {
    const String token = tokens->Strings(k);
    const int needed = token.size() == 1 ? NumbersPerCommand(token[0]) : -1;
    if (needed < 0 || k + needed >= count) return;
    for (int j = 0; j < needed; ++j)
      if (!svgnumbers::TryReadNumber(tokens->Strings(k + 1 + j), numbers[j])) return;
    drawer.Draw(token[0], numbers);
    k += needed + 1;
  }
}

std::unique_ptr<rtl::TStringList> TVKOZRLGraphicsSVGImport::SplitPath(const String& AText) {
  // Gathered first and handed over once: adding group by group regrows the list each time.
  std::vector<String> lines;
  const Integer length = Integer(AText.size());
  for (Integer i = 0; i < length;) {
    Integer j = IndexOfAny(AText, IDs, i + 1, length);
    if (j == -1) j = length;
    const String values = rtl::Trim(AText.substr(std::size_t(i + 1), std::size_t(j - i - 1)));
    const auto part = ProcessValues(AText[std::size_t(i)], values);
    for (Integer k = 0; k < part->Count(); ++k) lines.push_back(part->Strings(k));
    i = j;
  }
  auto result = std::make_unique<rtl::TStringList>();
  result->SetLines(std::move(lines));
  return result;
}

std::unique_ptr<rtl::TStringList> TVKOZRLGraphicsSVGImport::ProcessValues(Char ACommand, const String& AValues) {
  auto result = std::make_unique<rtl::TStringList>();
  result->Add(String(1, ACommand));
  const bool arc = ACommand == u'A' || ACommand == u'a';
  if (ACommand == u'Z' || ACommand == u'z') return result;  // a close takes no numbers
  result->AddStrings(
      svgnumbers::SplitNumbers(AValues, arc ? std::span<const bool>(kArcFlagSlots) : std::span<const bool>()));
  if (NumbersPerCommand(ACommand) > 0) FixCurve(ACommand, *result);
  return result;
}

void TVKOZRLGraphicsSVGImport::FixCurve(Char ACommand, rtl::TStrings& AList) {
  // Extra pairs after a moveto are linetos.
  const Char repeated = ACommand == u'M' ? u'L' : ACommand == u'm' ? u'l' : ACommand;
  const int n = NumbersPerCommand(repeated);
  if (n <= 0 || AList.Count() <= n + 1) return;
  // Rebuilt in one pass: inserting one letter at a time is quadratic on long data.
  std::vector<String> lines;
  lines.reserve(std::size_t(AList.Count() + AList.Count() / n));
  lines.push_back(AList.Strings(0));
  for (Integer i = 1; i < AList.Count(); ++i) {
    if (i > 1 && (i - 1) % n == 0) lines.emplace_back(1, repeated);
    lines.push_back(AList.Strings(i));
  }
  AList.SetLines(std::move(lines));
}

Integer TVKOZRLGraphicsSVGImport::IndexOfAny(const String& AText, std::span<const Char> AChars, Integer AStart,
                                             Integer ACount) {
  const rtl::Int64 end = std::min<rtl::Int64>(rtl::Int64(AStart) + ACount, rtl::Int64(AText.size()));
  if (AStart < 0 || AStart >= end) return -1;
  for (Integer i = AStart; i < end; ++i)
    if (std::find(AChars.begin(), AChars.end(), AText[std::size_t(i)]) != AChars.end()) return i;
  return -1;
}

Single TVKOZRLGraphicsSVGImport::CalculateVectorAngle(Single AUX, Single AUY, Single AVX, Single AVY) {
  return Single(VectorAngle(AUX, AUY, AVX, AVY));
}

void TVKOZRLGraphicsSVGImport::AddArc(TVKOZRLGraphicsSVGElement* /*AElement*/, TVKOZRLGraphicsPath* APath, Single AX0,
                                      Single AX, Single AY0, Single AY, Single ARx, Single ARy, Single AAngle,
                                      Integer ALargeArc, Integer ASweep) {
  // The end-point to centre conversion of the SVG implementation notes.
  if (AX0 == AX && AY0 == AY) return;
  if (ARx == 0 || ARy == 0) {
    APath->AddLine(TPointF(AX0, AY0), TPointF(AX, AY));
    return;
  }
  double rx = ARx, ry = ARy;
  const double phi = AAngle * std::numbers::pi / 180;
  const double s = std::sin(phi), c = std::cos(phi);
  const double hx = (double(AX0) - AX) / 2, hy = (double(AY0) - AY) / 2;
  const double x1 = c * hx + s * hy;
  const double y1 = c * hy - s * hx;
  const double n = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
  double q = 0;
  if (n < 0) {
    // Radii too small to reach: grown until they just do, the centre halfway.
    const double k = std::sqrt(1 - n / (rx * rx * ry * ry));
    rx *= k;
    ry *= k;
  } else {
    const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    const double sign = ALargeArc == ASweep ? -1 : 1;
    q = denominator > 0 ? sign * std::sqrt(n / denominator) : 0;
  }
  const double cxp = q * rx * y1 / ry, cyp = -q * ry * x1 / rx;
  const double centreX = c * cxp - s * cyp + (double(AX0) + AX) / 2;
  const double centreY = s * cxp + c * cyp + (double(AY0) + AY) / 2;
  double theta = VectorAngle(1, 0, (x1 - cxp) / rx, (y1 - cyp) / ry);
  double sweep = VectorAngle((x1 - cxp) / rx, (y1 - cyp) / ry, (-x1 - cxp) / rx, (-y1 - cyp) / ry);
  if (ASweep == 0 && sweep > 0) sweep -= kTwoPi;
  if (ASweep == 1 && sweep < 0) sweep += kTwoPi;
  // At most a quarter turn per curve; rounding noise adds no sliver of a segment, and a
  // non-finite sweep makes one segment of NaN points, which paints nothing.
  const double quarters = std::ceil(std::fabs(sweep) / kHalfPi - 1e-9);
  const int segments = std::isfinite(quarters) ? std::clamp(int(quarters), 1, 4) : 1;
  const double delta = sweep / segments;
  const double t = 8.0 / 3.0 * std::sin(delta / 4) * std::sin(delta / 4) / std::sin(delta / 2);
  double startX = AX0, startY = AY0;
  for (int i = 0; i < segments; ++i) {
    const double theta2 = theta + delta;
    const double cos1 = std::cos(theta), sin1 = std::sin(theta);
    const double cos2 = std::cos(theta2), sin2 = std::sin(theta2);
    const double endX = c * rx * cos2 - s * ry * sin2 + centreX;
    const double endY = s * rx * cos2 + c * ry * sin2 + centreY;
    const double d1x = t * (-c * rx * sin1 - s * ry * cos1), d1y = t * (-s * rx * sin1 + c * ry * cos1);
    const double d2x = t * (c * rx * sin2 + s * ry * cos2), d2y = t * (s * rx * sin2 - c * ry * cos2);
    if (APath->GetCount() == 0)
      APath->MoveTo(Point(startX, startY));
    else
      APath->LineTo(Point(startX, startY));
    APath->CurveTo(Point(startX + d1x, startY + d1y), Point(endX + d2x, endY + d2y), Point(endX, endY));
    theta = theta2;
    startX = endX;
    startY = endY;
  }
}

}  // namespace vkozrl
