// The chart's model (points, series, axis settings, the update bracket), its adapter base,
// and its painting checked on pixels of the general back end.
#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "controls/ChartTesting.h"
#include "rtl/Exceptions.h"
#include "rtl/Utf8.h"
#include "support/Colours.h"

namespace vkozrl {
namespace {

// Counts the loads it is asked for.
class TCountingAdapter : public TVKOZRLChartAdapter {
  RTL_CLASS(TCountingAdapter, TVKOZRLChartAdapter)

 public:
  int Loads = 0;
  void GetItems() override { ++Loads; }

 protected:
  TCountingAdapter() = default;
};

using ChartTest = ChartFixture;

TEST_F(ChartTest, PointsKeepEachNumberKind) {
  TVKOZRLChartPoint point;
  for (int kind = cvtNone; kind <= kChartPointValueTypeCount; ++kind)
    point.SetValue(static_cast<TVKOZRLChartPointValueType>(kind), 10 + kind);
  const struct {
    TVKOZRLChartPointValueType Kind;
    double Expected;
  } rows[] = {
      {cvtNone, 0},                                                             // holds no number
      {cvtYValue, 11},                                                          //
      {cvtXValue, 12},                                                          //
      {cvtXLabel, 0},                                                           // a text, not a number
      {cvtYValueSecond, 14},                                                    //
      {cvtYValueMedian, 20},                                                    // the last kind
      {static_cast<TVKOZRLChartPointValueType>(kChartPointValueTypeCount), 0},  // beyond the kinds
  };
  for (const auto& row : rows) EXPECT_EQ(point.Value(row.Kind), row.Expected) << int(row.Kind);
  EXPECT_EQ(point.YValueHigh(), 16);
  EXPECT_EQ(point.YValueClose(), 19);
}

TEST_F(ChartTest, AddPointNumbersPointsAndRaisesOutOfRange) {
  TVKOZRLChartSerie* serie = AddSerie(u"", {5, 6, 7});
  EXPECT_EQ(serie->PointCount(), 3);
  EXPECT_EQ(serie->Points(2)->XValue(), 2);
  EXPECT_EQ(serie->Points(2)->YValue(), 7);
  EXPECT_THROW(serie->Points(3), rtl::EListError);
  EXPECT_THROW(serie->Points(-1), rtl::EListError);
  // Points keep their place while many more are added, and a copy takes them all.
  const TVKOZRLChartPoint* third = serie->Points(2);
  for (int i = 3; i < 300; ++i) serie->AddPoint(i, 0, u"");
  EXPECT_EQ(serie->Points(2), third);
  EXPECT_EQ(serie->Points(299)->XValue(), 299);
  TVKOZRLChartSerie* copy = AddSerie(u"", {});
  copy->Assign(serie);
  ASSERT_EQ(copy->PointCount(), 300);
  EXPECT_EQ(copy->Points(200)->YValue(), 200);
  serie->ClearPoints();
  EXPECT_EQ(serie->PointCount(), 0);
}

TEST_F(ChartTest, SeriesTakeThePaletteAndCopyWithAssign) {
  TVKOZRLChartSerie* first = AddSerie(u"First", {1, 2});
  TVKOZRLChartSerie* second = AddSerie(u"", {});
  EXPECT_COLOUR_EQ(first->Color(), TVKOZRLChart::SeriesColor(0));
  EXPECT_COLOUR_EQ(second->Color(), TVKOZRLChart::SeriesColor(1));
  EXPECT_COLOUR_EQ(TVKOZRLChart::SeriesColor(-1), TVKOZRLChart::SeriesColor(7));
  first->YValues()->SetUnitFormat(u"0.0");
  second->Assign(first);
  EXPECT_EQ(second->LegendText(), u"First");
  EXPECT_EQ(second->PointCount(), 2);
  EXPECT_EQ(second->YValues()->UnitFormat(), u"0.0");
  EXPECT_EQ(first->Chart(), Chart);
}

TEST_F(ChartTest, UpdateBracketRepaintsOnce) {
  const rtl::Integer before = Chart->RepaintCount();
  Chart->BeginUpdate();
  AddSerie(u"Sales", {1, 2, 3});
  EXPECT_EQ(Chart->RepaintCount(), before);
  Chart->EndUpdate();
  EXPECT_EQ(Chart->RepaintCount(), before + 1);
  Chart->Series()->Items(0)->SetColor(0xFF000000);
  EXPECT_EQ(Chart->RepaintCount(), before + 2);
}

TEST_F(ChartTest, ValuesFormatTheirNumbers) {
  TVKOZRLChartValues* values = AddSerie(u"", {})->YValues();
  const struct {
    TVKOZRLChartUnitFormatKind Kind;
    const char16_t* Format;
    double Value;
    const char16_t* Expected;
  } rows[] = {
      {cufkFloat, u"", 1.5, u"1.5"},                 // general format
      {cufkFloat, u"0.00", 1.5, u"1.50"},            // a number picture
      {cufkFloat, u"%s%n", 2, u"%s%n"},              // no digit in the picture; never a printf format
      {cufkDate, u"ignored", 45292, u"2024-01-01"},  // a date-time value as its date
  };
  for (const auto& row : rows) {
    values->SetUnitFormatKind(row.Kind);
    values->SetUnitFormat(row.Format);
    EXPECT_EQ(values->FormatValue(row.Value), row.Expected) << rtl::StringToUtf8(row.Format);
  }
}

TEST_F(ChartTest, AdapterLoadsItsChartAndForgetsAFreedOne) {
  auto* adapter = rtl::New<TCountingAdapter>(Form.get());
  adapter->SetChart(Chart);
  EXPECT_EQ(adapter->Loads, 1);
  adapter->SetActive(false);
  adapter->SetChart(nullptr);
  adapter->SetChart(Chart);
  EXPECT_EQ(adapter->Loads, 1);  // not active: no load
  adapter->LoadItems();
  EXPECT_EQ(adapter->Loads, 2);
  delete Chart;
  EXPECT_EQ(adapter->Chart(), nullptr);
}

TEST_F(ChartTest, PaintsLinesMarkersAxesAndLegend) {
  // X from -0.5 to 3.5 (a slot per point), Y from 0 to 4 plus 10 %.
  AddSerie(u"Sales", {1, 2, 3, 4});
  const auto x = [](double AX) { return int(std::lround(kPlotLeft + (AX + 0.5) / 4 * (kPlotRight - kPlotLeft))); };
  const auto y = [](double AY) { return int(std::lround(kPlotBottom - AY / 4.4 * (kPlotBottom - kPlotTop))); };
  const TAlphaColor serie = TVKOZRLChart::SeriesColor(0);
  for (int i = 0; i < 4; ++i) EXPECT_COLOUR_EQ(Pixel(x(i), y(i + 1)), serie) << i;      // markers
  EXPECT_COLOUR_EQ(Pixel(53, 15), serie);                                               // legend swatch
  EXPECT_COLOUR_EQ(Pixel(350, 40), TVKOZRLCustomControl::kDefaultColor);                // empty plot
  EXPECT_COLOUR_NE(Pixel(int(kPlotLeft), 100), TVKOZRLCustomControl::kDefaultColor);    // Y axis
  EXPECT_COLOUR_NE(Pixel(200, int(kPlotBottom)), TVKOZRLCustomControl::kDefaultColor);  // X axis
}

// Values up to the largest double scale like small ones: neither the span nor the room
// above the highest value may overflow.
TEST_F(ChartTest, ValuesNearTheLargestDoubleScaleAndDraw) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  struct Row {
    const char* Why;
    std::initializer_list<double> Values;
    double Min, Max;  // the Y axis the values give
  } const rows[] = {
      {"10 % above 1e308 is still finite", {1e308, 0, 1e308, 0}, 0, 1.1e308},
      {"the room above the largest double ends there", {kLargest, 0}, 0, kLargest},
      {"a span wider than the largest double", {-1e308, 1e308}, -1e308, 1.2e308},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Why);
    Chart->Series()->Clear();
    AddSerie(u"Big", row.Values);
    const double count = double(row.Values.size());
    int i = 0;
    for (double value : row.Values) {
      const double x = kPlotLeft + (i++ + 0.5) / count * (kPlotRight - kPlotLeft);
      const double y = kPlotBottom - (value / 2 - row.Min / 2) / (row.Max / 2 - row.Min / 2) * (kPlotBottom - kPlotTop);
      // Inside the marker, two pixels off the plot's border where it sits on one.
      EXPECT_COLOUR_EQ(Pixel(int(std::lround(x)), int(std::clamp(y, kPlotTop + 2, kPlotBottom - 2))),
                       TVKOZRLChart::SeriesColor(0))
          << value;
    }
  }
}

TEST_F(ChartTest, ValuesThatAreNotFiniteDrawNothing) {
  AddSerie(u"", {1, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 2});
  AddSerie(u"", {});  // no points: no range, no axes
  const std::unique_ptr<fmx::TBitmap> picture = Picture();
  EXPECT_EQ(picture->Width(), 400);
  EXPECT_COLOUR_EQ(Pixel(200, 15), TVKOZRLCustomControl::kDefaultColor);  // no legend row
}

}  // namespace
}  // namespace vkozrl
