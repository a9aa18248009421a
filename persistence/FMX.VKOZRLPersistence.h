#pragma once
// Objects written to JSON and read back through their published properties.
//
//   {"$type":"TShape","Name":"Shape1","Color":"#FF8000","Fill":{"$type":"TVKOZRLGraphicsFill",...},
//    "Items":[{"$type":"TShapeItem",...}],"Lines":["a","b"],"OnClick":null}
//
// One object per persisted object: "$type" with the class name, then one member per
// readable published property in publishing order, then the data the object declares in
// DefineProperties (texts as strings, binary data as Base64). Colours (type TAlphaColor)
// are "#RRGGBB" text, "#AARRGGBB" when not opaque and "gcNull" for the absent colour;
// Booleans are true/false, other enumerations and sets integers; floats are numbers
// ("NaN", "INF" and "-INF" as strings); events are null. Nested persistent objects are
// nested objects, collections, string lists and generic lists arrays. A component that the
// object refers to but does not own is written as its name.
//
// Reading is strict about what it creates: a "$type" names a class only when that class is
// registered (rtl::RegisterClass) and derives from what the property holds. A property
// that cannot take its member raises EVKOZRLPersistenceError naming the object and the
// property ("TShape.Fill.Color: ..."); a collection or list is replaced only once all its
// items were read, so a failed load never leaves half-built items behind. Members that
// name no property are ignored. While IgnoreExceptions is true a property that fails is
// skipped instead.
#include <functional>
#include <vector>

#include "rtl/Exceptions.h"
#include "rtl/Interfaces.h"
#include "rtl/Json.h"
#include "rtl/Object.h"
#include "rtl/Rtti.h"
#include "rtl/Streams.h"

namespace vkozrl {

using rtl::String;

using TVKOZRLExcludePropertyListArray = std::vector<String>;

class EVKOZRLPersistenceError : public rtl::Exception {
 public:
  using Exception::Exception;
};

// Builds one JSON value: objects with named members, arrays and plain values. A custom
// write handler gets the writer positioned inside the object being written.
class TVKOZRLJSONWriter {
 public:
  TVKOZRLJSONWriter();
  ~TVKOZRLJSONWriter();

  void WriteStartObject();
  void WriteEndObject();
  void WriteStartArray();
  void WriteEndArray();
  // The name of the next value inside an object.
  void WritePropertyName(const String& AName);
  void WriteValue(const String& AValue);
  void WriteValue(rtl::Int64 AValue);
  // Shortest text that reads back as the same double; NaN and infinities as strings.
  void WriteValue(double AValue);
  // The same for a Single, whose shortest text is shorter.
  void WriteSingle(float AValue);
  void WriteValue(bool AValue);
  void WriteNull();

  // The JSON text of the finished value. Raises EVKOZRLPersistenceError while an object or
  // array is still open.
  String Text() const;
  // The finished value, which the caller owns from then on; raises as Text.
  std::unique_ptr<rtl::TJSONValue> TakeValue();

 private:
  void CheckFinished() const;
  void Put(std::unique_ptr<rtl::TJSONValue> AValue);
  void Open(std::unique_ptr<rtl::TJSONValue> AContainer);
  void Close(bool AObject);

  std::unique_ptr<rtl::TJSONValue> FRoot;
  std::vector<rtl::TJSONValue*> FOpen;  // the containers being written, innermost last
  String FName;                         // the pending member name
  bool FHasName = false;
};

// Asked before each property is written; clear ACanWrite to leave it out (the handler may
// write the member itself through AWriter).
using TVKOZRLCustomWritePropertyEvent =
    std::function<void(rtl::TObject* AObject, const String& APropertyName, rtl::TTypeKind AKind,
                       TVKOZRLJSONWriter& AWriter, bool& ACanWrite)>;
// Asked before each property with a member is read; clear ACanRead to leave it out (the
// handler may read AValue into the property itself). What the handler raises fails the
// property as a member that does not fit.
using TVKOZRLCustomReadPropertyEvent = std::function<void(rtl::TObject* AObject, const rtl::TPropInfo& AProp,
                                                          const rtl::TJSONValue& AValue, bool& ACanRead)>;

// A list owner that creates the items read for it.
struct IVKOZRLBasePersistenceIO : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{91DEAFC3-8932-45F4-A3ED-5AAA0C0E9250}");
  // A new object of the class AClassName (registered, deriving from ABaseClass), which the
  // caller owns; nil when the owner creates no such object.
  virtual rtl::TObject* CreateObject(const String& AClassName, rtl::TClass ABaseClass) = 0;
};

// A list owner that names the class of its items.
struct IVKOZRLBaseListIO : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{FAB1D21E-D798-4CE0-B17B-9D75E4456AB4}");
  virtual rtl::TClass GetInterfaceItemClass() = 0;
};

// An object that decides which of its own properties are saved and loaded.
struct IVKOZRLPersistencePropertyFilter : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{5C7E2A1D-3B84-4F6A-9E21-7D0B8C4A6F13}");
  virtual bool CanSaveProperty(rtl::TObject* AObject, const String& APropertyName, rtl::TTypeKind AKind) = 0;
  virtual bool CanLoadProperty(rtl::TObject* AObject, const String& APropertyName, rtl::TTypeKind AKind) = 0;
};

class TVKOZRLPersistence {
 public:
  // Class variables that steer one save or load; whoever changes one restores it after.
  // Property names a save skips (compared ignoring case).
  static inline TVKOZRLExcludePropertyListArray FExcludeProperties;
  // The object being loaded: components it refers to by name are looked up among the
  // components of its owner, then the owner itself.
  static inline rtl::TObject* FIOReference = nullptr;
  // The "$type" of the last document read.
  static inline String ClassTypeVariable;
  static inline bool IgnoreExceptions = false;
  static inline TVKOZRLCustomWritePropertyEvent FOnCustomWriteProperty;
  static inline TVKOZRLCustomReadPropertyEvent FOnCustomReadProperty;
  // Streams and files longer than this are refused before they are read.
  static inline rtl::Int64 MaxDocumentSize = rtl::Int64(64) << 20;
  // Objects nested deeper than this in a document are refused.
  static constexpr int MaxDepth = 100;

  // Writes AObject's JSON text (UTF-8) at AStream's position.
  static void SaveSettingsToStream(rtl::TObject* AObject, rtl::TStream& AStream);
  // Reads JSON text from AStream's position to its end into AObject. Raises
  // EVKOZRLPersistenceError for text that is no JSON object, a document of another class,
  // one longer than MaxDocumentSize, or a property that cannot take its member.
  static void LoadSettingsFromStream(rtl::TObject* AObject, rtl::TStream& AStream);
  // The file is replaced only when the whole text was written.
  static void SaveSettingsToFile(rtl::TObject* AObject, const String& AFileName);
  // Raises rtl::EFOpenError when the file cannot be opened, and as LoadSettingsFromStream.
  static void LoadSettingsFromFile(rtl::TObject* AObject, const String& AFileName);

  // The object's JSON value and text, and reading one into an object.
  static std::unique_ptr<rtl::TJSONObject> SaveToJSONObject(rtl::TObject* AObject);
  static String SaveToText(rtl::TObject* AObject);
  static void LoadFromJSONObject(rtl::TObject* AObject, const rtl::TJSONObject& AJSON);
  static void LoadFromText(rtl::TObject* AObject, const String& AText);

  // Property information.
  static String GetPropInfoName(const rtl::TPropInfo* APropInfo);
  static rtl::TTypeKind GetPropInfoType(const rtl::TPropInfo* APropInfo);
  static String GetPropInfoTypeName(const rtl::TPropInfo* APropInfo);
  static const rtl::TTypeInfo* GetPropInfoDataTypeInfo(const rtl::TPropInfo* APropInfo);
  // Empty for a value out of range or a type that is no enumeration.
  static String GetEnumName(const rtl::TTypeInfo* ATypeInfo, rtl::Integer AValue);
  static bool IsReadOnly(const rtl::TPropInfo* APropInfo);
  static bool IsWriteOnly(const rtl::TPropInfo* APropInfo);
  // True when AClass is (or derives from) a generic list of items of the type named AType
  // ("String", "Integer", "TShape"), compared ignoring case.
  static bool IsGenericList(rtl::TClass AClass, const String& AType);
};

}  // namespace vkozrl
