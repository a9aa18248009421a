/*
 * Fills a chart from a dataset, using a collection of mapping items in which each item names the
 * dataset fields that give one chart series its points' main value, X value, X label and extra
 * values. The adapter owns a source object, which owns a data link to the data source and the
 * mapping collection. A change to a mapping item, to the link's active state or to SkipFirstColumn
 * leads back to the adapter's LoadItems. GetItems does the reading: it brackets the source, the
 * chart and the dataset's controls, and can rebuild the mapping from the field types (AutoCreate).
 * It then adds one chart series per item after the existing ones and walks the records, so that
 * ParseSeries adds one point per item per record. Four event properties let handlers adjust each
 * point and each series, the kind detected for a field and the item it goes to.
 */
#include "data/FMX.VKOZRLChartDatabaseAdapter.h"

#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/ClassRegistry.h"
#include "rtl/Exceptions.h"
#include "rtl/ValueScope.h"

namespace vkozrl {

namespace {

// Type descriptions for the four event properties published by the adapter, each a method kind
// under its event type's name.
const rtl::TTypeInfo kFieldsToSeriesEvent(rtl::tkMethod, u"TVKOZRLChartDatabaseAdapterFieldsToSeriesEvent");
const rtl::TTypeInfo kFieldsToPointEvent(rtl::tkMethod, u"TVKOZRLChartDatabaseAdapterFieldsToPointEvent");
const rtl::TTypeInfo kSetFieldValueTypeEvent(rtl::tkMethod, u"TVKOZRLChartDatabaseAdapterSetFieldValueTypeEvent");
const rtl::TTypeInfo kSetFieldValueIndexEvent(rtl::tkMethod, u"TVKOZRLChartDatabaseAdapterSetFieldValueIndexEvent");

// Kinds that name a field of a mapping item.
bool IsFieldKind(TVKOZRLChartPointValueType AKind) { return AKind != cvtNone && AKind < kChartPointValueTypeCount; }

// The number fields a point takes besides its main value, in the order they are set.
constexpr TVKOZRLChartPointValueType kPointNumberKinds[] = {cvtYValueSecond, cvtYValueVariable, cvtYValueLow,
                                                            cvtYValueOpen,   cvtYValueClose,    cvtYValueMedian};

// A text that parses to exactly this counts as no number during automatic mapping.
constexpr double kNotANumber = -123456789.0;

}  // namespace

// Forwards to TVKOZRLUtils; AutoCreate uses it to decide whether a string field's current text is
// a number.
bool TryStrToFloatDot(const String& AText, double& AValue) { return TVKOZRLUtils::TryStrToFloatDot(AText, AValue); }

// --- TVKOZRLChartDatabaseAdapterSeriesItem

void TVKOZRLChartDatabaseAdapterSeriesItem::PublishProperties(
    rtl::TPublisher<TVKOZRLChartDatabaseAdapterSeriesItem>& P) {
  using T = TVKOZRLChartDatabaseAdapterSeriesItem;
  // Each property holds a field name, default empty; ParseSeries looks up only the names that are
  // not empty.
  P.Property(u"YValue", &T::YValue, &T::SetYValue).Default(u"");
  P.Property(u"XValue", &T::XValue, &T::SetXValue).Default(u"");
  P.Property(u"XLabel", &T::XLabel, &T::SetXLabel).Default(u"");
  P.Property(u"YValueSecond", &T::YValueSecond, &T::SetYValueSecond).Default(u"");
  P.Property(u"YValueVariable", &T::YValueVariable, &T::SetYValueVariable).Default(u"");
  P.Property(u"YValueHigh", &T::YValueHigh, &T::SetYValueHigh).Default(u"");
  P.Property(u"YValueLow", &T::YValueLow, &T::SetYValueLow).Default(u"");
  P.Property(u"YValueOpen", &T::YValueOpen, &T::SetYValueOpen).Default(u"");
  P.Property(u"YValueClose", &T::YValueClose, &T::SetYValueClose).Default(u"");
  P.Property(u"YValueMedian", &T::YValueMedian, &T::SetYValueMedian).Default(u"");
}

// Copies the whole name array and then signals once, so it causes one reload rather than one per
// name.
void TVKOZRLChartDatabaseAdapterSeriesItem::Assign(rtl::TPersistent* Source) {
  if (!rtl::Is<TVKOZRLChartDatabaseAdapterSeriesItem>(Source)) return inherited::Assign(Source);
  FFields = rtl::As<TVKOZRLChartDatabaseAdapterSeriesItem>(Source)->FFields;
  DoChanged();
}

// Returns a reference; cvtNone and kinds at or past kChartPointValueTypeCount get a shared empty
// string, so callers can test empty() for any kind.
const String& TVKOZRLChartDatabaseAdapterSeriesItem::Field(TVKOZRLChartPointValueType AKind) const {
  static const String none;
  return IsFieldKind(AKind) ? FFields[AKind] : none;
}

// Writes without DoChanged, so code that stores many names can load once at the end; kinds that
// name no field are ignored.
void TVKOZRLChartDatabaseAdapterSeriesItem::StoreField(TVKOZRLChartPointValueType AKind, const String& AName) {
  if (IsFieldKind(AKind)) FFields[AKind] = AName;
}

// An unchanged name returns early and so causes no reload.
void TVKOZRLChartDatabaseAdapterSeriesItem::SetChangedField(TVKOZRLChartPointValueType AKind, const String& AName) {
  if (FFields[AKind] == AName) return;
  SetAnyField(AKind, AName);
}

// Stores the name and always signals, even when it did not change.
void TVKOZRLChartDatabaseAdapterSeriesItem::SetAnyField(TVKOZRLChartPointValueType AKind, const String& AName) {
  FFields[AKind] = AName;
  DoChanged();
}

// Reloads only when the item sits in a mapping collection that its source actually reads, and that
// source has an adapter.
void TVKOZRLChartDatabaseAdapterSeriesItem::DoChanged() {
  if (!rtl::Is<TVKOZRLChartDatabaseAdapterSeries>(Collection())) return;
  TVKOZRLChartDatabaseAdapterSource* source = rtl::As<TVKOZRLChartDatabaseAdapterSeries>(Collection())->Source();
  // Only the mapping a source reads from, and only while it is not derived from the data.
  if (!source || source->Series() != Collection() || !source->Adapter()) return;
  // With AutoCreateSeries on, each load clears and rebuilds the mapping, so an edit would not last
  // and no load is started.
  if (!source->Adapter()->AutoCreateSeries()) source->Adapter()->LoadItems();
}

// --- TVKOZRLChartDatabaseAdapterSeries

void TVKOZRLChartDatabaseAdapterSeries::Create(TVKOZRLChartDatabaseAdapterSource* ASource) {
  // The collection holds mapping items and keeps its source, which DoChanged follows to reach the
  // adapter.
  inherited::Create(ASource, TVKOZRLChartDatabaseAdapterSeriesItem::Class());
  FSource = ASource;
}

// --- TVKOZRLChartDatabaseAdapterDataLink

void TVKOZRLChartDatabaseAdapterDataLink::Create(TVKOZRLChartDatabaseAdapterSource* ASource) {
  // The link keeps its source so that it can reach the adapter; Adapter() is nil when there is no
  // source.
  inherited::Create();
  FSource = ASource;
}

TVKOZRLChartDatabaseAdapter* TVKOZRLChartDatabaseAdapterDataLink::Adapter() const {
  return FSource ? FSource->Adapter() : nullptr;
}

// Opening or closing the dataset reloads the chart.
void TVKOZRLChartDatabaseAdapterDataLink::ActiveChanged() {
  inherited::ActiveChanged();
  if (Adapter()) Adapter()->LoadItems();
}

// --- TVKOZRLChartDatabaseAdapterSource

void TVKOZRLChartDatabaseAdapterSource::PublishProperties(rtl::TPublisher<TVKOZRLChartDatabaseAdapterSource>& P) {
  using T = TVKOZRLChartDatabaseAdapterSource;
  // The data source is the link's; the series property is the mapping collection.
  P.Property(u"DataSource", &T::DataSource, &T::SetDataSource);
  P.Property(u"Series", &T::Series, &T::SetSeries);
}

// The source owns both the link and the mapping; the adapter is kept for reloads and as the target
// of free notifications.
void TVKOZRLChartDatabaseAdapterSource::Create(TVKOZRLChartDatabaseAdapter* AAdapter) {
  inherited::Create();
  FAdapter = AAdapter;
  FDataLink.reset(rtl::New<TVKOZRLChartDatabaseAdapterDataLink>(this));
  FSeries.reset(rtl::New<TVKOZRLChartDatabaseAdapterSeries>(this));
}

TVKOZRLChartDatabaseAdapterSource::~TVKOZRLChartDatabaseAdapterSource() {
  // The link leaves its data source first, while the mapping it may reload from still exists.
  FDataLink.reset();
}

// Only the data source is copied, not the mapping items.
void TVKOZRLChartDatabaseAdapterSource::Assign(rtl::TPersistent* Source) {
  if (!rtl::Is<TVKOZRLChartDatabaseAdapterSource>(Source)) return inherited::Assign(Source);
  SetDataSource(rtl::As<TVKOZRLChartDatabaseAdapterSource>(Source)->DataSource());
}

// Makes the adapter the source's owner in the persistence chain.
rtl::TPersistent* TVKOZRLChartDatabaseAdapterSource::GetOwner() { return FAdapter; }

void TVKOZRLChartDatabaseAdapterSource::SetDataSource(db::TDataSource* Value) {
  // Setting the same data source again does nothing.
  if (Value == DataSource()) return;
  // The adapter hears when the data source is freed.
  if (Value && FAdapter) Value->FreeNotification(FAdapter);
  FDataLink->SetDataSource(Value);
}

// Throws when there is no mapping (no item, or the first item's YValue is empty) and auto creation
// is off, even before the data source is checked. For example, one item with an empty YValue and
// AutoCreateSeries false raises; otherwise the result is true only with a data source whose
// dataset is active.
bool TVKOZRLChartDatabaseAdapterSource::CheckDataSet() {
  const bool mapped = FSeries->Count() > 0 && !FSeries->GetItem(0)->YValue().empty();
  if (!mapped && !(FAdapter && FAdapter->AutoCreateSeries()))
    throw rtl::Exception(u"No Series added or AutoCreateSeries is not set in TVKOZRLChartDatabaseAdapter source.");
  return DataSource() && DataSource()->DataSet() && DataSource()->DataSet()->Active();
}

// --- TVKOZRLChartDatabaseAdapter

struct TVKOZRLChartDatabaseAdapter::TItemFields {
  // The fields of one mapping item, resolved for a single load: Main for the main value, Values
  // indexed by kind, nil where no name is mapped.
  db::TField* Main = nullptr;
  std::array<db::TField*, kChartPointValueTypeCount> Values{};
};

void TVKOZRLChartDatabaseAdapter::PublishProperties(rtl::TPublisher<TVKOZRLChartDatabaseAdapter>& P) {
  using T = TVKOZRLChartDatabaseAdapter;
  // Read only: it has no setter.
  P.Property(u"Version", &T::GetVersion, nullptr);
  P.Property(u"Source", &T::Source, &T::SetSource);
  // The published default matches the value set in Create.
  P.Property(u"SkipFirstColumn", &T::FSkipFirstColumn, &T::SetSkipFirstColumn).Default(true);
  P.Property(u"OnFieldsToSeries", &kFieldsToSeriesEvent);
  P.Property(u"OnFieldsToPoint", &kFieldsToPointEvent);
  P.Property(u"OnSetFieldValueType", &kSetFieldValueTypeEvent);
  P.Property(u"OnSetFieldValueIndex", &kSetFieldValueIndexEvent);
}

void TVKOZRLChartDatabaseAdapter::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  FSource.reset(rtl::New<TVKOZRLChartDatabaseAdapterSource>(this));
  // Set through the setter, which reloads only when the adapter is active.
  SetSkipFirstColumn(true);
}

TVKOZRLChartDatabaseAdapter::~TVKOZRLChartDatabaseAdapter() {
  // Destroying first: the link leaving its dataset then loads nothing.
  Destroying();
  // Frees the source, and with it the link and the mapping.
  FSource.reset();
}

void TVKOZRLChartDatabaseAdapter::Assign(rtl::TPersistent* Source) {
  if (!rtl::Is<TVKOZRLChartDatabaseAdapter>(Source)) return inherited::Assign(Source);
  // Copies only what the source's Assign copies: the data source.
  FSource->Assign(rtl::As<TVKOZRLChartDatabaseAdapter>(Source)->Source());
}

void TVKOZRLChartDatabaseAdapter::Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // Pairs with the FreeNotification registered in SetDataSource: a freed data source is dropped so
  // that the link does not keep a dangling pointer.
  if (Operation == rtl::opRemove && FSource && AComponent == FSource->DataSource()) FSource->SetDataSource(nullptr);
}

// The version string shown by the read-only Version property.
String TVKOZRLChartDatabaseAdapter::GetVersion() { return TVKOZRLComponentHelper::GetVersionNumber(1, 0, 0, 0); }

void TVKOZRLChartDatabaseAdapter::RegisterRuntimeClasses() {
  inherited::RegisterRuntimeClasses();
  rtl::RegisterClass(TVKOZRLChartDatabaseAdapter::Class());
}

// Reloads only when the value changes and the adapter is active.
void TVKOZRLChartDatabaseAdapter::SetSkipFirstColumn(bool Value) {
  if (Value == FSkipFirstColumn) return;
  FSkipFirstColumn = Value;
  if (Active()) LoadItems();
}

// Each Do method does nothing without a handler.
void TVKOZRLChartDatabaseAdapter::DoFieldsToSeries(db::TFields* AFields, TVKOZRLChartSerie* ASeries) {
  if (FOnFieldsToSeries) FOnFieldsToSeries(this, AFields, ASeries);
}

void TVKOZRLChartDatabaseAdapter::DoFieldsToPoint(db::TFields* AFields, TVKOZRLChartSerie* ASeries,
                                                  TVKOZRLChartPoint* APoint) {
  if (FOnFieldsToPoint) FOnFieldsToPoint(this, AFields, ASeries, APoint);
}

// AValueType is in and out: a handler may replace the kind detected by AutoCreate, including with
// cvtNone.
void TVKOZRLChartDatabaseAdapter::DoSetFieldValueType(const String& AFieldName, db::TField* AField,
                                                      TVKOZRLChartPointValueType& AValueType) {
  if (FOnSetFieldValueType) FOnSetFieldValueType(this, AFieldName, AField, AValueType);
}

// AIndex and AUseForAllSeries are in and out: a handler may move a field to another item, or
// spread an X field over all items.
void TVKOZRLChartDatabaseAdapter::DoSetFieldValueIndex(TVKOZRLChartDatabaseAdapterSeries* ASeries, rtl::Integer& AIndex,
                                                       bool& AUseForAllSeries) {
  if (FOnSetFieldValueIndex) FOnSetFieldValueIndex(this, ASeries, AIndex, AUseForAllSeries);
}

// Adds one mapping item per Y column, and each item shares the same X value and X label columns.
void TVKOZRLChartDatabaseAdapter::BindSeries(const TVKOZRLChartLabelsArray& AYValueColumns, const String& AXValueColumn,
                                             const String& AXLabelColumn) {
  InternalBindSeries(AYValueColumns, AXValueColumn, AXLabelColumn, {}, {}, u"", u"", u"", u"");
}

// Second and variable columns pair with Y columns by position. With Y {"A","B"} and second {"S"},
// item A gets S and item B gets none.
void TVKOZRLChartDatabaseAdapter::BindSeriesEx(const TVKOZRLChartLabelsArray& AYValueColumns,
                                               const String& AXValueColumn, const String& AXLabelColumn,
                                               const TVKOZRLChartLabelsArray& AYValueSecColumns,
                                               const TVKOZRLChartLabelsArray& AYValueVarColumns) {
  InternalBindSeries(AYValueColumns, AXValueColumn, AXLabelColumn, AYValueSecColumns, AYValueVarColumns, u"", u"", u"",
                     u"");
}

// Builds one mapping item; low, open, close and median are stored only when their names are not
// empty.
void TVKOZRLChartDatabaseAdapter::BindSeriesMultiPoint(const String& AYValueHighColumn, const String& AYValueLowColumn,
                                                       const String& AYValueOpenColumn,
                                                       const String& AYValueCloseColumn,
                                                       const String& AYValueMedianColumn, const String& AXValueColumn,
                                                       const String& AXLabelColumn) {
  // The high column is the points' main value, so it goes in as YValue.
  InternalBindSeries({AYValueHighColumn}, AXValueColumn, AXLabelColumn, {}, {}, AYValueLowColumn, AYValueOpenColumn,
                     AYValueCloseColumn, AYValueMedianColumn);
}

// Appends items to the existing mapping without clearing it, stores the names silently, and loads
// once at the end if the adapter is active.
void TVKOZRLChartDatabaseAdapter::InternalBindSeries(const TVKOZRLChartLabelsArray& AYValueColumns,
                                                     const String& AXValueColumn, const String& AXLabelColumn,
                                                     const TVKOZRLChartLabelsArray& AYValueSecColumns,
                                                     const TVKOZRLChartLabelsArray& AYValueVarColumns,
                                                     const String& AYValueLowColumn, const String& AYValueOpenColumn,
                                                     const String& AYValueCloseColumn,
                                                     const String& AYValueMedianColumn) {
  if (!FSource) return;
  // Has to come first: with auto creation on, the next load would clear the mapping and rebuild
  // it, losing the names stored here.
  SetAutoCreateSeries(false);
  const auto storeWhenSet = [](TVKOZRLChartDatabaseAdapterSeriesItem* AItem, TVKOZRLChartPointValueType AKind,
                               const String& AName) {
    if (!AName.empty()) AItem->StoreField(AKind, AName);
  };
  for (size_t i = 0; i < AYValueColumns.size(); ++i) {
    // Names are stored directly: one load at the end instead of one per name.
    TVKOZRLChartDatabaseAdapterSeriesItem* item = FSource->Series()->Add();
    // The Y name is stored even when it is empty, unlike the optional columns.
    item->StoreField(cvtYValue, AYValueColumns[i]);
    storeWhenSet(item, cvtXValue, AXValueColumn);
    storeWhenSet(item, cvtXLabel, AXLabelColumn);
    if (i < AYValueSecColumns.size()) item->StoreField(cvtYValueSecond, AYValueSecColumns[i]);
    if (i < AYValueVarColumns.size()) item->StoreField(cvtYValueVariable, AYValueVarColumns[i]);
    storeWhenSet(item, cvtYValueLow, AYValueLowColumn);
    storeWhenSet(item, cvtYValueOpen, AYValueOpenColumn);
    storeWhenSet(item, cvtYValueClose, AYValueCloseColumn);
    storeWhenSet(item, cvtYValueMedian, AYValueMedianColumn);
  }
  if (Active()) LoadItems();
}

void TVKOZRLChartDatabaseAdapter::GetItems() {
  // Without a chart, a source or an active dataset nothing is loaded; CheckDataSet may also throw
  // here.
  TVKOZRLChart* chart = Chart();
  if (!chart || !FSource || !FSource->CheckDataSet()) return;
  // A load triggered from inside a load (a dataset event, a mapping change) returns here.
  if (FSource->IsUpdating()) return;

  // Every bracket opened below is closed again, also when a field lookup or a value
  // conversion fails half way, so a later load is not blocked and the dataset's controls
  // hear from it again.
  FSource->BeginUpdate();
  // Each TRestoreScope runs its closing call when the scope ends, in reverse order of creation.
  const rtl::TRestoreScope endSource([this] { FSource->EndUpdate(); });
  db::TDataSet* dataSet = FSource->DataSource()->DataSet();
  if (!dataSet) return;

  chart->BeginUpdate();
  const rtl::TRestoreScope endChart([chart] { chart->EndUpdate(); });
  // With ClearSeries off, the new series go after the existing ones.
  if (chart->LoadOptions()->ClearSeries()) chart->Series()->Clear();
  // FStartIdx is where this load's series begin; for example, with 2 series kept, item 0 fills
  // series 2 and item 1 fills series 3.
  FStartIdx = chart->Series()->Count();

  dataSet->DisableControls();
  {
    const rtl::TRestoreScope enableControls([dataSet] { dataSet->EnableControls(); });
    // The cursor goes back to this record after the walk, but only if the bookmark is still valid.
    const db::TBookmark bookmark = dataSet->GetBookmark();
    const rtl::TRestoreScope backToBookmark([dataSet, bookmark] {
      if (dataSet->BookmarkValid(bookmark)) dataSet->GotoBookmark(bookmark);
    });
    // Moving to the first record first matters because AutoCreate reads the current record's text
    // to tell numbers from labels.
    dataSet->First();
    if (AutoCreateSeries()) {
      // The old mapping is dropped so that AutoCreate can rebuild it from this dataset's fields.
      FSource->Series()->Clear();
      AutoCreate(dataSet);
    }
    AddChartSeries();
    // Starts empty; ParseSeries fills it on the first record and reuses it for every later one.
    std::vector<TItemFields> fields;
    for (; !dataSet->Eof(); dataSet->Next()) ParseSeries(dataSet, fields);
  }

  // Runs after the cursor is restored and covers every series in the chart, including those kept
  // from earlier loads.
  for (rtl::Integer i = 0; i < chart->Series()->Count(); ++i)
    DoFieldsToSeries(dataSet->Fields(), chart->Series()->GetItem(i));
}

void TVKOZRLChartDatabaseAdapter::AddChartSeries() {
  TVKOZRLChart* chart = Chart();
  // Every new series takes its unit formats, ranges and grid settings from the chart's load
  // options.
  const TVKOZRLChartLoadOptions& options = *chart->LoadOptions();
  TVKOZRLChartDatabaseAdapterSeries& items = *FSource->Series();
  // Every item gets a series, also one without a Y field: the points of item i go to series
  // FStartIdx + i.
  for (rtl::Integer i = 0; i < items.Count(); ++i) {
    TVKOZRLChartSerie* serie = chart->Series()->Add();
    serie->XValues()->SetUnitFormatKind(options.XValuesFormatKind());
    serie->XValues()->SetUnitFormat(options.XValuesFormat());
    serie->YValues()->SetUnitFormatKind(options.YValuesFormatKind());
    serie->YValues()->SetUnitFormat(options.YValuesFormat());
    serie->SetAutoXRange(options.AutoXRange());
    serie->SetAutoYRange(options.AutoYRange());
    serie->SetMaxYOffsetPercentage(options.MaxYOffsetPercentage());
    serie->SetLegendText(u"");
    // For example, with FStartIdx 0, item 0 gets the grid settings and item 1 has its axis
    // positions cleared; when series are kept, every new series loses its axes.
    if (FStartIdx + i >= 1) {
      // Only the chart's very first series shows axes.
      serie->XValues()->SetPositions({});
      serie->YValues()->SetPositions({});
    } else {
      serie->XValues()->SetShowGrid(options.XGrid());
      serie->YValues()->SetShowGrid(options.YGrid());
    }
    // An item without a label field lets the X axis choose its units itself.
    if (items.GetItem(i)->XLabel().empty()) serie->XValues()->SetAutoUnits(true);
  }
}

void TVKOZRLChartDatabaseAdapter::ParseSeries(db::TDataSet* ADataSet, std::vector<TItemFields>& AFields) {
  TVKOZRLChartDatabaseAdapterSeries& items = *FSource->Series();
  // Field names are resolved once per load, so a missing field raises on the first record before
  // any point is added.
  if (AFields.empty()) {
    // The fields of every item, looked up once: FieldByName raises for a name the dataset
    // does not have.
    for (rtl::Integer i = 0; i < items.Count(); ++i) {
      const TVKOZRLChartDatabaseAdapterSeriesItem& item = *items.GetItem(i);
      TItemFields& fields = AFields.emplace_back();
      if (!item.MainField().empty()) fields.Main = ADataSet->FieldByName(item.MainField());
      for (TVKOZRLChartPointValueType kind : {cvtXValue, cvtXLabel, cvtYValueSecond, cvtYValueVariable, cvtYValueLow,
                                              cvtYValueOpen, cvtYValueClose, cvtYValueMedian})
        if (!item.Field(kind).empty()) fields.Values[kind] = ADataSet->FieldByName(item.Field(kind));
    }
  }
  TVKOZRLChart* chart = Chart();
  for (rtl::Integer i = 0; i < items.Count(); ++i) {
    const TItemFields& fields = AFields[static_cast<size_t>(i)];
    TVKOZRLChartSerie* serie = chart->Series()->GetItem(FStartIdx + i);
    TVKOZRLChartPoint* point = nullptr;
    // The legend is taken from the main field's name only while it is empty; AddChartSeries blanks
    // it, so the first record sets it.
    if (fields.Main) {
      if (serie->LegendText().empty()) serie->SetLegendText(items.GetItem(i)->MainField());
      point = serie->AddPoint(fields.Main->AsFloat(), 0, u"");
    } else {
      // An item without a main field still gets a point for each record, with value 0.
      point = serie->AddPoint(0.0, 0, u"");
    }
    // X value, X label and the extra numbers are set only for kinds that have a field, the numbers
    // in the order of kPointNumberKinds.
    if (db::TField* field = fields.Values[cvtXValue]) point->SetXValue(field->AsFloat());
    if (db::TField* field = fields.Values[cvtXLabel]) point->SetXValueText(field->AsString());
    for (TVKOZRLChartPointValueType kind : kPointNumberKinds)
      if (db::TField* field = fields.Values[kind]) point->SetValue(kind, field->AsFloat());
    // The handler sees the fields of the current record, the one this point came from.
    DoFieldsToPoint(ADataSet->Fields(), serie, point);
  }
}

void TVKOZRLChartDatabaseAdapter::AutoCreate(db::TDataSet* ADataSet) {
  TVKOZRLChartDatabaseAdapterSeries& items = *FSource->Series();
  String xValueField, xLabelField;  // the X fields found so far
  for (rtl::Integer f = 0; f < ADataSet->FieldCount(); ++f) {
    db::TField* field = ADataSet->Fields()->Fields(f);
    const String name = field->FieldName();

    // Detection: it is skipped for the first column, numeric types become Y values, and a string
    // becomes Y or label depending on its text in the current record.
    TVKOZRLChartPointValueType detected = cvtNone;
    if (FSkipFirstColumn && field->Index() == 0) {
      detected = cvtNone;
    } else if (field->DataType() == db::ftInteger || field->DataType() == db::ftFloat) {
      detected = cvtYValue;
    } else if (field->DataType() == db::ftString) {
      // Starts at the sentinel, so a parse that succeeds yet leaves exactly kNotANumber is not
      // counted as a number. For example "12.5" becomes Y, while "abc" becomes a label only if no
      // label field has been found yet, and otherwise cvtNone.
      double value = kNotANumber;
      if (TryStrToFloatDot(field->AsString(), value) && value != kNotANumber)
        detected = cvtYValue;
      else if (xLabelField.empty())
        detected = cvtXLabel;
    }

    // Makes sure item 0 exists, because every kind other than Y goes there by default.
    if (items.Count() == 0) items.Add();
    TVKOZRLChartPointValueType kind = detected;
    DoSetFieldValueType(name, field, kind);
    rtl::Integer index = -1;
    bool useForAll = false;
    // A main-value kind takes the first item without a main field; if every item has one, a new
    // item is added that inherits the X value and label fields found so far.
    if (kind == cvtYValue || kind == cvtYValueHigh) {
      for (rtl::Integer i = 0; i < items.Count() && index < 0; ++i)
        if (items.GetItem(i)->MainField().empty()) index = i;
      if (index < 0) {
        TVKOZRLChartDatabaseAdapterSeriesItem* item = items.Add();
        index = item->Index();
        if (!xValueField.empty()) item->StoreField(cvtXValue, xValueField);
        if (!xLabelField.empty()) item->StoreField(cvtXLabel, xLabelField);
      }
    } else {
      // Every other kind, cvtNone included, defaults to item 0.
      index = 0;
    }
    DoSetFieldValueIndex(&items, index, useForAll);

    // The X names are remembered so that items created for later columns inherit them.
    if (kind == cvtXValue) xValueField = name;
    if (kind == cvtXLabel) xLabelField = name;
    // With useForAll, an X field is written to every item that exists at this point, not to items
    // added later.
    if ((kind == cvtXValue || kind == cvtXLabel) && useForAll) {
      for (rtl::Integer i = 0; i < items.Count(); ++i) items.GetItem(i)->StoreField(kind, name);
    } else if (index >= 0 && index < items.Count()) {
      TVKOZRLChartDatabaseAdapterSeriesItem* item = items.GetItem(index);
      // A label the item already has stays, unless the handler chose the label kind itself.
      if (kind == cvtXLabel && kind == detected && !item->XLabel().empty()) continue;
      item->StoreField(kind, name);
    }
  }
}

}  // namespace vkozrl
