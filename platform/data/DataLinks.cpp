/*
 * Connects datasets to data-aware consumers: a TDataSource sits on at most one TDataSet and keeps
 * the list of TDataLinks attached to it, while each link keeps its source pointer, and
 * TDataLink::SetDataSource updates both sides together. Events travel from the dataset to each
 * source's DataEvent, which hands them to every link still attached and then runs the source's own
 * state and data handlers. Each link tracks whether its dataset is active and being edited, and
 * keeps a window of FBufferCount records starting at FFirstRecord that follows the current record.
 */
#include <algorithm>

#include "platform/data/DB.h"

namespace db {

TDataSource::~TDataSource() {
  // Iterates a copy because SetDataSource(nullptr) erases each link from FDataLinks; each link
  // then runs UpdateState and finds itself inactive.
  for (TDataLink* link : std::vector<TDataLink*>(FDataLinks)) link->SetDataSource(nullptr);
  // Leaves the dataset without firing events: their handlers may belong to what is being freed.
  if (FDataSet) {
    FDataSet->RemoveDataSource(this);
    RemoveFreeNotification(FDataSet);
  }
}

void TDataSource::SetDataSet(TDataSet* Value) {
  if (Value == FDataSet) return;
  if (FDataSet) {
    FDataSet->RemoveDataSource(this);
    RemoveFreeNotification(FDataSet);
    // The links leave the old dataset first: one active on both would otherwise keep
    // showing the old records and its window over them.
    FDataSet = nullptr;
    NotifyLinksActive();
  }
  FDataSet = Value;
  if (FDataSet) {
    // Registration goes both ways: the dataset lists this source for its events, and
    // FreeNotification makes the dataset's destruction reach Notification, which clears the
    // pointer.
    FDataSet->AddDataSource(this);
    FDataSet->FreeNotification(this);
  }
  // Links and the state handler run once more for the new dataset; when Value is null, State
  // reports dsInactive from here on.
  NotifyLinksActive();
  DoStateChange();
}

TDataSetState TDataSource::State() const { return FDataSet ? FDataSet->State() : dsInactive; }

void TDataSource::Notification(TComponent* AComponent, rtl::TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == rtl::opRemove && AComponent == FDataSet) SetDataSet(nullptr);
}

void TDataSource::DoDataChange(TField* AField) {
  if (FOnDataChange) FOnDataChange(this, AField);
}

void TDataSource::DoStateChange() {
  if (FOnStateChange) FOnStateChange(this);
}

void TDataSource::DataEvent(TDataEvent Event, TDataEventInfo Info) {
  // A link may leave (or free another link) while it handles the event.
  for (TDataLink* link : std::vector<TDataLink*>(FDataLinks))
    if (std::find(FDataLinks.begin(), FDataLinks.end(), link) != FDataLinks.end()) link->DataEvent(Event, Info);
  // The source's own handlers run only after every link has handled the event, and the
  // record-level and whole-set events report a null field.
  switch (Event) {
    case deUpdateState: DoStateChange(); break;
    case deFieldChange: DoDataChange(Info.Field); break;
    case deRecordChange:
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange: DoDataChange(nullptr); break;
    default: break;
  }
}

void TDataSource::NotifyLinksActive() {
  // Iterates a copy for the same reason as DataEvent: a link's change handlers may detach links.
  for (TDataLink* link : std::vector<TDataLink*>(FDataLinks)) link->UpdateState();
}

TDataLink::~TDataLink() {
  // Erases itself directly instead of going through SetDataSource, so no UpdateState or change
  // callbacks run during destruction.
  if (FDataSource) std::erase(FDataSource->FDataLinks, this);
}

void TDataLink::SetDataSource(TDataSource* Value) {
  if (Value == FDataSource) return;
  if (FDataSource) std::erase(FDataSource->FDataLinks, this);
  FDataSource = Value;
  if (FDataSource) FDataSource->FDataLinks.push_back(this);
  // Recomputes active and editing against the new source's dataset, firing the change callbacks
  // only for values that flip.
  UpdateState();
}

TDataSet* TDataLink::DataSet() const { return FDataSource ? FDataSource->DataSet() : nullptr; }

void TDataLink::SetReadOnly(bool Value) {
  if (Value == FReadOnly) return;
  FReadOnly = Value;
  UpdateState();
}

void TDataLink::UpdateState() {
  TDataSet* dataSet = DataSet();
  const bool active = dataSet && dataSet->Active();
  if (active != FActive) {
    FActive = active;
    // The window restarts at the top whenever activity flips; MoveWindow then shifts it to the
    // current record, and does nothing if the link just went inactive.
    FFirstRecord = 0;
    MoveWindow();
    ActiveChanged();
  }
  // Edit mode counts only for a writable link; dataSet is non-null here whenever FActive is true,
  // since FActive was just computed from it.
  const bool editing = FActive && !FReadOnly && (dataSet->State() == dsEdit || dataSet->State() == dsInsert);
  if (editing != FEditing) {
    FEditing = editing;
    EditingChanged();
  }
}

void TDataLink::SetBufferCount(Integer Value) {
  // At least one record, so the window can always hold the current one; 0 or -5 becomes 1.
  FBufferCount = std::max(1, Value);
  MoveWindow();
}

void TDataLink::MoveWindow() {
  if (!FActive) return;
  // Example: FBufferCount 3, FFirstRecord 0, RecNo 5 gives current 4, past the last row 2, so
  // FFirstRecord becomes 2 and the window shows records 2..4.
  const Integer current = std::max(0, DataSet()->RecNo() - 1);
  if (current < FFirstRecord) FFirstRecord = current;
  if (current >= FFirstRecord + FBufferCount) FFirstRecord = current - FBufferCount + 1;
  // Deleted records may leave the window hanging past the end.
  FFirstRecord = std::min(FFirstRecord, std::max(0, DataSet()->RecordCount() - FBufferCount));
}

// 0-based row of the current record inside the window; 0 while inactive.
Integer TDataLink::ActiveRecord() const { return FActive ? std::max(0, DataSet()->RecNo() - 1) - FFirstRecord : 0; }

Integer TDataLink::RecordCount() const {
  // Records visible in the window, e.g. 10 records with FFirstRecord 8 and a buffer of 3 gives 2.
  return FActive ? std::clamp(DataSet()->RecordCount() - FFirstRecord, 0, FBufferCount) : 0;
}

bool TDataLink::Edit() {
  if (!FActive || FReadOnly) return false;
  DataSet()->Edit();
  // Reports whether editing started: the dataset's Edit sends deUpdateState back through the
  // source, and UpdateState sets FEditing from it.
  return FEditing;
}

void TDataLink::UpdateRecord() {
  if (FActive && FEditing) DataSet()->UpdateRecord();
}

// Default chain: scroll and layout changes fall back to DataSetChanged, which reports a
// whole-record change with no field; RecordChanged itself does nothing.
void TDataLink::DataSetChanged() { RecordChanged(nullptr); }
void TDataLink::DataSetScrolled(Integer) { DataSetChanged(); }
void TDataLink::LayoutChanged() { DataSetChanged(); }
void TDataLink::RecordChanged(TField*) {}

void TDataLink::DataEvent(TDataEvent Event, TDataEventInfo Info) {
  // State changes are handled even while inactive, since they are how the link becomes active;
  // every other event is ignored until then.
  if (Event == deUpdateState) return UpdateState();
  if (!FActive) return;
  switch (Event) {
    case deFieldChange: RecordChanged(Info.Field); break;
    case deRecordChange: RecordChanged(nullptr); break;
    case deDataSetChange:
      // The window moves before the handler runs, so ActiveRecord and RecordCount already reflect
      // the new position.
      MoveWindow();
      DataSetChanged();
      break;
    case deDataSetScroll:
      MoveWindow();
      DataSetScrolled(Info.Distance);
      break;
    case deLayoutChange:
      MoveWindow();
      LayoutChanged();
      break;
    case deUpdateRecord:
      // Only an editing link writes its pending value back when a post collects values.
      if (FEditing) UpdateData();
      break;
    case deCheckBrowseMode: CheckBrowseMode(); break;
    default: break;
  }
}

}  // namespace db
