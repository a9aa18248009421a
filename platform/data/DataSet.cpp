/*
 * Keeps an in-memory list of records with a cursor and a state (inactive, browse, edit, insert),
 * and broadcasts each change to its attached data sources through DataEvent. Opening runs
 * InternalOpen and then CreateFields, and AddLoadedRecord appends records with fresh ids. Edit and
 * Insert copy or create a record in FEditBuffer, SetFieldValue writes into it, and Post stores it
 * in FRecords after the InternalPost hook, while Cancel drops it. Navigation and Locate first call
 * CheckBrowseMode, which lets links flush their values and then posts or cancels a pending edit.
 * DisableControls and EnableControls hold events back and send one summary event at the end.
 */
#include <algorithm>

#include "platform/data/DB.h"
#include "rtl/StringFunctions.h"

namespace db {

namespace {

bool IsEditState(TDataSetState AState) { return AState == dsEdit || AState == dsInsert; }

// The names of "A;B;C", blanks around each removed.
std::vector<String> SplitFieldNames(const String& AFieldNames) {
  std::vector<String> names;
  size_t start = 0;
  for (;;) {
    const size_t end = AFieldNames.find(u';', start);
    // When no ';' is left, end is npos and substr takes the rest; "A; B" gives A and B, and an
    // empty string gives one empty name.
    names.push_back(rtl::Trim(AFieldNames.substr(start, end - start)));
    if (end == String::npos) return names;
    start = end + 1;
  }
}

// A field value against a Locate key: texts as texts (with the options), other keys as
// values of the key's type; a value with no form of that type does not match.
bool MatchesKey(const Variant& AValue, const Variant& AKey, TLocateOptions AOptions) {
  // Null matches only null.
  if (AKey.IsNull() || AValue.IsNull()) return AKey.IsNull() && AValue.IsNull();
  try {
    switch (AKey.VarType()) {
      case varString: {
        String value = AValue.AsString(), key = AKey.AsString();
        if (AOptions.Contains(loCaseInsensitive)) value = rtl::AnsiUpperCase(value), key = rtl::AnsiUpperCase(key);
        // Prefix match: value Smithson with key Smith compares the first 5 characters and matches.
        if (AOptions.Contains(loPartialKey)) return value.compare(0, key.size(), key) == 0;
        return value == key;
      }
      case varBoolean: return AValue.AsBoolean() == AKey.AsBoolean();
      case varInt64: return AValue.AsInt64() == AKey.AsInt64();
      case varDouble:
      case varDate: return AValue.AsDouble() == AKey.AsDouble();
      default: return AValue.AsBytes() == AKey.AsBytes();
    }
  } catch (const rtl::EConvertError&) {
    // A value that cannot be converted to the key's type simply does not match.
    return false;
  } catch (const rtl::ERangeError&) {
    return false;
  }
}

}  // namespace

TDataSet::TDataSet() = default;

TDataSet::~TDataSet() {
  // Links hear the close, then the sources forget this dataset before TComponent's
  // destructor would send them notifications about a half-destroyed object.
  if (Active()) {
    FState = dsInactive;
    FRecords.clear();
    DataEvent(deUpdateState);
  }
  // Iterates a copy, since each SetDataSet(nullptr) calls RemoveDataSource and erases from
  // FDataSources.
  for (TDataSource* source : std::vector<TDataSource*>(FDataSources)) source->SetDataSet(nullptr);
}

void TDataSet::SetActive(bool Value) {
  if (Value == Active()) return;
  if (Value) {
    DoOpen();
  } else {
    DoClose();
  }
}

void TDataSet::DoOpen() {
  FRecords.clear();
  try {
    // If loading or field creation throws, partly loaded records are dropped, InternalClose undoes
    // the open, and the state stays inactive.
    InternalOpen();
    CreateFields();
  } catch (...) {
    FRecords.clear();
    InternalClose();
    throw;
  }
  // An empty dataset opens with no current record (FCurrent -1) and both Bof and Eof set.
  FCurrent = FRecords.empty() ? -1 : 0;
  FBof = true;
  FEof = FRecords.empty();
  FModified = false;
  SetState(dsBrowse);
}

void TDataSet::DoClose() {
  // State is set directly and the event sent last, so links reacting to it already see no records.
  FState = dsInactive;
  InternalClose();
  FRecords.clear();
  FCurrent = -1;
  FBof = FEof = true;
  FModified = false;
  DataEvent(deUpdateState);
}

void TDataSet::CreateFields() {
  const auto sameAsDef = [this](const std::unique_ptr<TField>& field) {
    const TFieldDef& def = FFieldDefs.Items(field->Index());
    return field->FieldName() == def.Name && field->DataType() == def.DataType && field->Size() == def.Size;
  };
  // Fields that still match their definitions are kept, so pointers to them stay valid.
  if (FFields.Count() == FFieldDefs.Count() && std::all_of(FFields.FItems.begin(), FFields.FItems.end(), sameAsDef))
    return;
  // Fields are rebuilt from scratch, freeing any TField previously handed out; blob types get
  // TBlobField, others TField, each with its definition's index.
  FFields.FItems.clear();
  for (Integer i = 0; i < FFieldDefs.Count(); ++i) {
    const TFieldDef& def = FFieldDefs.Items(i);
    if (IsBlobFieldType(def.DataType)) {
      FFields.FItems.push_back(std::make_unique<TBlobField>(this, def.Name, def.DataType, def.Size, i));
    } else {
      FFields.FItems.push_back(std::make_unique<TField>(this, def.Name, def.DataType, def.Size, i));
    }
  }
}

void TDataSet::GetFieldNames(rtl::TStrings* AList) {
  if (!AList) return;
  AList->Clear();
  for (Integer i = 0; i < FFields.Count(); ++i) AList->Add(FFields[i]->FieldName());
}

void TDataSet::CheckActive() const {
  if (!Active()) DatabaseError(u"Cannot perform this operation on a closed dataset");
}

String TDataSet::DisplayName() const { return Name().empty() ? ClassName() : Name(); }

void TDataSet::DatabaseError(const String& AMessage) const { throw EDatabaseError(DisplayName() + u": " + AMessage); }

void TDataSet::SetState(TDataSetState Value) {
  if (Value == FState) return;
  FState = Value;
  DataEvent(deUpdateState);
}

void TDataSet::DataEvent(TDataEvent Event, TDataEventInfo Info) {
  // Requests to collect pending values pass even while controls are disabled, or a post
  // made then would lose what a control still holds.
  if (ControlsDisabled() && Event != deUpdateRecord && Event != deCheckBrowseMode) {
    // Scrolls and state changes are not recorded, because EnableControls detects them by comparing
    // state and current record id with its snapshot; any other event forces a full change event
    // later.
    if (Event != deDataSetScroll && Event != deUpdateState) FChangedWhileDisabled = true;
    return;
  }
  // Iterates a copy with a membership check, since a source may detach itself or another source
  // while handling the event.
  for (TDataSource* source : std::vector<TDataSource*>(FDataSources))
    if (std::find(FDataSources.begin(), FDataSources.end(), source) != FDataSources.end())
      source->DataEvent(Event, Info);
}

void TDataSet::AddDataSource(TDataSource* ASource) { FDataSources.push_back(ASource); }

void TDataSet::RemoveDataSource(TDataSource* ASource) { std::erase(FDataSources, ASource); }

void TDataSet::DisableControls() {
  // Nested calls only count; the snapshot of state and current record id is taken at the outermost
  // call, with 0 standing for no current record.
  if (FDisableCount++ > 0) return;
  FDisableState = FState;
  FDisableRecordId = FCurrent >= 0 ? FRecords[size_t(FCurrent)].Id : 0;
  FChangedWhileDisabled = false;
}

void TDataSet::EnableControls() {
  // A call without a matching DisableControls is ignored, and only the outermost call sends
  // events.
  if (FDisableCount == 0 || --FDisableCount > 0) return;
  if (FState != FDisableState) DataEvent(deUpdateState);
  if (!Active()) return;
  // At most one of these is sent: a full change if content changed, else a scroll if the current
  // record differs, e.g. disabled on record id 7 and now on id 9.
  if (FChangedWhileDisabled) {
    DataEvent(deDataSetChange);
  } else if ((FCurrent >= 0 ? FRecords[size_t(FCurrent)].Id : 0) != FDisableRecordId) {
    DataEvent(deDataSetScroll);
  }
}

void TDataSet::MoveTo(Integer AIndex) {
  // The distance goes with the scroll event, e.g. FCurrent 2 to index 5 sends 3; a move to the
  // same index sends nothing.
  const Integer distance = AIndex - FCurrent;
  FCurrent = AIndex;
  if (distance != 0) DataEvent(deDataSetScroll, {nullptr, distance});
}

void TDataSet::First() {
  CheckBrowseMode();
  FBof = true;
  FEof = FRecords.empty();
  if (!FRecords.empty()) MoveTo(0);
}

void TDataSet::Last() {
  CheckBrowseMode();
  FEof = true;
  FBof = FRecords.empty();
  if (!FRecords.empty()) MoveTo(RecordCount() - 1);
}

Integer TDataSet::MoveBy(Integer Distance) {
  CheckBrowseMode();
  if (FRecords.empty()) {
    FBof = FEof = true;
    return 0;
  }
  // Int64 keeps FCurrent + Distance from overflowing. Example: 5 records, FCurrent 3, Distance 4
  // clamps the target to 4, so moved is 1, short of 4, and Eof is set.
  const Int64 target = std::clamp<Int64>(Int64(FCurrent) + Distance, 0, Int64(FRecords.size()) - 1);
  const Integer moved = Integer(target - FCurrent);
  // A zero distance leaves Bof and Eof as they were.
  if (Distance > 0) {
    FBof = false;
    FEof = moved < Distance;
  } else if (Distance < 0) {
    FEof = false;
    FBof = moved > Distance;
  }
  MoveTo(Integer(target));
  return moved;
}

Integer TDataSet::RecNo() const {
  // 1-based; during an insert this is the pending record's position, and an active empty dataset
  // gives 0.
  if (!Active()) return 0;
  if (FState == dsInsert) return FInsertIndex + 1;
  return FCurrent + 1;
}

void TDataSet::SetRecNo(Integer Value) {
  CheckActive();
  // Value is clamped into 1..RecordCount, e.g. 50 with 10 records moves to record 10.
  MoveBy(std::clamp(Value, 1, std::max(1, RecordCount())) - RecNo());
}

Integer TDataSet::RecordCount() const { return Active() ? Integer(FRecords.size()) : 0; }

TBookmark TDataSet::GetBookmark() const {
  // A record being inserted is not in FRecords yet, so it has no bookmark; the index is stored as
  // a hint for IndexOfId.
  if (!Active() || FState == dsInsert || FCurrent < 0) return TBookmark();
  return TBookmark{FRecords[size_t(FCurrent)].Id, FCurrent};
}

Integer TDataSet::IndexOfId(const TBookmark& ABookmark) const {
  if (ABookmark.IsEmpty() || !Active()) return -1;
  // The record is where it was unless records before it were inserted or deleted.
  if (ABookmark.IndexHint >= 0 && ABookmark.IndexHint < RecordCount() &&
      FRecords[size_t(ABookmark.IndexHint)].Id == ABookmark.Id)
    return ABookmark.IndexHint;
  // The fallback scan by id still finds the record after inserts and deletes shift it; -1 if it
  // was deleted.
  for (size_t i = 0; i < FRecords.size(); ++i)
    if (FRecords[i].Id == ABookmark.Id) return Integer(i);
  return -1;
}

bool TDataSet::BookmarkValid(const TBookmark& ABookmark) const { return IndexOfId(ABookmark) >= 0; }

void TDataSet::GotoBookmark(const TBookmark& ABookmark) {
  CheckBrowseMode();
  const Integer index = IndexOfId(ABookmark);
  if (index < 0) DatabaseError(u"Record not found");
  FBof = FEof = false;
  MoveTo(index);
}

bool TDataSet::CanModify() const { return Active() && !FReadOnly; }

void TDataSet::Edit() {
  CheckActive();
  if (IsEditState(FState)) return;
  // Editing an empty dataset starts an insert instead.
  if (FRecords.empty()) return Insert();
  if (!CanModify()) DatabaseError(u"Cannot modify a read-only dataset");
  // The buffer is a copy of the current record, so FRecords stays unchanged until Post.
  FEditBuffer = FRecords[size_t(FCurrent)];
  FModified = false;
  SetState(dsEdit);
}

void TDataSet::Insert() {
  CheckBrowseMode();
  // Inserts before the current record, or at 0 when there is none (FCurrent -1); Append uses the
  // end instead.
  StartInsert(std::max(FCurrent, 0));
  FBof = FEof = false;
  // Sent after the state change, so links redraw with the pending record in place.
  DataEvent(deDataSetChange);
}

void TDataSet::Append() {
  CheckBrowseMode();
  StartInsert(RecordCount());
  FBof = false;
  FEof = true;
  DataEvent(deDataSetChange);
}

void TDataSet::StartInsert(Integer AIndex) {
  if (!CanModify()) DatabaseError(u"Cannot modify a read-only dataset");
  // One null value per field; the id stays 0 until Post assigns FNextId.
  FEditBuffer = TRecord{0, std::vector<Variant>(size_t(FieldCount())), 0};
  FInsertIndex = AIndex;
  FModified = false;
  SetState(dsInsert);
}

void TDataSet::Post() {
  CheckActive();
  if (!IsEditState(FState)) DatabaseError(u"Dataset not in edit or insert mode");
  // Links write their pending control values into the buffer first. The record is a copy, so if
  // InternalPost throws, FRecords is untouched and the dataset stays in edit or insert state.
  UpdateRecord();
  const bool inserting = FState == dsInsert;
  TRecord record = FEditBuffer;
  InternalPost(record, inserting);
  if (inserting) {
    record.Id = FNextId++;
    FRecords.insert(FRecords.begin() + FInsertIndex, std::move(record));
    // The cursor moves to the newly posted record.
    FCurrent = FInsertIndex;
  } else {
    FRecords[size_t(FCurrent)] = std::move(record);
  }
  FModified = false;
  FBof = FEof = false;
  SetState(dsBrowse);
  DataEvent(deDataSetChange);
}

void TDataSet::Cancel() {
  if (!IsEditState(FState)) return;
  FModified = false;
  if (FState == dsInsert) {
    // The insert never changed FCurrent, so the flags are rebuilt from it; on an empty dataset -1
    // sets both.
    FBof = FCurrent <= 0;
    FEof = FCurrent < 0;
  }
  SetState(dsBrowse);
  DataEvent(deDataSetChange);
}

void TDataSet::Delete() {
  CheckActive();
  // Deleting a pending insert just cancels it.
  if (FState == dsInsert) return Cancel();
  if (FRecords.empty()) DatabaseError(u"Cannot perform this operation on an empty dataset");
  if (!CanModify()) DatabaseError(u"Cannot modify a read-only dataset");
  InternalDelete(FRecords[size_t(FCurrent)]);
  FRecords.erase(FRecords.begin() + FCurrent);
  // The cursor keeps its index, now the next record, or moves to the new last one: deleting index
  // 2 of 3 leaves FCurrent 1 with Eof set; deleting the only record leaves -1 with Bof and Eof
  // set.
  FCurrent = std::min(FCurrent, RecordCount() - 1);
  FBof = FCurrent <= 0;
  FEof = FRecords.empty() || FCurrent == RecordCount() - 1;
  FModified = false;
  SetState(dsBrowse);
  DataEvent(deDataSetChange);
}

void TDataSet::CheckBrowseMode() {
  CheckActive();
  // Sent before the state check, so links act even in browse mode; DataEvent lets this event
  // through while controls are disabled.
  DataEvent(deCheckBrowseMode);
  if (!IsEditState(FState)) return;
  UpdateRecord();
  // An edit with no changed value is cancelled rather than posted.
  if (FModified) {
    Post();
  } else {
    Cancel();
  }
}

void TDataSet::UpdateRecord() {
  if (!IsEditState(FState)) DatabaseError(u"Dataset not in edit or insert mode");
  DataEvent(deUpdateRecord);
}

void TDataSet::InternalPost(TRecord&, bool) {}

bool TDataSet::FieldChanged(Integer AIndex) const {
  if (!IsEditState(FState)) return false;
  const Variant& value = FEditBuffer.Values[size_t(AIndex)];
  // For an insert any non-null value counts as changed; for an edit the value is compared with the
  // stored record.
  return FState == dsInsert ? !value.IsNull() : value != FRecords[size_t(FCurrent)].Values[size_t(AIndex)];
}

void TDataSet::InternalDelete(const TRecord&) {}

void TDataSet::AddLoadedRecord(std::vector<Variant> AValues, Int64 AKey) {
  FRecords.push_back(TRecord{FNextId++, std::move(AValues), AKey});
}

const std::vector<Variant>* TDataSet::CurrentValues() const {
  // While editing, fields read the buffer, so unposted values show; nullptr when there is no
  // current record.
  if (IsEditState(FState)) return &FEditBuffer.Values;
  if (!Active() || FCurrent < 0) return nullptr;
  return &FRecords[size_t(FCurrent)].Values;
}

void TDataSet::SetFieldValue(TField* AField, const Variant& AValue) {
  CheckActive();
  if (!IsEditState(FState)) DatabaseError(u"Dataset not in edit or insert mode");
  if (!AField->CanModify()) throw EDatabaseError(u"Field '" + AField->FieldName() + u"' cannot be modified");
  // Coerce converts the value to the field's type before storing it, and the event carries the
  // field so handlers can refresh just that one.
  FEditBuffer.Values[size_t(AField->Index())] = AField->Coerce(AValue);
  FModified = true;
  DataEvent(deFieldChange, {AField, 0});
}

bool TDataSet::Locate(const String& AKeyFields, const Variant& AKeyValue, TLocateOptions AOptions) {
  // A single key value is wrapped into a one-element list.
  return Locate(AKeyFields, std::vector<Variant>{AKeyValue}, AOptions);
}

bool TDataSet::Locate(const String& AKeyFields, const std::vector<Variant>& AKeyValues, TLocateOptions AOptions) {
  CheckActive();
  std::vector<TField*> fields;
  // Several key fields are separated by ';', and each needs a key value at the same position.
  for (const String& name : SplitFieldNames(AKeyFields)) fields.push_back(FieldByName(name));
  if (fields.size() != AKeyValues.size()) DatabaseError(u"Locate needs one key value per key field");
  // A pending edit is resolved only after the arguments are checked, and before the scan, so the
  // search sees posted data.
  CheckBrowseMode();
  // The first matching record wins; with no match the cursor stays where it was.
  for (size_t i = 0; i < FRecords.size(); ++i) {
    if (!RecordMatches(FRecords[i], fields, AKeyValues, AOptions)) continue;
    FBof = FEof = false;
    MoveTo(Integer(i));
    return true;
  }
  return false;
}

bool TDataSet::RecordMatches(const TRecord& ARecord, const std::vector<TField*>& AFields,
                             const std::vector<Variant>& AKeys, TLocateOptions AOptions) const {
  // Every key field must match for the record to match.
  for (size_t i = 0; i < AFields.size(); ++i)
    if (!MatchesKey(ARecord.Values[size_t(AFields[i]->Index())], AKeys[i], AOptions)) return false;
  return true;
}

}  // namespace db
