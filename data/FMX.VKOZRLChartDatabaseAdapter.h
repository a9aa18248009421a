#pragma once
// The chart database adapter: fills a chart from the dataset behind a data source, one chart
// series per mapping item and one point per record.
//
//   auto* adapter = rtl::New<TVKOZRLChartDatabaseAdapter>(Form);
//   adapter->Source()->SetDataSource(Source);
//   adapter->BindSeries({u"Sales", u"Costs"}, u"", u"Month");  // or leave AutoCreateSeries on
//   adapter->SetChart(Chart);                                   // loads while Active
//
// A load runs when the dataset opens or closes, when a mapping item changes while
// AutoCreateSeries is off, and when SkipFirstColumn changes or a Bind call ends while the
// adapter is Active. Edits and scrolling of the dataset do not reload.
//
// Every mapping item gets a chart series of its own, also one without a Y field (its points
// hold 0), so that the points of item i always reach series i of the load. A load that fails
// (a field the dataset does not have, a value that is no number) leaves the chart's update
// bracket, the dataset's controls and cursor, and the source's update count as they were.
#include <array>
#include <functional>

#include "controls/FMX.VKOZRLChart.h"
#include "platform/data/DB.h"

namespace vkozrl {

class TVKOZRLChartDatabaseAdapter;
class TVKOZRLChartDatabaseAdapterSource;

// Parses AText with "." as decimal separator whatever the locale; AValue changes only when
// the text is a number. The process-wide number settings are not touched.
bool TryStrToFloatDot(const String& AText, double& AValue);

// One chart series' mapping: for each value kind, the name of the dataset field that feeds it
// (empty: none).
class TVKOZRLChartDatabaseAdapterSeriesItem : public rtl::TCollectionItem {
  RTL_CLASS(TVKOZRLChartDatabaseAdapterSeriesItem, rtl::TCollectionItem)

 public:
  // YValue, XValue, XLabel, YValueSecond, YValueVariable, YValueHigh, YValueLow, YValueOpen,
  // YValueClose, YValueMedian.
  static void PublishProperties(rtl::TPublisher<TVKOZRLChartDatabaseAdapterSeriesItem>& P);
  // Another item's ten names, then DoChanged; other sources as the base does.
  void Assign(rtl::TPersistent* Source) override;

  // The field name of a kind; empty for cvtNone and kinds beyond cvtYValueMedian.
  const String& Field(TVKOZRLChartPointValueType AKind) const;
  // Stores the name without DoChanged; nothing for cvtNone and kinds beyond the last.
  void StoreField(TVKOZRLChartPointValueType AKind, const String& AName);

  // These five call DoChanged only for a changed name.
  const String& YValue() const { return Field(cvtYValue); }
  void SetYValue(const String& Value) { SetChangedField(cvtYValue, Value); }
  const String& XValue() const { return Field(cvtXValue); }
  void SetXValue(const String& Value) { SetChangedField(cvtXValue, Value); }
  const String& XLabel() const { return Field(cvtXLabel); }
  void SetXLabel(const String& Value) { SetChangedField(cvtXLabel, Value); }
  const String& YValueSecond() const { return Field(cvtYValueSecond); }
  void SetYValueSecond(const String& Value) { SetChangedField(cvtYValueSecond, Value); }
  const String& YValueVariable() const { return Field(cvtYValueVariable); }
  void SetYValueVariable(const String& Value) { SetChangedField(cvtYValueVariable, Value); }
  // These five call DoChanged every time, also for the name they already hold.
  const String& YValueHigh() const { return Field(cvtYValueHigh); }
  void SetYValueHigh(const String& Value) { SetAnyField(cvtYValueHigh, Value); }
  const String& YValueLow() const { return Field(cvtYValueLow); }
  void SetYValueLow(const String& Value) { SetAnyField(cvtYValueLow, Value); }
  const String& YValueOpen() const { return Field(cvtYValueOpen); }
  void SetYValueOpen(const String& Value) { SetAnyField(cvtYValueOpen, Value); }
  const String& YValueClose() const { return Field(cvtYValueClose); }
  void SetYValueClose(const String& Value) { SetAnyField(cvtYValueClose, Value); }
  const String& YValueMedian() const { return Field(cvtYValueMedian); }
  void SetYValueMedian(const String& Value) { SetAnyField(cvtYValueMedian, Value); }

  // The field whose values are the points' main values: YValue, else YValueHigh; empty when
  // the item has neither.
  const String& MainField() const { return YValue().empty() ? YValueHigh() : YValue(); }

 protected:
  TVKOZRLChartDatabaseAdapterSeriesItem() = default;
  // Reloads the adapter's chart when the item belongs to an adapter's source whose
  // AutoCreateSeries is off.
  virtual void DoChanged();

 private:
  void SetChangedField(TVKOZRLChartPointValueType AKind, const String& AName);
  void SetAnyField(TVKOZRLChartPointValueType AKind, const String& AName);

  std::array<String, kChartPointValueTypeCount> FFields;  // by value kind
};

// The mapping items of a source (owner: the source).
class TVKOZRLChartDatabaseAdapterSeries : public TVKOZRLOwnedCollection<TVKOZRLChartDatabaseAdapterSeriesItem> {
  RTL_CLASS(TVKOZRLChartDatabaseAdapterSeries, rtl::TOwnedCollection)

 public:
  // Raise rtl::EListError "List index out of bounds (Index)".
  TVKOZRLChartDatabaseAdapterSeriesItem* GetItem(rtl::Integer Index) const { return Items(Index); }
  void SetItem(rtl::Integer Index, TVKOZRLChartDatabaseAdapterSeriesItem* Value) {
    rtl::TOwnedCollection::SetItem(Index, Value);
  }
  // Nil for a collection outside a source.
  TVKOZRLChartDatabaseAdapterSource* Source() const { return FSource; }

 protected:
  TVKOZRLChartDatabaseAdapterSeries() = default;
  using inherited::Create;
  virtual void Create(TVKOZRLChartDatabaseAdapterSource* ASource);

 private:
  TVKOZRLChartDatabaseAdapterSource* FSource = nullptr;
};

// Hears the data source's dataset open and close.
class TVKOZRLChartDatabaseAdapterDataLink : public db::TDataLink {
  RTL_CLASS(TVKOZRLChartDatabaseAdapterDataLink, db::TDataLink)

 public:
  // The source's adapter; nil without a source.
  TVKOZRLChartDatabaseAdapter* Adapter() const;

 protected:
  TVKOZRLChartDatabaseAdapterDataLink() = default;
  using inherited::Create;
  virtual void Create(TVKOZRLChartDatabaseAdapterSource* ASource);
  // Opening or closing the dataset reloads the chart.
  void ActiveChanged() override;

 private:
  TVKOZRLChartDatabaseAdapterSource* FSource = nullptr;
};

// Where an adapter reads from (its data source) and how (its series mapping).
class TVKOZRLChartDatabaseAdapterSource : public rtl::TPersistent {
  RTL_CLASS(TVKOZRLChartDatabaseAdapterSource, rtl::TPersistent)

 public:
  ~TVKOZRLChartDatabaseAdapterSource() override;
  // DataSource, Series.
  static void PublishProperties(rtl::TPublisher<TVKOZRLChartDatabaseAdapterSource>& P);
  // Another source's data source only; other sources as the base does.
  void Assign(rtl::TPersistent* Source) override;

  // A load runs inside the bracket; a load asked for inside it returns at once.
  virtual void BeginUpdate() { ++FUpdateCount; }
  virtual void EndUpdate() { --FUpdateCount; }
  virtual bool IsUpdating() const { return FUpdateCount > 0; }

  // True when there is a data source with an open dataset. Raises rtl::Exception "No Series
  // added or AutoCreateSeries is not set in TVKOZRLChartDatabaseAdapter source." when
  // neither the first mapping item has a YValue nor the adapter has AutoCreateSeries on.
  bool CheckDataSet();

  db::TDataSource* DataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(db::TDataSource* Value);
  // Owned, never nil; the setter copies the items.
  TVKOZRLChartDatabaseAdapterSeries* Series() const { return FSeries.get(); }
  void SetSeries(TVKOZRLChartDatabaseAdapterSeries* Value) { FSeries->Assign(Value); }
  // Nil outside an adapter.
  TVKOZRLChartDatabaseAdapter* Adapter() const { return FAdapter; }

 protected:
  TVKOZRLChartDatabaseAdapterSource() = default;
  using inherited::Create;
  virtual void Create(TVKOZRLChartDatabaseAdapter* AAdapter);
  rtl::TPersistent* GetOwner() override;

 private:
  rtl::Integer FUpdateCount = 0;
  std::unique_ptr<TVKOZRLChartDatabaseAdapterDataLink> FDataLink;
  TVKOZRLChartDatabaseAdapter* FAdapter = nullptr;
  std::unique_ptr<TVKOZRLChartDatabaseAdapterSeries> FSeries;
};

using TVKOZRLChartDatabaseAdapterFieldsToSeriesEvent =
    std::function<void(rtl::TObject* Sender, db::TFields* AFields, TVKOZRLChartSerie* ASeries)>;
using TVKOZRLChartDatabaseAdapterFieldsToPointEvent = std::function<void(
    rtl::TObject* Sender, db::TFields* AFields, TVKOZRLChartSerie* ASeries, TVKOZRLChartPoint* APoint)>;
using TVKOZRLChartDatabaseAdapterSetFieldValueTypeEvent = std::function<void(
    rtl::TObject* Sender, const String& AFieldName, db::TField* AField, TVKOZRLChartPointValueType& AValueType)>;
using TVKOZRLChartDatabaseAdapterSetFieldValueIndexEvent = std::function<void(
    rtl::TObject* Sender, TVKOZRLChartDatabaseAdapterSeries* ASeries, rtl::Integer& AIndex, bool& AUseForAllSeries)>;

class TVKOZRLChartDatabaseAdapter : public TVKOZRLChartAdapter {
  RTL_CLASS(TVKOZRLChartDatabaseAdapter, TVKOZRLChartAdapter)

 public:
  ~TVKOZRLChartDatabaseAdapter() override;
  // Version, Source, SkipFirstColumn and the events.
  static void PublishProperties(rtl::TPublisher<TVKOZRLChartDatabaseAdapter>& P);
  // Another adapter's source is assigned into ours; other sources as the base does.
  void Assign(rtl::TPersistent* Source) override;

  // One load (see the header comment). Raises what CheckDataSet raises, the dataset's
  // EDatabaseError for a mapped field it does not have and its conversion error for a value
  // that is no number.
  void GetItems() override;

  // One new mapping item per name of AYValueColumns, with the X value and X label fields
  // when they are not empty; AutoCreateSeries goes off, the items already there stay, and
  // the chart is loaded once at the end while Active. Nothing without a source.
  virtual void BindSeries(const TVKOZRLChartLabelsArray& AYValueColumns, const String& AXValueColumn,
                          const String& AXLabelColumn);
  // As BindSeries; item i also gets the second and the variable Y field of index i when the
  // arrays reach that far.
  virtual void BindSeriesEx(const TVKOZRLChartLabelsArray& AYValueColumns, const String& AXValueColumn,
                            const String& AXLabelColumn, const TVKOZRLChartLabelsArray& AYValueSecColumns,
                            const TVKOZRLChartLabelsArray& AYValueVarColumns);
  // One item whose YValue (the points' main value) is the high column, with the low, open,
  // close and median columns.
  virtual void BindSeriesMultiPoint(const String& AYValueHighColumn, const String& AYValueLowColumn,
                                    const String& AYValueOpenColumn, const String& AYValueCloseColumn,
                                    const String& AYValueMedianColumn, const String& AXValueColumn,
                                    const String& AXLabelColumn);

  // "1.0.0.0".
  String GetVersion() override;
  // Owned, never nil; the setter assigns into it.
  TVKOZRLChartDatabaseAdapterSource* Source() const { return FSource.get(); }
  void SetSource(TVKOZRLChartDatabaseAdapterSource* Value) { FSource->Assign(Value); }
  // The dataset's first field feeds nothing when the mapping is made automatically.
  bool SkipFirstColumn() const { return FSkipFirstColumn; }
  void SetSkipFirstColumn(bool Value);

  // After each load, for every series of the chart, with the fields of the current record.
  const TVKOZRLChartDatabaseAdapterFieldsToSeriesEvent& OnFieldsToSeries() const { return FOnFieldsToSeries; }
  void SetOnFieldsToSeries(TVKOZRLChartDatabaseAdapterFieldsToSeriesEvent Value) {
    FOnFieldsToSeries = std::move(Value);
  }
  // After each point is filled from its record.
  const TVKOZRLChartDatabaseAdapterFieldsToPointEvent& OnFieldsToPoint() const { return FOnFieldsToPoint; }
  void SetOnFieldsToPoint(TVKOZRLChartDatabaseAdapterFieldsToPointEvent Value) { FOnFieldsToPoint = std::move(Value); }
  // Automatic mapping: may change the kind detected for a field.
  const TVKOZRLChartDatabaseAdapterSetFieldValueTypeEvent& OnSetFieldValueType() const { return FOnSetFieldValueType; }
  void SetOnSetFieldValueType(TVKOZRLChartDatabaseAdapterSetFieldValueTypeEvent Value) {
    FOnSetFieldValueType = std::move(Value);
  }
  // Automatic mapping: may change the item a field goes to, or give an X field to every item.
  const TVKOZRLChartDatabaseAdapterSetFieldValueIndexEvent& OnSetFieldValueIndex() const {
    return FOnSetFieldValueIndex;
  }
  void SetOnSetFieldValueIndex(TVKOZRLChartDatabaseAdapterSetFieldValueIndexEvent Value) {
    FOnSetFieldValueIndex = std::move(Value);
  }

 protected:
  TVKOZRLChartDatabaseAdapter() = default;
  using inherited::Create;
  void Create(rtl::TComponent* AOwner) override;
  // Inherited, then a removed data source leaves the source.
  void Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) override;
  // The inherited registrations, then TVKOZRLChartDatabaseAdapter.
  void RegisterRuntimeClasses() override;

  virtual void DoFieldsToSeries(db::TFields* AFields, TVKOZRLChartSerie* ASeries);
  virtual void DoFieldsToPoint(db::TFields* AFields, TVKOZRLChartSerie* ASeries, TVKOZRLChartPoint* APoint);
  virtual void DoSetFieldValueType(const String& AFieldName, db::TField* AField,
                                   TVKOZRLChartPointValueType& AValueType);
  virtual void DoSetFieldValueIndex(TVKOZRLChartDatabaseAdapterSeries* ASeries, rtl::Integer& AIndex,
                                    bool& AUseForAllSeries);
  virtual void InternalBindSeries(const TVKOZRLChartLabelsArray& AYValueColumns, const String& AXValueColumn,
                                  const String& AXLabelColumn, const TVKOZRLChartLabelsArray& AYValueSecColumns,
                                  const TVKOZRLChartLabelsArray& AYValueVarColumns, const String& AYValueLowColumn,
                                  const String& AYValueOpenColumn, const String& AYValueCloseColumn,
                                  const String& AYValueMedianColumn);

 private:
  // The fields an item reads, found once per load on its first record.
  struct TItemFields;
  // Chart series for the mapping items, after FStartIdx.
  void AddChartSeries();
  // One point per item from the current record.
  void ParseSeries(db::TDataSet* ADataSet, std::vector<TItemFields>& AFields);
  // The mapping from the dataset's fields and its first record.
  void AutoCreate(db::TDataSet* ADataSet);

  rtl::Integer FStartIdx = 0;
  std::unique_ptr<TVKOZRLChartDatabaseAdapterSource> FSource;
  bool FSkipFirstColumn = true;
  TVKOZRLChartDatabaseAdapterFieldsToSeriesEvent FOnFieldsToSeries;
  TVKOZRLChartDatabaseAdapterFieldsToPointEvent FOnFieldsToPoint;
  TVKOZRLChartDatabaseAdapterSetFieldValueTypeEvent FOnSetFieldValueType;
  TVKOZRLChartDatabaseAdapterSetFieldValueIndexEvent FOnSetFieldValueIndex;
};

}  // namespace vkozrl
