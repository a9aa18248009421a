// The data binder component: items, activation, update bracket, connect operations,
// events and the look-ups a binding editor offers.
#include "data/FMX.VKOZRLDataBinding.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "platform/ui/Forms.h"
#include "rtl/ClassRegistry.h"

namespace vkozrl {

namespace {

// Each published event property below is described only by one of these six type records: a method
// kind plus a type name. PublishProperties keeps pointers to them, so they sit at namespace scope
// for the life of the program.
const rtl::TTypeInfo kBeforeFieldToPropertyEvent(rtl::tkMethod, u"TVKOZRLDataBinderBeforeWriteFieldToPropertyEvent");
const rtl::TTypeInfo kAfterFieldToPropertyEvent(rtl::tkMethod, u"TVKOZRLDataBinderAfterWriteFieldToPropertyEvent");
const rtl::TTypeInfo kBeforePropertyToFieldEvent(rtl::tkMethod, u"TVKOZRLDataBinderBeforeWritePropertyToFieldEvent");
const rtl::TTypeInfo kAfterPropertyToFieldEvent(rtl::tkMethod, u"TVKOZRLDataBinderAfterWritePropertyToFieldEvent");
const rtl::TTypeInfo kBeforeHTMLTemplateEvent(rtl::tkMethod,
                                              u"TVKOZRLDataBinderBeforeWriteHTMLTemplateToPropertyEvent");
const rtl::TTypeInfo kAfterHTMLTemplateEvent(rtl::tkMethod, u"TVKOZRLDataBinderAfterWriteHTMLTemplateToPropertyEvent");

// Process-wide slot read by StartEditor on every call; it stays empty until
// SetDataBindingEditorStarter puts a starter into it.
constinit rtl::TServiceSlot<TVKOZRLDataBindingEditorStarter> gEditorStarter;

}  // namespace

// Puts AStarter into the slot that StartEditor reads and returns the slot's Exchange result, so a
// caller can keep the earlier starter and put it back later.
TVKOZRLDataBindingEditorStarter SetDataBindingEditorStarter(TVKOZRLDataBindingEditorStarter AStarter) {
  return gEditorStarter.Exchange(AStarter);
}

// Read at call time rather than cached, so a starter installed after a binder was created still
// applies to it.
TVKOZRLDataBindingEditorStarter GetDataBindingEditorStarter() { return gEditorStarter.Get(); }

// Version is published read-only because it has no setter. The six event properties get no
// accessors here, only their type records.
void TVKOZRLDataBinder::PublishProperties(rtl::TPublisher<TVKOZRLDataBinder>& P) {
  using T = TVKOZRLDataBinder;
  P.Property(u"Items", &T::GetItems, &T::SetItems);
  P.Property(u"Version", &T::GetVersion, nullptr);
  // Active is read straight from the field but written through SetActive, so every write also
  // refreshes the items' data links.
  P.Property(u"Active", &T::FActive, &T::SetActive).Default(false);
  P.Property(u"OnBeforeWriteFieldToProperty", &kBeforeFieldToPropertyEvent);
  P.Property(u"OnAfterWriteFieldToProperty", &kAfterFieldToPropertyEvent);
  P.Property(u"OnBeforeWritePropertyToField", &kBeforePropertyToFieldEvent);
  P.Property(u"OnAfterWritePropertyToField", &kAfterPropertyToFieldEvent);
  P.Property(u"OnBeforeWriteHTMLTemplateToProperty", &kBeforeHTMLTemplateEvent);
  P.Property(u"OnAfterWriteHTMLTemplateToProperty", &kAfterHTMLTemplateEvent);
}

// The collection is built after the inherited construction and through the virtual CreateItems, so
// a subclass can return its own items type.
void TVKOZRLDataBinder::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  FItems = CreateItems();
}

TVKOZRLDataBinder::~TVKOZRLDataBinder() {
  // Destroying first: the items' last link events then return at the dispatch's guard.
  Destroying();
  // The items are freed here, while the binder's own members still exist, rather than being left
  // to the base destructor.
  FItems.reset();
}

// The new collection gets this binder as its owner; the caller takes sole ownership through the
// unique_ptr.
std::unique_ptr<TVKOZRLDataBinderItems> TVKOZRLDataBinder::CreateItems() {
  return std::unique_ptr<TVKOZRLDataBinderItems>(rtl::New<TVKOZRLDataBinderItems>(this));
}

void TVKOZRLDataBinder::RegisterRuntimeClasses() { rtl::RegisterClass(TVKOZRLDataBinder::Class()); }

// The version text is built from the four numbers 1, 0, 0, 1.
String TVKOZRLDataBinder::GetVersion() { return TVKOZRLComponentHelper::GetVersionNumber(1, 0, 0, 1); }

// Keeps its own depth next to the inherited one, because EndUpdate needs it to find the outermost
// close. For example, Begin, Begin, End, End takes the count from 2 to 1 to 0 and refreshes the
// links only at the second End.
void TVKOZRLDataBinder::BeginUpdate() {
  inherited::BeginUpdate();
  ++FUpdateCount;
}

void TVKOZRLDataBinder::EndUpdate() {
  inherited::EndUpdate();
  if (FUpdateCount == 0) return;  // an EndUpdate without BeginUpdate changes nothing
  if (--FUpdateCount == 0) UpdateDataLinks();
}

// Assigning the value the binder already has returns without touching the links. A real change
// refreshes every item, both on activation and on deactivation.
void TVKOZRLDataBinder::SetActive(bool Value) {
  if (FActive == Value) return;
  FActive = Value;
  UpdateDataLinks();
}

// Tells each item, in index order, that activation changed. No update bracket is checked here, so
// SetActive refreshes the links even while BeginUpdate is open.
void TVKOZRLDataBinder::UpdateDataLinks() {
  for (rtl::Integer i = 0; i < FItems->Count(); ++i) FItems->Items(i)->UpdateDataLink(dlmActiveChanged, -1, nullptr);
}

// Linear search with exact comparison, so when names repeat the item with the lowest index is
// returned. An empty name returns nil at once, so unnamed items are never found this way.
TVKOZRLDataBinderItem* TVKOZRLDataBinder::GetItemByName(const String& AName) const {
  if (AName.empty()) return nullptr;
  for (rtl::Integer i = 0; i < FItems->Count(); ++i)
    if (FItems->Items(i)->Name() == AName) return FItems->Items(i);
  return nullptr;
}

// True as soon as any item's Object equals AObject. Passing nil therefore asks whether some item
// has no object at all.
bool TVKOZRLDataBinder::IsConnected(rtl::TObject* AObject) const {
  for (rtl::Integer i = 0; i < FItems->Count(); ++i)
    if (FItems->Items(i)->Object() == AObject) return true;
  return false;
}

// Appends to AStrings without clearing it; each entry is a data source's name with the data source
// as its attached object. When the binder has no owning form, AStrings is left unchanged.
void TVKOZRLDataBinder::GetDataSources(rtl::TStrings& AStrings) {
  fmx::TCustomForm* form = TVKOZRLUtils::GetOwnerForm(this);
  if (!form) return;
  // The framework stand-in has no frames, so only the form's own data sources are listed.
  for (rtl::Integer i = 0; i < form->ComponentCount(); ++i)
    if (auto* source = rtl::AsOrNil<db::TDataSource>(form->Components(i))) AStrings.AddObject(source->Name(), source);
}

// Lists every property of the object's class except those of unknown kind and method kind, so
// events are never offered as binding targets. A nil object gives an empty list.
TVKOZRLDataBinderPropertyList TVKOZRLDataBinder::GetPropertyList(rtl::TObject* AObject) {
  if (!AObject) return {};
  return rtl::GetPropList(AObject->ClassType(), rtl::tkAny - rtl::TTypeKinds{rtl::tkUnknown, rtl::tkMethod});
}

// Items are checked from last to first. The data source and the object are tested separately, so
// an item bound to the removed component in both roles loses both. The loop is skipped while the
// binder itself is being destroyed or before it has items, and the inherited notification always
// runs afterwards.
void TVKOZRLDataBinder::Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) {
  if (Operation == rtl::opRemove && !ComponentState().Contains(rtl::csDestroying) && FItems) {
    for (rtl::Integer i = FItems->Count() - 1; i >= 0; --i) {
      TVKOZRLDataBinderItem* item = FItems->Items(i);
      if (item->FDataSource == AComponent) item->SetDataSource(nullptr);
      if (item->Object() == AComponent) item->SetObject(nullptr);
    }
  }
  inherited::Notification(AComponent, Operation);
}

// Throws when no starter has been installed; otherwise hands this binder and AObject to the
// starter.
void TVKOZRLDataBinder::StartEditor(rtl::TObject* AObject) {
  const TVKOZRLDataBindingEditorStarter start = GetDataBindingEditorStarter();
  if (!start) throw rtl::Exception(u"TVKOZRLDataBinder: no data binding editor is linked into the program");
  start(this, AObject);
}

// --- Connect operations.

TVKOZRLDataBinderItem* TVKOZRLDataBinder::Connect(rtl::TObject* AObject, db::TDataSource* ADataSource,
                                                  const String& APropertyName, const String& AFieldName,
                                                  const String& AHTMLTemplate,
                                                  const TVKOZRLDataBinderStringArray& ASubPropertyNames,
                                                  const TVKOZRLDataBinderStringArray& ASubFieldNames,
                                                  const TVKOZRLDataBinderStringArray& ASubHTMLTemplates,
                                                  TVKOZRLDataBinderBindType ABindType) {
  // Every call appends a new item, even for an object that is already connected; use IsConnected
  // to check first. The data source and bind type are set before the field, object and property
  // names.
  TVKOZRLDataBinderItem* item = FItems->Add();
  item->SetDataSource(ADataSource);
  item->SetBindType(ABindType);
  item->SetFieldName(AFieldName);
  item->SetObject(AObject);
  item->SetPropertyName(APropertyName);
  item->SetHTMLTemplate(AHTMLTemplate);
  // Each name becomes its own sub-item, in array order; empty arrays add no sub-items.
  for (const String& name : ASubPropertyNames) item->SubPropertyNames()->Add()->SetValue(name);
  for (const String& name : ASubFieldNames) item->SubFieldNames()->Add()->SetValue(name);
  for (const String& htmlTemplate : ASubHTMLTemplates) item->SubFieldNames()->Add()->SetHTMLTemplate(htmlTemplate);
  return item;
}

TVKOZRLDataBinderItem* TVKOZRLDataBinder::ConnectSingle(rtl::TObject* AObject, db::TDataSource* ADataSource,
                                                        const String& APropertyName, const String& AFieldName) {
  // A single-value item fed from a field, with no template.
  return Connect(AObject, ADataSource, APropertyName, AFieldName, String(), {}, {}, {}, dbbtSingleValue);
}

TVKOZRLDataBinderItem* TVKOZRLDataBinder::ConnectSingleHTMLTemplate(rtl::TObject* AObject, db::TDataSource* ADataSource,
                                                                    const String& APropertyName,
                                                                    const String& AHTMLTemplate) {
  // A single-value item fed from an HTML template, with an empty field name.
  return Connect(AObject, ADataSource, APropertyName, String(), AHTMLTemplate, {}, {}, {}, dbbtSingleValue);
}

TVKOZRLDataBinderItem* TVKOZRLDataBinder::ConnectList(rtl::TObject* AObject, db::TDataSource* ADataSource,
                                                      const String& APropertyName, const String& AFieldName) {
  // A list item fed from one field, with no template and no sub-items.
  return Connect(AObject, ADataSource, APropertyName, AFieldName, String(), {}, {}, {}, dbbtList);
}

TVKOZRLDataBinderItem* TVKOZRLDataBinder::ConnectListHTMLTemplate(rtl::TObject* AObject, db::TDataSource* ADataSource,
                                                                  const String& APropertyName,
                                                                  const String& AHTMLTemplate) {
  return Connect(AObject, ADataSource, APropertyName, String(), AHTMLTemplate, {}, {}, {}, dbbtList);
}

// The item itself gets neither a field name nor a template; its sources come only from the
// sub-item arrays.
TVKOZRLDataBinderItem* TVKOZRLDataBinder::ConnectList(rtl::TObject* AObject, db::TDataSource* ADataSource,
                                                      const String& APropertyName,
                                                      const TVKOZRLDataBinderStringArray& ASubPropertyNames,
                                                      const TVKOZRLDataBinderStringArray& ASubFieldNames) {
  return Connect(AObject, ADataSource, APropertyName, String(), String(), ASubPropertyNames, ASubFieldNames, {},
                 dbbtList);
}

TVKOZRLDataBinderItem* TVKOZRLDataBinder::ConnectListHTMLTemplate(
    rtl::TObject* AObject, db::TDataSource* ADataSource, const String& APropertyName,
    const TVKOZRLDataBinderStringArray& ASubPropertyNames, const TVKOZRLDataBinderStringArray& ASubHTMLTemplates) {
  return Connect(AObject, ADataSource, APropertyName, String(), String(), ASubPropertyNames, {}, ASubHTMLTemplates,
                 dbbtList);
}

// The list property becomes the item's PropertyName, and the list sub-property becomes its only
// sub-property name; no field name is set.
TVKOZRLDataBinderItem* TVKOZRLDataBinder::ConnectColumnList(rtl::TObject* AObject, db::TDataSource* ADataSource,
                                                            const String& AListPropertyName,
                                                            const String& AColumnsPropertyName,
                                                            const String& AColumnsSubPropertyName,
                                                            const String& AListSubPropertyName) {
  TVKOZRLDataBinderItem* item = FItems->Add();
  item->SetDataSource(ADataSource);
  item->SetBindType(dbbtColumnList);
  item->SetColumnsPropertyName(AColumnsPropertyName);
  item->SetColumnsSubPropertyName(AColumnsSubPropertyName);
  item->SetObject(AObject);
  item->SetPropertyName(AListPropertyName);
  item->SubPropertyNames()->Add()->SetValue(AListSubPropertyName);
  return item;
}

// Only the data source, the grid bind type and the object are set; the item gets no property or
// field names.
TVKOZRLDataBinderItem* TVKOZRLDataBinder::ConnectGrid(rtl::TObject* AObject, db::TDataSource* ADataSource) {
  TVKOZRLDataBinderItem* item = FItems->Add();
  item->SetDataSource(ADataSource);
  item->SetBindType(dbbtGrid);
  item->SetObject(AObject);
  return item;
}

// --- Events.

void TVKOZRLDataBinder::DoBeforeWriteFieldToProperty(rtl::TObject* AObject, TVKOZRLDataBinderItem* AItem,
                                                     const rtl::TPropInfo* APropertyInfo, const String& APropertyName,
                                                     rtl::TTypeKind APropertyKind, db::TField* AField, bool& AAllow) {
  // Each Do method forwards to its handler only when one is assigned, passing this binder as the
  // sender. In the Before methods AAllow is passed by reference so a handler can refuse the write;
  // with no handler, AAllow keeps whatever the caller set.
  if (FOnBeforeWriteFieldToProperty)
    FOnBeforeWriteFieldToProperty(this, AObject, AItem, APropertyInfo, APropertyName, APropertyKind, AField, AAllow);
}

// Runs only the handler and returns nothing to the caller.
void TVKOZRLDataBinder::DoAfterWriteFieldToProperty(rtl::TObject* AObject, TVKOZRLDataBinderItem* AItem,
                                                    const rtl::TPropInfo* APropertyInfo, const String& APropertyName,
                                                    rtl::TTypeKind APropertyKind, db::TField* AField) {
  if (FOnAfterWriteFieldToProperty)
    FOnAfterWriteFieldToProperty(this, AObject, AItem, APropertyInfo, APropertyName, APropertyKind, AField);
}

void TVKOZRLDataBinder::DoBeforeWritePropertyToField(rtl::TObject* AObject, TVKOZRLDataBinderItem* AItem,
                                                     const rtl::TPropInfo* APropertyInfo, const String& APropertyName,
                                                     rtl::TTypeKind APropertyKind, db::TField* AField, bool& AAllow) {
  if (FOnBeforeWritePropertyToField)
    FOnBeforeWritePropertyToField(this, AObject, AItem, APropertyInfo, APropertyName, APropertyKind, AField, AAllow);
}

void TVKOZRLDataBinder::DoAfterWritePropertyToField(rtl::TObject* AObject, TVKOZRLDataBinderItem* AItem,
                                                    const rtl::TPropInfo* APropertyInfo, const String& APropertyName,
                                                    rtl::TTypeKind APropertyKind, db::TField* AField) {
  if (FOnAfterWritePropertyToField)
    FOnAfterWritePropertyToField(this, AObject, AItem, APropertyInfo, APropertyName, APropertyKind, AField);
}

// Here AHTMLTemplate is also passed by reference, so a handler can change the template text the
// caller holds, as well as AAllow.
void TVKOZRLDataBinder::DoBeforeWriteHTMLTemplateToProperty(rtl::TObject* AObject, TVKOZRLDataBinderItem* AItem,
                                                            const rtl::TPropInfo* APropertyInfo,
                                                            const String& APropertyName, rtl::TTypeKind APropertyKind,
                                                            String& AHTMLTemplate, bool& AAllow) {
  if (FOnBeforeWriteHTMLTemplateToProperty)
    FOnBeforeWriteHTMLTemplateToProperty(this, AObject, AItem, APropertyInfo, APropertyName, APropertyKind,
                                         AHTMLTemplate, AAllow);
}

// The template arrives read-only, so the After handler can look at the text that was used but
// cannot change it.
void TVKOZRLDataBinder::DoAfterWriteHTMLTemplateToProperty(rtl::TObject* AObject, TVKOZRLDataBinderItem* AItem,
                                                           const rtl::TPropInfo* APropertyInfo,
                                                           const String& APropertyName, rtl::TTypeKind APropertyKind,
                                                           const String& AHTMLTemplate) {
  if (FOnAfterWriteHTMLTemplateToProperty)
    FOnAfterWriteHTMLTemplateToProperty(this, AObject, AItem, APropertyInfo, APropertyName, APropertyKind,
                                        AHTMLTemplate);
}

}  // namespace vkozrl
