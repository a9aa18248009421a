#pragma once
// The platform's Format, checked: every directive must find an argument of its kind.
// Nothing here reaches printf, so format texts from outside cannot read or write memory.
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>
#include <type_traits>

#include "rtl/BaseTypes.h"

namespace rtl {

template <typename T>
concept FormatInteger =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
    !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;

// One argument of Format. Strings are held by reference: the argument list lives only
// for the Format call it is written in.
class TVarRec {
 public:
  enum TKind { vkInteger, vkFloat, vkString, vkPointer };

  template <FormatInteger T>
  TVarRec(T Value)
      : FKind(vkInteger), FInteger(static_cast<Int64>(Value)), FUnsigned(std::is_unsigned_v<T>), FWide(sizeof(T) > 4) {}
  template <std::floating_point T>
  TVarRec(T Value) : FKind(vkFloat), FFloat(static_cast<double>(Value)) {}
  TVarRec(const String& Value) : FKind(vkString), FString(Value) {}
  TVarRec(const Char* Value) : FKind(vkString), FString(Value) {}
  TVarRec(Char Value) : FKind(vkString), FChar(Value), FIsChar(true) {}
  TVarRec(const void* Value) : FKind(vkPointer), FPointer(Value) {}
  TVarRec(std::nullptr_t) : FKind(vkPointer) {}
  // Narrow text and Booleans have no directive; reject them at compile time.
  TVarRec(const char*) = delete;
  TVarRec(bool) = delete;

  TKind Kind() const { return FKind; }
  Int64 AsInteger() const { return FInteger; }
  bool IsUnsigned() const { return FUnsigned; }
  bool IsWide() const { return FWide; }  // 64-bit integer
  double AsFloat() const { return FFloat; }
  std::u16string_view AsString() const { return FIsChar ? std::u16string_view(&FChar, 1) : FString; }
  const void* AsPointer() const { return FPointer; }

 private:
  TKind FKind = vkInteger;
  Int64 FInteger = 0;
  bool FUnsigned = false;
  bool FWide = false;
  double FFloat = 0;
  Char FChar = 0;
  bool FIsChar = false;
  std::u16string_view FString;
  const void* FPointer = nullptr;
};

// Directives: "%" [index ":"] ["-"] [width] ["." precision] type, where index, width and
// precision are digits or "*" (taken from the next argument, which must be an integer),
// and "%%" writes "%". Types:
//   d  integer in decimal; precision = minimum digits
//   u  integer read as unsigned (in the width of its own type)
//   x  integer in upper-case hexadecimal; precision = minimum digits
//   e  float "-d.dddE+ddd"; precision = significant digits (default 15)
//   f  float fixed; precision = decimals (default 2)
//   g  float in the shorter of fixed and scientific (FloatToStr style); precision =
//      significant digits (default 15)
//   n  as f with thousand separators
//   m  money in the currency layout of the settings (default CurrencyDecimals)
//   p  pointer, upper-case hexadecimal of the full pointer width
//   s  string or character; precision = maximum characters
// Width pads with blanks on the left ("-": on the right). After "%<index>:" the next
// directive without index takes the following argument.
// Raises EConvertError "Format '<Format>' invalid or incompatible with argument" for an
// unknown type, a missing argument, an argument of the wrong kind, a width or precision
// above 100000 or a "%" at the end.
String Format(const String& AFormat, std::initializer_list<TVarRec> Args);
String Format(const String& AFormat, std::span<const TVarRec> Args);

}  // namespace rtl
