// Writing an object's JSON form.
#include "persistence/FMX.VKOZRLPersistence.Values.h"
#include "rtl/Base64.h"
#include "rtl/Collection.h"
#include "rtl/Collections.h"
#include "rtl/Component.h"
#include "rtl/Filer.h"
#include "rtl/StringFunctions.h"
#include "rtl/StringList.h"

namespace vkozrl {
namespace {

using rtl::TObject;
using rtl::TPropInfo;

bool IsExcluded(const String& AName) {
  // Case-insensitive, and it applies to published and defined properties alike.
  for (const String& name : TVKOZRLPersistence::FExcludeProperties)
    if (rtl::SameText(name, AName)) return true;
  return false;
}

// Writes the data an object declares in DefineProperties: texts as they are, binary data
// as Base64.
class TDefinedPropertyWriter : public rtl::TFiler {
 public:
  TDefinedPropertyWriter(TVKOZRLJSONWriter& AWriter, rtl::TPersistent& AInstance) : FWriter(AWriter) {
    DefinePropertiesOf(AInstance);
  }

  void DefineProperty(const String& Name, TTextReader, TTextWriter WriteData, bool HasData) override {
    // Nothing is written unless the property has data and a writer and is not excluded.
    if (!HasData || !WriteData || IsExcluded(Name)) return;
    FWriter.WritePropertyName(Name);
    FWriter.WriteValue(WriteData());
  }
  void DefineBinaryProperty(const String& Name, TStreamProc, TStreamProc WriteData, bool HasData) override {
    if (!HasData || !WriteData || IsExcluded(Name)) return;
    rtl::TMemoryStream data;
    WriteData(data);
    FWriter.WritePropertyName(Name);
    // The stream's whole contents are written as Base64, which the loader's decoding reads back.
    FWriter.WriteValue(rtl::EncodeBase64(data.Memory(), size_t(data.Size()), false));
  }

 private:
  TVKOZRLJSONWriter& FWriter;
};

// Writes through one shared writer and counts nesting depth the same way the loader does.
class TSaver {
 public:
  explicit TSaver(TVKOZRLJSONWriter& AWriter) : FWriter(AWriter) {}

  void WriteObject(TObject& AObject) {
    // The depth is checked before any output for this object is written.
    if (++FDepth > TVKOZRLPersistence::MaxDepth)
      throw EVKOZRLPersistenceError(u"TVKOZRLPersistence: objects nested deeper than " +
                                    rtl::IntToStr(TVKOZRLPersistence::MaxDepth) + u" levels");
    FWriter.WriteStartObject();
    // "$type" always comes first and holds the class name, which the loader uses to check and
    // choose classes.
    FWriter.WritePropertyName(u"$type");
    FWriter.WriteValue(AObject.ClassName());
    rtl::TIntfPtr<IVKOZRLPersistencePropertyFilter> filter;
    rtl::Supports(&AObject, filter);
    for (const TPropInfo* prop : rtl::GetPropList(AObject.ClassType())) {
      if (!IsSaved(AObject, *prop, filter.Get())) continue;
      FWriter.WritePropertyName(prop->Name);
      WriteProperty(AObject, *prop);
    }
    // Defined properties go after the published ones, inside the same JSON object.
    if (auto* persistent = rtl::AsOrNil<rtl::TPersistent>(&AObject)) TDefinedPropertyWriter(FWriter, *persistent);
    FWriter.WriteEndObject();
    // Decremented only on normal exit; when a write throws, the saver is abandoned anyway.
    --FDepth;
  }

 private:
  bool IsSaved(TObject& AObject, const TPropInfo& AProp, IVKOZRLPersistencePropertyFilter* AFilter) {
    // Events carry no value but are written as null.
    if (AProp.IsWriteOnly() && AProp.Kind() != rtl::tkMethod) return false;
    if (IsExcluded(AProp.Name)) return false;
    if (AFilter && !AFilter->CanSaveProperty(&AObject, AProp.Name, AProp.Kind())) return false;
    bool canWrite = true;
    // The property name is written only after this returns true. A hook that sets canWrite to
    // false and writes output itself must therefore write the name as well.
    if (TVKOZRLPersistence::FOnCustomWriteProperty)
      TVKOZRLPersistence::FOnCustomWriteProperty(&AObject, AProp.Name, AProp.Kind(), FWriter, canWrite);
    return canWrite;
  }

  void WriteProperty(TObject& AObject, const TPropInfo& AProp) {
    // Write-only properties that reach this point are written as null.
    if (AProp.IsWriteOnly()) return FWriter.WriteNull();
    if (AProp.Kind() == rtl::tkClass) return WriteObjectValue(AObject, rtl::GetObjectProp(&AObject, &AProp));
    persistence::WriteValue(FWriter, *AProp.PropType, rtl::GetPropValue(&AObject, &AProp));
  }

  // A property's object: a list as an array, a component that AHolder does not own as its
  // name, anything else as a nested object.
  void WriteObjectValue(TObject& AHolder, TObject* AValue) {
    if (!AValue) return FWriter.WriteNull();
    if (persistence::IsReference(AHolder, AValue)) {
      const String& name = static_cast<rtl::TComponent*>(AValue)->Name();
      // An unnamed referenced component is written as null, which the loader reads as clearing the
      // property.
      return name.empty() ? FWriter.WriteNull() : FWriter.WriteValue(name);
    }
    if (auto* strings = rtl::AsOrNil<rtl::TStrings>(AValue)) {
      FWriter.WriteStartArray();
      for (rtl::Integer i = 0; i < strings->Count(); ++i) FWriter.WriteValue(strings->Strings(i));
      return FWriter.WriteEndArray();
    }
    if (auto* collection = rtl::AsOrNil<rtl::TCollection>(AValue)) {
      FWriter.WriteStartArray();
      // Each item is written as a full nested object with its own "$type".
      for (rtl::Integer i = 0; i < collection->Count(); ++i) WriteObject(*collection->Items(i));
      return FWriter.WriteEndArray();
    }
    if (auto* list = rtl::AsOrNil<rtl::TGenericList>(AValue)) return WriteList(*list);
    WriteObject(*AValue);
  }

  void WriteList(rtl::TGenericList& AList) {
    const rtl::TTypeInfo* itemType = AList.ItemType();
    FWriter.WriteStartArray();
    // A list with no item type is written as an empty array.
    for (rtl::Integer i = 0; itemType && i < AList.Count(); ++i) {
      const rtl::TPropValue value = AList.ItemValue(i);
      if (itemType->Kind != rtl::tkClass) {
        persistence::WriteValue(FWriter, *itemType, value);
      } else if (TObject* item = std::get<TObject*>(value)) {
        WriteObject(*item);
      } else {
        FWriter.WriteNull();
      }
    }
    FWriter.WriteEndArray();
  }

  TVKOZRLJSONWriter& FWriter;
  int FDepth = 0;
};

}  // namespace

std::unique_ptr<rtl::TJSONObject> TVKOZRLPersistence::SaveToJSONObject(TObject* AObject) {
  if (!AObject) throw EVKOZRLPersistenceError(u"TVKOZRLPersistence: no object to save");
  TVKOZRLJSONWriter writer;
  TSaver(writer).WriteObject(*AObject);
  // The writer's top value is the object that WriteObject opened, which justifies the cast.
  return std::unique_ptr<rtl::TJSONObject>(static_cast<rtl::TJSONObject*>(writer.TakeValue().release()));
}

String TVKOZRLPersistence::SaveToText(TObject* AObject) { return SaveToJSONObject(AObject)->ToString(); }

}  // namespace vkozrl
