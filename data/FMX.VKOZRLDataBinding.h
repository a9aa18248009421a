#pragma once
// Data binding: fields of a dataset bound to published properties of any object, both ways.
//
// A TVKOZRLDataBinder owns binding items; each item names a bound object, a property path on
// it ("Caption", "Font.Size", "Items.Text"), a field or an HTML template ("<#NAME> is
// <#AGE>") and a bind type, and carries its own data link, whose dataset events run the
// item's update dispatch (UpdateDataLink):
//
//   auto* binder = rtl::New<TVKOZRLDataBinder>(Form);
//   binder->ConnectSingle(Label, Source, u"Text", u"NAME");
//   binder->ConnectGrid(Grid, Source);   // Grid implements IVKOZRLDataBinderGrid
//   binder->SetActive(true);
//
// Controls that edit a bound value call the item's WriteValueToField while the record is
// being edited; the dispatch then writes the property into the field.
//
// Split by topic: .Model.cpp (items, collections, data link, dataset operations), .Paths.cpp
// (property paths, value conversion, templates), .Dispatch.cpp (UpdateDataLink), .Binder.cpp.
#include <functional>
#include <typeinfo>
#include <vector>

#include "components/FMX.VKOZRLCustomComponent.h"
#include "foundation/FMX.VKOZRLTypes.h"
#include "platform/data/DB.h"
#include "rtl/Collection.h"
#include "rtl/Interfaces.h"
#include "rtl/Rtti.h"
#include "rtl/ServiceSlot.h"

namespace vkozrl {

using rtl::String;

enum TVKOZRLDataBinderBindType : rtl::Byte { dbbtSingleValue, dbbtList, dbbtColumnList, dbbtGrid };
enum TVKOZRLDataBinderDataLinkMode : rtl::Byte {
  dlmActiveChanged,
  dlmDataSetChanged,
  dlmDataSetScrolled,
  dlmRecordChanged,
  dlmUpdateData
};
// The property filter of FindProperty: any kind, class kind only, string kinds only.
enum TVKOZRLDataBinderFindType : rtl::Byte { bftDontCare, bftClass, bftString };

const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TVKOZRLDataBinderBindType>);

using TVKOZRLDataBinderStringArray = std::vector<String>;
using TVKOZRLDataBinderPropertyList = std::vector<const rtl::TPropInfo*>;

// --- Interfaces of bindable objects; the objects implement them themselves.

// Brackets the binder's changes of the object.
struct IVKOZRLDataBinderBase : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{778B63C9-34E3-4B65-A6B8-85E3EB1D17C3}");
  virtual void BeginDataUpdate() = 0;
  virtual void EndDataUpdate() = 0;
};

// A grid-like control filled cell by cell (bind type dbbtGrid).
struct IVKOZRLDataBinderGrid : public virtual IVKOZRLDataBinderBase {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{D23BDEAA-49B1-451A-9401-0D0D11A9957A}");
  virtual void SetDataColumnCount(rtl::Integer ACount) = 0;
  virtual void SetDataRowCount(rtl::Integer ACount) = 0;
  virtual void ClearData() = 0;
  virtual rtl::Integer GetDataRowCount() = 0;
  virtual void SetDataCell(rtl::Integer AColumn, rtl::Integer ARow, const String& AText) = 0;
  virtual void SetDataColumnHeader(rtl::Integer AColumn, const String& AText) = 0;
  virtual void InsertDataRow(rtl::Integer AIndex) = 0;
};

// The entry the object shows as selected.
struct IVKOZRLDataBinderSelection : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{F7D3F4D2-F202-48C0-9036-3F03E642F1E5}");
  virtual rtl::Integer GetDataActiveIndex() = 0;
  virtual void SetDataActiveIndex(rtl::Integer AIndex) = 0;
};

class TVKOZRLDataBinder;
class TVKOZRLDataBinderItem;
class TVKOZRLDataBinderItems;

// The item's link to its data source: every notification ends in the item's UpdateDataLink.
class TVKOZRLDataBinderDataLink : public db::TDataLink {
 public:
  explicit TVKOZRLDataBinderDataLink(TVKOZRLDataBinderItem* ADataBinderItem);

 protected:
  void ActiveChanged() override;
  void DataSetChanged() override;
  void DataSetScrolled(rtl::Integer Distance) override;
  // Nothing for a nil field.
  void RecordChanged(db::TField* Field) override;
  void UpdateData() override;

 private:
  TVKOZRLDataBinderItem* FDataBinderItem;
};

// One sub-property path of an item.
class TVKOZRLDataBinderPropertyName : public rtl::TCollectionItem {
  RTL_CLASS(TVKOZRLDataBinderPropertyName, rtl::TCollectionItem)

 public:
  static void PublishProperties(rtl::TPublisher<TVKOZRLDataBinderPropertyName>& P);
  // Copies Value without an update; other sources as the base does.
  void Assign(rtl::TPersistent* Source) override;
  const String& Value() const { return FValue; }
  // A changed value refreshes the owning item.
  void SetValue(const String& AValue);

 protected:
  TVKOZRLDataBinderPropertyName() = default;
  using inherited::Create;
  void Create(rtl::TCollection* Collection) override;

 private:
  TVKOZRLDataBinderItem* FDataBinderItem = nullptr;
  String FValue;
};

// One sub-field of an item: a field name or an HTML template.
class TVKOZRLDataBinderFieldName : public rtl::TCollectionItem {
  RTL_CLASS(TVKOZRLDataBinderFieldName, rtl::TCollectionItem)

 public:
  static void PublishProperties(rtl::TPublisher<TVKOZRLDataBinderFieldName>& P);
  // Copies Value and HTMLTemplate without an update; other sources as the base does.
  void Assign(rtl::TPersistent* Source) override;
  const String& Value() const { return FValue; }
  void SetValue(const String& AValue);
  const String& HTMLTemplate() const { return FHTMLTemplate; }
  void SetHTMLTemplate(const String& AValue);

 protected:
  TVKOZRLDataBinderFieldName() = default;
  using inherited::Create;
  void Create(rtl::TCollection* Collection) override;

 private:
  TVKOZRLDataBinderItem* FDataBinderItem = nullptr;
  String FValue;
  String FHTMLTemplate;
};

// The sub-name collections of an item (owner: the item).
class TVKOZRLDataBinderPropertyNames : public TVKOZRLOwnedCollection<TVKOZRLDataBinderPropertyName> {
  RTL_CLASS(TVKOZRLDataBinderPropertyNames, rtl::TOwnedCollection)

 public:
  TVKOZRLDataBinderPropertyName* GetItemEx(rtl::Integer Index) const { return Items(Index); }
  void SetItemEx(rtl::Integer Index, TVKOZRLDataBinderPropertyName* Value) { SetItem(Index, Value); }
  TVKOZRLDataBinderItem* ItemOwner() const { return FOwner; }

 protected:
  TVKOZRLDataBinderPropertyNames() = default;
  using inherited::Create;
  virtual void Create(TVKOZRLDataBinderItem* AOwner);
  virtual rtl::TCollectionItemClass GetDataBinderPropertyNameClass();

 private:
  TVKOZRLDataBinderItem* FOwner = nullptr;
};

class TVKOZRLDataBinderFieldNames : public TVKOZRLOwnedCollection<TVKOZRLDataBinderFieldName> {
  RTL_CLASS(TVKOZRLDataBinderFieldNames, rtl::TOwnedCollection)

 public:
  TVKOZRLDataBinderFieldName* GetItemEx(rtl::Integer Index) const { return Items(Index); }
  void SetItemEx(rtl::Integer Index, TVKOZRLDataBinderFieldName* Value) { SetItem(Index, Value); }
  TVKOZRLDataBinderItem* ItemOwner() const { return FOwner; }

 protected:
  TVKOZRLDataBinderFieldNames() = default;
  using inherited::Create;
  virtual void Create(TVKOZRLDataBinderItem* AOwner);
  virtual rtl::TCollectionItemClass GetDataBinderFieldNameClass();

 private:
  TVKOZRLDataBinderItem* FOwner = nullptr;
};

// One binding: bound object and property path, field or template, bind type, data link.
// Every setter stores only a changed value and then refreshes the binding (UpdateDataLink).
class TVKOZRLDataBinderItem : public rtl::TCollectionItem {
  RTL_CLASS(TVKOZRLDataBinderItem, rtl::TCollectionItem)

 public:
  ~TVKOZRLDataBinderItem() override;
  static void PublishProperties(rtl::TPublisher<TVKOZRLDataBinderItem>& P);

  // Source must be a binding item (else rtl::EInvalidCast). Copies Active, the sub-names,
  // BindType, FieldName, HTMLTemplate, PropertyName, the bound object, ColumnsPropertyName
  // and last DataSource; Name, BooleanStringValue and ColumnsSubPropertyName stay.
  void Assign(rtl::TPersistent* Source) override;

  // --- Settings.
  TVKOZRLDataBinder* DataBinder() const { return FDataBinder; }
  TVKOZRLDataBinderDataLink* DataLink() const { return FDataLink.get(); }
  rtl::TObject* Object() const { return FObject; }
  // A component is also watched for its end: freeing it unbinds it.
  void SetObject(rtl::TObject* Value);
  rtl::TObject* GetObjectInstance() const { return FObject; }
  void SetObjectInstance(rtl::TObject* Value) { SetObject(Value); }
  // The bound object when it is a component, else nil.
  rtl::TComponent* GetBindComponent() const;
  void SetBindComponent(rtl::TComponent* Value) { SetObject(Value); }
  const String& PropertyName() const { return FPropertyName; }
  void SetPropertyName(const String& Value);
  const String& ColumnsPropertyName() const { return FColumnsPropertyName; }
  void SetColumnsPropertyName(const String& Value);
  const String& ColumnsSubPropertyName() const { return FColumnsSubPropertyName; }
  void SetColumnsSubPropertyName(const String& Value);
  TVKOZRLDataBinderPropertyNames* SubPropertyNames() const { return FSubPropertyNames.get(); }
  TVKOZRLDataBinderFieldNames* SubFieldNames() const { return FSubFieldNames.get(); }
  db::TDataSource* GetDataSource() const;
  // Nil empties the sub-names and FieldName and refreshes; a data source refreshes nothing.
  void SetDataSource(db::TDataSource* Value);
  bool Active() const { return FActive; }
  void SetActive(bool Value);
  TVKOZRLDataBinderBindType BindType() const { return FBindType; }
  void SetBindType(TVKOZRLDataBinderBindType Value);
  const String& FieldName() const { return FFieldName; }
  // Refreshes in dlmUpdateData: single values follow, lists are not rebuilt.
  void SetFieldName(const String& Value);
  const String& HTMLTemplate() const { return FHTMLTemplate; }
  void SetHTMLTemplate(const String& Value);
  const String& BooleanStringValue() const { return FBooleanStringValue; }
  void SetBooleanStringValue(const String& Value);
  const String& Name() const { return FName; }
  void SetName(const String& Value) { FName = Value; }
  rtl::Integer BufferCount() const { return FBufferCount; }
  void SetBufferCount(rtl::Integer Value);
  // The bound property has a value that still has to go to the field.
  bool Dirty() const { return FDirty; }

  // --- Dataset operations for bindable controls; each does nothing (False) unless
  // CheckDataSet holds. Errors of the dataset itself pass unchanged.
  // The item is Active and its data link's dataset exists and is open.
  bool CheckDataSet() const;
  bool DataSetIsEditing() const;
  bool DataSetIsInserting() const;
  bool DataSetCanModify() const;
  void DataSetEdit();
  void DataSetPost();
  void DataSetInsert();
  void DataSetDelete();
  void DataSetCancel();
  void DataSetEnableControls();
  void DataSetDisableControls();
  bool DataSetLocate(const String& AKeyFieldNames, const String& AKeyValues);
  // The bound value changed: while the record is edited or inserted, write it to the field.
  void WriteValueToField();
  // Records in the dataset (0 when it is missing or closed). Never moves the cursor of a
  // dataset that is being edited.
  rtl::Integer GetRecordCount();
  void DoChanged(rtl::TObject* Sender);

  // --- Property paths and values (.Paths.cpp).
  // The property named by a path of at most two levels: AObject becomes the object holding
  // it (also when nil is returned). A collection on the way gives its item AIndex, or a
  // new item when AIndex is out of range.
  const rtl::TPropInfo* FindProperty(rtl::TObject*& AObject, const String& AName, rtl::Integer AIndex,
                                     TVKOZRLDataBinderFindType AFindType);
  // One level; matched ignoring ASCII case; nil when none.
  const rtl::TPropInfo* InternalFindProperty(rtl::TObject* AObject, const String& AName,
                                             TVKOZRLDataBinderFindType AFindType);
  // Field conversions raise to the caller; nil arguments do nothing.
  virtual void WriteFieldToProperty(rtl::TObject* AObject, const rtl::TPropInfo* APropInfo, db::TField* AField);
  // Raises rtl::Exception "Write picture to blob field" for a picture bound to a blob.
  virtual void WritePropertyToField(rtl::TObject* AObject, const rtl::TPropInfo* APropInfo, db::TField* AField);
  virtual void WriteHTMLTemplateToProperty(rtl::TObject* AObject, const rtl::TPropInfo* APropInfo,
                                           const String& AHTMLTemplate);
  void ClearProperty(rtl::TObject* AObject, const rtl::TPropInfo* APropInfo);
  // "<#NAME>" tags replaced by the field's text, escaped for HTML; "(NAME)" without an open
  // dataset. An unterminated "<#" ends the expansion and stays as written.
  virtual String HTMLDBReplace(const String& AValue, db::TDataSet* ADataSet);

  // --- The update dispatch (.Dispatch.cpp). Exceptions pass to the caller after the bound
  // object's update bracket was closed.
  void UpdateDataLink(TVKOZRLDataBinderDataLinkMode AMode, rtl::Integer ADistance, db::TField* AField);

 protected:
  TVKOZRLDataBinderItem() = default;
  using inherited::Create;
  void Create(rtl::TCollection* Collection) override;
  String GetDisplayName() const override;

  // The hooks reach the binder's operations of the same name.
  virtual void DoBeforeWriteFieldToProperty(rtl::TObject* AObject, TVKOZRLDataBinderItem* AItem,
                                            const rtl::TPropInfo* APropertyInfo, const String& APropertyName,
                                            rtl::TTypeKind APropertyKind, db::TField* AField, bool& AAllow);
  virtual void DoAfterWriteFieldToProperty(rtl::TObject* AObject, TVKOZRLDataBinderItem* AItem,
                                           const rtl::TPropInfo* APropertyInfo, const String& APropertyName,
                                           rtl::TTypeKind APropertyKind, db::TField* AField);
  virtual void DoBeforeWritePropertyToField(rtl::TObject* AObject, TVKOZRLDataBinderItem* AItem,
                                            const rtl::TPropInfo* APropertyInfo, const String& APropertyName,
                                            rtl::TTypeKind APropertyKind, db::TField* AField, bool& AAllow);
  virtual void DoAfterWritePropertyToField(rtl::TObject* AObject, TVKOZRLDataBinderItem* AItem,
                                           const rtl::TPropInfo* APropertyInfo, const String& APropertyName,
                                           rtl::TTypeKind APropertyKind, db::TField* AField);
  virtual void DoBeforeWriteHTMLTemplateToProperty(rtl::TObject* AObject, TVKOZRLDataBinderItem* AItem,
                                                   const rtl::TPropInfo* APropertyInfo, const String& APropertyName,
                                                   rtl::TTypeKind APropertyKind, String& AHTMLTemplate, bool& AAllow);
  virtual void DoAfterWriteHTMLTemplateToProperty(rtl::TObject* AObject, TVKOZRLDataBinderItem* AItem,
                                                  const rtl::TPropInfo* APropertyInfo, const String& APropertyName,
                                                  rtl::TTypeKind APropertyKind, const String& AHTMLTemplate);

 private:
  friend class TVKOZRLDataBinderUpdate;
  friend class TVKOZRLDataBinder;
  friend class TVKOZRLDataBinderDataLink;
  // Runs the dispatch; false when a guard skipped it.
  bool Dispatch(TVKOZRLDataBinderDataLinkMode AMode);
  // FindProperty of PropertyName; a one-level path is kept per class, whose RTTI is fixed.
  const rtl::TPropInfo* FindBoundProperty(rtl::TObject*& AObject);
  // The dataset's field named AName; the last one found is kept while it is still the
  // dataset's field of that name at the same place.
  db::TField* FindBoundField(db::TDataSet* ADataSet, const String& AName);
  // The dataset opened, closed or changed its layout.
  void ForgetBoundField() { FBoundField = nullptr; }
  // AObject is bracketed by its control update counter; kept per C++ type.
  bool UsesControlUpdate(rtl::TObject* AObject);
  db::TDataSet* DataSet() const;
  // -1 when the records cannot be counted by walking.
  rtl::Integer RowsInDataSet();

  bool FDirty = false;
  bool FUpdating = false;
  TVKOZRLDataBinder* FDataBinder = nullptr;
  std::unique_ptr<TVKOZRLDataBinderDataLink> FDataLink;
  db::TDataSource* FDataSource = nullptr;  // as given; the link forgets a source that is freed
  bool FActive = true;
  TVKOZRLDataBinderBindType FBindType = dbbtSingleValue;
  rtl::TObject* FObject = nullptr;
  String FPropertyName;
  String FFieldName;
  std::unique_ptr<TVKOZRLDataBinderPropertyNames> FSubPropertyNames;
  std::unique_ptr<TVKOZRLDataBinderFieldNames> FSubFieldNames;
  String FColumnsPropertyName;
  String FColumnsSubPropertyName;
  rtl::Integer FBufferCount = 0;
  String FBooleanStringValue;
  String FHTMLTemplate;
  String FName;
  rtl::TClass FBoundPropertyClass = nullptr;
  String FBoundPropertyPath;
  const rtl::TPropInfo* FBoundProperty = nullptr;
  db::TDataSet* FBoundFieldDataSet = nullptr;
  String FBoundFieldKey;
  rtl::Integer FBoundFieldIndex = -1;
  db::TField* FBoundField = nullptr;
  String FBoundFieldName;
  const std::type_info* FUpdateBracketType = nullptr;
  bool FUpdateBracketIsControl = false;
};

class TVKOZRLDataBinderItems : public TVKOZRLOwnedCollection<TVKOZRLDataBinderItem> {
  RTL_CLASS(TVKOZRLDataBinderItems, rtl::TOwnedCollection)

 public:
  TVKOZRLDataBinderItem* GetItemEx(rtl::Integer Index) const { return Items(Index); }
  void SetItemEx(rtl::Integer Index, TVKOZRLDataBinderItem* Value) { SetItem(Index, Value); }
  TVKOZRLDataBinder* Binder() const { return FOwner; }

 protected:
  TVKOZRLDataBinderItems() = default;
  using inherited::Create;
  virtual void Create(TVKOZRLDataBinder* AOwner);
  virtual rtl::TCollectionItemClass GetDataBinderItemClass();

 private:
  TVKOZRLDataBinder* FOwner = nullptr;
};

using TVKOZRLDataBinderBeforeWriteFieldToPropertyEvent = std::function<void(
    rtl::TObject* Sender, rtl::TObject* AObject, TVKOZRLDataBinderItem* AItem, const rtl::TPropInfo* APropertyInfo,
    const String& APropertyName, rtl::TTypeKind APropertyKind, db::TField* AField, bool& AAllow)>;
using TVKOZRLDataBinderAfterWriteFieldToPropertyEvent = std::function<void(
    rtl::TObject* Sender, rtl::TObject* AObject, TVKOZRLDataBinderItem* AItem, const rtl::TPropInfo* APropertyInfo,
    const String& APropertyName, rtl::TTypeKind APropertyKind, db::TField* AField)>;
using TVKOZRLDataBinderBeforeWritePropertyToFieldEvent = TVKOZRLDataBinderBeforeWriteFieldToPropertyEvent;
using TVKOZRLDataBinderAfterWritePropertyToFieldEvent = TVKOZRLDataBinderAfterWriteFieldToPropertyEvent;
using TVKOZRLDataBinderBeforeWriteHTMLTemplateToPropertyEvent = std::function<void(
    rtl::TObject* Sender, rtl::TObject* AObject, TVKOZRLDataBinderItem* AItem, const rtl::TPropInfo* APropertyInfo,
    const String& APropertyName, rtl::TTypeKind APropertyKind, String& AHTMLTemplate, bool& AAllow)>;
using TVKOZRLDataBinderAfterWriteHTMLTemplateToPropertyEvent = std::function<void(
    rtl::TObject* Sender, rtl::TObject* AObject, TVKOZRLDataBinderItem* AItem, const rtl::TPropInfo* APropertyInfo,
    const String& APropertyName, rtl::TTypeKind APropertyKind, const String& AHTMLTemplate)>;

// The component that owns the binding items. A new binder is inactive: its bound targets
// stay empty until SetActive(true).
class TVKOZRLDataBinder : public TVKOZRLCustomComponent {
  RTL_CLASS(TVKOZRLDataBinder, TVKOZRLCustomComponent)

 public:
  ~TVKOZRLDataBinder() override;
  static void PublishProperties(rtl::TPublisher<TVKOZRLDataBinder>& P);

  void BeginUpdate() override;
  // The outermost EndUpdate refreshes every item.
  void EndUpdate() override;
  // "1.0.0.1".
  String GetVersion() override;

  rtl::Integer ItemCount() const { return FItems->Count(); }
  TVKOZRLDataBinderItems* GetItems() const { return FItems.get(); }
  void SetItems(TVKOZRLDataBinderItems* Value) { FItems->Assign(Value); }
  // The first item whose non-empty Name equals AName (case-sensitive); nil when none.
  TVKOZRLDataBinderItem* GetItemByName(const String& AName) const;
  TVKOZRLDataBinderItem* ItemByName(const String& AName) const { return GetItemByName(AName); }
  bool IsConnected(rtl::TObject* AObject) const;
  // Refreshes every item in index order.
  void UpdateDataLinks();
  // Appends the names of the data sources its form (and the frames on it) owns, each with
  // the data source as the line's object; nothing without a form.
  void GetDataSources(rtl::TStrings& AStrings);
  // Every property of AObject's class but methods, sorted by name; empty for nil.
  static TVKOZRLDataBinderPropertyList GetPropertyList(rtl::TObject* AObject);
  // The picture in a blob (after an 8-byte graphic header when there is one). Raises what
  // the bitmap's loading raises.
  static void BlobFieldToPicture(db::TBlobField* AField, TVKOZRLBitmap* ABitmap);
  // Opens the binding editor on the binder's items, AObject's binding preselected, and
  // returns when it closes. Raises rtl::Exception when no editor is linked (the editor's
  // module, vkozrl::data_editors, installs itself at start-up).
  void StartEditor(rtl::TObject* AObject);

  bool Active() const { return FActive; }
  // A change refreshes every item: off empties the targets, on fills them.
  void SetActive(bool Value);

  // A configured item, returned also when its first refresh raises (the exception passes).
  TVKOZRLDataBinderItem* Connect(rtl::TObject* AObject, db::TDataSource* ADataSource, const String& APropertyName,
                                 const String& AFieldName, const String& AHTMLTemplate,
                                 const TVKOZRLDataBinderStringArray& ASubPropertyNames,
                                 const TVKOZRLDataBinderStringArray& ASubFieldNames,
                                 const TVKOZRLDataBinderStringArray& ASubHTMLTemplates,
                                 TVKOZRLDataBinderBindType ABindType);
  TVKOZRLDataBinderItem* ConnectSingle(rtl::TObject* AObject, db::TDataSource* ADataSource, const String& APropertyName,
                                       const String& AFieldName);
  TVKOZRLDataBinderItem* ConnectSingleHTMLTemplate(rtl::TObject* AObject, db::TDataSource* ADataSource,
                                                   const String& APropertyName, const String& AHTMLTemplate);
  TVKOZRLDataBinderItem* ConnectList(rtl::TObject* AObject, db::TDataSource* ADataSource, const String& APropertyName,
                                     const String& AFieldName);
  TVKOZRLDataBinderItem* ConnectListHTMLTemplate(rtl::TObject* AObject, db::TDataSource* ADataSource,
                                                 const String& APropertyName, const String& AHTMLTemplate);
  TVKOZRLDataBinderItem* ConnectList(rtl::TObject* AObject, db::TDataSource* ADataSource, const String& APropertyName,
                                     const TVKOZRLDataBinderStringArray& ASubPropertyNames,
                                     const TVKOZRLDataBinderStringArray& ASubFieldNames);
  TVKOZRLDataBinderItem* ConnectListHTMLTemplate(rtl::TObject* AObject, db::TDataSource* ADataSource,
                                                 const String& APropertyName,
                                                 const TVKOZRLDataBinderStringArray& ASubPropertyNames,
                                                 const TVKOZRLDataBinderStringArray& ASubHTMLTemplates);
  TVKOZRLDataBinderItem* ConnectColumnList(rtl::TObject* AObject, db::TDataSource* ADataSource,
                                           const String& AListPropertyName, const String& AColumnsPropertyName,
                                           const String& AColumnsSubPropertyName, const String& AListSubPropertyName);
  TVKOZRLDataBinderItem* ConnectGrid(rtl::TObject* AObject, db::TDataSource* ADataSource);

  // --- Events (Sender is the binder).
  const TVKOZRLDataBinderBeforeWriteFieldToPropertyEvent& OnBeforeWriteFieldToProperty() const {
    return FOnBeforeWriteFieldToProperty;
  }
  void SetOnBeforeWriteFieldToProperty(TVKOZRLDataBinderBeforeWriteFieldToPropertyEvent Value) {
    FOnBeforeWriteFieldToProperty = std::move(Value);
  }
  const TVKOZRLDataBinderAfterWriteFieldToPropertyEvent& OnAfterWriteFieldToProperty() const {
    return FOnAfterWriteFieldToProperty;
  }
  void SetOnAfterWriteFieldToProperty(TVKOZRLDataBinderAfterWriteFieldToPropertyEvent Value) {
    FOnAfterWriteFieldToProperty = std::move(Value);
  }
  const TVKOZRLDataBinderBeforeWritePropertyToFieldEvent& OnBeforeWritePropertyToField() const {
    return FOnBeforeWritePropertyToField;
  }
  void SetOnBeforeWritePropertyToField(TVKOZRLDataBinderBeforeWritePropertyToFieldEvent Value) {
    FOnBeforeWritePropertyToField = std::move(Value);
  }
  const TVKOZRLDataBinderAfterWritePropertyToFieldEvent& OnAfterWritePropertyToField() const {
    return FOnAfterWritePropertyToField;
  }
  void SetOnAfterWritePropertyToField(TVKOZRLDataBinderAfterWritePropertyToFieldEvent Value) {
    FOnAfterWritePropertyToField = std::move(Value);
  }
  const TVKOZRLDataBinderBeforeWriteHTMLTemplateToPropertyEvent& OnBeforeWriteHTMLTemplateToProperty() const {
    return FOnBeforeWriteHTMLTemplateToProperty;
  }
  void SetOnBeforeWriteHTMLTemplateToProperty(TVKOZRLDataBinderBeforeWriteHTMLTemplateToPropertyEvent Value) {
    FOnBeforeWriteHTMLTemplateToProperty = std::move(Value);
  }
  const TVKOZRLDataBinderAfterWriteHTMLTemplateToPropertyEvent& OnAfterWriteHTMLTemplateToProperty() const {
    return FOnAfterWriteHTMLTemplateToProperty;
  }
  void SetOnAfterWriteHTMLTemplateToProperty(TVKOZRLDataBinderAfterWriteHTMLTemplateToPropertyEvent Value) {
    FOnAfterWriteHTMLTemplateToProperty = std::move(Value);
  }

  // --- Hooks the items call; each fires its event when one is assigned.
  virtual void DoBeforeWriteFieldToProperty(rtl::TObject* AObject, TVKOZRLDataBinderItem* AItem,
                                            const rtl::TPropInfo* APropertyInfo, const String& APropertyName,
                                            rtl::TTypeKind APropertyKind, db::TField* AField, bool& AAllow);
  virtual void DoAfterWriteFieldToProperty(rtl::TObject* AObject, TVKOZRLDataBinderItem* AItem,
                                           const rtl::TPropInfo* APropertyInfo, const String& APropertyName,
                                           rtl::TTypeKind APropertyKind, db::TField* AField);
  virtual void DoBeforeWritePropertyToField(rtl::TObject* AObject, TVKOZRLDataBinderItem* AItem,
                                            const rtl::TPropInfo* APropertyInfo, const String& APropertyName,
                                            rtl::TTypeKind APropertyKind, db::TField* AField, bool& AAllow);
  virtual void DoAfterWritePropertyToField(rtl::TObject* AObject, TVKOZRLDataBinderItem* AItem,
                                           const rtl::TPropInfo* APropertyInfo, const String& APropertyName,
                                           rtl::TTypeKind APropertyKind, db::TField* AField);
  virtual void DoBeforeWriteHTMLTemplateToProperty(rtl::TObject* AObject, TVKOZRLDataBinderItem* AItem,
                                                   const rtl::TPropInfo* APropertyInfo, const String& APropertyName,
                                                   rtl::TTypeKind APropertyKind, String& AHTMLTemplate, bool& AAllow);
  virtual void DoAfterWriteHTMLTemplateToProperty(rtl::TObject* AObject, TVKOZRLDataBinderItem* AItem,
                                                  const rtl::TPropInfo* APropertyInfo, const String& APropertyName,
                                                  rtl::TTypeKind APropertyKind, const String& AHTMLTemplate);

  // The binder's BeginUpdate depth.
  rtl::Integer UpdateCount() const { return FUpdateCount; }

 protected:
  TVKOZRLDataBinder() = default;
  // Without arguments: a binder without owner.
  void Create() override { Create(nullptr); }
  void Create(rtl::TComponent* AOwner) override;
  // A freed data source or bound component leaves every item that uses it.
  void Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) override;
  void RegisterRuntimeClasses() override;
  virtual std::unique_ptr<TVKOZRLDataBinderItems> CreateItems();

 private:
  rtl::Integer FUpdateCount = 0;
  std::unique_ptr<TVKOZRLDataBinderItems> FItems;
  bool FActive = false;
  TVKOZRLDataBinderAfterWriteFieldToPropertyEvent FOnAfterWriteFieldToProperty;
  TVKOZRLDataBinderBeforeWriteFieldToPropertyEvent FOnBeforeWriteFieldToProperty;
  TVKOZRLDataBinderAfterWritePropertyToFieldEvent FOnAfterWritePropertyToField;
  TVKOZRLDataBinderBeforeWritePropertyToFieldEvent FOnBeforeWritePropertyToField;
  TVKOZRLDataBinderAfterWriteHTMLTemplateToPropertyEvent FOnAfterWriteHTMLTemplateToProperty;
  TVKOZRLDataBinderBeforeWriteHTMLTemplateToPropertyEvent FOnBeforeWriteHTMLTemplateToProperty;
};

// The binding editor sits in a layer above the binder: its module installs the function
// that runs it on a binder here (SetDataBindingEditorStarter returns the one it replaced).
using TVKOZRLDataBindingEditorStarter = void (*)(TVKOZRLDataBinder* ADataBinder, rtl::TObject* AObject);
TVKOZRLDataBindingEditorStarter SetDataBindingEditorStarter(TVKOZRLDataBindingEditorStarter AStarter);
TVKOZRLDataBindingEditorStarter GetDataBindingEditorStarter();
using TVKOZRLDataBindingEditorStarterScope =
    rtl::TInstallScope<TVKOZRLDataBindingEditorStarter, SetDataBindingEditorStarter>;

}  // namespace vkozrl
