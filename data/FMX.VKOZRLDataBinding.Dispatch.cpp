// The update dispatch: every dataset event and setting change of an item ends here and
// refreshes, rebuilds or clears the bound target, or writes an edited value back.
#include "components/FMX.VKOZRLCustomControl.h"
#include "data/FMX.VKOZRLDataBinding.Internal.h"
#include "data/FMX.VKOZRLDataBinding.h"
#include "rtl/Collections.h"
#include "rtl/StringList.h"
#include "rtl/ValueScope.h"

namespace vkozrl {

namespace {

// True while any item of any binder dispatches; a dispatch re-entered through the bound
// object's setters or events returns at once.
bool FGlobalUpdating = false;

// The kinds of list a list binding can fill. None covers a missing object and any object of
// another class, and the steps below leave such an object untouched.
enum class TListKind { None, Collection, Strings, StringList, IntegerList };

// The checks run in a fixed order, so an object that passes a test is never tried against the
// later ones. Generic lists are recognised by their class together with the element type name,
// which is String or Integer.
TListKind ClassifyList(rtl::TObject* AList) {
  if (!AList) return TListKind::None;
  if (rtl::Is<rtl::TCollection>(AList)) return TListKind::Collection;
  if (rtl::Is<rtl::TStrings>(AList)) return TListKind::Strings;
  if (TVKOZRLPersistence::IsGenericList(AList->ClassType(), u"String")) return TListKind::StringList;
  if (TVKOZRLPersistence::IsGenericList(AList->ClassType(), u"Integer")) return TListKind::IntegerList;
  return TListKind::None;
}

// Clears the list through the cast its kind allows. For None nothing happens, so an unknown object
// keeps its contents.
void ClearList(rtl::TObject* AList, TListKind AKind) {
  switch (AKind) {
    case TListKind::Collection: static_cast<rtl::TCollection*>(AList)->Clear(); break;
    case TListKind::Strings: static_cast<rtl::TStrings*>(AList)->Clear(); break;
    case TListKind::StringList:
    case TListKind::IntegerList: static_cast<rtl::TGenericList*>(AList)->Clear(); break;
    case TListKind::None: break;
  }
}

// The object's value of a class-kind property; nil for other kinds.
rtl::TObject* ObjectValue(rtl::TObject* AObject, const rtl::TPropInfo* AProp) {
  return AProp && AProp->Kind() == rtl::tkClass ? rtl::GetObjectProp(AObject, AProp) : nullptr;
}

// The bound object's update bracket: its FMX update counter or the binder interfaces.
class TObjectUpdateBracket {
 public:
  // Opens at most one bracket. A control gets BeginUpdate. Otherwise the object is first asked for
  // the grid interface, then for the base interface. In both cases the pointer is kept as the base
  // interface, so the destructor ends it the same way. An object that supports neither gets no
  // bracket.
  TObjectUpdateBracket(rtl::TObject* AObject, bool AIsControl) {
    if (AIsControl) {
      FControl = rtl::As<fmx::TControl>(AObject);
      FControl->BeginUpdate();
    } else if (rtl::TIntfPtr<IVKOZRLDataBinderGrid> grid; rtl::Supports(AObject, grid)) {
      FBase = grid;
      FBase->BeginDataUpdate();
    } else if (rtl::Supports(AObject, FBase)) {
      FBase->BeginDataUpdate();
    }
  }
  // Ends the bracket the constructor opened. At most one of the two members is set.
  ~TObjectUpdateBracket() {
    if (FControl) FControl->EndUpdate();
    if (FBase) FBase->EndDataUpdate();
  }
  TObjectUpdateBracket(const TObjectUpdateBracket&) = delete;
  TObjectUpdateBracket& operator=(const TObjectUpdateBracket&) = delete;

 private:
  fmx::TControl* FControl = nullptr;
  rtl::TIntfPtr<IVKOZRLDataBinderBase> FBase;
};

// Walks every record between DisableControls and EnableControls and comes back to the
// record that was current, also when a step raises.
class TRecordWalk {
 public:
  // Controls are disabled before the bookmark is taken. The moves of the walk therefore reach no
  // linked control, including this item's own data link, whose events would otherwise start a
  // nested dispatch.
  explicit TRecordWalk(db::TDataSet* ADataSet) : FDataSet(ADataSet) {
    FDataSet->DisableControls();
    FBookmark = FDataSet->GetBookmark();
  }
  // The cursor is sent back before controls are enabled again, so they are re-enabled on the
  // original record and not on the last one walked.
  ~TRecordWalk() {
    try {
      FDataSet->GotoBookmark(FBookmark);
    } catch (...) {  // a record that went away leaves the cursor where the walk ended
    }
    FDataSet->FreeBookmark(FBookmark);
    FDataSet->EnableControls();
  }
  TRecordWalk(const TRecordWalk&) = delete;
  TRecordWalk& operator=(const TRecordWalk&) = delete;

  // Starts from First and calls AStep once per record, with that record current. An empty dataset
  // calls it zero times.
  template <class F>
  void ForEach(F&& AStep) {
    FDataSet->First();
    while (!FDataSet->Eof()) {
      AStep();
      FDataSet->Next();
    }
  }

 private:
  db::TDataSet* FDataSet;
  db::TBookmark FBookmark;
};

}  // namespace

// One run of the dispatch with the locals its steps share.
class TVKOZRLDataBinderUpdate {
 public:
  // Holds the item by reference for the whole run. Run, SingleValue and Clear set the item's dirty
  // flag through it.
  TVKOZRLDataBinderUpdate(TVKOZRLDataBinderItem& AItem, TVKOZRLDataBinderDataLinkMode AMode, rtl::TObject* AObject,
                          const rtl::TPropInfo* AProp)
      : FItem(AItem), FMode(AMode), FObj(AObject), FProp(AProp), FDataSet(AItem.DataSet()) {}

  void Run() {
    // Without an active item, an open dataset and an active binder, the target is emptied so that
    // it never shows values of a closed or detached dataset.
    if (!(FItem.CheckDataSet() && FItem.FDataBinder && FItem.FDataBinder->Active())) {
      Clear();
      return;
    }
    // A read-only link drops write-backs, but refreshes still run.
    if (FItem.FDataLink->ReadOnly() && FMode == dlmUpdateData) return;
    const db::TDataSetState state = FDataSet->State();
    // Only a record being added is shown empty; a record being edited keeps its values,
    // and a list refreshes its current entry instead of growing a row.
    FInsertAndChanged = state == db::dsInsert && FMode == dlmDataSetChanged;
    if (state == db::dsEdit && FMode == dlmDataSetChanged && FItem.FBindType != dbbtSingleValue)
      FMode = dlmRecordChanged;
    // A write-back needs a pending edit. In dlmUpdateData without one, SingleValue reads the field
    // into the property instead. SetFieldName relies on this to show the newly named field.
    FWriteBack = (state == db::dsEdit || state == db::dsInsert) && FMode == dlmUpdateData && FItem.FDirty;
    // Worked out once, before any step moves the cursor. While the dataset inserts, the index is
    // taken from the target's selection, or is -1 when the target has no selection interface.
    FActiveIndex = GetActiveItemIndex();
    switch (FItem.FBindType) {
      case dbbtSingleValue: SingleValue(); break;
      case dbbtList: List(); break;
      case dbbtColumnList: ColumnList(); break;
      case dbbtGrid: Grid(); break;
    }
  }

 private:
  // An empty name gives nil without asking the dataset.
  db::TField* Field(const String& AName) const { return AName.empty() ? nullptr : FDataSet->FindField(AName); }

  // RecNo counts from 1 and entries count from 0, so RecNo 3 maps to entry 2.
  rtl::Integer RecordIndex() const { return FDataSet->RecNo() - 1; }

  rtl::Integer GetActiveItemIndex() {
    if (!FItem.DataSetIsInserting()) return RecordIndex();
    rtl::TIntfPtr<IVKOZRLDataBinderSelection> selection;
    return rtl::Supports(FObj, selection) ? selection->GetDataActiveIndex() : -1;
  }

  // While inserting, the selection is given back its own index, which keeps the row it shows for
  // the new record.
  void SetActiveItemIndex() {
    rtl::TIntfPtr<IVKOZRLDataBinderSelection> selection;
    if (!rtl::Supports(FObj, selection)) return;
    selection->SetDataActiveIndex(FItem.DataSetIsInserting() ? selection->GetDataActiveIndex() : RecordIndex());
  }

  // A pending write-back comes before a refresh, so an edit is not overwritten by the field value
  // it has not yet reached. The dirty flag is cleared only after the write. A template is only
  // ever shown and is never written to a field.
  void SingleValue() {
    if (!FItem.FFieldName.empty()) {
      db::TField* field = FItem.FindBoundField(FDataSet, FItem.FFieldName);
      if (!field) return;
      if (FWriteBack) {
        FItem.WritePropertyToField(FObj, FProp, field);
        FItem.FDirty = false;
      } else if (FInsertAndChanged) {
        FItem.ClearProperty(FObj, FProp);
      } else {
        FItem.WriteFieldToProperty(FObj, FProp, field);
      }
    } else if (!FItem.FHTMLTemplate.empty() && FMode != dlmUpdateData) {
      FItem.WriteHTMLTemplateToProperty(FObj, FProp, FItem.FHTMLTemplate);
    }
  }

  bool HasSource() const {
    return FItem.FSubFieldNames->Count() > 0 || !FItem.FFieldName.empty() || !FItem.FHTMLTemplate.empty();
  }

  // The field a string or integer list shows: the first sub-field when it names one, else
  // FieldName.
  db::TField* ValueField() const {
    // For example, with sub-field "Price" and FieldName "Name", the list shows Price. With an
    // empty first sub-field value it shows Name.
    if (FItem.FSubFieldNames->Count() > 0 && !FItem.FSubFieldNames->Items(0)->Value().empty())
      return Field(FItem.FSubFieldNames->Items(0)->Value());
    return Field(FItem.FFieldName);
  }

  // Scrolling only moves the selection, and lists never write back. A changed record refreshes one
  // entry, an insert adds one empty entry, and every other mode rebuilds the list.
  void List() {
    if (FMode == dlmDataSetScrolled) return SetActiveItemIndex();
    if (FMode == dlmUpdateData) return;
    rtl::TObject* list = ObjectValue(FObj, FProp);
    if (!HasSource() || !list) return;
    const TListKind kind = ClassifyList(list);
    if (FMode == dlmRecordChanged) return RefreshListEntry(list, kind);
    if (FInsertAndChanged) {
      // With no selection interface the index is -1, and the insert is skipped.
      if (FActiveIndex >= 0) {
        InsertEmptyEntry(list, kind);
        SetActiveItemIndex();
      }
      return;
    }
    // The walk sits in its own block so that the cursor is back on the original record before
    // SetActiveItemIndex reads RecNo.
    ClearList(list, kind);
    {
      TRecordWalk walk(FDataSet);
      walk.ForEach([&] {
        // Each record adds one collection item filled from that record. A list of kind None gains
        // nothing.
        if (kind == TListKind::Collection) {
          UpdateItem(static_cast<rtl::TCollection*>(list)->Add());
        } else if (kind != TListKind::None) {
          AppendEntry(list, kind);
        }
      });
    }
    SetActiveItemIndex();
  }

  // The new entry is an empty string or 0, placed at the active index.
  void InsertEmptyEntry(rtl::TObject* AList, TListKind AKind) {
    switch (AKind) {
      case TListKind::Collection: static_cast<rtl::TCollection*>(AList)->Insert(FActiveIndex); break;
      case TListKind::Strings: static_cast<rtl::TStrings*>(AList)->Insert(FActiveIndex, String()); break;
      case TListKind::StringList: static_cast<rtl::TGenericList*>(AList)->InsertValue(FActiveIndex, String()); break;
      case TListKind::IntegerList:
        static_cast<rtl::TGenericList*>(AList)->InsertValue(FActiveIndex, rtl::Int64(0));
        break;
      case TListKind::None: break;
    }
  }

  // The entry of a string or integer list for the current record; no entry for an integer
  // list without a field.
  bool EntryValue(TListKind AKind, rtl::TPropValue& AValue) const {
    // A field comes before the template. For an integer list the value is AsInteger widened to
    // Int64. A string list with no field gets the result of HTMLDBReplace for the item's template,
    // even when the template is empty.
    if (db::TField* field = ValueField()) {
      AValue = AKind == TListKind::IntegerList ? rtl::TPropValue(rtl::Int64(field->AsInteger()))
                                               : rtl::TPropValue(field->AsString());
      return true;
    }
    if (AKind == TListKind::IntegerList) return false;
    AValue = FItem.HTMLDBReplace(FItem.FHTMLTemplate, FDataSet);
    return true;
  }

  // Generic lists append by inserting at their current Count.
  void AppendEntry(rtl::TObject* AList, TListKind AKind) {
    rtl::TPropValue value;
    if (!EntryValue(AKind, value)) return;
    if (AKind == TListKind::Strings) {
      static_cast<rtl::TStrings*>(AList)->Add(std::get<String>(value));
    } else {
      auto* generic = static_cast<rtl::TGenericList*>(AList);
      generic->InsertValue(generic->Count(), value);
    }
  }

  // An active index outside the list, for example record 7 of a five-entry list, leaves the list
  // unchanged.
  void RefreshListEntry(rtl::TObject* AList, TListKind AKind) {
    if (AKind == TListKind::Collection) {
      auto* collection = static_cast<rtl::TCollection*>(AList);
      if (FActiveIndex >= 0 && FActiveIndex < collection->Count()) UpdateItem(collection->Items(FActiveIndex));
      return;
    }
    if (AKind == TListKind::None) return;
    rtl::TPropValue value;
    if (!EntryValue(AKind, value)) return;
    if (AKind == TListKind::Strings) {
      auto* strings = static_cast<rtl::TStrings*>(AList);
      if (FActiveIndex >= 0 && FActiveIndex < strings->Count())
        strings->SetStrings(FActiveIndex, std::get<String>(value));
    } else {
      auto* generic = static_cast<rtl::TGenericList*>(AList);
      if (FActiveIndex >= 0 && FActiveIndex < generic->Count()) generic->SetItemValue(FActiveIndex, value);
    }
  }

  // Fills a collection item's sub-properties from the current record.
  void UpdateItem(rtl::TObject* AItem) {
    // Each lookup gets its own copy of the item pointer, and the write goes to that copy. Whatever
    // FindProperty does with the pointer therefore stays with one sub-property.
    const auto write = [&](rtl::Integer AIndex, db::TField* AField, const String& ATemplate) {
      rtl::TObject* target = AItem;
      const rtl::TPropInfo* p =
          FItem.FindProperty(target, FItem.FSubPropertyNames->Items(AIndex)->Value(), AIndex, bftDontCare);
      if (!p) return;
      if (AField)
        FItem.WriteFieldToProperty(target, p, AField);
      else
        FItem.WriteHTMLTemplateToProperty(target, p, ATemplate);
    };
    // Sub-property i takes its source from sub-field i, first its field and then its template.
    // Past the end of the sub-field list it uses the item's FieldName, then its HTMLTemplate. For
    // example, with sub-properties [Text, Detail] and sub-fields [Name], Text reads Name and
    // Detail reads FieldName. A sub-field whose field is missing and whose template is empty
    // writes nothing and does not fall back.
    for (rtl::Integer i = 0; i < FItem.FSubPropertyNames->Count(); ++i) {
      if (i < FItem.FSubFieldNames->Count()) {
        const TVKOZRLDataBinderFieldName* sub = FItem.FSubFieldNames->Items(i);
        if (db::TField* field = Field(sub->Value()))
          write(i, field, String());
        else if (!sub->HTMLTemplate().empty())
          write(i, nullptr, sub->HTMLTemplate());
      } else if (!FItem.FFieldName.empty()) {
        if (db::TField* field = Field(FItem.FFieldName)) write(i, field, String());
      } else if (!FItem.FHTMLTemplate.empty()) {
        write(i, nullptr, FItem.FHTMLTemplate);
      }
    }
  }

  // Writes field AField into every sub-property of a row, each looked up with AIndex.
  void WriteRowCells(rtl::TObject* ARow, db::TField* AField, rtl::Integer AIndex) {
    // Blob fields are looked up with bftClass and all other fields with bftDontCare. Every
    // sub-property is tried, and AIndex goes to each lookup.
    const TVKOZRLDataBinderFindType findType = IsBlobField(AField) ? bftClass : bftDontCare;
    for (rtl::Integer j = 0; j < FItem.FSubPropertyNames->Count(); ++j) {
      rtl::TObject* target = ARow;
      if (const rtl::TPropInfo* p =
              FItem.FindProperty(target, FItem.FSubPropertyNames->Items(j)->Value(), AIndex, findType))
        FItem.WriteFieldToProperty(target, p, AField);
    }
  }

  // The column's header property receives the field's name, without hooks.
  void SetColumnHeader(rtl::TObject* AColumn, rtl::Integer AField, rtl::Integer AIndex) {
    db::TField* field = FDataSet->Fields()->Fields(AField);
    if (!field || FItem.FColumnsSubPropertyName.empty()) return;
    rtl::TObject* target = AColumn;
    if (const rtl::TPropInfo* p = FItem.FindProperty(target, FItem.FColumnsSubPropertyName, AIndex, bftString))
      rtl::SetStrProp(target, p, field->FieldName());
  }

  // The rows come from the bound property and the columns from ColumnsPropertyName on the same
  // object. Only collections are filled. A changed record re-sets the headers of existing columns
  // and rewrites the active row. A full rebuild adds one column per field and one row per record.
  void ColumnList() {
    if (FMode == dlmDataSetScrolled) return SetActiveItemIndex();
    if (FMode == dlmUpdateData) return;
    rtl::TObject* rows = ObjectValue(FObj, FProp);
    rtl::TObject* holder = FObj;
    rtl::TObject* columns =
        ObjectValue(holder, FItem.FindProperty(holder, FItem.FColumnsPropertyName, -1, bftDontCare));
    // The bound property must be of class kind and the columns object must exist. Without them
    // neither the rows nor the columns are touched.
    if (!FProp || FProp->Kind() != rtl::tkClass || !columns) return;
    rtl::TCollection* rowItems = rtl::AsOrNil<rtl::TCollection>(rows);
    rtl::TCollection* columnItems = rtl::AsOrNil<rtl::TCollection>(columns);
    const rtl::Integer fieldCount = FDataSet->FieldCount();
    if (FMode == dlmRecordChanged) {
      if (!columnItems) return;
      for (rtl::Integer i = 0; i < fieldCount && i < columnItems->Count(); ++i)
        SetColumnHeader(columnItems->Items(i), i, 0);
      if (rowItems && FActiveIndex >= 0 && FActiveIndex < rowItems->Count())
        for (rtl::Integer i = 0; i < fieldCount; ++i)
          if (db::TField* field = FDataSet->Fields()->Fields(i)) WriteRowCells(rowItems->Items(FActiveIndex), field, i);
      return;
    }
    if (rowItems) {
      // An insert adds one row at the active index and leaves the columns as they are.
      if (FInsertAndChanged) {
        if (FActiveIndex >= 0) rowItems->Insert(FActiveIndex);
        SetActiveItemIndex();
        return;
      }
      rowItems->Clear();
    }
    if (!columnItems) return;
    columnItems->Clear();
    for (rtl::Integer i = 0; i < fieldCount; ++i) SetColumnHeader(columnItems->Add(), i, -1);
    if (!rowItems) return;
    {
      TRecordWalk walk(FDataSet);
      walk.ForEach([&] {
        rtl::TCollectionItem* row = rowItems->Add();
        for (rtl::Integer i = 0; i < fieldCount; ++i)
          if (db::TField* field = FDataSet->Fields()->Fields(i)) WriteRowCells(row, field, -1);
      });
    }
    SetActiveItemIndex();
  }

  // The column count is set before the headers. A nil field keeps its slot in the count but gets
  // no header.
  void SetGridColumns(IVKOZRLDataBinderGrid& AGrid) {
    AGrid.SetDataColumnCount(FDataSet->FieldCount());
    for (rtl::Integer i = 0; i < FDataSet->FieldCount(); ++i)
      if (db::TField* field = FDataSet->Fields()->Fields(i)) AGrid.SetDataColumnHeader(i, field->FieldName());
  }

  void SetGridRow(IVKOZRLDataBinderGrid& AGrid, rtl::Integer ARow) {
    for (rtl::Integer i = 0; i < FDataSet->FieldCount(); ++i)
      if (db::TField* field = FDataSet->Fields()->Fields(i)) AGrid.SetDataCell(i, ARow, field->DisplayText());
  }

  // Every mode other than the three named ones rebuilds the whole grid. For example, three records
  // fill rows 0 to 2 and set the row count to 3. The count is set while the walk is still open,
  // before the cursor goes back.
  void Grid() {
    rtl::TIntfPtr<IVKOZRLDataBinderGrid> grid;
    if (!rtl::Supports(FObj, grid)) return;
    switch (FMode) {
      case dlmDataSetScrolled: SetActiveItemIndex(); break;
      case dlmUpdateData: break;
      case dlmRecordChanged:
        SetGridColumns(*grid);
        // A row index at or past the grid's row count writes no cells. The headers are still
        // rewritten.
        if (FActiveIndex >= 0 && FActiveIndex < grid->GetDataRowCount()) SetGridRow(*grid, FActiveIndex);
        break;
      default:
        if (FInsertAndChanged) {
          if (FActiveIndex >= 0) {
            grid->InsertDataRow(FActiveIndex);
            SetActiveItemIndex();
          }
          break;
        }
        SetGridColumns(*grid);
        rtl::Integer row = 0;
        {
          TRecordWalk walk(FDataSet);
          walk.ForEach([&] { SetGridRow(*grid, row++); });
          grid->SetDataRowCount(row);
        }
        SetActiveItemIndex();
    }
  }

  // Each bind type empties what its refresh would fill. For a column list both the rows and the
  // columns are cleared.
  void Clear() {
    // An edit that can no longer reach its field is dropped with the shown value.
    FItem.FDirty = false;
    switch (FItem.FBindType) {
      case dbbtSingleValue: FItem.ClearProperty(FObj, FProp); break;
      case dbbtList:
        if (rtl::TObject* list = ObjectValue(FObj, FProp)) ClearList(list, ClassifyList(list));
        break;
      case dbbtColumnList:
        if (FProp && FProp->Kind() == rtl::tkClass) {
          rtl::TObject* rows = ObjectValue(FObj, FProp);
          rtl::TObject* holder = FObj;
          rtl::TObject* columns =
              ObjectValue(holder, FItem.FindProperty(holder, FItem.FColumnsPropertyName, -1, bftDontCare));
          if (auto* rowItems = rtl::AsOrNil<rtl::TCollection>(rows)) rowItems->Clear();
          if (auto* columnItems = rtl::AsOrNil<rtl::TCollection>(columns)) columnItems->Clear();
        }
        break;
      case dbbtGrid:
        if (rtl::TIntfPtr<IVKOZRLDataBinderGrid> grid; rtl::Supports(FObj, grid)) grid->ClearData();
        break;
    }
  }

  TVKOZRLDataBinderItem& FItem;
  // Run may turn dlmDataSetChanged into dlmRecordChanged, and the later steps read the new mode.
  TVKOZRLDataBinderDataLinkMode FMode;
  rtl::TObject* FObj;
  const rtl::TPropInfo* FProp;
  db::TDataSet* FDataSet;
  bool FInsertAndChanged = false;
  bool FWriteBack = false;
  // Stays -1 when there is no record index or selection, and every step checks it before use.
  rtl::Integer FActiveIndex = -1;
};

// The cache keeps one type. Targets of two types that alternate repeat both casts on each change.
bool TVKOZRLDataBinderItem::UsesControlUpdate(rtl::TObject* AObject) {
  // The answer depends on the C++ type only, and the two casts cost more per dispatch than
  // a single value's whole refresh.
  if (!AObject) return false;  // a two-level path may end in a nil object
  const std::type_info& type = typeid(*AObject);
  if (&type != FUpdateBracketType) {
    FUpdateBracketType = &type;
    FUpdateBracketIsControl = rtl::Is<TVKOZRLCustomComponent>(AObject) || rtl::Is<TVKOZRLCustomControl>(AObject);
  }
  return FUpdateBracketIsControl;
}

// The distance and the field are dropped. Every link event becomes a dispatch of its mode alone.
void TVKOZRLDataBinderItem::UpdateDataLink(TVKOZRLDataBinderDataLinkMode AMode, rtl::Integer /*ADistance*/,
                                           db::TField* /*AField*/) {
  Dispatch(AMode);
}

// Returns true only when a run took place. WriteValueToField relies on a false result to drop its
// dirty flag.
bool TVKOZRLDataBinderItem::Dispatch(TVKOZRLDataBinderDataLinkMode AMode) {
  if (FUpdating || FGlobalUpdating) return false;
  if (FDataBinder && FDataBinder->IsDestroying()) return false;
  // The binder's update bracket defers refreshes, but an edit that waits for its field
  // goes now: a Post inside the bracket would otherwise lose it.
  const bool pendingWrite = AMode == dlmUpdateData && FDirty;
  // With the binder's update count above zero, refreshes are deferred and only a pending write
  // goes on.
  if (FDataBinder && FDataBinder->UpdateCount() > 0 && !pendingWrite) return false;
  if (!FObject) return false;
  // A grid binding needs no property name, because it reaches its target through the grid
  // interface.
  if (FPropertyName.empty() && FBindType != dbbtGrid) return false;
  rtl::TObject* obj = FObject;
  const rtl::TPropInfo* prop = nullptr;
  if (FBindType != dbbtGrid) {
    prop = FindBoundProperty(obj);
    if (!prop) return false;
  }
  // Both flags are raised before the bracket opens. Setters called by BeginUpdate or by the run
  // therefore hit the early return above.
  const rtl::TValueScope<bool> updating(FUpdating, true);
  const rtl::TValueScope<bool> globalUpdating(FGlobalUpdating, true);
  // The bracket is declared after the flags, so it is destroyed first. EndUpdate then runs while
  // re-entry is still blocked.
  TObjectUpdateBracket bracket(obj, UsesControlUpdate(obj));
  TVKOZRLDataBinderUpdate(*this, AMode, obj, prop).Run();
  return true;
}

}  // namespace vkozrl
