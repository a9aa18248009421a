#pragma once
// Data access: datasets with fields, data sources and data links.
//
// A TDataSet keeps its records in a row cache that is filled when it opens, so moving the
// cursor and counting records never goes back to the store; descendants (TMemoryDataSet,
// TSQLiteDataSet) fill the cache and write posted and deleted records through.
//
//   auto* people = New<TMemoryDataSet>(Owner);
//   people->FieldDefs()->Add(u"Name", ftWideString, 40);
//   people->Open();
//   people->Append(); people->FieldByName(u"Name")->SetAsString(u"Ann"); people->Post();
//
// The dataset tells its data sources of every change (DataEvent), and each data source
// passes it to its data links, whose virtual notifications a descendant overrides.
#include <functional>
#include <memory>
#include <vector>

#include "platform/data/Variant.h"
#include "rtl/Component.h"
#include "rtl/Exceptions.h"
#include "rtl/Set.h"
#include "rtl/Streams.h"
#include "rtl/StringList.h"

namespace db {

using rtl::Integer;
using rtl::TComponent;
using rtl::TObject;

// Failures of datasets and fields; the message names the dataset or field and the cause.
class EDatabaseError : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
};

// The platform's field types, in its order (the ordinals are part of the contract:
// ftBlob = 15, ftGraphic = 17, ftTypedBinary = 21, ftLargeint = 25).
enum TFieldType {
  ftUnknown,
  ftString,
  ftSmallint,
  ftInteger,
  ftWord,
  ftBoolean,
  ftFloat,
  ftCurrency,
  ftBCD,
  ftDate,
  ftTime,
  ftDateTime,
  ftBytes,
  ftVarBytes,
  ftAutoInc,
  ftBlob,
  ftMemo,
  ftGraphic,
  ftFmtMemo,
  ftParadoxOle,
  ftDBaseOle,
  ftTypedBinary,
  ftCursor,
  ftFixedChar,
  ftWideString,
  ftLargeint,
  ftADT,
  ftArray,
  ftReference,
  ftDataSet,
  ftOraBlob,
  ftOraClob,
  ftVariant,
  ftInterface,
  ftIDispatch,
  ftGuid,
  ftTimeStamp,
  ftFMTBcd,
  ftFixedWideChar,
  ftWideMemo,
  ftOraTimeStamp,
  ftOraInterval,
  ftLongWord,
  ftShortint,
  ftByte,
  ftExtended,
  ftConnection,
  ftParams,
  ftStream,
  ftTimeStampOffset,
  ftObject,
  ftSingle
};

enum TDataSetState {
  dsInactive,
  dsBrowse,
  dsEdit,
  dsInsert,
  dsSetKey,
  dsCalcFields,
  dsFilter,
  dsNewValue,
  dsOldValue,
  dsCurValue,
  dsBlockRead,
  dsInternalCalc,
  dsOpening
};

enum TDataEvent {
  deFieldChange,
  deRecordChange,
  deDataSetChange,
  deDataSetScroll,
  deLayoutChange,
  deUpdateRecord,
  deUpdateState,
  deCheckBrowseMode,
  dePropertyChange,
  deFieldListChange,
  deFocusControl,
  deParentScroll,
  deConnectChange,
  deReconcileError,
  deDisabledStateChange
};

enum TLocateOption { loCaseInsensitive, loPartialKey };
using TLocateOptions = rtl::TSet<TLocateOption>;

class TDataSet;
class TDataSource;
class TDataLink;
class TField;

// What a data event carries: the changed field (deFieldChange) or the distance the cursor
// moved (deDataSetScroll).
struct TDataEventInfo {
  TField* Field = nullptr;
  Integer Distance = 0;
};

// A position in a dataset that survives inserts and deletes of other records. An empty
// bookmark (the default) is never valid.
struct TBookmark {
  Int64 Id = 0;           // the record's serial in its dataset, 0 for none
  Integer IndexHint = 0;  // where the record was when the bookmark was taken
  bool IsEmpty() const { return Id == 0; }
};

// Sender, the text to show (filled in by the handler) and whether it is the display text.
using TFieldGetTextEvent = std::function<void(TField* Sender, String& Text, bool DisplayText)>;

// One column of a dataset, reading and writing the current record (or the record being
// edited). Owned by its dataset's TFields.
class TField : public TObject {
 public:
  TField(TDataSet* ADataSet, String AFieldName, TFieldType ADataType, Integer ASize, Integer AIndex);

  TDataSet* DataSet() const { return FDataSet; }
  const String& FieldName() const { return FFieldName; }
  TFieldType DataType() const { return FDataType; }
  // The declared size (characters of a string field), 0 when the type has none.
  Integer Size() const { return FSize; }
  // The position in the dataset's Fields, from 0.
  Integer Index() const { return FIndex; }
  // True for blob and memo fields (TBlobField).
  virtual bool IsBlob() const { return false; }

  // Read-only fields refuse every write with EDatabaseError "Field 'X' cannot be modified".
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  // True when the field is not read-only and its dataset can be modified.
  bool CanModify() const;

  // The value of the current record; Null when the dataset is closed or empty.
  Variant Value() const;
  Variant AsVariant() const { return Value(); }
  // The writers store the value converted to the field's type into the record being edited
  // or inserted and send deFieldChange. They raise EDatabaseError "<dataset>: Dataset not in
  // edit or insert mode" outside those states, "Field 'X' cannot be modified" for a field
  // that cannot be modified, and EConvertError when the value has no form of the field's
  // type (for example SetAsString(u"abc") on an integer field). Integer fields of 16 or 32
  // bits raise ERangeError for values outside their range.
  void SetValue(const Variant& AValue);
  void SetAsVariant(const Variant& AValue) { SetValue(AValue); }
  bool IsNull() const { return Value().IsNull(); }
  // Sets the value to Null.
  void Clear() { SetValue(Variant()); }

  // Conversions of Value (Variant's rules; Null gives the empty text, 0 or False).
  // AsInteger raises ERangeError "Field 'X': value V does not fit a 32-bit integer" instead
  // of cutting a 64-bit value; AsLargeInt gives all 64 bits.
  String AsString() const;
  Integer AsInteger() const;
  Int64 AsLargeInt() const;
  double AsFloat() const;
  bool AsBoolean() const;
  TDateTime AsDateTime() const;
  void SetAsString(const String& AValue) { SetValue(Variant(AValue)); }
  void SetAsInteger(Integer AValue) { SetValue(Variant(Int64(AValue))); }
  void SetAsLargeInt(Int64 AValue) { SetValue(Variant(AValue)); }
  void SetAsFloat(double AValue) { SetValue(Variant(AValue)); }
  void SetAsBoolean(bool AValue) { SetValue(Variant(AValue)); }
  void SetAsDateTime(TDateTime AValue) { SetValue(Variant::FromDateTime(AValue)); }

  // The text shown for the value: OnGetText's text when a handler is assigned (called with
  // DisplayText True), otherwise AsString. Text is the same with DisplayText False.
  String DisplayText() const;
  String Text() const;

  const TFieldGetTextEvent& OnGetText() const { return FOnGetText; }
  void SetOnGetText(TFieldGetTextEvent Value) { FOnGetText = std::move(Value); }

 protected:
  virtual String GetText(bool ADisplayText) const;
  // The value converted to what the field stores (Null stays Null).
  virtual Variant Coerce(const Variant& AValue) const;

 private:
  friend class TDataSet;
  TDataSet* FDataSet;
  String FFieldName;
  TFieldType FDataType;
  Integer FSize;
  Integer FIndex;
  bool FReadOnly = false;
  TFieldGetTextEvent FOnGetText;
};

// A field of a blob type (ftBlob, ftMemo, ftGraphic, ftFmtMemo, ftParadoxOle, ftDBaseOle,
// ftTypedBinary, ftOraBlob, ftOraClob, ftWideMemo). Memo types hold text, the others bytes;
// AsString of bytes reads them as UTF-8.
class TBlobField : public TField {
 public:
  using TField::TField;
  bool IsBlob() const override { return true; }
  // True for the types that hold text.
  bool IsMemo() const;

  TBytes AsBytes() const { return Value().AsBytes(); }
  // As SetValue; a memo stores the bytes read as UTF-8.
  void SetAsBytes(const TBytes& AValue) { SetValue(Variant(AValue)); }
  Int64 BlobSize() const { return Int64(AsBytes().size()); }
  // Writes all bytes of the blob into AStream at its position.
  void SaveToStream(rtl::TStream& AStream) const;
  // Replaces the blob with the rest of AStream from its position (as SetAsBytes).
  void LoadFromStream(rtl::TStream& AStream);

 protected:
  String GetText(bool ADisplayText) const override;
  Variant Coerce(const Variant& AValue) const override;
};

// True for the field types whose fields are TBlobField.
bool IsBlobFieldType(TFieldType AType);

// The fields of a dataset, in column order.
class TFields {
 public:
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  // Raises EListError "List index out of bounds (Index)".
  TField* Fields(Integer Index) const;
  TField* operator[](Integer Index) const { return Fields(Index); }
  // The field with that name, ignoring case; nil when there is none.
  TField* FindField(const String& AFieldName) const;
  // As FindField; raises EDatabaseError "<dataset>: Field 'X' not found" when there is none.
  TField* FieldByName(const String& AFieldName) const;
  // -1 when there is no field of that name.
  Integer IndexOf(const String& AFieldName) const;

 private:
  friend class TDataSet;
  explicit TFields(TDataSet* ADataSet) : FDataSet(ADataSet) {}
  TDataSet* FDataSet;
  std::vector<std::unique_ptr<TField>> FItems;
};

// The definition of a field a dataset creates when it opens.
struct TFieldDef {
  String Name;
  TFieldType DataType = ftUnknown;
  Integer Size = 0;
  bool Required = false;
};

class TFieldDefs {
 public:
  // Raises EDatabaseError "Duplicate field name 'X'" for a name already defined (ignoring
  // case) and for an empty name "Field name missing".
  void Add(const String& AName, TFieldType ADataType, Integer ASize = 0, bool ARequired = false);
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  // Raises EListError "List index out of bounds (Index)".
  const TFieldDef& Items(Integer Index) const;
  void Clear() { FItems.clear(); }

 private:
  std::vector<TFieldDef> FItems;
};

class TDataSet : public TComponent {
  RTL_CLASS(TDataSet, TComponent)

 public:
  // Closes the dataset (its data links hear it) and leaves its data sources.
  ~TDataSet() override;

  // Opening builds the fields from FieldDefs and loads the records; the cursor is on the
  // first record. A store that cannot be read raises EDatabaseError and leaves the dataset
  // closed. Closing posts nothing: a pending edit is dropped.
  bool Active() const { return FState != dsInactive; }
  void SetActive(bool Value);
  void Open() { SetActive(true); }
  void Close() { SetActive(false); }
  TDataSetState State() const { return FState; }

  TFieldDefs* FieldDefs() { return &FFieldDefs; }
  TFields* Fields() { return &FFields; }
  Integer FieldCount() const { return FFields.Count(); }
  TField* FindField(const String& AFieldName) const { return FFields.FindField(AFieldName); }
  // Raises EDatabaseError "<dataset>: Field 'X' not found".
  TField* FieldByName(const String& AFieldName) const { return FFields.FieldByName(AFieldName); }
  // Replaces the content of AList with the field names in column order (nothing for nil).
  virtual void GetFieldNames(rtl::TStrings* AList);

  // Navigation. Each one first ends a pending edit as CheckBrowseMode does. Bof is set at
  // the first record after First or a move that hit the start, Eof at the last after Last
  // or a move that hit the end; both are set on an empty dataset. A move that changes the
  // record sends deDataSetScroll with the distance. Inactive datasets raise EDatabaseError
  // "<dataset>: Cannot perform this operation on a closed dataset".
  void First();
  void Last();
  void Next() { MoveBy(1); }
  void Prior() { MoveBy(-1); }
  // Moves up to Distance records and returns how many it moved (negative backwards).
  Integer MoveBy(Integer Distance);
  bool Bof() const { return FBof; }
  bool Eof() const { return FEof; }
  // The number of the current record from 1; 0 when closed or empty. While inserting, the
  // number the new record will have. SetRecNo moves there (clamped to the records).
  Integer RecNo() const;
  void SetRecNo(Integer Value);
  // The number of records, without moving the cursor or touching the store; 0 when closed.
  // A record being inserted is not counted until it is posted.
  Integer RecordCount() const;
  bool IsEmpty() const { return RecordCount() == 0; }

  // Bookmarks. GetBookmark of a closed or empty dataset is empty. GotoBookmark raises
  // EDatabaseError "<dataset>: Record not found" for a bookmark that is not valid.
  TBookmark GetBookmark() const;
  bool BookmarkValid(const TBookmark& ABookmark) const;
  void GotoBookmark(const TBookmark& ABookmark);
  // Bookmarks own nothing; kept for callers written against the platform.
  void FreeBookmark(TBookmark& ABookmark) { ABookmark = TBookmark(); }

  // Editing. Edit of an empty dataset inserts. They raise EDatabaseError "<dataset>: Cannot
  // modify a read-only dataset" when the dataset cannot be modified, and "<dataset>: Dataset
  // not in edit or insert mode" for Post outside those states. Insert puts a new record
  // before the current one, Append after the last. Post writes the record to the store
  // (failures of the store pass unchanged and leave the dataset in its edit state); Cancel
  // drops the changes. Delete removes the current record (Cancel first while inserting).
  void Edit();
  void Insert();
  void Append();
  void Post();
  void Cancel();
  void Delete();
  // In edit or insert state: sends deUpdateRecord, then posts when a field changed and
  // cancels otherwise.
  void CheckBrowseMode();
  // Sends deUpdateRecord so that data links write their pending values into the fields.
  void UpdateRecord();
  // True while a field of the record being edited or inserted was written.
  bool Modified() const { return FModified; }
  // True when the dataset is active and the store accepts writes (see ReadOnly).
  virtual bool CanModify() const;
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }

  // Finds the first record whose fields AKeyFields (names separated by ";") equal the key
  // values and makes it current (True); False leaves the cursor where it was. Text keys
  // compare with the fields' AsString, honouring the options; other keys compare as values
  // of the key's type. Raises EDatabaseError for an unknown field and "<dataset>: Locate
  // needs one key value per key field" when the counts differ.
  bool Locate(const String& AKeyFields, const Variant& AKeyValue, TLocateOptions AOptions = {});
  bool Locate(const String& AKeyFields, const std::vector<Variant>& AKeyValues, TLocateOptions AOptions = {});

  // While controls are disabled no data event reaches the data sources; enabling them
  // again (the outermost call) sends deUpdateState when the state changed and then
  // deDataSetChange when records changed or deDataSetScroll when only the cursor moved.
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return FDisableCount > 0; }

  // Raises EDatabaseError "<dataset>: Cannot perform this operation on a closed dataset".
  void CheckActive() const;

 protected:
  // One record of the row cache: a serial for bookmarks, the values in field order and the
  // store's key of the row (a SQLite rowid; unused by the memory dataset).
  struct TRecord {
    Int64 Id = 0;
    std::vector<Variant> Values;
    Int64 Key = 0;
  };

  TDataSet();

  // Hooks of the store. InternalOpen fills FieldDefs (when the store defines them) and
  // loads the records with AddLoadedRecord; InternalClose releases what the store holds.
  virtual void InternalOpen() {}
  virtual void InternalClose() {}
  // Write the posted record (AInserting: a new one; the hook may set its Key) or remove a
  // record from the store. Raising keeps the cache as it was.
  virtual void InternalPost(TRecord& ARecord, bool AInserting);
  virtual void InternalDelete(const TRecord& ARecord);
  // While a record is edited or inserted (and so while it is posted): true when field
  // AIndex holds a value other than the one it had when the edit began; an inserted record
  // begins with every field Null. A store writes only these fields, so it does not write
  // back old values over what another program stored since the records were read.
  bool FieldChanged(Integer AIndex) const;
  void AddLoadedRecord(std::vector<Variant> AValues, Int64 AKey);
  // The name used in messages: Name, or the class name when it has none.
  String DisplayName() const;
  [[noreturn]] void DatabaseError(const String& AMessage) const;

 private:
  friend class TField;
  friend class TFields;
  friend class TDataSource;
  void DoOpen();
  void DoClose();
  void CreateFields();
  void SetState(TDataSetState Value);
  void DataEvent(TDataEvent Event, TDataEventInfo Info = {});
  void AddDataSource(TDataSource* ASource);
  void RemoveDataSource(TDataSource* ASource);
  void StartInsert(Integer AIndex);
  void MoveTo(Integer AIndex);
  bool RecordMatches(const TRecord& ARecord, const std::vector<TField*>& AFields, const std::vector<Variant>& AKeys,
                     TLocateOptions AOptions) const;
  Integer IndexOfId(const TBookmark& ABookmark) const;
  // The values of the current record (the edit buffer while editing); nil when none.
  const std::vector<Variant>* CurrentValues() const;
  void SetFieldValue(TField* AField, const Variant& AValue);

  TDataSetState FState = dsInactive;
  TFieldDefs FFieldDefs;
  TFields FFields{this};
  std::vector<TRecord> FRecords;
  Integer FCurrent = -1;     // index of the current record, -1 when empty
  TRecord FEditBuffer;       // the record being edited or inserted
  Integer FInsertIndex = 0;  // where an inserted record goes
  Int64 FNextId = 1;
  bool FBof = true;
  bool FEof = true;
  bool FModified = false;
  bool FReadOnly = false;
  Integer FDisableCount = 0;
  TDataSetState FDisableState = dsInactive;
  Int64 FDisableRecordId = 0;
  bool FChangedWhileDisabled = false;
  std::vector<TDataSource*> FDataSources;
};

using TDataChangeEvent = std::function<void(TObject* Sender, TField* Field)>;

// Connects a dataset to data links (controls, binders). Hears when its dataset is freed.
class TDataSource : public TComponent {
  RTL_CLASS(TDataSource, TComponent)

 public:
  // Detaches its data links (their DataSource becomes nil) and leaves its dataset, firing no
  // events.
  ~TDataSource() override;

  TDataSet* DataSet() const { return FDataSet; }
  // Links follow: each hears ActiveChanged when the change opens or closes it; moving from
  // one open dataset to another closes and opens them again.
  void SetDataSet(TDataSet* Value);
  // The dataset's state; dsInactive without a dataset.
  TDataSetState State() const;

  // Fired on deRecordChange, deDataSetChange, deDataSetScroll and deLayoutChange (Field
  // nil) and on deFieldChange (the field), after the data links heard the event.
  const TDataChangeEvent& OnDataChange() const { return FOnDataChange; }
  void SetOnDataChange(TDataChangeEvent Value) { FOnDataChange = std::move(Value); }
  // Fired when the dataset's state changes (deUpdateState) and when the dataset changes.
  const rtl::TNotifyEvent& OnStateChange() const { return FOnStateChange; }
  void SetOnStateChange(rtl::TNotifyEvent Value) { FOnStateChange = std::move(Value); }

 protected:
  TDataSource() = default;
  void Notification(TComponent* AComponent, rtl::TOperation Operation) override;
  virtual void DoDataChange(TField* AField);
  virtual void DoStateChange();

 private:
  friend class TDataSet;
  friend class TDataLink;
  void DataEvent(TDataEvent Event, TDataEventInfo Info);
  void NotifyLinksActive();

  TDataSet* FDataSet = nullptr;
  std::vector<TDataLink*> FDataLinks;
  TDataChangeEvent FOnDataChange;
  rtl::TNotifyEvent FOnStateChange;
};

// The receiving end of a data source: a descendant overrides the notifications. The link
// keeps a window of BufferCount records (a grid's visible rows) that follows the cursor.
class TDataLink : public rtl::TPersistent {
  RTL_CLASS(TDataLink, TPersistent)

 public:
  // Leaves its data source.
  ~TDataLink() override;

  TDataSource* DataSource() const { return FDataSource; }
  // Joins Value's links (nil leaves); ActiveChanged runs when that opens or closes the link.
  void SetDataSource(TDataSource* Value);
  // The data source's dataset; nil without one.
  TDataSet* DataSet() const;
  // True when the data source has an open dataset.
  bool Active() const { return FActive; }
  // True while the dataset is in edit or insert state (and the link is not read-only).
  bool Editing() const { return FEditing; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  // Marks a link that stands for a visible control (kept for the platform's callers).
  bool VisualControl() const { return FVisualControl; }
  void SetVisualControl(bool Value) { FVisualControl = Value; }

  // The window: at least 1 record. ActiveRecord is the current record's place in it (from
  // 0); RecordCount the records the window holds (at most BufferCount, 0 when inactive).
  Integer BufferCount() const { return FBufferCount; }
  void SetBufferCount(Integer Value);
  Integer ActiveRecord() const;
  Integer RecordCount() const;

  // Puts the dataset into edit state; True when it is editing afterwards.
  bool Edit();
  // Asks the dataset to collect pending values (UpdateData of every link).
  void UpdateRecord();

 protected:
  TDataLink() = default;
  // The notifications. Defaults: LayoutChanged and DataSetScrolled run DataSetChanged,
  // DataSetChanged runs RecordChanged(nil); the others do nothing.
  virtual void ActiveChanged() {}
  virtual void CheckBrowseMode() {}
  virtual void DataSetChanged();
  virtual void DataSetScrolled(Integer Distance);
  virtual void EditingChanged() {}
  virtual void LayoutChanged();
  virtual void RecordChanged(TField* Field);
  virtual void UpdateData() {}

 private:
  friend class TDataSource;
  void DataEvent(TDataEvent Event, TDataEventInfo Info);
  void UpdateState();
  void MoveWindow();

  TDataSource* FDataSource = nullptr;
  bool FActive = false;
  bool FEditing = false;
  bool FReadOnly = false;
  bool FVisualControl = false;
  Integer FBufferCount = 1;
  Integer FFirstRecord = 0;  // index of the window's first record in the dataset
};

}  // namespace db
