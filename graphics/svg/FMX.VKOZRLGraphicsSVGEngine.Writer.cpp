// The SVG writer: a drawing object whose shape and text cores add SVG element lines instead
// of painting.
#include <algorithm>
#include <cmath>

#include "foundation/FMX.VKOZRLUtils.h"
#include "graphics/drawing/FMX.VKOZRLGraphics.FrameworkPaths.h"
#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"
#include "rtl/FloatText.h"

namespace vkozrl {

using rtl::Single;

namespace {

// Every number written to the SVG goes through this one formatter.
String Number(double AValue) { return rtl::FloatToFormatText(AValue); }

// One blank, the name and the value between double quotes.
String Attribute(const char16_t* AName, const String& AValue) { return u" " + String(AName) + u"=\"" + AValue + u"\""; }

// AddPath writes nothing at all if a single point of any figure is not finite.
bool IsFinitePath(const fmx::TPathData& APath) {
  return std::all_of(APath.Points().begin(), APath.Points().end(),
                     [](const fmx::TPathPoint& P) { return std::isfinite(P.Point.X) && std::isfinite(P.Point.Y); });
}

// A named wrapper, so that it can be passed to std::all_of.
bool IsEmptyPath(const fmx::TPathData& APath) { return APath.IsEmpty(); }

// Ends in a blank, so the coordinates of successive points join without a further separator.
String Coordinates(const TPointF& APoint) { return Number(APoint.X) + u" " + Number(APoint.Y) + u" "; }

// "M x y " to start a figure, "L x y " for a line, "C" and three points for a curve, "Z "
// to close: a blank after every number and command.
String PathText(const fmx::TPathData& APath) {
  const std::vector<fmx::TPathPoint>& points = APath.Points();
  String d;
  for (size_t i = 0; i < points.size(); ++i) {
    switch (points[i].Kind) {
      case fmx::TPathPointKind::MoveTo: d += u"M " + Coordinates(points[i].Point); break;
      case fmx::TPathPointKind::LineTo: d += u"L " + Coordinates(points[i].Point); break;
      // A curve takes this point and the next two under one "C", then skips past them. For M(0,0),
      // then curve points (1,1), (2,2) and (3,3), the text is "M 0 0 C 1 1 2 2 3 3 ". std::min
      // stops at the end when fewer than three points remain, and the i += 2 then ends the loop.
      case fmx::TPathPointKind::CurveTo:
        d += u"C ";
        for (size_t k = i; k < std::min(i + 3, points.size()); ++k) d += Coordinates(points[k].Point);
        i += 2;
        break;
      case fmx::TPathPointKind::Close: d += u"Z "; break;
    }
  }
  return d;
}

// A high surrogate followed by a low one is kept as a pair. A lone surrogate fails both this test
// and IsXmlCharacter, so it is dropped.
bool IsXmlSurrogatePair(const String& AText, size_t AIndex) {
  return AIndex + 1 < AText.size() && AText[AIndex] >= 0xD800 && AText[AIndex] <= 0xDBFF &&
         AText[AIndex + 1] >= 0xDC00 && AText[AIndex + 1] <= 0xDFFF;
}

// The characters XML 1.0 allows outside surrogates: tab, line feed, carriage return and
// U+0020..U+FFFD without the surrogate range.
bool IsXmlCharacter(char16_t C) {
  return C == u'\t' || C == u'\n' || C == u'\r' || (C >= 0x20 && C < 0xD800) || (C >= 0xE000 && C <= 0xFFFD);
}

// AText escaped for XML content and attributes, without the characters XML does not allow.
String XmlText(const String& AText) {
  // Disallowed characters are removed before FixMarkup escapes what is left.
  String allowed;
  allowed.reserve(AText.size());
  for (size_t i = 0; i < AText.size(); ++i) {
    if (IsXmlSurrogatePair(AText, i)) {
      allowed.append(AText, i, 2);
      ++i;
    } else if (IsXmlCharacter(AText[i])) {
      allowed.push_back(AText[i]);
    }
  }
  return TVKOZRLUtils::FixMarkup(allowed, false);
}

// Where a text of AExtent starts in the span from AStart over ALength.
double AlignedStart(TVKOZRLGraphicsTextAlign AAlign, double AStart, double ALength, double AExtent) {
  switch (AAlign) {
    case gtaLeading: return AStart;
    case gtaTrailing: return AStart + ALength - AExtent;
    default: return AStart + (ALength - AExtent) / 2;
  }
}

}  // namespace

// --- Life cycle and scenes

void TVKOZRLGraphicsSVGEngine::Create(Single AWidth, Single AHeight) {
  // The size is only stored here; BeginScene uses it.
  inherited::Create();
  FSVG = std::make_unique<rtl::TStringList>();
  FWidth = AWidth;
  FHeight = AHeight;
}

TVKOZRLGraphicsSVGEngine::~TVKOZRLGraphicsSVGEngine() = default;

void TVKOZRLGraphicsSVGEngine::BeginScene() {
  // A zero size still gets a view box: 200 x 100 gives "viewBox='0 0 200 100' ". NaN, infinite or
  // negative sizes omit it.
  const bool hasViewBox = std::isfinite(FWidth) && std::isfinite(FHeight) && FWidth >= 0 && FHeight >= 0;
  const String viewBox = hasViewBox ? u"viewBox='0 0 " + Number(FWidth) + u" " + Number(FHeight) + u"' " : u"";
  AddLine(u"<svg " + viewBox + u"xmlns='http://www.w3.org/2000/svg'>");
}

void TVKOZRLGraphicsSVGEngine::EndScene() { AddLine(u"</svg>"); }

String TVKOZRLGraphicsSVGEngine::Build() const { return FSVG->Text(); }

// --- Paint attributes

bool TVKOZRLGraphicsSVGEngine::FillWritten() const { return Fill()->Color() != 0 && Fill()->Kind() != gfkNone; }

bool TVKOZRLGraphicsSVGEngine::StrokeWritten() const {
  // cairo strokes nothing for a width of 0 or below, and SVG refuses negative widths.
  return Stroke()->Color() != 0 && Stroke()->Kind() != gskNone && std::isfinite(Stroke()->Width()) &&
         Stroke()->Width() > 0;
}

String TVKOZRLGraphicsSVGEngine::GenerateFill() const { return u"fill=\"" + ColorToHTML(Fill()->Color()) + u"\""; }

String TVKOZRLGraphicsSVGEngine::GenerateStroke() const {
  return u"stroke=\"" + ColorToHTML(Stroke()->Color()) + u"\"" + Attribute(u"stroke-width", Number(Stroke()->Width()));
}

// With both fill and stroke written: ' fill="#…" stroke="#…" stroke-width="w"'. Without a written
// fill it is ' fill="none"', followed by the stroke when one applies.
String TVKOZRLGraphicsSVGEngine::PaintText(bool AFill, bool AStroke) const {
  // Without a fill attribute SVG fills black.
  String paint = AFill && FillWritten() ? u" " + GenerateFill() : u" fill=\"none\"";
  if (AStroke && StrokeWritten()) paint += u" " + GenerateStroke();
  return paint;
}

// --- Element lines

void TVKOZRLGraphicsSVGEngine::AddLine(const String& ALine) { FSVG->Add(ALine); }

// A line is only added at the end, so an element with a non-finite number leaves no partial line
// behind.
void TVKOZRLGraphicsSVGEngine::AddElement(const char16_t* AName,
                                          std::initializer_list<std::pair<const char16_t*, double>> ANumbers,
                                          const String& APaint) {
  String line = u"<" + String(AName);
  for (const auto& [name, value] : ANumbers) {
    if (!std::isfinite(value)) return;
    line += Attribute(name, Number(value));
  }
  AddLine(line + APaint + u"/>");
}

// Writes nothing when every figure is empty (an empty vector counts too) or when a point is not
// finite. All figures go into one "d", so they form one element with a single paint.
void TVKOZRLGraphicsSVGEngine::AddPath(const std::vector<fmx::TPathData>& AFigures, const String& APaint) {
  if (std::all_of(AFigures.begin(), AFigures.end(), IsEmptyPath) ||
      !std::all_of(AFigures.begin(), AFigures.end(), IsFinitePath))
    return;
  String d;
  for (const fmx::TPathData& figure : AFigures) d += PathText(figure);
  AddLine(u"<path" + Attribute(u"d", d) + APaint + u"/>");
}

// --- Elements

void TVKOZRLGraphicsSVGEngine::WriteLine(const TPointF& AFromPoint, const TPointF& AToPoint) {
  // A line has no inside, so only the stroke is considered.
  if (!StrokeWritten()) return;
  AddElement(u"line", {{u"x1", AFromPoint.X}, {u"y1", AFromPoint.Y}, {u"x2", AToPoint.X}, {u"y2", AToPoint.Y}},
             u" " + GenerateStroke());
}

void TVKOZRLGraphicsSVGEngine::WriteRectangle(double ALeft, double ATop, double ARight, double ABottom,
                                              TVKOZRLGraphicsSides) {
  if (!(FillWritten() || StrokeWritten())) return;
  // min and abs accept reversed corners: left 10 and right 4 give x 4 and width 6.
  AddElement(u"rect",
             {{u"x", std::min(ALeft, ARight)},
              {u"y", std::min(ATop, ABottom)},
              {u"width", std::abs(ARight - ALeft)},
              {u"height", std::abs(ABottom - ATop)}},
             PaintText(true, true));
}

void TVKOZRLGraphicsSVGEngine::WriteEllipse(double ALeft, double ATop, double ARight, double ABottom) {
  if (!(FillWritten() || StrokeWritten())) return;
  // Corners (0, 0) and (10, 20) give centre (5, 10) and radii 5 and 10.
  AddElement(u"ellipse",
             {{u"cx", ALeft + (ARight - ALeft) / 2},
              {u"cy", ATop + (ABottom - ATop) / 2},
              {u"rx", std::abs(ARight - ALeft) / 2},
              {u"ry", std::abs(ABottom - ATop) / 2}},
             PaintText(true, true));
}

// --- Paths

void TVKOZRLGraphicsSVGEngine::WriteRoundRectangle(double ALeft, double ATop, double ARight, double ABottom,
                                                   Single ARounding, TVKOZRLGraphicsCorners ACorners) {
  if (!(FillWritten() || StrokeWritten())) return;
  fmx::TPathData path;
  // Both radii use ARounding; the corners go through FrameworkCorners.
  path.AddRectangle(TRectF(Single(ALeft), Single(ATop), Single(ARight), Single(ABottom)), ARounding, ARounding,
                    FrameworkCorners(ACorners));
  AddPath({path}, PaintText(true, true));
}

void TVKOZRLGraphicsSVGEngine::WritePolygon(const TVKOZRLGraphicsPathPolygon& APolygon) {
  // true closes the figure for a polygon; WritePolyline passes false to leave it open.
  if (FillWritten() || StrokeWritten()) AddPath({PolygonPath(APolygon, true)}, PaintText(true, true));
}

void TVKOZRLGraphicsSVGEngine::WritePolyline(const TVKOZRLGraphicsPathPolygon& APolyline) {
  if (FillWritten() || StrokeWritten()) AddPath({PolygonPath(APolyline, false)}, PaintText(true, true));
}

void TVKOZRLGraphicsSVGEngine::WritePath(const TVKOZRLGraphicsPath& APath, TVKOZRLGraphicsPathDrawMode APathMode) {
  if (!(FillWritten() || StrokeWritten())) return;
  std::vector<fmx::TPathData> figures;
  // The path mode keeps curves as built. The other modes flatten each figure with tolerance 0.25,
  // closing it only for pdmPolygon.
  if (APathMode == pdmPath) {
    figures.push_back(FrameworkPath(APath));
  } else {
    for (const TVKOZRLGraphicsPathPolygon& figure : APath.FlattenToFigures(0.25f))
      figures.push_back(PolygonPath(figure, APathMode == pdmPolygon));
  }
  AddPath(figures, PaintText(true, true));
}

void TVKOZRLGraphicsSVGEngine::WriteArc(const TPointF& ACenter, const TPointF& ARadius, Single AStartAngle,
                                        Single ASweepAngle) {
  // The fill and the stroke are two separate elements. The pie closes to the centre, while the
  // stroked arc stays open and is given fill="none".
  if (FillWritten()) {
    fmx::TPathData pie;
    pie.AddPie(ACenter, ARadius, AStartAngle, ASweepAngle);
    AddPath({pie}, u" " + GenerateFill());
  }
  if (StrokeWritten()) {
    fmx::TPathData arc;
    arc.AddArc(ACenter, ARadius, AStartAngle, ASweepAngle);
    AddPath({arc}, PaintText(false, true));
  }
}

// --- Focus outlines

void TVKOZRLGraphicsSVGEngine::WriteFocusRectangle(double ALeft, double ATop, double ARight, double ABottom,
                                                   TAlphaColor AColor) {
  fmx::TPathData path;
  // Radii of 0 make a plain rectangle.
  path.AddRectangle(TRectF(Single(ALeft), Single(ATop), Single(ARight), Single(ABottom)), 0, 0);
  AddDottedPath({path}, AColor);
}

void TVKOZRLGraphicsSVGEngine::WriteFocusPath(const TVKOZRLGraphicsPath& APath, TAlphaColor AColor) {
  AddDottedPath({FrameworkPath(APath)}, AColor);
}

// Ignores StrokeWritten: only the stroke's width is used. A width of 0 gives dots of "1" and a
// dash array "1 1"; a width of 2 gives "2 2".
void TVKOZRLGraphicsSVGEngine::AddDottedPath(const std::vector<fmx::TPathData>& AFigures, TAlphaColor AColor) {
  const Single width = Stroke()->Width();
  if (AColor == 0 || !std::isfinite(width)) return;
  const String dot = Number(width <= 0 ? 1 : width);
  AddPath(AFigures, u" fill=\"none\"" + Attribute(u"stroke", ColorToHTML(AColor)) + Attribute(u"stroke-width", dot) +
                        Attribute(u"stroke-dasharray", dot + u" " + dot));
}

// --- Text

void TVKOZRLGraphicsSVGEngine::WriteText(const TRectF& ARect, const String& AText, bool AHTML, bool AWordWrapping,
                                         TVKOZRLGraphicsTextAlign AHorizontalAlign,
                                         TVKOZRLGraphicsTextAlign AVerticalAlign, Single) {
  // HTML text returns before anything is measured or written.
  if (AHTML) return;
  TRectF extent = CalculateText(AText, ARect, AWordWrapping, false);
  // The extent grows by 2 before alignment, so a trailing text starts 2 units further left and a
  // centred one 1 unit further left.
  extent.Right += 2;
  const double x = AlignedStart(AHorizontalAlign, ARect.Left, ARect.Width(), extent.Width());
  const double y = AlignedStart(AVerticalAlign, ARect.Top, ARect.Height(), extent.Height());
  const double size = Font()->Size();
  // The position or font size can be non-finite; the whole text is left out then.
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(size)) return;
  // A hanging baseline makes y the top of the text, matching the top that AlignedStart computes.
  // The font name and the text are both filtered and escaped.
  AddLine(u"<text" + Attribute(u"alignment-baseline", u"hanging") + Attribute(u"x", Number(x)) +
          Attribute(u"y", Number(y)) + Attribute(u"font-family", XmlText(Font()->Name())) +
          Attribute(u"font-size", Number(size)) + Attribute(u"fill", ColorToHTML(Font()->Color())) + u">" +
          XmlText(AText) + u"</text>");
}

}  // namespace vkozrl
