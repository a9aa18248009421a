#pragma once
// Run-time type information: the platform's type kinds, type descriptions and the
// published properties of classes.
//
// A class declared with RTL_CLASS (Object.h) publishes its properties in declaration
// order from a static member; the inherited ones come first:
//
//   static void PublishProperties(TPublisher<TShape>& P) {
//     P.Property(u"Active", &TShape::FActive, &TShape::SetActive).Default(true);
//     P.Property(u"Color", &TShape::GetColor, &TShape::SetColor, &kAlphaColorType);
//     P.Property(u"Caption", &TShape::FCaption, nullptr);          // read-only
//     P.Property(u"OnChange", TypeInfo<TNotifyEvent>());            // no value access
//   }
//
// Readers and writers are getter/setter member functions, fields, or callables taking
// the object (and the value). The type comes from the C++ value type (bool is Boolean,
// Integer, Int64, Single, Double, Char, String, object pointers) unless one is given;
// sets (TSet<E>) and aliases such as TAlphaColor pass it explicitly, and an enumeration
// names its type once, beside it in its own namespace:
//
//   inline const TTypeInfo* RttiTypeOf(std::type_identity<TBindType>) {
//     static const TTypeInfo info = TTypeInfo::Enumeration(u"TBindType", {u"btSingle", u"btList"});
//     return &info;
//   }
//
// Values travel as the platform's storage classes: ordinals (all ordinal kinds,
// Booleans, enumerations and sets) as Int64, floats as double, strings as String,
// objects as TObject*.
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

#include "rtl/BaseTypes.h"
#include "rtl/Exceptions.h"
#include "rtl/Set.h"

namespace rtl {

class TObject;
class TMetaClass;
using TClass = const TMetaClass*;

// The platform's 22 type kinds with their ordinals.
enum TTypeKind : Byte {
  tkUnknown,      // 0
  tkInteger,      // 1
  tkChar,         // 2
  tkEnumeration,  // 3
  tkFloat,        // 4
  tkString,       // 5  short string
  tkSet,          // 6
  tkClass,        // 7
  tkMethod,       // 8  events
  tkWChar,        // 9
  tkLString,      // 10 ANSI string
  tkWString,      // 11 wide string
  tkVariant,      // 12
  tkArray,        // 13
  tkRecord,       // 14
  tkInterface,    // 15
  tkInt64,        // 16
  tkDynArray,     // 17
  tkUString,      // 18 Unicode string
  tkClassRef,     // 19
  tkPointer,      // 20
  tkProcedure,    // 21
};

using TTypeKinds = TSet<TTypeKind>;
inline constexpr TTypeKinds tkAny = TTypeKinds::FromBits((UInt64(1) << 22) - 1);

struct TTypeInfo {
  // A type of a kind without further data, for example
  //   static const TTypeInfo kAlphaColorType(tkInteger, u"TAlphaColor");
  TTypeInfo(TTypeKind AKind, String AName) : Kind(AKind), Name(std::move(AName)) {}
  // An enumeration: ordinal i is named ANames[i].
  static TTypeInfo Enumeration(String AName, std::vector<String> ANames) {
    TTypeInfo info(tkEnumeration, std::move(AName));
    info.EnumNames = std::move(ANames);
    return info;
  }
  // A set of the enumeration AElementType; its ordinal value has bit n for element n.
  static TTypeInfo SetOf(String AName, const TTypeInfo* AElementType) {
    TTypeInfo info(tkSet, std::move(AName));
    info.ElementType = AElementType;
    return info;
  }

  TTypeKind Kind;
  String Name;                             // "Integer", "TAlphaColor", "TShape"...
  std::vector<String> EnumNames;           // tkEnumeration: the name of each ordinal from 0
  const TTypeInfo* ElementType = nullptr;  // tkSet: the enumeration of its elements
  TClass ClassType = nullptr;              // tkClass
};

// Type descriptions of the built-in value types.
const TTypeInfo* RttiTypeOf(std::type_identity<bool>);  // Boolean: False, True
const TTypeInfo* RttiTypeOf(std::type_identity<std::int8_t>);
const TTypeInfo* RttiTypeOf(std::type_identity<std::int16_t>);
const TTypeInfo* RttiTypeOf(std::type_identity<Integer>);
const TTypeInfo* RttiTypeOf(std::type_identity<Byte>);
const TTypeInfo* RttiTypeOf(std::type_identity<Word>);
const TTypeInfo* RttiTypeOf(std::type_identity<Cardinal>);
const TTypeInfo* RttiTypeOf(std::type_identity<Int64>);
const TTypeInfo* RttiTypeOf(std::type_identity<UInt64>);
const TTypeInfo* RttiTypeOf(std::type_identity<Single>);
const TTypeInfo* RttiTypeOf(std::type_identity<Double>);
const TTypeInfo* RttiTypeOf(std::type_identity<Char>);
const TTypeInfo* RttiTypeOf(std::type_identity<String>);
template <class C>
requires std::derived_from<C, TObject>
const TTypeInfo* RttiTypeOf(std::type_identity<C*>) { return &C::Class()->TypeInfo(); }

// The type description of V, for example TypeInfo<bool>() for Boolean.
template <class V>
const TTypeInfo* TypeInfo() {
  return RttiTypeOf(std::type_identity<V>());
}

// A property value in its storage class; monostate stands for "none".
using TPropValue = std::variant<std::monostate, Int64, double, String, TObject*>;

struct TPropInfo {
  String Name;
  const TTypeInfo* PropType = nullptr;
  std::function<TPropValue(TObject&)> Get;               // empty: write-only
  std::function<void(TObject&, const TPropValue&)> Set;  // empty: read-only
  std::function<bool(TObject&)> Stored;                  // empty: always stored
  TPropValue Default;                                    // monostate: no default

  TTypeKind Kind() const { return PropType->Kind; }
  const String& TypeName() const { return PropType->Name; }
  bool IsReadOnly() const { return !Set; }
  bool IsWriteOnly() const { return !Get; }
};

using TPropList = std::vector<const TPropInfo*>;

class EPropertyError : public Exception {
 public:
  using Exception::Exception;
};
class EPropertyConvertError : public Exception {
 public:
  using Exception::Exception;
};

// --- Queries. A nil class has no properties.

// Case-insensitive; nil when the class publishes no such property.
const TPropInfo* GetPropInfo(TClass AClass, const String& PropName);
// Every property in declaration order, the inherited ones first; a property that a
// descendant publishes again keeps its inherited place.
TPropList GetPropList(TClass AClass);
// The properties whose kind is in Kinds, sorted by name (case-insensitive) unless
// SortList is false.
TPropList GetPropList(TClass AClass, TTypeKinds Kinds, bool SortList = true);

// --- Values. Each raises EPropertyError for a read-only (write-only) property and
// EPropertyConvertError when the property's kind has another storage class.

Int64 GetOrdProp(TObject* Instance, const TPropInfo* PropInfo);
void SetOrdProp(TObject* Instance, const TPropInfo* PropInfo, Int64 Value);
double GetFloatProp(TObject* Instance, const TPropInfo* PropInfo);
void SetFloatProp(TObject* Instance, const TPropInfo* PropInfo, double Value);
String GetStrProp(TObject* Instance, const TPropInfo* PropInfo);
void SetStrProp(TObject* Instance, const TPropInfo* PropInfo, const String& Value);
TObject* GetObjectProp(TObject* Instance, const TPropInfo* PropInfo);
// An object of a class the property does not take raises EInvalidCast.
void SetObjectProp(TObject* Instance, const TPropInfo* PropInfo, TObject* Value);
// Enumeration properties by name; an unknown name raises EPropertyConvertError.
String GetEnumProp(TObject* Instance, const TPropInfo* PropInfo);
void SetEnumProp(TObject* Instance, const TPropInfo* PropInfo, const String& Value);
// Any kind with value access, in its storage class.
TPropValue GetPropValue(TObject* Instance, const TPropInfo* PropInfo);
void SetPropValue(TObject* Instance, const TPropInfo* PropInfo, const TPropValue& Value);

// The property's stored test (true when it has none).
bool IsStoredProp(TObject* Instance, const TPropInfo* PropInfo);
// True when the property has a default and its current value equals it.
bool IsDefaultPropValue(TObject* Instance, const TPropInfo* PropInfo);

// The name of an enumeration's ordinal; empty for an ordinal out of range or a type that
// is no enumeration.
String GetEnumName(const TTypeInfo* TypeInfo, Int64 Value);
// The ordinal of a name (case-insensitive); -1 when the enumeration has no such name.
Int64 GetEnumValue(const TTypeInfo* TypeInfo, const String& Name);

// --- Publishing (used by PublishProperties).

namespace detail {

enum class TValueClass { None, Ordinal, Float, Text, Object };

TValueClass ValueClassOf(TTypeKind Kind);
// Value in the storage class of Kind (an ordinal default of a float property becomes a
// float); raises EPropertyConvertError when it does not fit.
TPropValue ConvertPropValue(const TPropValue& Value, TTypeKind Kind);
[[noreturn]] void RaiseAccessorMismatch(const String& PropName, const TTypeInfo* Type);
[[noreturn]] void RaiseMissingType(const String& PropName);
// EInvalidCast "Invalid class typecast".
[[noreturn]] void RaiseInvalidCast();

template <class V>
struct TIsSet : std::false_type {};
template <class E>
struct TIsSet<TSet<E>> : std::true_type {};

template <class V>
constexpr TValueClass ValueClassOfType() {
  if constexpr (std::is_integral_v<V> || std::is_enum_v<V> || TIsSet<V>::value) {
    return TValueClass::Ordinal;
  } else if constexpr (std::is_floating_point_v<V>) {
    return TValueClass::Float;
  } else if constexpr (std::is_same_v<V, String>) {
    return TValueClass::Text;
  } else if constexpr (std::is_pointer_v<V> && std::derived_from<std::remove_cv_t<std::remove_pointer_t<V>>, TObject>) {
    return TValueClass::Object;
  } else {
    static_assert(sizeof(V) == 0, "property values are ordinals, floats, String or objects");
  }
}

template <class V>
TPropValue ToPropValue(const V& Value) {
  constexpr TValueClass valueClass = ValueClassOfType<V>();
  if constexpr (TIsSet<V>::value) {
    return static_cast<Int64>(Value.Bits());
  } else if constexpr (valueClass == TValueClass::Ordinal) {
    return static_cast<Int64>(Value);
  } else if constexpr (valueClass == TValueClass::Float) {
    return static_cast<double>(Value);
  } else if constexpr (valueClass == TValueClass::Object) {
    return static_cast<TObject*>(const_cast<std::remove_cv_t<std::remove_pointer_t<V>>*>(Value));
  } else {
    return String(Value);
  }
}

template <class V>
V FromPropValue(const TPropValue& Value) {
  constexpr TValueClass valueClass = ValueClassOfType<V>();
  if constexpr (TIsSet<V>::value) {
    return V::FromBits(static_cast<UInt64>(std::get<Int64>(Value)));
  } else if constexpr (std::is_same_v<V, bool>) {
    return std::get<Int64>(Value) != 0;
  } else if constexpr (valueClass == TValueClass::Ordinal) {
    return static_cast<V>(std::get<Int64>(Value));
  } else if constexpr (valueClass == TValueClass::Float) {
    return static_cast<V>(std::get<double>(Value));
  } else if constexpr (valueClass == TValueClass::Object) {
    TObject* obj = std::get<TObject*>(Value);
    V typed = dynamic_cast<V>(obj);
    if (obj && !typed) RaiseInvalidCast();
    return typed;
  } else {
    return std::get<String>(Value);
  }
}

// The object a property accessor works on, as its publishing class.
template <class T>
T& Self(TObject& Obj) {
  T* self = dynamic_cast<T*>(&Obj);
  if (!self) RaiseInvalidCast();
  return *self;
}

// The value type of a writer: a setter's parameter, a field's type or a lambda's second
// parameter.
template <class W>
struct TWriterValue {};
template <class C, class P>
struct TWriterValue<void (C::*)(P)> {
  using type = std::remove_cvref_t<P>;
};
template <class C, class P>
struct TWriterValue<void (C::*)(P) noexcept> {
  using type = std::remove_cvref_t<P>;
};
template <class C, class M>
requires std::is_member_object_pointer_v<M C::*>
struct TWriterValue<M C::*> {
  using type = M;
};
// A lambda taking the object and the value.
template <class L, class S, class P>
struct TWriterValue<void (L::*)(S, P) const> {
  using type = std::remove_cvref_t<P>;
};
template <class W>
requires requires { &W::operator(); }
struct TWriterValue<W> : TWriterValue<decltype(&W::operator())> {};

template <class T, class R, class W>
auto PropertyValueType() {
  if constexpr (!std::is_null_pointer_v<R>) {
    return std::type_identity<std::remove_cvref_t<std::invoke_result_t<R&, T&>>>();
  } else {
    static_assert(!std::is_null_pointer_v<W>, "a property needs a reader or a writer");
    return std::type_identity<typename TWriterValue<W>::type>();
  }
}

}  // namespace detail

template <class T>
class TPropertyOptions {
 public:
  explicit TPropertyOptions(TPropInfo& Info) : FInfo(Info) {}

  // The value that needs no storing; for ordinal kinds, floats and strings.
  template <class V>
  TPropertyOptions& Default(const V& Value) {
    if constexpr (std::is_convertible_v<const V&, String> && !std::is_same_v<V, String>) {
      FInfo.Default = detail::ConvertPropValue(String(Value), FInfo.Kind());
    } else {
      FInfo.Default = detail::ConvertPropValue(detail::ToPropValue(Value), FInfo.Kind());
    }
    return *this;
  }
  TPropertyOptions& Stored(bool Value) {
    FInfo.Stored = [Value](TObject&) { return Value; };
    return *this;
  }
  // A test on the object: a member function or a callable taking T&.
  template <class P>
  requires std::predicate<P&, T&> TPropertyOptions& Stored(P Test) {
    FInfo.Stored = [Test](TObject& Obj) { return std::invoke(Test, detail::Self<T>(Obj)); };
    return *this;
  }

 private:
  TPropInfo& FInfo;
};

template <class T>
class TPublisher {
 public:
  explicit TPublisher(std::vector<std::unique_ptr<TPropInfo>>& Sink) : FSink(Sink) {}

  // A property with a reader and a writer; either may be nullptr (write-only, read-only).
  // Type nil: the type of the value (sets and aliases need theirs). Raises
  // EPropertyConvertError when the type's kind does not store the accessors' values.
  template <class R, class W>
  TPropertyOptions<T> Property(const String& Name, R Read, W Write, const TTypeInfo* Type = nullptr) {
    using V = typename decltype(detail::PropertyValueType<T, R, W>())::type;
    if constexpr (requires { RttiTypeOf(std::type_identity<V>()); }) {
      if (!Type) Type = TypeInfo<V>();
    }
    if (!Type) detail::RaiseMissingType(Name);
    if (detail::ValueClassOf(Type->Kind) != detail::ValueClassOfType<V>()) detail::RaiseAccessorMismatch(Name, Type);
    TPropInfo& info = Add(Name, Type);
    if constexpr (!std::is_null_pointer_v<R>) {
      info.Get = [Read](TObject& Obj) { return detail::ToPropValue<V>(std::invoke(Read, detail::Self<T>(Obj))); };
    }
    if constexpr (!std::is_null_pointer_v<W>) {
      info.Set = [Write](TObject& Obj, const TPropValue& Value) {
        T& self = detail::Self<T>(Obj);
        if constexpr (std::is_member_object_pointer_v<W>) {
          self.*Write = detail::FromPropValue<V>(Value);
        } else {
          std::invoke(Write, self, detail::FromPropValue<V>(Value));
        }
      };
    }
    return TPropertyOptions<T>(info);
  }

  // A property without value access, such as an event.
  TPropertyOptions<T> Property(const String& Name, const TTypeInfo* Type) {
    return TPropertyOptions<T>(Add(Name, Type));
  }

 private:
  TPropInfo& Add(const String& Name, const TTypeInfo* Type) {
    auto info = std::make_unique<TPropInfo>();
    info->Name = Name;
    info->PropType = Type;
    FSink.push_back(std::move(info));
    return *FSink.back();
  }

  std::vector<std::unique_ptr<TPropInfo>>& FSink;
};

}  // namespace rtl
