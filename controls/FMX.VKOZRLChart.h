#pragma once
// The chart that chart adapters fill: series of points drawn as lines through the drawing
// object, value axes on the series that ask for them, and a legend of the series' legend
// texts.
//
//   auto* chart = rtl::New<TVKOZRLChart>(Form);
//   chart->BeginUpdate();
//   TVKOZRLChartSerie* sales = chart->Series()->Add();
//   sales->SetLegendText(u"Sales");
//   sales->AddPoint(12.5, 0, u"")->SetXValueText(u"Jan");
//   chart->EndUpdate();
//
// A chart adapter (TVKOZRLChartAdapter) feeds one chart from a store of data: LoadItems runs
// GetItems, which descendants override to fill the chart, then UpdateItems. Series made by an
// adapter take their axes, ranges and formats from the chart's LoadOptions.
//
// Drawing: the plot sits inside fixed margins (kChartMargin…), below a legend row when any
// series has a legend text. A point's X is its XValue (AddPoint gives it the point's index),
// its Y its YValue. Series whose ranges are common share one X and one Y range, so the axes
// drawn for one of them hold for all; values that are not finite draw nothing.
#include <array>
#include <memory>
#include <vector>

#include "components/FMX.VKOZRLCustomComponent.h"
#include "components/FMX.VKOZRLCustomControl.h"
#include "foundation/FMX.VKOZRLTypes.h"
#include "rtl/Set.h"

namespace vkozrl {

class TVKOZRLChart;
class TVKOZRLChartSerie;

// What a value of a data row feeds in a point; the ordinals are fixed.
enum TVKOZRLChartPointValueType : rtl::Byte {
  cvtNone,
  cvtYValue,
  cvtXValue,
  cvtXLabel,
  cvtYValueSecond,
  cvtYValueVariable,
  cvtYValueHigh,
  cvtYValueLow,
  cvtYValueOpen,
  cvtYValueClose,
  cvtYValueMedian
};
inline constexpr int kChartPointValueTypeCount = cvtYValueMedian + 1;

using TVKOZRLChartLabelsArray = std::vector<String>;

// How the numbers of a value axis are written: cufkFloat with UnitFormat as a number picture
// (rtl::FormatFloat; empty: the general format), cufkDate as the ISO date (yyyy-mm-dd) of a
// date-time value (UnitFormat is not used).
enum TVKOZRLChartUnitFormatKind : rtl::Byte { cufkFloat, cufkDate };
// Where a series takes its range from: from the values of every series whose range is
// common, or from its own values alone.
enum TVKOZRLChartAutoRange : rtl::Byte { carCommon, carSeries };
// The sides a value axis is drawn on: near is the bottom of an X axis and the left of a Y
// axis, far the top and the right.
enum TVKOZRLChartValuePosition : rtl::Byte { cvpNear, cvpFar };
using TVKOZRLChartValuePositions = rtl::TSet<TVKOZRLChartValuePosition>;

const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TVKOZRLChartUnitFormatKind>);
const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TVKOZRLChartAutoRange>);

// One point: numbers of every value kind, the X label text, a colour (0: the series' colour)
// and a text. A plain value: a change shows at the chart's next paint.
class TVKOZRLChartPoint {
 public:
  // The number of a kind that holds one (cvtXValue and the Y kinds); 0 for cvtNone,
  // cvtXLabel and kinds beyond cvtYValueMedian, whose SetValue does nothing.
  double Value(TVKOZRLChartPointValueType AKind) const;
  void SetValue(TVKOZRLChartPointValueType AKind, double AValue);

  double YValue() const { return FValues[cvtYValue]; }
  void SetYValue(double Value) { FValues[cvtYValue] = Value; }
  double XValue() const { return FValues[cvtXValue]; }
  void SetXValue(double Value) { FValues[cvtXValue] = Value; }
  const String& XValueText() const { return FXValueText; }
  void SetXValueText(String Value) { FXValueText = std::move(Value); }
  double YValueSecond() const { return FValues[cvtYValueSecond]; }
  void SetYValueSecond(double Value) { FValues[cvtYValueSecond] = Value; }
  double YValueVariable() const { return FValues[cvtYValueVariable]; }
  void SetYValueVariable(double Value) { FValues[cvtYValueVariable] = Value; }
  double YValueHigh() const { return FValues[cvtYValueHigh]; }
  void SetYValueHigh(double Value) { FValues[cvtYValueHigh] = Value; }
  double YValueLow() const { return FValues[cvtYValueLow]; }
  void SetYValueLow(double Value) { FValues[cvtYValueLow] = Value; }
  double YValueOpen() const { return FValues[cvtYValueOpen]; }
  void SetYValueOpen(double Value) { FValues[cvtYValueOpen] = Value; }
  double YValueClose() const { return FValues[cvtYValueClose]; }
  void SetYValueClose(double Value) { FValues[cvtYValueClose] = Value; }
  double YValueMedian() const { return FValues[cvtYValueMedian]; }
  void SetYValueMedian(double Value) { FValues[cvtYValueMedian] = Value; }
  TAlphaColor Color() const { return FColor; }
  void SetColor(TAlphaColor Value) { FColor = Value; }
  const String& Text() const { return FText; }
  void SetText(const String& Value) { FText = Value; }

 private:
  std::array<double, kChartPointValueTypeCount> FValues{};
  String FXValueText;
  String FText;
  TAlphaColor FColor = 0;
};

// The X or the Y axis settings of a series. Every change repaints the owning chart.
class TVKOZRLChartValues : public rtl::TPersistent {
  RTL_CLASS(TVKOZRLChartValues, rtl::TPersistent)

 public:
  // UnitFormatKind, UnitFormat, AutoUnits, ShowGrid.
  static void PublishProperties(rtl::TPublisher<TVKOZRLChartValues>& P);
  // Another axis' settings, then one repaint; other sources as the base does.
  void Assign(rtl::TPersistent* Source) override;

  TVKOZRLChartUnitFormatKind UnitFormatKind() const { return FUnitFormatKind; }
  void SetUnitFormatKind(TVKOZRLChartUnitFormatKind Value);
  const String& UnitFormat() const { return FUnitFormat; }
  void SetUnitFormat(const String& Value);
  // True: ticks at round numbers of the range. False (an X axis' default): a tick per point
  // of the series, labelled by its XValueText or, without one, its X value.
  bool AutoUnits() const { return FAutoUnits; }
  void SetAutoUnits(bool Value);
  // The sides the axis is drawn on; empty draws none.
  TVKOZRLChartValuePositions Positions() const { return FPositions; }
  void SetPositions(TVKOZRLChartValuePositions Value);
  // Grid lines across the plot at the axis' ticks (drawn only with the axis).
  bool ShowGrid() const { return FShowGrid; }
  void SetShowGrid(bool Value);
  // The text of AValue in the unit format.
  String FormatValue(double AValue) const;

 protected:
  TVKOZRLChartValues() = default;
  using inherited::Create;
  // ASerie may be nil; AAutoUnits is the axis' default.
  virtual void Create(TVKOZRLChartSerie* ASerie, bool AAutoUnits);

 private:
  void Changed();

  TVKOZRLChartSerie* FSerie = nullptr;
  TVKOZRLChartUnitFormatKind FUnitFormatKind = cufkFloat;
  String FUnitFormat;
  bool FAutoUnits = true;
  TVKOZRLChartValuePositions FPositions{cvpNear};
  bool FShowGrid = false;
};

// One series of a chart. A new series takes the next colour of the chart's palette. Every
// change of a setting repaints the chart; points added or removed do too.
class TVKOZRLChartSerie : public rtl::TCollectionItem {
  RTL_CLASS(TVKOZRLChartSerie, rtl::TCollectionItem)

 public:
  static constexpr double kDefaultMaxYOffsetPercentage = 10;

  ~TVKOZRLChartSerie() override;
  // Color, LegendText, XValues, YValues, AutoXRange, AutoYRange, MaxYOffsetPercentage.
  static void PublishProperties(rtl::TPublisher<TVKOZRLChartSerie>& P);
  // Another series' settings and points; other sources as the base does.
  void Assign(rtl::TPersistent* Source) override;

  // The chart the series belongs to; nil outside one.
  TVKOZRLChart* Chart() const;
  TAlphaColor Color() const { return FColor; }
  void SetColor(TAlphaColor Value);
  const String& LegendText() const { return FLegendText; }
  void SetLegendText(const String& Value);
  // Owned, never nil; the setters copy into them.
  TVKOZRLChartValues* XValues() const { return FXValues.get(); }
  void SetXValues(TVKOZRLChartValues* Value) { FXValues->Assign(Value); }
  TVKOZRLChartValues* YValues() const { return FYValues.get(); }
  void SetYValues(TVKOZRLChartValues* Value) { FYValues->Assign(Value); }
  TVKOZRLChartAutoRange AutoXRange() const { return FAutoXRange; }
  void SetAutoXRange(TVKOZRLChartAutoRange Value);
  TVKOZRLChartAutoRange AutoYRange() const { return FAutoYRange; }
  void SetAutoYRange(TVKOZRLChartAutoRange Value);
  // Room above the highest value, in percent of the Y range.
  double MaxYOffsetPercentage() const { return FMaxYOffsetPercentage; }
  void SetMaxYOffsetPercentage(double Value);

  // A new point at the end with AValue as its Y value, its index as its X value, AColor
  // and AText. The point stays where it is until ClearPoints or the series' end.
  TVKOZRLChartPoint* AddPoint(double AValue, TAlphaColor AColor, const String& AText);
  rtl::Integer PointCount() const { return static_cast<rtl::Integer>(FPointCount); }
  // Raises rtl::EListError "List index out of bounds (Index)".
  TVKOZRLChartPoint* Points(rtl::Integer Index);
  const TVKOZRLChartPoint* Points(rtl::Integer Index) const;
  void ClearPoints();

  // Asks the chart for a repaint.
  void Changed();

 protected:
  TVKOZRLChartSerie() = default;
  using inherited::Create;
  void Create(rtl::TCollection* Collection) override;
  String GetDisplayName() const override;

 private:
  TAlphaColor FColor = 0;
  String FLegendText;
  std::unique_ptr<TVKOZRLChartValues> FXValues;
  std::unique_ptr<TVKOZRLChartValues> FYValues;
  TVKOZRLChartAutoRange FAutoXRange = carCommon;
  TVKOZRLChartAutoRange FAutoYRange = carCommon;
  double FMaxYOffsetPercentage = kDefaultMaxYOffsetPercentage;
  // Points live in blocks of kPointBlockSize, so they stay in place as the series grows and a
  // large series takes few allocations.
  static constexpr size_t kPointBlockSize = 64;
  TVKOZRLChartPoint& AppendPoint();
  TVKOZRLChartPoint& PointAt(size_t AIndex) const {
    return FPointBlocks[AIndex / kPointBlockSize][AIndex % kPointBlockSize];
  }

  std::vector<std::unique_ptr<TVKOZRLChartPoint[]>> FPointBlocks;
  size_t FPointCount = 0;
};

// The series of a chart (owner: the chart). Any change repaints the chart.
class TVKOZRLChartSeries : public TVKOZRLOwnedCollection<TVKOZRLChartSerie> {
  RTL_CLASS(TVKOZRLChartSeries, rtl::TOwnedCollection)

 public:
  TVKOZRLChartSerie* GetItem(rtl::Integer Index) const { return Items(Index); }
  void SetItem(rtl::Integer Index, TVKOZRLChartSerie* Value) { rtl::TOwnedCollection::SetItem(Index, Value); }
  TVKOZRLChart* Chart() const { return FChart; }

 protected:
  TVKOZRLChartSeries() = default;
  using inherited::Create;
  virtual void Create(TVKOZRLChart* AChart);
  void Update(rtl::TCollectionItem* Item) override;

 private:
  TVKOZRLChart* FChart = nullptr;
};

// What an adapter gives each series it adds, and whether a load first clears the chart.
// Stored settings: they change no series that exists.
class TVKOZRLChartLoadOptions : public rtl::TPersistent {
  RTL_CLASS(TVKOZRLChartLoadOptions, rtl::TPersistent)

 public:
  // Every setting below, in this order.
  static void PublishProperties(rtl::TPublisher<TVKOZRLChartLoadOptions>& P);
  // Another options object's settings; other sources as the base does.
  void Assign(rtl::TPersistent* Source) override;

  // A load removes the chart's series before it adds its own.
  bool ClearSeries() const { return FClearSeries; }
  void SetClearSeries(bool Value) { FClearSeries = Value; }
  TVKOZRLChartUnitFormatKind XValuesFormatKind() const { return FXValuesFormatKind; }
  void SetXValuesFormatKind(TVKOZRLChartUnitFormatKind Value) { FXValuesFormatKind = Value; }
  const String& XValuesFormat() const { return FXValuesFormat; }
  void SetXValuesFormat(const String& Value) { FXValuesFormat = Value; }
  TVKOZRLChartUnitFormatKind YValuesFormatKind() const { return FYValuesFormatKind; }
  void SetYValuesFormatKind(TVKOZRLChartUnitFormatKind Value) { FYValuesFormatKind = Value; }
  const String& YValuesFormat() const { return FYValuesFormat; }
  void SetYValuesFormat(const String& Value) { FYValuesFormat = Value; }
  TVKOZRLChartAutoRange AutoXRange() const { return FAutoXRange; }
  void SetAutoXRange(TVKOZRLChartAutoRange Value) { FAutoXRange = Value; }
  TVKOZRLChartAutoRange AutoYRange() const { return FAutoYRange; }
  void SetAutoYRange(TVKOZRLChartAutoRange Value) { FAutoYRange = Value; }
  double MaxYOffsetPercentage() const { return FMaxYOffsetPercentage; }
  void SetMaxYOffsetPercentage(double Value) { FMaxYOffsetPercentage = Value; }
  bool XGrid() const { return FXGrid; }
  void SetXGrid(bool Value) { FXGrid = Value; }
  bool YGrid() const { return FYGrid; }
  void SetYGrid(bool Value) { FYGrid = Value; }

 protected:
  TVKOZRLChartLoadOptions() = default;

 private:
  bool FClearSeries = true;
  TVKOZRLChartUnitFormatKind FXValuesFormatKind = cufkFloat;
  String FXValuesFormat;
  TVKOZRLChartUnitFormatKind FYValuesFormatKind = cufkFloat;
  String FYValuesFormat;
  TVKOZRLChartAutoRange FAutoXRange = carCommon;
  TVKOZRLChartAutoRange FAutoYRange = carCommon;
  double FMaxYOffsetPercentage = TVKOZRLChartSerie::kDefaultMaxYOffsetPercentage;
  bool FXGrid = false;
  bool FYGrid = true;
};

class TVKOZRLChart : public TVKOZRLCustomControl {
  RTL_CLASS(TVKOZRLChart, TVKOZRLCustomControl)

 public:
  // The plot's distance from the control's edges; the legend row sits above the plot.
  static constexpr rtl::Single kChartMarginLeft = 48, kChartMarginTop = 10, kChartMarginRight = 14,
                               kChartMarginBottom = 28, kChartLegendHeight = 20;
  static constexpr TAlphaColor kAxisColor = 0xFF404040, kGridColor = 0xFFDCDCDC;

  // LoadOptions.
  static void PublishProperties(rtl::TPublisher<TVKOZRLChart>& P);

  ~TVKOZRLChart() override;

  // Owned, never nil.
  TVKOZRLChartSeries* Series() const { return FSeries.get(); }
  TVKOZRLChartLoadOptions* LoadOptions() const { return FLoadOptions.get(); }
  void SetLoadOptions(TVKOZRLChartLoadOptions* Value) { FLoadOptions->Assign(Value); }
  // The palette colour of the series at AIndex.
  static TAlphaColor SeriesColor(rtl::Integer AIndex);

  // Where the plot lies in local coordinates.
  TRectF GetPlotRect();

 protected:
  TVKOZRLChart() = default;
  using inherited::Create;
  void Create(rtl::TComponent* AOwner) override;
  // The inherited registrations, then TVKOZRLChart.
  void RegisterRuntimeClasses() override;
  // The background, then grids, series, axes and legend.
  void Draw(TVKOZRLGraphics* AGraphics, const TRectF& ARect) override;

 private:
  bool HasLegend() const;

  std::unique_ptr<TVKOZRLChartSeries> FSeries;
  std::unique_ptr<TVKOZRLChartLoadOptions> FLoadOptions;
};

// The base of components that fill a chart. Descendants override GetItems.
class TVKOZRLChartAdapter : public TVKOZRLCustomComponent {
  RTL_CLASS(TVKOZRLChartAdapter, TVKOZRLCustomComponent)

 public:
  // Chart, Active, AutoCreateSeries.
  static void PublishProperties(rtl::TPublisher<TVKOZRLChartAdapter>& P);

  // Not owned; cleared when the chart is freed. A new chart is loaded while Active.
  TVKOZRLChart* Chart() const { return FChart; }
  void SetChart(TVKOZRLChart* Value);
  // The reload flag: while it is set, changes of the adapter's settings load the chart again.
  bool Active() const { return FActive; }
  void SetActive(bool Value) { FActive = Value; }
  // The descendant derives its mapping from the data itself. Stored only: a change loads
  // nothing.
  bool AutoCreateSeries() const { return FAutoCreateSeries; }
  void SetAutoCreateSeries(bool Value) { FAutoCreateSeries = Value; }

  // GetItems, then UpdateItems; nothing while the adapter is being read or freed. What
  // GetItems raises passes to the caller.
  virtual void LoadItems();
  // Fills the chart; the base does nothing.
  virtual void GetItems();
  // After each load; the base does nothing.
  virtual void UpdateItems();

 protected:
  TVKOZRLChartAdapter() = default;
  // A freed chart leaves the adapter.
  void Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) override;
  // Loads what was read.
  void Loaded() override;

 private:
  TVKOZRLChart* FChart = nullptr;
  bool FActive = true;
  bool FAutoCreateSeries = true;
};

}  // namespace vkozrl
