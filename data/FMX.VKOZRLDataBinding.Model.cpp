// The binding model: data link, sub-name entries and collections, the binding item's
// settings and its dataset operations.
#include <limits>

#include "data/FMX.VKOZRLDataBinding.h"

namespace vkozrl {

// The names follow the enumeration's order of values. The information is built once, on the first
// call.
const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TVKOZRLDataBinderBindType>) {
  static const rtl::TTypeInfo info = rtl::TTypeInfo::Enumeration(
      u"TVKOZRLDataBinderBindType", {u"dbbtSingleValue", u"dbbtList", u"dbbtColumnList", u"dbbtGrid"});
  return &info;
}

// --- Data link.

TVKOZRLDataBinderDataLink::TVKOZRLDataBinderDataLink(TVKOZRLDataBinderItem* ADataBinderItem)
    : FDataBinderItem(ADataBinderItem) {
  SetVisualControl(true);
}

void TVKOZRLDataBinderDataLink::ActiveChanged() {
  // The bound field is forgotten before the refresh, so the refresh looks it up again after the
  // dataset opened or closed.
  FDataBinderItem->ForgetBoundField();
  FDataBinderItem->UpdateDataLink(dlmActiveChanged, -1, nullptr);
}

// Also reached by a layout change.
void TVKOZRLDataBinderDataLink::DataSetChanged() {
  FDataBinderItem->ForgetBoundField();
  FDataBinderItem->UpdateDataLink(dlmDataSetChanged, -1, nullptr);
}

// Dispatch ignores Distance, so a scroll only moves the selection.
void TVKOZRLDataBinderDataLink::DataSetScrolled(rtl::Integer Distance) {
  FDataBinderItem->UpdateDataLink(dlmDataSetScrolled, Distance, nullptr);
}

void TVKOZRLDataBinderDataLink::RecordChanged(db::TField* Field) {
  // An event without a field is ignored. Only a change to a named field refreshes the current
  // entry.
  if (Field) FDataBinderItem->UpdateDataLink(dlmRecordChanged, -1, Field);
}

// Writes only when the item holds an edit. Without one, a single value is read back from its
// field.
void TVKOZRLDataBinderDataLink::UpdateData() { FDataBinderItem->UpdateDataLink(dlmUpdateData, -1, nullptr); }

// --- Sub-name entries and their collections.

namespace {

// The item a sub-name entry belongs to: the owner of its collection.
template <class TNames>
TVKOZRLDataBinderItem* ItemOfEntryCollection(rtl::TCollection* ACollection) {
  // Gives nil when the collection is of another class. The entries then store changes without
  // refreshing anything.
  auto* names = rtl::AsOrNil<TNames>(ACollection);
  return names ? names->ItemOwner() : nullptr;
}

// Stores a changed text and refreshes the owning item, as every entry setter does.
void SetEntryText(String& AField, const String& AValue, TVKOZRLDataBinderItem* AItem) {
  // An unchanged text starts no refresh.
  if (AField == AValue) return;
  AField = AValue;
  if (AItem) AItem->UpdateDataLink(dlmActiveChanged, -1, nullptr);
}

}  // namespace

void TVKOZRLDataBinderPropertyName::PublishProperties(rtl::TPublisher<TVKOZRLDataBinderPropertyName>& P) {
  P.Property(u"Value", &TVKOZRLDataBinderPropertyName::FValue, &TVKOZRLDataBinderPropertyName::SetValue).Default(u"");
}

void TVKOZRLDataBinderPropertyName::Create(rtl::TCollection* Collection) {
  inherited::Create(Collection);
  // The owning item is resolved once, at creation, from the collection the entry is created in.
  FDataBinderItem = ItemOfEntryCollection<TVKOZRLDataBinderPropertyNames>(Collection);
}

void TVKOZRLDataBinderPropertyName::Assign(rtl::TPersistent* Source) {
  // Copies the text directly, not through SetValue, so assigning starts no refresh.
  if (auto* source = rtl::AsOrNil<TVKOZRLDataBinderPropertyName>(Source)) {
    FValue = source->FValue;
    return;
  }
  inherited::Assign(Source);
}

void TVKOZRLDataBinderPropertyName::SetValue(const String& AValue) { SetEntryText(FValue, AValue, FDataBinderItem); }

void TVKOZRLDataBinderFieldName::PublishProperties(rtl::TPublisher<TVKOZRLDataBinderFieldName>& P) {
  P.Property(u"Value", &TVKOZRLDataBinderFieldName::FValue, &TVKOZRLDataBinderFieldName::SetValue).Default(u"");
  P.Property(u"HTMLTemplate", &TVKOZRLDataBinderFieldName::FHTMLTemplate, &TVKOZRLDataBinderFieldName::SetHTMLTemplate)
      .Default(u"");
}

void TVKOZRLDataBinderFieldName::Create(rtl::TCollection* Collection) {
  inherited::Create(Collection);
  FDataBinderItem = ItemOfEntryCollection<TVKOZRLDataBinderFieldNames>(Collection);
}

void TVKOZRLDataBinderFieldName::Assign(rtl::TPersistent* Source) {
  if (auto* source = rtl::AsOrNil<TVKOZRLDataBinderFieldName>(Source)) {
    FValue = source->FValue;
    FHTMLTemplate = source->FHTMLTemplate;
    return;
  }
  inherited::Assign(Source);
}

void TVKOZRLDataBinderFieldName::SetValue(const String& AValue) { SetEntryText(FValue, AValue, FDataBinderItem); }

void TVKOZRLDataBinderFieldName::SetHTMLTemplate(const String& AValue) {
  SetEntryText(FHTMLTemplate, AValue, FDataBinderItem);
}

void TVKOZRLDataBinderPropertyNames::Create(TVKOZRLDataBinderItem* AOwner) {
  inherited::Create(AOwner, GetDataBinderPropertyNameClass());
  FOwner = AOwner;
}

rtl::TCollectionItemClass TVKOZRLDataBinderPropertyNames::GetDataBinderPropertyNameClass() {
  return TVKOZRLDataBinderPropertyName::Class();
}

void TVKOZRLDataBinderFieldNames::Create(TVKOZRLDataBinderItem* AOwner) {
  inherited::Create(AOwner, GetDataBinderFieldNameClass());
  FOwner = AOwner;
}

rtl::TCollectionItemClass TVKOZRLDataBinderFieldNames::GetDataBinderFieldNameClass() {
  return TVKOZRLDataBinderFieldName::Class();
}

void TVKOZRLDataBinderItems::Create(TVKOZRLDataBinder* AOwner) {
  inherited::Create(AOwner, GetDataBinderItemClass());
  FOwner = AOwner;
}

rtl::TCollectionItemClass TVKOZRLDataBinderItems::GetDataBinderItemClass() { return TVKOZRLDataBinderItem::Class(); }

// --- The binding item.

void TVKOZRLDataBinderItem::PublishProperties(rtl::TPublisher<TVKOZRLDataBinderItem>& P) {
  using T = TVKOZRLDataBinderItem;
  // SubPropertyNames and SubFieldNames are published without setters, because the item owns the
  // collections and only their contents change. Name is stored directly and starts no refresh.
  P.Property(u"BindComponent", &T::GetBindComponent, &T::SetBindComponent);
  P.Property(u"PropertyName", &T::FPropertyName, &T::SetPropertyName).Default(u"");
  P.Property(u"ColumnsPropertyName", &T::FColumnsPropertyName, &T::SetColumnsPropertyName).Default(u"");
  P.Property(u"ColumnsSubPropertyName", &T::FColumnsSubPropertyName, &T::SetColumnsSubPropertyName).Default(u"");
  P.Property(u"SubPropertyNames", &T::SubPropertyNames, nullptr);
  P.Property(u"SubFieldNames", &T::SubFieldNames, nullptr);
  P.Property(u"DataSource", &T::GetDataSource, &T::SetDataSource);
  P.Property(u"Active", &T::FActive, &T::SetActive).Default(true);
  P.Property(u"BindType", &T::FBindType, &T::SetBindType).Default(dbbtSingleValue);
  P.Property(u"FieldName", &T::FFieldName, &T::SetFieldName).Default(u"");
  P.Property(u"HTMLTemplate", &T::FHTMLTemplate, &T::SetHTMLTemplate).Default(u"");
  P.Property(u"BooleanStringValue", &T::FBooleanStringValue, &T::SetBooleanStringValue).Default(u"");
  P.Property(u"Name", &T::FName, &T::FName).Default(u"");
}

void TVKOZRLDataBinderItem::Create(rtl::TCollection* Collection) {
  inherited::Create(Collection);
  // The binder comes from the owning items collection. An item created in a collection of another
  // class has no binder, so the hooks call nothing and no free notifications are registered.
  if (auto* items = rtl::AsOrNil<TVKOZRLDataBinderItems>(Collection)) FDataBinder = items->Binder();
  FDataLink = std::make_unique<TVKOZRLDataBinderDataLink>(this);
  FSubPropertyNames.reset(rtl::New<TVKOZRLDataBinderPropertyNames>(this));
  // The collections are created with this item as owner, so their entries find the item and
  // refresh it.
  FSubFieldNames.reset(rtl::New<TVKOZRLDataBinderFieldNames>(this));
}

TVKOZRLDataBinderItem::~TVKOZRLDataBinderItem() {
  // Unbound first: the link's last events then find nothing to update, not a freed target.
  FObject = nullptr;
  // The link is detached before it is freed, so its last events come while FObject is already nil
  // and Dispatch returns early.
  if (FDataLink) FDataLink->SetDataSource(nullptr);
  FDataLink.reset();
  FSubFieldNames.reset();
  FSubPropertyNames.reset();
}

void TVKOZRLDataBinderItem::Assign(rtl::TPersistent* Source) {
  // A source that is not a binding item raises an invalid cast.
  auto* source = rtl::As<TVKOZRLDataBinderItem>(Source);
  if (!source) rtl::detail::RaiseInvalidCast();
  FActive = source->FActive;
  FSubPropertyNames->Assign(source->FSubPropertyNames.get());
  FSubFieldNames->Assign(source->FSubFieldNames.get());
  FBindType = source->FBindType;
  FFieldName = source->FFieldName;
  FHTMLTemplate = source->FHTMLTemplate;
  FPropertyName = source->FPropertyName;
  // The object is copied directly, not through SetObject, so no free notification is registered
  // and no refresh is dispatched. The data source goes last, through SetDataSource.
  FObject = source->FObject;
  FColumnsPropertyName = source->FColumnsPropertyName;
  SetDataSource(source->GetDataSource());
}

String TVKOZRLDataBinderItem::GetDisplayName() const { return FName.empty() ? inherited::GetDisplayName() : FName; }

namespace {

// Stores a changed setting and refreshes the item in AMode; the one reaction of every setter.
template <class V>
void ChangeSetting(TVKOZRLDataBinderItem& AItem, V& AField, const V& AValue,
                   TVKOZRLDataBinderDataLinkMode AMode = dlmActiveChanged) {
  // An unchanged value starts no refresh.
  if (AField == AValue) return;
  AField = AValue;
  AItem.UpdateDataLink(AMode, -1, nullptr);
}

}  // namespace

void TVKOZRLDataBinderItem::SetObject(rtl::TObject* Value) {
  if (FObject == Value) return;
  // Stored before the refresh, so the dispatch already works on the new object.
  FObject = Value;
  // Watched so that freeing it unbinds it instead of leaving a dangling pointer.
  if (auto* component = rtl::AsOrNil<rtl::TComponent>(Value); component && FDataBinder)
    component->FreeNotification(FDataBinder);
  // Dispatch returns early when the object is nil, so unbinding leaves the old target as it was.
  UpdateDataLink(dlmActiveChanged, -1, nullptr);
}

rtl::TComponent* TVKOZRLDataBinderItem::GetBindComponent() const { return rtl::AsOrNil<rtl::TComponent>(FObject); }

void TVKOZRLDataBinderItem::SetPropertyName(const String& Value) { ChangeSetting(*this, FPropertyName, Value); }

void TVKOZRLDataBinderItem::SetColumnsPropertyName(const String& Value) {
  ChangeSetting(*this, FColumnsPropertyName, Value);
}

void TVKOZRLDataBinderItem::SetColumnsSubPropertyName(const String& Value) {
  ChangeSetting(*this, FColumnsSubPropertyName, Value);
}

void TVKOZRLDataBinderItem::SetActive(bool Value) { ChangeSetting(*this, FActive, Value); }

void TVKOZRLDataBinderItem::SetBindType(TVKOZRLDataBinderBindType Value) { ChangeSetting(*this, FBindType, Value); }

void TVKOZRLDataBinderItem::SetFieldName(const String& Value) {
  // Dispatched as dlmUpdateData. A pending edit is written to the new field, and otherwise the
  // property is read from it.
  ChangeSetting(*this, FFieldName, Value, dlmUpdateData);
}

void TVKOZRLDataBinderItem::SetHTMLTemplate(const String& Value) { ChangeSetting(*this, FHTMLTemplate, Value); }

void TVKOZRLDataBinderItem::SetBooleanStringValue(const String& Value) {
  ChangeSetting(*this, FBooleanStringValue, Value);
}

void TVKOZRLDataBinderItem::SetBufferCount(rtl::Integer Value) {
  if (FBufferCount == Value) return;
  FBufferCount = Value;
  // The link's buffer count changes before the refresh, which then reads the new buffer.
  if (FDataLink) FDataLink->SetBufferCount(Value);
  UpdateDataLink(dlmActiveChanged, -1, nullptr);
}

db::TDataSource* TVKOZRLDataBinderItem::GetDataSource() const { return FDataLink->DataSource(); }

void TVKOZRLDataBinderItem::SetDataSource(db::TDataSource* Value) {
  // Compared with the source the item was given: a freed source has already left the link.
  if (Value == FDataSource) return;
  FDataSource = Value;
  FDataLink->SetDataSource(Value);
  // Without a source the field mapping is cleared. The refresh then finds no dataset and empties
  // the target.
  if (!FDataLink->DataSource()) {
    FSubFieldNames->Clear();
    FSubPropertyNames->Clear();
    FFieldName.clear();
    UpdateDataLink(dlmActiveChanged, -1, nullptr);
  } else if (FDataBinder) {
    // Watched so that freeing the source reaches the binder.
    Value->FreeNotification(FDataBinder);
  }
}

// --- Dataset operations.

db::TDataSet* TVKOZRLDataBinderItem::DataSet() const { return FDataLink ? FDataLink->DataSet() : nullptr; }

bool TVKOZRLDataBinderItem::CheckDataSet() const {
  db::TDataSet* dataSet = DataSet();
  // Every dataset operation below does nothing, or gives false, unless the item is active and its
  // dataset is open.
  return FActive && dataSet && dataSet->Active();
}

bool TVKOZRLDataBinderItem::DataSetIsEditing() const { return CheckDataSet() && DataSet()->State() == db::dsEdit; }

bool TVKOZRLDataBinderItem::DataSetIsInserting() const { return CheckDataSet() && DataSet()->State() == db::dsInsert; }

bool TVKOZRLDataBinderItem::DataSetCanModify() const { return CheckDataSet() && DataSet()->CanModify(); }

void TVKOZRLDataBinderItem::DataSetEdit() {
  if (CheckDataSet()) DataSet()->Edit();
}

void TVKOZRLDataBinderItem::DataSetPost() {
  if (CheckDataSet()) DataSet()->Post();
}

void TVKOZRLDataBinderItem::DataSetInsert() {
  if (CheckDataSet()) DataSet()->Insert();
}

void TVKOZRLDataBinderItem::DataSetDelete() {
  if (CheckDataSet()) DataSet()->Delete();
}

void TVKOZRLDataBinderItem::DataSetCancel() {
  if (CheckDataSet()) DataSet()->Cancel();
}

void TVKOZRLDataBinderItem::DataSetEnableControls() {
  if (CheckDataSet()) DataSet()->EnableControls();
}

void TVKOZRLDataBinderItem::DataSetDisableControls() {
  if (CheckDataSet()) DataSet()->DisableControls();
}

bool TVKOZRLDataBinderItem::DataSetLocate(const String& AKeyFieldNames, const String& AKeyValues) {
  // All key values go as one string variant, with no locate options.
  return CheckDataSet() && DataSet()->Locate(AKeyFieldNames, db::Variant(AKeyValues), {});
}

void TVKOZRLDataBinderItem::WriteValueToField() {
  if (!(CheckDataSet() && (DataSetIsEditing() || DataSetIsInserting()))) return;
  // Set before the dispatch so that SingleValue takes the write-back branch.
  FDirty = true;
  // A write the guards skip is dropped: a dirty flag left behind would later write this
  // value into whatever record is being edited then.
  if (!Dispatch(dlmUpdateData)) FDirty = false;
}

void TVKOZRLDataBinderItem::DoChanged(rtl::TObject* /*Sender*/) { UpdateDataLink(dlmActiveChanged, -1, nullptr); }

// Returns -1 when the count is not known: an inactive item, or a bookmark that is no longer valid.
// While editing or inserting the cursor does not move; with RecordCount 4 and an insert, the
// result is 5. Otherwise it goes to First and counts moves. With five records, MoveBy gives 4, and
// adding 1 gives 5. At design time it makes at most 100 moves and returns their count.
rtl::Integer TVKOZRLDataBinderItem::RowsInDataSet() {
  if (!CheckDataSet()) return -1;
  db::TDataSet* dataSet = DataSet();
  // Walking would post or cancel the record being edited: count without moving.
  if (dataSet->State() == db::dsEdit || dataSet->State() == db::dsInsert)
    return dataSet->RecordCount() + (dataSet->State() == db::dsInsert ? 1 : 0);
  rtl::Integer result = -1;
  const bool eof = dataSet->Eof(), bof = dataSet->Bof();
  if (eof && bof) {
    // Both ends at once means an empty dataset, which is counted as 0 without moving.
    result = 0;
  } else {
    db::TBookmark bookmark = dataSet->GetBookmark();
    if (dataSet->BookmarkValid(bookmark)) {
      dataSet->First();
      if (dataSet->ComponentState().Contains(rtl::csDesigning))
        result = dataSet->MoveBy(100);
      else
        result = dataSet->MoveBy(std::numeric_limits<rtl::Integer>::max()) + 1;
      dataSet->GotoBookmark(bookmark);
    }
    dataSet->FreeBookmark(bookmark);
  }
  // Returning to the bookmark clears Eof and Bof. A step past the last or first record sets again
  // whichever of them held before the count.
  if (eof) dataSet->Next();
  if (bof) dataSet->Prior();
  return result;
}

// Controls are disabled while the count moves the cursor. A count of -1 falls back to the number
// of records the link buffers.
rtl::Integer TVKOZRLDataBinderItem::GetRecordCount() {
  db::TDataSet* dataSet = DataSet();
  if (!dataSet || !dataSet->Active()) return 0;
  dataSet->DisableControls();
  rtl::Integer count = RowsInDataSet();
  if (count == -1) count = FDataLink->RecordCount();
  dataSet->EnableControls();
  return count;
}

// --- Hooks: each reaches the binder's operation of the same name.

void TVKOZRLDataBinderItem::DoBeforeWriteFieldToProperty(rtl::TObject* AObject, TVKOZRLDataBinderItem* AItem,
                                                         const rtl::TPropInfo* APropertyInfo,
                                                         const String& APropertyName, rtl::TTypeKind APropertyKind,
                                                         db::TField* AField, bool& AAllow) {
  // Without a binder nothing is called and AAllow keeps the value the caller gave it.
  if (FDataBinder)
    FDataBinder->DoBeforeWriteFieldToProperty(AObject, AItem, APropertyInfo, APropertyName, APropertyKind, AField,
                                              AAllow);
}

void TVKOZRLDataBinderItem::DoAfterWriteFieldToProperty(rtl::TObject* AObject, TVKOZRLDataBinderItem* AItem,
                                                        const rtl::TPropInfo* APropertyInfo,
                                                        const String& APropertyName, rtl::TTypeKind APropertyKind,
                                                        db::TField* AField) {
  if (FDataBinder)
    FDataBinder->DoAfterWriteFieldToProperty(AObject, AItem, APropertyInfo, APropertyName, APropertyKind, AField);
}

void TVKOZRLDataBinderItem::DoBeforeWritePropertyToField(rtl::TObject* AObject, TVKOZRLDataBinderItem* AItem,
                                                         const rtl::TPropInfo* APropertyInfo,
                                                         const String& APropertyName, rtl::TTypeKind APropertyKind,
                                                         db::TField* AField, bool& AAllow) {
  if (FDataBinder)
    FDataBinder->DoBeforeWritePropertyToField(AObject, AItem, APropertyInfo, APropertyName, APropertyKind, AField,
                                              AAllow);
}

void TVKOZRLDataBinderItem::DoAfterWritePropertyToField(rtl::TObject* AObject, TVKOZRLDataBinderItem* AItem,
                                                        const rtl::TPropInfo* APropertyInfo,
                                                        const String& APropertyName, rtl::TTypeKind APropertyKind,
                                                        db::TField* AField) {
  if (FDataBinder)
    FDataBinder->DoAfterWritePropertyToField(AObject, AItem, APropertyInfo, APropertyName, APropertyKind, AField);
}

void TVKOZRLDataBinderItem::DoBeforeWriteHTMLTemplateToProperty(rtl::TObject* AObject, TVKOZRLDataBinderItem* AItem,
                                                                const rtl::TPropInfo* APropertyInfo,
                                                                const String& APropertyName,
                                                                rtl::TTypeKind APropertyKind, String& AHTMLTemplate,
                                                                bool& AAllow) {
  if (FDataBinder)
    FDataBinder->DoBeforeWriteHTMLTemplateToProperty(AObject, AItem, APropertyInfo, APropertyName, APropertyKind,
                                                     AHTMLTemplate, AAllow);
}

void TVKOZRLDataBinderItem::DoAfterWriteHTMLTemplateToProperty(rtl::TObject* AObject, TVKOZRLDataBinderItem* AItem,
                                                               const rtl::TPropInfo* APropertyInfo,
                                                               const String& APropertyName,
                                                               rtl::TTypeKind APropertyKind,
                                                               const String& AHTMLTemplate) {
  if (FDataBinder)
    FDataBinder->DoAfterWriteHTMLTemplateToProperty(AObject, AItem, APropertyInfo, APropertyName, APropertyKind,
                                                    AHTMLTemplate);
}

}  // namespace vkozrl
