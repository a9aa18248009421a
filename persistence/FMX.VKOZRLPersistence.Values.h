#pragma once
// Internal to persistence/: the JSON forms of property values, shared by the writer and the
// reader of the persistence class.
#include "persistence/FMX.VKOZRLPersistence.h"

namespace vkozrl::persistence {

// What a property or list item of this type is written as.
enum class TValueForm { Colour, Boolean, Character, Ordinal, Single, Float, Text, Object, None };

TValueForm ValueFormOf(const rtl::TTypeInfo& AType);

// Writes a value of the type (not of object type) in its JSON form.
void WriteValue(TVKOZRLJSONWriter& AWriter, const rtl::TTypeInfo& AType, const rtl::TPropValue& AValue);
// The value a JSON member gives a property or list item of the type (not of object type).
// Raises EVKOZRLPersistenceError saying what was expected.
rtl::TPropValue ReadValue(const rtl::TTypeInfo& AType, const rtl::TJSONValue& AJSON);

// A component that the holder refers to without owning it: only its name is stored.
bool IsReference(const rtl::TObject& AHolder, const rtl::TObject* AObject);

// The error of a value that does not fit, for example "expects a number, not \"abc\"".
[[noreturn]] void RaiseExpected(const String& AWhat, const rtl::TJSONValue& AFound);

}  // namespace vkozrl::persistence
