// Reading an object's JSON form back into it.
#include <memory>
#include <vector>

#include "persistence/FMX.VKOZRLPersistence.Values.h"
#include "rtl/Base64.h"
#include "rtl/ClassRegistry.h"
#include "rtl/Collection.h"
#include "rtl/Collections.h"
#include "rtl/Component.h"
#include "rtl/Filer.h"
#include "rtl/StringFunctions.h"
#include "rtl/StringList.h"

namespace vkozrl {
namespace {

using rtl::TClass;
using rtl::TJSONArray;
using rtl::TJSONObject;
using rtl::TJSONValue;
using rtl::TObject;
using rtl::TPropInfo;

// The member of that name, exact first, then ignoring case; nil when there is none.
const TJSONValue* FindMember(const TJSONObject& AJSON, const String& AName) {
  // The exact lookup runs first, so a member spelled exactly wins over one that differs only in
  // case. After that, the first pair in document order that matches while ignoring case is
  // returned.
  if (const TJSONValue* exact = AJSON.GetValue(AName)) return exact;
  for (rtl::Integer i = 0; i < AJSON.Count(); ++i)
    if (rtl::SameText(AJSON.Pairs(i)->Name(), AName)) return AJSON.Pairs(i)->JsonValue();
  return nullptr;
}

// The "$type" member; empty when there is none.
String TypeNameOf(const TJSONObject& AJSON) {
  const TJSONValue* type = AJSON.GetValue(u"$type");
  if (!type) return String();
  // A "$type" that is present but not a string (a number, say) raises.
  if (!rtl::Is<rtl::TJSONString>(type)) persistence::RaiseExpected(u"a class name in \"$type\"", *type);
  return type->Value();
}

bool IsList(const TObject* AObject) {
  return rtl::Is<rtl::TStrings>(AObject) || rtl::Is<rtl::TCollection>(AObject) || rtl::Is<rtl::TGenericList>(AObject);
}

bool IsNull(const TJSONValue& AJSON) { return rtl::Is<rtl::TJSONNull>(&AJSON); }

const TJSONObject& ExpectObject(const TJSONValue& AJSON) {
  if (const auto* object = rtl::AsOrNil<TJSONObject>(&AJSON)) return *object;
  persistence::RaiseExpected(u"an object", AJSON);
}

// The class a "$type" names: ABase itself, or a registered class derived from it.
TClass ClassNamed(const String& ATypeName, TClass ABase) {
  // An empty type name or the base's own name returns ABase without a registry lookup; any other
  // name is resolved only among classes derived from ABase.
  if (ATypeName.empty() || rtl::SameText(ATypeName, ABase->ClassName())) return ABase;
  return rtl::FindClassDerivedFrom(ATypeName, ABase);
}

// True when the object's class or one of its ancestors has the name.
bool IsOfClassNamed(const TObject& AObject, const String& AName) {
  // Walks from the object's class up through its parents. An object of a class derived from
  // TPersistent matches "TPersistent" as well as its own class name.
  for (TClass c = AObject.ClassType(); c; c = c->ClassParent())
    if (rtl::SameText(c->ClassName(), AName)) return true;
  return rtl::SameText(AObject.ClassName(), AName);
}

// A new object of the class the member names: made by the list owner when it makes items,
// else through the class reference's parameterless creation. The caller owns it.
std::unique_ptr<TObject> CreateObject(const TJSONObject& AJSON, TClass ABase, TObject* AOwner) {
  const String typeName = TypeNameOf(AJSON);
  const TClass cls = ClassNamed(typeName, ABase);
  rtl::TIntfPtr<IVKOZRLBasePersistenceIO> creator;
  if (rtl::Supports(AOwner, creator)) {
    std::unique_ptr<TObject> made(creator->CreateObject(cls->ClassName(), ABase));
    // A creator object of the wrong class raises. A nil result falls through to plain creation of
    // the named class below.
    if (made && !made->InheritsFrom(cls))
      throw EVKOZRLPersistenceError(u"the list made a " + made->ClassName() + u", not a " + cls->ClassName());
    if (made) return made;
  }
  return std::unique_ptr<TObject>(rtl::TClassOf<TObject>(cls).Create());
}

// Reads the data an object declares in DefineProperties from members of the same names.
class TDefinedPropertyReader : public rtl::TFiler {
 public:
  TDefinedPropertyReader(const TJSONObject& AJSON, rtl::TPersistent& AInstance) : FJSON(AJSON) {
    // Lets the instance declare its data; the filer calls back the two overrides below once for
    // each declared property.
    DefinePropertiesOf(AInstance);
  }

  void DefineProperty(const String& Name, TTextReader ReadData, TTextWriter, bool) override {
    // A missing member, or a property declared without a reader, leaves the instance's current
    // value as it is.
    if (const TJSONValue* member = Member(Name, ReadData != nullptr)) ReadData(member->Value());
  }
  void DefineBinaryProperty(const String& Name, TStreamProc ReadData, TStreamProc, bool) override {
    const TJSONValue* member = Member(Name, ReadData != nullptr);
    if (!member) return;
    // The member holds Base64 text. The decoded bytes go into a memory stream that is rewound to
    // 0, so the reader starts at the first byte.
    const rtl::TBytes bytes = rtl::DecodeBase64(member->Value(), false);
    rtl::TMemoryStream data;
    data.Write(bytes.data(), rtl::Int64(bytes.size()));
    data.SetPosition(0);
    ReadData(data);
  }

 private:
  const TJSONValue* Member(const String& AName, bool ACanRead) const {
    // With no reader the member is not looked up at all, so its type is not checked either.
    const TJSONValue* member = ACanRead ? FindMember(FJSON, AName) : nullptr;
    if (member && !rtl::Is<rtl::TJSONString>(member)) persistence::RaiseExpected(u"a string", *member);
    return member;
  }

  const TJSONObject& FJSON;
};

// Counts one level of nesting while it lives.
class TLevel {
 public:
  // Increments on construction and decrements in the destructor, so the depth is restored even
  // when a nested read throws.
  explicit TLevel(int& ADepth) : FDepth(++ADepth) {}
  ~TLevel() { --FDepth; }
  TLevel(const TLevel&) = delete;
  TLevel& operator=(const TLevel&) = delete;

 private:
  int& FDepth;
};

// A component whose properties are being read says so (IsReading) while it lives, so a
// setter that adjusts other properties leaves them as the document gives them.
class TReadingScope {
 public:
  explicit TReadingScope(TObject& AObject) : FComponent(rtl::AsOrNil<rtl::TComponent>(&AObject)) {
    // A component that is already reading is left alone, so this scope neither begins a second
    // reading nor ends the outer one.
    if (FComponent && FComponent->ComponentState().Contains(rtl::csReading)) FComponent = nullptr;
    if (FComponent) FComponent->BeginReading();
  }
  ~TReadingScope() {
    if (FComponent) FComponent->EndReading();
  }
  TReadingScope(const TReadingScope&) = delete;
  TReadingScope& operator=(const TReadingScope&) = delete;

 private:
  rtl::TComponent* FComponent;
};

// One loader serves a whole load. It keeps the path of step names used in error messages, the
// nesting depth, and FFailed, which all nested Steps share.
class TLoader {
 public:
  explicit TLoader(TObject* AReferenceRoot) : FReferenceRoot(AReferenceRoot) {}

  void ReadObject(TObject& AObject, const TJSONObject& AJSON) {
    const TLevel level(FDepth);
    // Checked after the level is counted, so the root object is level 1 and an object at level
    // MaxDepth + 1 raises.
    if (FDepth > TVKOZRLPersistence::MaxDepth)
      throw EVKOZRLPersistenceError(u"objects nested deeper than " + rtl::IntToStr(TVKOZRLPersistence::MaxDepth) +
                                    u" levels");
    const TReadingScope reading(AObject);
    rtl::TIntfPtr<IVKOZRLPersistencePropertyFilter> filter;
    rtl::Supports(&AObject, filter);
    // Driven by the class's property list, so JSON members that match no property are ignored.
    // Method properties, which the saver writes as null, are skipped.
    for (const TPropInfo* prop : rtl::GetPropList(AObject.ClassType())) {
      const TJSONValue* member = FindMember(AJSON, prop->Name);
      if (!member || prop->Kind() == rtl::tkMethod) continue;
      if (filter && !filter->CanLoadProperty(&AObject, prop->Name, prop->Kind())) continue;
      Step(prop->Name, [&] {
        bool canRead = true;
        // The custom hook can set canRead to false to handle the property itself, in which case
        // the loader does not read it.
        if (TVKOZRLPersistence::FOnCustomReadProperty)
          TVKOZRLPersistence::FOnCustomReadProperty(&AObject, *prop, *member, canRead);
        if (canRead) ReadProperty(AObject, *prop, *member);
      });
    }
    if (auto* persistent = rtl::AsOrNil<rtl::TPersistent>(&AObject))
      Step(String(), [&] { TDefinedPropertyReader(AJSON, *persistent); });
  }

  // Runs AWork as the step AName of the path that errors name; with IgnoreExceptions a
  // failed step is skipped.
  template <class F>
  void Step(const String& AName, F&& AWork) {
    FPath.push_back(AName);
    String cause;
    try {
      AWork();
      FPath.pop_back();
      return;
    } catch (const EVKOZRLPersistenceError& e) {
      // Only the innermost failing step wraps the message with the full path and sets FFailed.
      // Every outer step then rethrows unchanged, so the path is named once and is the deepest
      // one.
      if (FFailed) {  // an inner step already named its path
        FPath.pop_back();
        throw;
      }
      cause = e.Message();
    } catch (const rtl::Exception& e) {
      cause = e.Message();
    }
    // With IgnoreExceptions a failed step is dropped and loading goes on with the next property or
    // item. A failed list item never reaches the vector its step fills, so it is left out.
    if (TVKOZRLPersistence::IgnoreExceptions) {
      FPath.pop_back();
      return;
    }
    // A root "TForm1", property "Items", item "[2]" and property "Name" give "TVKOZRLPersistence:
    // cannot read TForm1.Items[2].Name: " followed by the cause.
    const String message = u"TVKOZRLPersistence: cannot read " + PathText() + u": " + cause;
    FPath.pop_back();
    FFailed = true;
    throw EVKOZRLPersistenceError(message);
  }

 private:
  String PathText() const {
    String path;
    for (const String& step : FPath) {
      if (step.empty()) continue;
      // Index steps such as "[2]" are appended without a dot. Empty steps, such as the one for
      // defined properties, are skipped.
      if (!path.empty() && step[0] != u'[') path += u'.';
      path += step;
    }
    return path;
  }

  void ReadProperty(TObject& AObject, const TPropInfo& AProp, const TJSONValue& AJSON) {
    // Class properties are handled before the read-only test because even a read-only property's
    // object can be read into in place. Read-only scalar properties are skipped without error.
    if (AProp.Kind() == rtl::tkClass) return ReadObjectProperty(AObject, AProp, AJSON);
    if (AProp.IsReadOnly()) return;  // written for information only
    rtl::SetPropValue(&AObject, &AProp, persistence::ReadValue(*AProp.PropType, AJSON));
  }

  void ReadObjectProperty(TObject& AObject, const TPropInfo& AProp, const TJSONValue& AJSON) {
    if (AProp.IsWriteOnly()) return;
    TObject* current = rtl::GetObjectProp(&AObject, &AProp);
    const TClass base = AProp.PropType->ClassType;
    // The JSON kind decides what happens: null clears, a string names a component, an array fills
    // a list, and an object is read as a nested object.
    if (IsNull(AJSON)) {
      // Clearing a read-only property raises only when it holds an object; one that is already nil
      // is left as it is.
      if (current && AProp.IsReadOnly())
        throw EVKOZRLPersistenceError(u"the property is read-only and cannot be cleared");
      if (current) rtl::SetObjectProp(&AObject, &AProp, nullptr);
    } else if (const auto* name = rtl::AsOrNil<rtl::TJSONString>(&AJSON)) {
      SetReference(AObject, AProp, name->Value());
    } else if (const auto* array = rtl::AsOrNil<TJSONArray>(&AJSON)) {
      // Arrays are read into the list the property already holds; the loader never creates a list.
      if (!current) throw EVKOZRLPersistenceError(u"the property holds no list to read into");
      ReadList(AObject, *current, *array);
    } else if (IsList(current)) {
      persistence::RaiseExpected(u"an array", AJSON);
    } else if (persistence::IsReference(AObject, current)) {
      persistence::RaiseExpected(u"the name of a component", AJSON);
    } else {
      const TJSONObject& json = ExpectObject(AJSON);
      const String typeName = TypeNameOf(json);
      // With no "$type", or the current object's own class name, the object is read in place; any
      // other class goes to ReplaceObject.
      if (current && (typeName.empty() || rtl::SameText(typeName, current->ClassName())))
        return ReadObject(*current, json);
      ReplaceObject(AObject, AProp, current, json, base);
    }
  }

  // A nested object of another class than the one the property holds. The object's own
  // list-owner interface makes the new one and takes it through the property's writer;
  // without it the new object is read on the side and copied into the one the property
  // holds, so what the property owns never changes hands.
  void ReplaceObject(TObject& AObject, const TPropInfo& AProp, TObject* ACurrent, const TJSONObject& AJSON,
                     TClass ABase) {
    const String typeName = TypeNameOf(AJSON);
    rtl::TIntfPtr<IVKOZRLBasePersistenceIO> creator;
    if (rtl::Supports(&AObject, creator)) {
      // Raises before anything is created. If SetObjectProp throws, made still owns the new object
      // and frees it.
      if (AProp.IsReadOnly()) throw EVKOZRLPersistenceError(u"the property is read-only");
      std::unique_ptr<TObject> made = CreateObject(AJSON, ABase, &AObject);
      ReadObject(*made, AJSON);
      rtl::SetObjectProp(&AObject, &AProp, made.get());
      made.release();  // the holder's writer took it
      return;
    }
    auto* target = rtl::AsOrNil<rtl::TPersistent>(ACurrent);
    // Components and non-persistent objects cannot take the Assign route below.
    if (!target || rtl::Is<rtl::TComponent>(ACurrent))
      throw EVKOZRLPersistenceError(ACurrent ? u"the property holds a " + ACurrent->ClassName() + u", not a " + typeName
                                             : u"the property holds no object and " + AObject.ClassName() +
                                                   u" creates none");
    // The side object is created from the named class, read, and copied into the target by Assign,
    // then freed at the end of scope.
    std::unique_ptr<TObject> made(rtl::TClassOf<TObject>(ClassNamed(typeName, ABase)).Create());
    ReadObject(*made, AJSON);
    target->Assign(rtl::As<rtl::TPersistent>(made.get()));
  }

  // A component the object refers to, by its name among the components of the owner of
  // the object being loaded, or the owner itself (a component working on its form).
  void SetReference(TObject& AObject, const TPropInfo& AProp, const String& AName) {
    if (AProp.IsReadOnly()) throw EVKOZRLPersistenceError(u"the property is read-only");
    // The search root is FReferenceRoot if set, else the object itself, and names are looked up
    // among its owner's components. For a control owned by a form, "ImageList1" finds the form's
    // component of that name, and the form's own name finds the form.
    auto* root = rtl::AsOrNil<rtl::TComponent>(FReferenceRoot ? FReferenceRoot : &AObject);
    rtl::TComponent* owner = root ? root->Owner() : nullptr;
    rtl::TComponent* found = owner ? owner->FindComponent(AName) : nullptr;
    // An empty name never matches the owner itself.
    if (!found && owner && !AName.empty() && rtl::SameText(owner->Name(), AName)) found = owner;
    if (!found) throw EVKOZRLPersistenceError(u"no component named " + AName);
    // The found component must inherit from the property's declared class, otherwise the load
    // raises instead of storing it.
    if (!found->InheritsFrom(AProp.PropType->ClassType))
      throw EVKOZRLPersistenceError(AName + u" is a " + found->ClassName() + u", not a " + AProp.PropType->Name);
    rtl::SetObjectProp(&AObject, &AProp, found);
  }

  // A list is replaced only once every item was read.
  void ReadList(TObject& AHolder, TObject& AList, const TJSONArray& AJSON) {
    if (auto* strings = rtl::AsOrNil<rtl::TStrings>(&AList)) return ReadStrings(*strings, AJSON);
    if (auto* collection = rtl::AsOrNil<rtl::TCollection>(&AList)) return ReadCollection(*collection, AJSON);
    if (auto* list = rtl::AsOrNil<rtl::TGenericList>(&AList)) return ReadGenericList(AHolder, *list, AJSON);
    persistence::RaiseExpected(u"an object", AJSON);
  }

  void ReadStrings(rtl::TStrings& AStrings, const TJSONArray& AJSON) {
    // All lines are collected first, so a non-string item raises before the strings are changed.
    std::vector<String> lines;
    for (rtl::Integer i = 0; i < AJSON.Count(); ++i) {
      const TJSONValue& item = *AJSON.Items(i);
      if (!rtl::Is<rtl::TJSONString>(&item)) persistence::RaiseExpected(u"an array of strings", item);
      lines.push_back(item.Value());
    }
    AStrings.SetLines(std::move(lines));
  }

  void ReadCollection(rtl::TCollection& ACollection, const TJSONArray& AJSON) {
    TClass base = ACollection.ItemClass();
    rtl::TIntfPtr<IVKOZRLBaseListIO> list;
    if (rtl::Supports(&ACollection, list))
      if (const TClass named = list->GetInterfaceItemClass(); named && named->InheritsFrom(base)) base = named;
    // Items are owned here until every one has been read. A failure that is not ignored leaves the
    // collection as it was.
    std::vector<std::unique_ptr<rtl::TCollectionItem>> items;
    for (rtl::Integer i = 0; i < AJSON.Count(); ++i)
      Step(u"[" + rtl::IntToStr(i) + u"]", [&] {
        const TJSONObject& json = ExpectObject(*AJSON.Items(i));
        std::unique_ptr<TObject> made = MakeCollectionItem(json, base, ACollection);
        ReadObject(*made, json);
        items.emplace_back(static_cast<rtl::TCollectionItem*>(made.release()));
      });
    // The clear and the re-adding are grouped in one update, and the items keep their array order.
    ACollection.BeginUpdate();
    ACollection.Clear();
    // Ownership passes to the collection through SetCollection, so release comes first to keep the
    // item from being freed twice.
    for (auto& item : items) item.release()->SetCollection(&ACollection);
    ACollection.EndUpdate();
  }

  static std::unique_ptr<TObject> MakeCollectionItem(const TJSONObject& AJSON, TClass ABase, rtl::TCollection& AOwner) {
    rtl::TIntfPtr<IVKOZRLBasePersistenceIO> creator;
    if (rtl::Supports(&AOwner, creator)) {
      std::unique_ptr<TObject> made = CreateObject(AJSON, ABase, &AOwner);
      rtl::As<rtl::TCollectionItem>(made.get());
      return made;
    }
    // Without a creator the item is made with no collection and is added only at the end of
    // ReadCollection.
    return std::unique_ptr<TObject>(rtl::TCollectionItemClass(ClassNamed(TypeNameOf(AJSON), ABase)).Create(nullptr));
  }

  void ReadGenericList(TObject& AHolder, rtl::TGenericList& AList, const TJSONArray& AJSON) {
    const rtl::TTypeInfo* itemType = AList.ItemType();
    if (!itemType) throw EVKOZRLPersistenceError(u"the list's items cannot be read");
    const bool objects = itemType->Kind == rtl::tkClass;
    // An object list must own its items because the loader creates them and hands them over.
    if (objects && !AList.OwnsItems()) throw EVKOZRLPersistenceError(u"the list does not own its objects");
    std::vector<rtl::TPropValue> values;
    std::vector<std::unique_ptr<TObject>> made;  // owned until the list holds them
    for (rtl::Integer i = 0; i < AJSON.Count(); ++i)
      Step(u"[" + rtl::IntToStr(i) + u"]", [&] {
        const TJSONValue& item = *AJSON.Items(i);
        if (!objects) return values.push_back(persistence::ReadValue(*itemType, item));
        if (IsNull(item)) {
          // A null item stays in the list as a nil entry.
          values.emplace_back(std::in_place_type<TObject*>, nullptr);
          return;
        }
        const TJSONObject& json = ExpectObject(item);
        rtl::TIntfPtr<IVKOZRLBasePersistenceIO> listCreator;
        std::unique_ptr<TObject> object =
            CreateObject(json, itemType->ClassType, rtl::Supports(&AList, listCreator) ? &AList : &AHolder);
        ReadObject(*object, json);
        values.emplace_back(std::in_place_type<TObject*>, object.get());
        made.push_back(std::move(object));
      });
    // The list is cleared only after every item has been read.
    AList.Clear();
    size_t nextMade = 0;
    for (const rtl::TPropValue& value : values) {
      AList.InsertValue(AList.Count(), value);
      // The entries in made line up in order with the non-nil object values. For [obj, nil, obj],
      // made[0] and made[1] are released when positions 0 and 2 are inserted.
      if (objects && std::get<TObject*>(value)) made[nextMade++].release();
    }
  }

  TObject* FReferenceRoot;
  std::vector<String> FPath;
  int FDepth = 0;
  bool FFailed = false;
};

}  // namespace

void TVKOZRLPersistence::LoadFromJSONObject(TObject* AObject, const TJSONObject& AJSON) {
  // A nil object raises before anything is read.
  if (!AObject) throw EVKOZRLPersistenceError(u"TVKOZRLPersistence: no object to load into");
  const String typeName = TypeNameOf(AJSON);
  // The root "$type" must be the object's class or one of its ancestors. An absent "$type" accepts
  // any object.
  if (!typeName.empty() && !IsOfClassNamed(*AObject, typeName))
    throw EVKOZRLPersistenceError(u"TVKOZRLPersistence: the document holds a " + typeName + u", not a " +
                                  AObject->ClassName());
  ClassTypeVariable = typeName;
  // References are resolved from FIOReference when it is set, else from the loaded object.
  TLoader loader(FIOReference ? FIOReference : AObject);
  // The root step is named after the object's class, so every error path starts with it.
  loader.Step(AObject->ClassName(), [&] { loader.ReadObject(*AObject, AJSON); });
}

}  // namespace vkozrl
