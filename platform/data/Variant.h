#pragma once
// Variant: the value of one field, a Locate key or a query parameter. It holds Null or one
// Boolean, 64-bit integer, float, date-time, string or byte string; conversions between them
// follow the run-time library's text forms and raise EConvertError when a value has no such
// form.
#include <variant>

#include "rtl/BaseTypes.h"
#include "rtl/DateTime.h"

namespace db {

using rtl::Int64;
using rtl::String;
using rtl::TBytes;
using rtl::TDateTime;

enum TVarType { varNull, varBoolean, varInt64, varDouble, varDate, varString, varBytes };

class Variant {
 public:
  // Null.
  Variant() = default;
  Variant(bool AValue) : FValue(AValue) {}
  Variant(int AValue) : FValue(Int64(AValue)) {}
  Variant(Int64 AValue) : FValue(AValue) {}
  Variant(double AValue) : FValue(AValue) {}
  Variant(const char16_t* AValue) : FValue(String(AValue)) {}
  Variant(String AValue) : FValue(std::move(AValue)) {}
  Variant(TBytes AValue) : FValue(std::move(AValue)) {}
  // A date-time (a TDateTime is a double, so it needs its own maker).
  static Variant FromDateTime(TDateTime AValue);

  TVarType VarType() const { return static_cast<TVarType>(FValue.index()); }
  bool IsNull() const { return VarType() == varNull; }

  // Conversions. Null gives the empty text, 0, False or no bytes. Texts convert as the
  // run-time library reads them ("True"/"False" or a number for Booleans; dates as
  // "yyyy-mm-dd hh:nn:ss.zzz", the date alone or the time alone); anything else raises
  // EConvertError "'<text>' is not a valid <kind> value". AsInt64 of a float rounds halves to
  // even and raises ERangeError beyond the 64-bit range; no integer is ever cut silently.
  String AsString() const;
  Int64 AsInt64() const;
  double AsDouble() const;
  bool AsBoolean() const;
  TDateTime AsDateTime() const;
  // Strings as their UTF-8 bytes; other values as the UTF-8 bytes of their text.
  TBytes AsBytes() const;

  // Same type and equal value (Null equals only Null).
  bool operator==(const Variant& AOther) const = default;

 private:
  struct TDate {
    TDateTime Value = 0;
    bool operator==(const TDate&) const = default;
  };
  std::variant<std::monostate, bool, Int64, double, TDate, String, TBytes> FValue;
};

}  // namespace db
