// The chart's model (points, axis settings, series, load options), the chart component and
// the adapter base. Painting is in FMX.VKOZRLChart.Drawing.cpp.
#include "controls/FMX.VKOZRLChart.h"

#include "rtl/ClassRegistry.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/FloatText.h"
#include "rtl/StringFunctions.h"

namespace vkozrl {

// The names are listed in the enum's ordinal order, so their order here must match the
// declaration. The function-local static is built on the first call, and every later call returns
// the same pointer.
const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TVKOZRLChartUnitFormatKind>) {
  static const rtl::TTypeInfo info =
      rtl::TTypeInfo::Enumeration(u"TVKOZRLChartUnitFormatKind", {u"cufkFloat", u"cufkDate"});
  return &info;
}

// As above, the names follow the ordinals of TVKOZRLChartAutoRange: carCommon is 0 and carSeries
// is 1.
const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TVKOZRLChartAutoRange>) {
  static const rtl::TTypeInfo info =
      rtl::TTypeInfo::Enumeration(u"TVKOZRLChartAutoRange", {u"carCommon", u"carSeries"});
  return &info;
}

namespace {

// Kinds that hold a number in a point.
bool IsNumberKind(TVKOZRLChartPointValueType AKind) {
  // cvtNone and cvtXLabel have slots in FValues but hold no number. The upper bound keeps any byte
  // past cvtYValueMedian from indexing beyond the array. Example: kind 3 (cvtXLabel) fails the
  // test, so Value returns 0.0.
  return AKind != cvtNone && AKind != cvtXLabel && AKind < kChartPointValueTypeCount;
}

// Stores a changed value and runs the one reaction of the setter.
template <class V, class F>
void ChangeValue(V& AField, const V& AValue, F AChanged) {
  // An equal value returns here, so setting a property to what it already holds triggers no
  // repaint.
  if (AField == AValue) return;
  AField = AValue;
  AChanged();
}

// Builds two characters from the tens and units digits. Example: 7 gives "0" then "7", making
// "07"; 12 gives "12".
String TwoDigits(rtl::Word AValue) { return String(1, char16_t(u'0' + AValue / 10)) + char16_t(u'0' + AValue % 10); }

}  // namespace

// --- TVKOZRLChartPoint

double TVKOZRLChartPoint::Value(TVKOZRLChartPointValueType AKind) const {
  // Kinds without a number read as 0.0 instead of indexing FValues.
  return IsNumberKind(AKind) ? FValues[AKind] : 0.0;
}

void TVKOZRLChartPoint::SetValue(TVKOZRLChartPointValueType AKind, double AValue) {
  // A kind without a number is ignored without error.
  if (IsNumberKind(AKind)) FValues[AKind] = AValue;
}

// --- TVKOZRLChartValues

void TVKOZRLChartValues::PublishProperties(rtl::TPublisher<TVKOZRLChartValues>& P) {
  using T = TVKOZRLChartValues;
  P.Property(u"UnitFormatKind", &T::FUnitFormatKind, &T::SetUnitFormatKind).Default(cufkFloat);
  P.Property(u"UnitFormat", &T::FUnitFormat, &T::SetUnitFormat).Default(u"");
  P.Property(u"AutoUnits", &T::FAutoUnits, &T::SetAutoUnits);
  P.Property(u"ShowGrid", &T::FShowGrid, &T::SetShowGrid).Default(false);
}

// The series passes false for its X axis (a tick per point) and true for its Y axis (round-number
// ticks). A nil ASerie leaves Changed without anyone to notify.
void TVKOZRLChartValues::Create(TVKOZRLChartSerie* ASerie, bool AAutoUnits) {
  inherited::Create();
  FSerie = ASerie;
  FAutoUnits = AAutoUnits;
}

void TVKOZRLChartValues::Assign(rtl::TPersistent* Source) {
  // Sources of another class go to the base Assign. The fields are copied directly rather than
  // through the setters, so the whole copy ends in a single Changed.
  if (!rtl::Is<TVKOZRLChartValues>(Source)) return inherited::Assign(Source);
  auto* source = rtl::As<TVKOZRLChartValues>(Source);
  FUnitFormatKind = source->FUnitFormatKind;
  FUnitFormat = source->FUnitFormat;
  FAutoUnits = source->FAutoUnits;
  FPositions = source->FPositions;
  FShowGrid = source->FShowGrid;
  Changed();
}

void TVKOZRLChartValues::Changed() {
  // Without an owning series, a change is only stored and nothing repaints.
  if (FSerie) FSerie->Changed();
}

void TVKOZRLChartValues::SetUnitFormatKind(TVKOZRLChartUnitFormatKind Value) {
  ChangeValue(FUnitFormatKind, Value, [this] { Changed(); });
}
void TVKOZRLChartValues::SetUnitFormat(const String& Value) {
  ChangeValue(FUnitFormat, Value, [this] { Changed(); });
}
void TVKOZRLChartValues::SetAutoUnits(bool Value) {
  ChangeValue(FAutoUnits, Value, [this] { Changed(); });
}
void TVKOZRLChartValues::SetPositions(TVKOZRLChartValuePositions Value) {
  ChangeValue(FPositions, Value, [this] { Changed(); });
}
void TVKOZRLChartValues::SetShowGrid(bool Value) {
  ChangeValue(FShowGrid, Value, [this] { Changed(); });
}

String TVKOZRLChartValues::FormatValue(double AValue) const {
  // rtl::DecodeDate keeps only the date part of the value. The year is written unpadded, and
  // TwoDigits pads the month and the day.
  if (FUnitFormatKind == cufkDate) {
    rtl::Word year, month, day;
    rtl::DecodeDate(AValue, year, month, day);
    return rtl::IntToStr(year) + u"-" + TwoDigits(month) + u"-" + TwoDigits(day);
  }
  // A number picture, never a printf format: any text is safe here.
  return rtl::FormatFloat(FUnitFormat, AValue);
}

// --- TVKOZRLChartSerie

void TVKOZRLChartSerie::PublishProperties(rtl::TPublisher<TVKOZRLChartSerie>& P) {
  using T = TVKOZRLChartSerie;
  // The colour is published with AlphaColorTypeInfo. XValues and YValues go through getters and
  // setters that Assign into the owned objects, so the objects themselves are never replaced.
  P.Property(u"Color", &T::FColor, &T::SetColor, AlphaColorTypeInfo());
  P.Property(u"LegendText", &T::FLegendText, &T::SetLegendText).Default(u"");
  P.Property(u"XValues", &T::XValues, &T::SetXValues);
  P.Property(u"YValues", &T::YValues, &T::SetYValues);
  P.Property(u"AutoXRange", &T::FAutoXRange, &T::SetAutoXRange).Default(carCommon);
  P.Property(u"AutoYRange", &T::FAutoYRange, &T::SetAutoYRange).Default(carCommon);
  P.Property(u"MaxYOffsetPercentage", &T::FMaxYOffsetPercentage, &T::SetMaxYOffsetPercentage);
}

void TVKOZRLChartSerie::Create(rtl::TCollection* Collection) {
  // The axis objects exist before inherited::Create places the series in its collection, so code
  // reached from there finds XValues and YValues non-nil. The colour is taken after that call,
  // once Index() is known.
  FXValues.reset(rtl::New<TVKOZRLChartValues>(this, false));
  FYValues.reset(rtl::New<TVKOZRLChartValues>(this, true));
  inherited::Create(Collection);
  FColor = TVKOZRLChart::SeriesColor(Index());
}

TVKOZRLChartSerie::~TVKOZRLChartSerie() = default;

void TVKOZRLChartSerie::Assign(rtl::TPersistent* Source) {
  if (!rtl::Is<TVKOZRLChartSerie>(Source)) return inherited::Assign(Source);
  auto* source = rtl::As<TVKOZRLChartSerie>(Source);
  // Without this guard, clearing FPointBlocks below would destroy the source's points before they
  // are copied.
  if (source == this) return;
  FColor = source->FColor;
  FLegendText = source->FLegendText;
  FXValues->Assign(source->FXValues.get());
  FYValues->Assign(source->FYValues.get());
  FAutoXRange = source->FAutoXRange;
  FAutoYRange = source->FAutoYRange;
  FMaxYOffsetPercentage = source->FMaxYOffsetPercentage;
  // The points are copied one by one into freshly allocated blocks. The pointers of the old points
  // stop being valid here.
  FPointBlocks.clear();
  FPointCount = 0;
  for (size_t i = 0; i < source->FPointCount; ++i) AppendPoint() = source->PointAt(i);
  Changed();
}

TVKOZRLChart* TVKOZRLChartSerie::Chart() const {
  // When the series is outside a TVKOZRLChartSeries, this returns nullptr.
  auto* series = rtl::As<TVKOZRLChartSeries>(Collection());
  return series ? series->Chart() : nullptr;
}

String TVKOZRLChartSerie::GetDisplayName() const {
  // An empty legend text falls back to the base display name.
  return FLegendText.empty() ? inherited::GetDisplayName() : FLegendText;
}

// This reaches TVKOZRLChartSeries::Update, which repaints the chart.
void TVKOZRLChartSerie::Changed() { inherited::Changed(false); }

void TVKOZRLChartSerie::SetColor(TAlphaColor Value) {
  ChangeValue(FColor, Value, [this] { Changed(); });
}
void TVKOZRLChartSerie::SetLegendText(const String& Value) {
  ChangeValue(FLegendText, Value, [this] { Changed(); });
}
void TVKOZRLChartSerie::SetAutoXRange(TVKOZRLChartAutoRange Value) {
  ChangeValue(FAutoXRange, Value, [this] { Changed(); });
}
void TVKOZRLChartSerie::SetAutoYRange(TVKOZRLChartAutoRange Value) {
  ChangeValue(FAutoYRange, Value, [this] { Changed(); });
}
void TVKOZRLChartSerie::SetMaxYOffsetPercentage(double Value) {
  ChangeValue(FMaxYOffsetPercentage, Value, [this] { Changed(); });
}

// AppendPoint has already counted the new point, so FPointCount - 1 is its index. Example: the
// third point added gets X value 2.
TVKOZRLChartPoint* TVKOZRLChartSerie::AddPoint(double AValue, TAlphaColor AColor, const String& AText) {
  TVKOZRLChartPoint& point = AppendPoint();
  point.SetYValue(AValue);
  point.SetXValue(static_cast<double>(FPointCount - 1));
  point.SetColor(AColor);
  point.SetText(AText);
  Changed();
  return &point;
}

TVKOZRLChartPoint& TVKOZRLChartSerie::AppendPoint() {
  // A block is added only when every slot is taken. Example: with 64 points in one block, 64 == 1
  // * 64, so point 64 opens a second block at slot 0. Existing points never move, so returned
  // references stay valid.
  if (FPointCount == FPointBlocks.size() * kPointBlockSize)
    FPointBlocks.push_back(std::make_unique<TVKOZRLChartPoint[]>(kPointBlockSize));
  return PointAt(FPointCount++);
}

TVKOZRLChartPoint* TVKOZRLChartSerie::Points(rtl::Integer Index) {
  // PointAt does no checking, so the bounds check must come first.
  if (Index < 0 || Index >= PointCount()) rtl::RaiseListIndexError(Index);
  return &PointAt(static_cast<size_t>(Index));
}

const TVKOZRLChartPoint* TVKOZRLChartSerie::Points(rtl::Integer Index) const {
  // The const overload reuses the checked lookup. Points changes nothing, so the cast does not
  // write to a const series.
  return const_cast<TVKOZRLChartSerie*>(this)->Points(Index);
}

void TVKOZRLChartSerie::ClearPoints() {
  // Clearing an already empty series frees nothing and does not repaint.
  if (FPointCount == 0) return;
  FPointBlocks.clear();
  FPointCount = 0;
  Changed();
}

// --- TVKOZRLChartSeries

void TVKOZRLChartSeries::Create(TVKOZRLChart* AChart) {
  // FChart is still nil during inherited::Create, so any Update reached from there skips the
  // repaint.
  inherited::Create(AChart, TVKOZRLChartSerie::Class());
  FChart = AChart;
}

void TVKOZRLChartSeries::Update(rtl::TCollectionItem*) {
  // The changed item is ignored: any change repaints the whole chart.
  if (FChart) FChart->Repaint();
}

// --- TVKOZRLChartLoadOptions

void TVKOZRLChartLoadOptions::PublishProperties(rtl::TPublisher<TVKOZRLChartLoadOptions>& P) {
  using T = TVKOZRLChartLoadOptions;
  P.Property(u"ClearSeries", &T::FClearSeries, &T::SetClearSeries).Default(true);
  P.Property(u"XValuesFormatKind", &T::FXValuesFormatKind, &T::SetXValuesFormatKind).Default(cufkFloat);
  P.Property(u"XValuesFormat", &T::FXValuesFormat, &T::SetXValuesFormat).Default(u"");
  P.Property(u"YValuesFormatKind", &T::FYValuesFormatKind, &T::SetYValuesFormatKind).Default(cufkFloat);
  P.Property(u"YValuesFormat", &T::FYValuesFormat, &T::SetYValuesFormat).Default(u"");
  P.Property(u"AutoXRange", &T::FAutoXRange, &T::SetAutoXRange).Default(carCommon);
  P.Property(u"AutoYRange", &T::FAutoYRange, &T::SetAutoYRange).Default(carCommon);
  P.Property(u"MaxYOffsetPercentage", &T::FMaxYOffsetPercentage, &T::SetMaxYOffsetPercentage);
  P.Property(u"XGrid", &T::FXGrid, &T::SetXGrid).Default(false);
  P.Property(u"YGrid", &T::FYGrid, &T::SetYGrid).Default(true);
}

// Unlike the series classes, this copy calls no Changed, because these are stored settings that
// repaint nothing.
void TVKOZRLChartLoadOptions::Assign(rtl::TPersistent* Source) {
  if (!rtl::Is<TVKOZRLChartLoadOptions>(Source)) return inherited::Assign(Source);
  auto* source = rtl::As<TVKOZRLChartLoadOptions>(Source);
  FClearSeries = source->FClearSeries;
  FXValuesFormatKind = source->FXValuesFormatKind;
  FXValuesFormat = source->FXValuesFormat;
  FYValuesFormatKind = source->FYValuesFormatKind;
  FYValuesFormat = source->FYValuesFormat;
  FAutoXRange = source->FAutoXRange;
  FAutoYRange = source->FAutoYRange;
  FMaxYOffsetPercentage = source->FMaxYOffsetPercentage;
  FXGrid = source->FXGrid;
  FYGrid = source->FYGrid;
}

// --- TVKOZRLChart

void TVKOZRLChart::PublishProperties(rtl::TPublisher<TVKOZRLChart>& P) {
  P.Property(u"LoadOptions", &TVKOZRLChart::LoadOptions, &TVKOZRLChart::SetLoadOptions);
}

void TVKOZRLChart::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  // The series and load options exist from construction onward, which is what lets Series() and
  // LoadOptions() never be nil. SetBounds keeps the current position and sets the size to 400 by
  // 250.
  FSeries.reset(rtl::New<TVKOZRLChartSeries>(this));
  FLoadOptions.reset(rtl::New<TVKOZRLChartLoadOptions>());
  SetBounds(Position().X, Position().Y, 400, 250);
}

TVKOZRLChart::~TVKOZRLChart() = default;

void TVKOZRLChart::RegisterRuntimeClasses() {
  inherited::RegisterRuntimeClasses();
  rtl::RegisterClass(TVKOZRLChart::Class());
}

// The double modulo maps any index, including negative ones, onto the palette. Example: -1 gives
// ((-1 % 8) + 8) % 8 = 7, the last colour, and 9 gives 1.
TAlphaColor TVKOZRLChart::SeriesColor(rtl::Integer AIndex) {
  static constexpr TAlphaColor kPalette[] = {0xFF1E90FF, 0xFFFF8C00, 0xFF2E8B57, 0xFFDC143C,
                                             0xFF9370DB, 0xFF8B4513, 0xFFFF69B4, 0xFF808000};
  constexpr rtl::Integer count = sizeof(kPalette) / sizeof(kPalette[0]);
  return kPalette[((AIndex % count) + count) % count];
}

// --- TVKOZRLChartAdapter

void TVKOZRLChartAdapter::PublishProperties(rtl::TPublisher<TVKOZRLChartAdapter>& P) {
  using T = TVKOZRLChartAdapter;
  P.Property(u"Chart", &T::FChart, &T::SetChart);
  P.Property(u"Active", &T::FActive, &T::SetActive).Default(true);
  P.Property(u"AutoCreateSeries", &T::FAutoCreateSeries, &T::SetAutoCreateSeries).Default(true);
}

void TVKOZRLChartAdapter::SetChart(TVKOZRLChart* Value) {
  // Setting the same chart again does nothing and does not reload.
  if (Value == FChart) return;
  // The old chart is unregistered so that freeing it later does not call Notification on this
  // adapter.
  if (FChart) FChart->RemoveFreeNotification(this);
  FChart = Value;
  if (FChart) FChart->FreeNotification(this);
  // Loading happens only when there is a chart and the adapter is active. Clearing the chart loads
  // nothing.
  if (FChart && FActive) LoadItems();
}

void TVKOZRLChartAdapter::LoadItems() {
  // A component being read loads once everything is in place (Loaded).
  if (IsLoading() || IsDestroying()) return;
  // GetItems always runs before UpdateItems. If GetItems raises, UpdateItems is skipped.
  GetItems();
  UpdateItems();
}

void TVKOZRLChartAdapter::GetItems() {}
void TVKOZRLChartAdapter::UpdateItems() {}

void TVKOZRLChartAdapter::Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // Dropping the pointer here keeps the adapter from holding a freed chart.
  if (Operation == rtl::opRemove && AComponent == FChart) FChart = nullptr;
}

void TVKOZRLChartAdapter::Loaded() {
  inherited::Loaded();
  // LoadItems returns early while the adapter is being read, so this is where a read adapter loads
  // its chart for the first time.
  if (FActive) LoadItems();
}

}  // namespace vkozrl
