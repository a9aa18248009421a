// Painting the chart: ranges, grids, series lines, axes and the legend.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "controls/FMX.VKOZRLChart.h"

namespace vkozrl {

namespace {

constexpr rtl::Single kLabelWidth = 64, kLabelHeight = 14, kTickLength = 4, kMarkerSize = 6, kLineWidth = 2;
constexpr rtl::Integer kFontSize = 9;
// At most this many round-number ticks on an axis, and one point label per this many units.
constexpr int kMaxTicks = 6;
constexpr rtl::Single kPointLabelSpacing = 48;

// The values one axis spans; empty until a finite value joins.
struct TRange {
  double Min = 0, Max = 0;
  bool Valid = false;

  void Include(double AValue) {
    if (!std::isfinite(AValue)) return;
    Min = Valid ? std::min(Min, AValue) : AValue;
    Max = Valid ? std::max(Max, AValue) : AValue;
    Valid = true;
  }
  void Include(const TRange& ARange) {
    if (!ARange.Valid) return;
    Include(ARange.Min);
    Include(ARange.Max);
  }
  // Half the span: finite for any two finite ends, where the span itself may overflow.
  double HalfSpan() const { return Max / 2 - Min / 2; }
  // Where AValue lies between the ends, 0 at Min and 1 at Max.
  double Fraction(double AValue) const { return (AValue / 2 - Min / 2) / HalfSpan(); }
};

// The X values of the series; a slot of width 1 around each point when the axis labels
// points, so the first and the last point are not drawn on the plot's edge.
TRange XRangeOf(const TVKOZRLChartSerie& ASerie) {
  TRange range;
  for (rtl::Integer i = 0; i < ASerie.PointCount(); ++i) range.Include(ASerie.Points(i)->XValue());
  if (!range.Valid) return range;
  if (!ASerie.XValues()->AutoUnits() || range.HalfSpan() == 0) {
    range.Min -= 0.5;
    range.Max += 0.5;
  }
  return range;
}

// The Y values of the series with 0, so a line's level reads against the zero line.
TRange YRangeOf(const TVKOZRLChartSerie& ASerie) {
  TRange range;
  if (ASerie.PointCount() == 0) return range;
  range.Include(0.0);
  for (rtl::Integer i = 0; i < ASerie.PointCount(); ++i) range.Include(ASerie.Points(i)->YValue());
  return range;
}

// Room above the highest value, ending at the largest double; a range without span gets
// one unit.
TRange WithOffset(TRange ARange, double APercentage) {
  if (!ARange.Valid) return ARange;
  if (std::isfinite(APercentage) && APercentage > 0)
    ARange.Max = std::min(ARange.Max + ARange.HalfSpan() * (APercentage / 50), std::numeric_limits<double>::max());
  if (!(ARange.HalfSpan() > 0)) ARange.Max = ARange.Min + 1;
  return ARange;
}

// Round numbers inside the range, at most about kMaxTicks of them.
std::vector<double> RoundTicks(const TRange& ARange) {
  std::vector<double> ticks;
  const double halfSpan = ARange.HalfSpan();
  if (!ARange.Valid || !(halfSpan > 0)) return ticks;
  const double raw = halfSpan / (kMaxTicks / 2.0);
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double normal = raw / magnitude;
  const double step = (normal <= 1 ? 1 : normal <= 2 ? 2 : normal <= 5 ? 5 : 10) * magnitude;
  const double first = std::ceil(ARange.Min / step) * step;
  for (int i = 0; i <= 2 * kMaxTicks; ++i) {
    const double value = first + i * step;
    if (value > ARange.Max + step * 1e-9) break;
    // A tick meant to be zero must not read as -1E-17.
    ticks.push_back(std::abs(value) < step * 1e-9 ? 0.0 : value);
  }
  return ticks;
}

// Maps values of two ranges onto the plot.
struct TPlotMapping {
  TRectF Plot;
  TRange X, Y;

  rtl::Single MapX(double AValue) const {
    return static_cast<rtl::Single>(Plot.Left + X.Fraction(AValue) * Plot.Width());
  }
  rtl::Single MapY(double AValue) const {
    return static_cast<rtl::Single>(Plot.Bottom - Y.Fraction(AValue) * Plot.Height());
  }
};

// One tick of an axis: where it sits in value units and what it reads.
struct TTick {
  double Value;
  String Label;
};

std::vector<TTick> XTicksOf(const TVKOZRLChartSerie& ASerie, const TPlotMapping& AMapping) {
  std::vector<TTick> ticks;
  const TVKOZRLChartValues& values = *ASerie.XValues();
  if (values.AutoUnits()) {
    for (double value : RoundTicks(AMapping.X)) ticks.push_back({value, values.FormatValue(value)});
    return ticks;
  }
  // A label per point, thinned so that labels do not run into each other.
  const rtl::Integer count = ASerie.PointCount();
  const double room = std::max<double>(1, AMapping.Plot.Width() / kPointLabelSpacing);
  const rtl::Integer stride = std::max<rtl::Integer>(1, static_cast<rtl::Integer>(std::ceil(count / room)));
  for (rtl::Integer i = 0; i < count; i += stride) {
    const TVKOZRLChartPoint& point = *ASerie.Points(i);
    if (!std::isfinite(point.XValue())) continue;
    ticks.push_back(
        {point.XValue(), point.XValueText().empty() ? values.FormatValue(point.XValue()) : point.XValueText()});
  }
  return ticks;
}

std::vector<TTick> YTicksOf(const TVKOZRLChartSerie& ASerie, const TPlotMapping& AMapping) {
  std::vector<TTick> ticks;
  for (double value : RoundTicks(AMapping.Y)) ticks.push_back({value, ASerie.YValues()->FormatValue(value)});
  return ticks;
}

void SetLine(TVKOZRLGraphics* AGraphics, TAlphaColor AColor, rtl::Single AWidth) {
  AGraphics->SetFillKind(gfkNone);
  AGraphics->SetStrokeKind(gskSolid);
  AGraphics->SetStrokeColor(AColor);
  AGraphics->SetStrokeWidth(AWidth);
}

void Line(TVKOZRLGraphics* AGraphics, rtl::Single X1, rtl::Single Y1, rtl::Single X2, rtl::Single Y2) {
  AGraphics->DrawLine(TPointF(X1, Y1), TPointF(X2, Y2), gcpmRightDown, gcpmRightDown);
}

void Label(TVKOZRLGraphics* AGraphics, const TRectF& ARect, const String& AText, TVKOZRLGraphicsTextAlign AAlign) {
  AGraphics->DrawText(ARect, AText, false, AAlign, gtaCenter, gttNone, 0, -1, -1, false, false, -1, -1);
}

void DrawGrid(TVKOZRLGraphics* AGraphics, const TVKOZRLChartSerie& ASerie, const TPlotMapping& AMapping) {
  const TRectF& plot = AMapping.Plot;
  SetLine(AGraphics, TVKOZRLChart::kGridColor, 1);
  if (ASerie.XValues()->ShowGrid() && !ASerie.XValues()->Positions().Empty())
    for (const TTick& tick : XTicksOf(ASerie, AMapping)) {
      const rtl::Single x = AMapping.MapX(tick.Value);
      Line(AGraphics, x, plot.Top, x, plot.Bottom);
    }
  if (ASerie.YValues()->ShowGrid() && !ASerie.YValues()->Positions().Empty())
    for (const TTick& tick : YTicksOf(ASerie, AMapping)) {
      const rtl::Single y = AMapping.MapY(tick.Value);
      Line(AGraphics, plot.Left, y, plot.Right, y);
    }
}

// The series' line, broken where a point has no finite position, and its markers while
// they have room.
void DrawSerie(TVKOZRLGraphics* AGraphics, const TVKOZRLChartSerie& ASerie, const TPlotMapping& AMapping) {
  TVKOZRLGraphicsPathPolygon line;
  const auto flush = [&] {
    if (line.size() > 1) AGraphics->DrawPolyline(line);
    line.clear();
  };
  SetLine(AGraphics, ASerie.Color(), kLineWidth);
  for (rtl::Integer i = 0; i < ASerie.PointCount(); ++i) {
    const TVKOZRLChartPoint& point = *ASerie.Points(i);
    const rtl::Single x = AMapping.MapX(point.XValue()), y = AMapping.MapY(point.YValue());
    if (std::isfinite(x) && std::isfinite(y))
      line.emplace_back(x, y);
    else
      flush();
  }
  flush();
  if (ASerie.PointCount() * kMarkerSize * 2 > AMapping.Plot.Width()) return;
  AGraphics->SetStrokeKind(gskNone);
  AGraphics->SetFillKind(gfkSolid);
  for (rtl::Integer i = 0; i < ASerie.PointCount(); ++i) {
    const TVKOZRLChartPoint& point = *ASerie.Points(i);
    const rtl::Single x = AMapping.MapX(point.XValue()), y = AMapping.MapY(point.YValue());
    if (!std::isfinite(x) || !std::isfinite(y)) continue;
    AGraphics->SetFillColor(point.Color() ? point.Color() : ASerie.Color());
    const rtl::Single half = kMarkerSize / 2;
    AGraphics->DrawRectangle(TRectF(x - half, y - half, x + half, y + half), gcrmNone);
  }
}

void DrawAxes(TVKOZRLGraphics* AGraphics, const TVKOZRLChartSerie& ASerie, const TPlotMapping& AMapping) {
  const TRectF& plot = AMapping.Plot;
  AGraphics->SetFontColor(TVKOZRLChart::kAxisColor);
  AGraphics->SetFontSize(kFontSize);
  for (TVKOZRLChartValuePosition position : {cvpNear, cvpFar}) {
    if (ASerie.XValues()->Positions().Contains(position)) {
      const rtl::Single y = position == cvpNear ? plot.Bottom : plot.Top;
      const rtl::Single out = position == cvpNear ? kTickLength : -kTickLength;
      SetLine(AGraphics, TVKOZRLChart::kAxisColor, 1);
      Line(AGraphics, plot.Left, y, plot.Right, y);
      for (const TTick& tick : XTicksOf(ASerie, AMapping)) {
        const rtl::Single x = AMapping.MapX(tick.Value);
        Line(AGraphics, x, y, x, y + out);
        const rtl::Single top = position == cvpNear ? y + out : y + out - kLabelHeight;
        Label(AGraphics, TRectF(x - kLabelWidth / 2, top, x + kLabelWidth / 2, top + kLabelHeight), tick.Label,
              gtaCenter);
      }
    }
    if (ASerie.YValues()->Positions().Contains(position)) {
      const rtl::Single x = position == cvpNear ? plot.Left : plot.Right;
      const rtl::Single out = position == cvpNear ? -kTickLength : kTickLength;
      SetLine(AGraphics, TVKOZRLChart::kAxisColor, 1);
      Line(AGraphics, x, plot.Top, x, plot.Bottom);
      for (const TTick& tick : YTicksOf(ASerie, AMapping)) {
        const rtl::Single y = AMapping.MapY(tick.Value);
        Line(AGraphics, x, y, x + out, y);
        const rtl::Single half = kLabelHeight / 2;
        if (position == cvpNear)
          Label(AGraphics, TRectF(x + out - kLabelWidth, y - half, x + out - 2, y + half), tick.Label, gtaTrailing);
        else
          Label(AGraphics, TRectF(x + out + 2, y - half, x + out + kLabelWidth, y + half), tick.Label, gtaLeading);
      }
    }
  }
}

}  // namespace

bool TVKOZRLChart::HasLegend() const {
  for (rtl::Integer i = 0; i < FSeries->Count(); ++i)
    if (!FSeries->Items(i)->LegendText().empty()) return true;
  return false;
}

TRectF TVKOZRLChart::GetPlotRect() {
  const rtl::Single top = kChartMarginTop + (HasLegend() ? kChartLegendHeight : 0);
  const rtl::Single right = std::max(kChartMarginLeft, Width() - kChartMarginRight);
  const rtl::Single bottom = std::max(top, Height() - kChartMarginBottom);
  return TRectF(kChartMarginLeft, top, right, bottom);
}

void TVKOZRLChart::Draw(TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
  inherited::Draw(AGraphics, ARect);
  const TRectF plot = GetPlotRect();
  if (plot.Width() <= 0 || plot.Height() <= 0) return;

  // Series with common ranges share the union of their ranges.
  TRange commonX, commonY;
  double commonOffset = 0;
  for (TVKOZRLChartSerie* serie : *FSeries) {
    if (serie->AutoXRange() == carCommon) commonX.Include(XRangeOf(*serie));
    if (serie->AutoYRange() == carCommon) {
      commonY.Include(YRangeOf(*serie));
      commonOffset = std::max(commonOffset, serie->MaxYOffsetPercentage());
    }
  }
  std::vector<TPlotMapping> mappings;
  for (TVKOZRLChartSerie* serie : *FSeries) {
    TPlotMapping mapping{plot, {}, {}};
    mapping.X = serie->AutoXRange() == carCommon ? commonX : XRangeOf(*serie);
    mapping.Y = serie->AutoYRange() == carCommon ? WithOffset(commonY, commonOffset)
                                                 : WithOffset(YRangeOf(*serie), serie->MaxYOffsetPercentage());
    mappings.push_back(mapping);
  }

  for (rtl::Integer i = 0; i < FSeries->Count(); ++i)
    if (mappings[i].X.Valid && mappings[i].Y.Valid) DrawGrid(AGraphics, *FSeries->Items(i), mappings[i]);
  const std::unique_ptr<TVKOZRLGraphicsSaveState> state = AGraphics->SaveState(false);
  AGraphics->ClipRect(plot);
  for (rtl::Integer i = 0; i < FSeries->Count(); ++i)
    if (mappings[i].X.Valid && mappings[i].Y.Valid) DrawSerie(AGraphics, *FSeries->Items(i), mappings[i]);
  AGraphics->RestoreState(state.get(), false);
  for (rtl::Integer i = 0; i < FSeries->Count(); ++i)
    if (mappings[i].X.Valid && mappings[i].Y.Valid) DrawAxes(AGraphics, *FSeries->Items(i), mappings[i]);

  if (!HasLegend()) return;
  // The legend row above the plot: a swatch and the legend text of each series that has one.
  AGraphics->SetFontColor(kAxisColor);
  AGraphics->SetFontSize(kFontSize);
  rtl::Single x = plot.Left;
  const rtl::Single middle = kChartMarginTop / 2 + kChartLegendHeight / 2;
  for (TVKOZRLChartSerie* serie : *FSeries) {
    if (serie->LegendText().empty()) continue;
    AGraphics->SetStrokeKind(gskNone);
    AGraphics->SetFillKind(gfkSolid);
    AGraphics->SetFillColor(serie->Color());
    AGraphics->DrawRectangle(TRectF(x, middle - 5, x + 10, middle + 5), gcrmNone);
    const rtl::Single width = AGraphics->CalculateTextWidth(serie->LegendText());
    Label(AGraphics, TRectF(x + 14, middle - kLabelHeight / 2, x + 14 + width + 2, middle + kLabelHeight / 2),
          serie->LegendText(), gtaLeading);
    x += 14 + width + 12;
  }
}

}  // namespace vkozrl
