/*
 * Defines the type descriptions of built-in types, builds each class's published property table,
 * and reads and writes properties through it. A class's table is built once from its parent's
 * table plus its own published entries, and lookups by name fold ASCII case. Every read or write
 * first checks the object and property, then that the property's kind belongs to the expected
 * storage class (Int64, double, String or TObject*), then that the needed direction exists, before
 * calling the property's Get or Set.
 */
#include "rtl/Rtti.h"

#include <algorithm>

#include "rtl/Object.h"
#include "rtl/StringFunctions.h"

namespace rtl {

// --- Built-in types.

const TTypeInfo* RttiTypeOf(std::type_identity<bool>) {
  // Ordinals follow the list: False is 0, True is 1.
  static const TTypeInfo info = TTypeInfo::Enumeration(u"Boolean", {u"False", u"True"});
  return &info;
}

// Each expansion defines one RttiTypeOf overload whose description is built on first call and
// returned by address thereafter.
#define RTL_SIMPLE_TYPE(CppType, TypeKind, TypeName)         \
  const TTypeInfo* RttiTypeOf(std::type_identity<CppType>) { \
    static const TTypeInfo info(TypeKind, TypeName);         \
    return &info;                                            \
  }

RTL_SIMPLE_TYPE(std::int8_t, tkInteger, u"ShortInt")
RTL_SIMPLE_TYPE(std::int16_t, tkInteger, u"SmallInt")
RTL_SIMPLE_TYPE(Integer, tkInteger, u"Integer")
RTL_SIMPLE_TYPE(Byte, tkInteger, u"Byte")
RTL_SIMPLE_TYPE(Word, tkInteger, u"Word")
RTL_SIMPLE_TYPE(Cardinal, tkInteger, u"Cardinal")
RTL_SIMPLE_TYPE(Int64, tkInt64, u"Int64")
RTL_SIMPLE_TYPE(UInt64, tkInt64, u"UInt64")
RTL_SIMPLE_TYPE(Single, tkFloat, u"Single")
RTL_SIMPLE_TYPE(Double, tkFloat, u"Double")
RTL_SIMPLE_TYPE(Char, tkWChar, u"Char")
RTL_SIMPLE_TYPE(String, tkUString, u"string")

RTL_SIMPLE_TYPE(TNotifyEvent, tkMethod, u"TNotifyEvent")

#undef RTL_SIMPLE_TYPE

// --- Property tables.

const TPropList& TMetaClass::Properties() const {
  std::call_once(FPropertiesBuilt, [this] {
    // Fills this class's own entries through its PublishProperties, when it declares one.
    FOwnProperties.clear();
    FPublish(FOwnProperties);
    // Copies the parent's pointer list; asking the parent builds its table first, so tables fill
    // from the root down.
    TPropList all = FParent ? FParent->Properties() : TPropList();
    for (const auto& own : FOwnProperties) {
      auto inherited =
          std::find_if(all.begin(), all.end(), [&](const TPropInfo* p) { return SameText(p->Name, own->Name); });
      // A redeclared name replaces the inherited entry where it stands: parent [Left, Top] with
      // own [Top, Color] becomes [Left, own Top, Color]. A name repeated within the class's own
      // list also takes the earlier place.
      if (inherited != all.end()) {
        *inherited = own.get();
      } else {
        all.push_back(own.get());
      }
    }
    FProperties = std::move(all);
  });
  return FProperties;
}

const TPropInfo* GetPropInfo(TClass AClass, const String& PropName) {
  if (!AClass) return nullptr;
  // Linear search, first match by name ignoring ASCII case.
  for (const TPropInfo* p : AClass->Properties())
    if (SameText(p->Name, PropName)) return p;
  return nullptr;
}

TPropList GetPropList(TClass AClass) { return AClass ? AClass->Properties() : TPropList(); }

TPropList GetPropList(TClass AClass, TTypeKinds Kinds, bool SortList) {
  TPropList result;
  for (const TPropInfo* p : GetPropList(AClass))
    if (Kinds.Contains(p->Kind())) result.push_back(p);
  if (SortList) {
    // A stable sort, so names equal ignoring case keep their table order.
    std::stable_sort(result.begin(), result.end(),
                     [](const TPropInfo* a, const TPropInfo* b) { return CompareText(a->Name, b->Name) < 0; });
  }
  return result;
}

// --- Values.

namespace detail {

// Maps each kind to how its value is held in TPropValue; kinds left out, such as tkMethod, map to
// None.
TValueClass ValueClassOf(TTypeKind Kind) {
  switch (Kind) {
    case tkInteger:
    case tkChar:
    case tkEnumeration:
    case tkSet:
    case tkWChar:
    case tkInt64: return TValueClass::Ordinal;
    case tkFloat: return TValueClass::Float;
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString: return TValueClass::Text;
    case tkClass: return TValueClass::Object;
    default: return TValueClass::None;
  }
}

[[noreturn]] static void RaiseInvalidPropertyType(const TTypeInfo* Type) {
  throw EPropertyConvertError(u"Invalid property type: " + Type->Name);
}

TPropValue ConvertPropValue(const TPropValue& Value, TTypeKind Kind) {
  const TValueClass target = ValueClassOf(Kind);
  // The only widening: an Int64 aimed at a float property becomes a double, so 3 becomes 3.0; a
  // double is never narrowed to an ordinal.
  if (target == TValueClass::Float && std::holds_alternative<Int64>(Value))
    return static_cast<double>(std::get<Int64>(Value));
  const bool fits = (target == TValueClass::Ordinal && std::holds_alternative<Int64>(Value)) ||
                    (target == TValueClass::Float && std::holds_alternative<double>(Value)) ||
                    (target == TValueClass::Text && std::holds_alternative<String>(Value)) ||
                    (target == TValueClass::Object && std::holds_alternative<TObject*>(Value));
  // A None target matches no alternative, so it always raises here.
  if (!fits) throw EPropertyConvertError(u"Value does not fit a property of this kind");
  return Value;
}

void RaiseAccessorMismatch(const String& PropName, const TTypeInfo* Type) {
  throw EPropertyConvertError(u"Property " + PropName + u": type " + Type->Name + u" does not fit its accessors");
}

void RaiseMissingType(const String& PropName) {
  throw EPropertyConvertError(u"Property " + PropName + u" needs its type");
}

}  // namespace detail

using detail::TValueClass;

namespace {

const TPropInfo& Checked(TObject* Instance, const TPropInfo* PropInfo) {
  if (!Instance || !PropInfo) throw EPropertyError(u"Property access needs an object and a property");
  return *PropInfo;
}

// Raises unless the property has a value of the storage class Expected.
void CheckValueClass(const TPropInfo& Info, TValueClass Expected) {
  // None never passes, so method-typed and other unclassified properties raise
  // EPropertyConvertError naming the type.
  if (Expected == TValueClass::None || detail::ValueClassOf(Info.Kind()) != Expected)
    detail::RaiseInvalidPropertyType(Info.PropType);
}

TPropValue Read(TObject* Instance, const TPropInfo* PropInfo, TValueClass Expected) {
  const TPropInfo& info = Checked(Instance, PropInfo);
  CheckValueClass(info, Expected);
  // Checks run in order: object and property, value class, then direction, so a wrong type is
  // reported before a missing getter.
  if (info.IsWriteOnly()) throw EPropertyError(u"Property " + info.Name + u" is write-only");
  return info.Get(*Instance);
}

void Write(TObject* Instance, const TPropInfo* PropInfo, TValueClass Expected, const TPropValue& Value) {
  const TPropInfo& info = Checked(Instance, PropInfo);
  CheckValueClass(info, Expected);
  if (info.IsReadOnly()) throw EPropertyError(u"Property " + info.Name + u" is read-only");
  info.Set(*Instance, Value);
}

}  // namespace

Int64 GetOrdProp(TObject* Instance, const TPropInfo* PropInfo) {
  return std::get<Int64>(Read(Instance, PropInfo, TValueClass::Ordinal));
}
void SetOrdProp(TObject* Instance, const TPropInfo* PropInfo, Int64 Value) {
  Write(Instance, PropInfo, TValueClass::Ordinal, Value);
}
double GetFloatProp(TObject* Instance, const TPropInfo* PropInfo) {
  return std::get<double>(Read(Instance, PropInfo, TValueClass::Float));
}
void SetFloatProp(TObject* Instance, const TPropInfo* PropInfo, double Value) {
  Write(Instance, PropInfo, TValueClass::Float, Value);
}
String GetStrProp(TObject* Instance, const TPropInfo* PropInfo) {
  return std::get<String>(Read(Instance, PropInfo, TValueClass::Text));
}
void SetStrProp(TObject* Instance, const TPropInfo* PropInfo, const String& Value) {
  Write(Instance, PropInfo, TValueClass::Text, Value);
}
TObject* GetObjectProp(TObject* Instance, const TPropInfo* PropInfo) {
  return std::get<TObject*>(Read(Instance, PropInfo, TValueClass::Object));
}
void SetObjectProp(TObject* Instance, const TPropInfo* PropInfo, TObject* Value) {
  Write(Instance, PropInfo, TValueClass::Object, Value);
}

String GetEnumProp(TObject* Instance, const TPropInfo* PropInfo) {
  // A nil PropInfo still raises through GetOrdProp; an ordinal outside the names, or a type that
  // is not an enumeration, gives an empty string.
  return GetEnumName(PropInfo ? PropInfo->PropType : nullptr, GetOrdProp(Instance, PropInfo));
}

void SetEnumProp(TObject* Instance, const TPropInfo* PropInfo, const String& Value) {
  const Int64 ordinal = GetEnumValue(Checked(Instance, PropInfo).PropType, Value);
  // GetEnumValue gives -1 for an unknown name or a type that is not an enumeration.
  if (ordinal < 0) throw EPropertyConvertError(u"Invalid property element: " + Value);
  SetOrdProp(Instance, PropInfo, ordinal);
}

TPropValue GetPropValue(TObject* Instance, const TPropInfo* PropInfo) {
  // The property's own storage class is expected, so the class check fails only for None kinds.
  return Read(Instance, PropInfo, detail::ValueClassOf(Checked(Instance, PropInfo).Kind()));
}

void SetPropValue(TObject* Instance, const TPropInfo* PropInfo, const TPropValue& Value) {
  const TPropInfo& info = Checked(Instance, PropInfo);
  // Converting before Write lets an integer value set a float property.
  Write(Instance, PropInfo, detail::ValueClassOf(info.Kind()), detail::ConvertPropValue(Value, info.Kind()));
}

bool IsStoredProp(TObject* Instance, const TPropInfo* PropInfo) {
  const TPropInfo& info = Checked(Instance, PropInfo);
  // No Stored callback means the property is always stored.
  return !info.Stored || info.Stored(*Instance);
}

bool IsDefaultPropValue(TObject* Instance, const TPropInfo* PropInfo) {
  const TPropInfo& info = Checked(Instance, PropInfo);
  // Without a declared default, or when the value cannot be read, a property never counts as
  // default; otherwise the current value is compared with Default as a whole variant.
  if (std::holds_alternative<std::monostate>(info.Default) || info.IsWriteOnly()) return false;
  return info.Get(*Instance) == info.Default;
}

String GetEnumName(const TTypeInfo* TypeInfo, Int64 Value) {
  if (!TypeInfo || TypeInfo->Kind != tkEnumeration) return String();
  // Out-of-range ordinals, negative ones included, give an empty name rather than raising.
  if (Value < 0 || Value >= static_cast<Int64>(TypeInfo->EnumNames.size())) return String();
  return TypeInfo->EnumNames[static_cast<std::size_t>(Value)];
}

Int64 GetEnumValue(const TTypeInfo* TypeInfo, const String& Name) {
  if (!TypeInfo || TypeInfo->Kind != tkEnumeration) return -1;
  const auto& names = TypeInfo->EnumNames;
  // The first position whose name matches ignoring ASCII case is the ordinal.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (SameText(names[i], Name)) return static_cast<Int64>(i);
  return -1;
}

}  // namespace rtl
