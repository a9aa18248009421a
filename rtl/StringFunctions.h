#pragma once
// The platform's plain string functions over UTF-16 strings. Positions are one-based.
#include <concepts>
#include <type_traits>

#include "rtl/BaseTypes.h"
#include "rtl/Set.h"

namespace rtl {

// --- Comparison. Results are <0, 0 or >0.

// Ordinal comparison of the 16-bit units.
int CompareStr(const String& S1, const String& S2);
// Ordinal comparison with only 'a'..'z' folded to 'A'..'Z'.
int CompareText(const String& S1, const String& S2);
// Locale-aware comparison: ICU root collation (fixed, never the host's locale), so "a" <
// "B" < "b"; distinct strings never compare equal (ties go by code units).
int AnsiCompareStr(const String& S1, const String& S2);
// Locale-aware comparison that ignores case only: ICU root collation at secondary
// strength, ties going by code units after case folding ("a" = "A", "a" <> "á").
int AnsiCompareText(const String& S1, const String& S2);

bool SameStr(const String& S1, const String& S2);
bool SameText(const String& S1, const String& S2);
bool AnsiSameStr(const String& S1, const String& S2);
bool AnsiSameText(const String& S1, const String& S2);

// --- Case.

// Only 'a'..'z' / 'A'..'Z' change; every other character is kept.
String UpperCase(const String& S);
String LowerCase(const String& S);
// Full Unicode case mapping of the ICU root locale; the length may change ("ß" -> "SS").
String AnsiUpperCase(const String& S);
String AnsiLowerCase(const String& S);
// Unicode simple case folding per code point; a fold that would change the length keeps the
// character, so every index of S is valid in the result and a match found there is a match
// at the same place in S.
String FoldCase(const String& S);

// --- Searching and cutting.

// Position of the first SubStr in S at or after Offset; 0 when absent, when SubStr is
// empty or when Offset is outside 1..Length(S).
int Pos(const String& SubStr, const String& S, int Offset = 1);
// Count characters from Index. Index below 1 counts as 1; ranges past the end are cut;
// a negative Count gives an empty string.
String Copy(const String& S, int Index, int Count);
// From Index to the end, with the same clamping.
String Copy(const String& S, int Index);
// Removes Count characters from Index; nothing happens when Index is outside
// 1..Length(S) or Count is not positive.
void Delete(String& S, int Index, int Count);

// Characters with codes up to 32: what Trim removes.
constexpr bool IsBlankOrControl(Char c) { return c <= u' '; }

// Remove leading and/or trailing characters with codes up to 32 (blanks and controls).
String Trim(const String& S);
String TrimLeft(const String& S);
String TrimRight(const String& S);

enum TReplaceFlag { rfReplaceAll, rfIgnoreCase };
using TReplaceFlags = TSet<TReplaceFlag>;

// Replaces the first (or with rfReplaceAll every) OldPattern by NewPattern, scanning left
// to right without rescanning replaced text. rfIgnoreCase matches by Unicode simple case
// folding. An empty OldPattern changes nothing.
String StringReplace(const String& S, const String& OldPattern, const String& NewPattern, TReplaceFlags Flags);

// --- Integers as text.

String IntToStr(Int64 Value);
String UIntToStr(UInt64 Value);

namespace detail {
String HexDigits(UInt64 Value, int Digits);
}

// Upper-case hexadecimal, at least Digits digits. Negative values show their two's
// complement in the width of their own type (IntToHex(-1, 1) = "FFFFFFFF" for an int).
template <std::integral T>
String IntToHex(T Value, int Digits) {
  return detail::HexDigits(static_cast<std::make_unsigned_t<T>>(Value), Digits);
}

// Decimal with optional blanks in front and an optional sign, or hexadecimal after "$",
// "0x" or "0X". Hexadecimal text may use the whole unsigned range of the type (so
// "$FFFFFFFF" is -1 for StrToInt); decimal text out of range is an error.
// StrToInt/StrToInt64 raise EConvertError "'<S>' is not a valid integer value".
Integer StrToInt(const String& S);
Int64 StrToInt64(const String& S);
// False (and Value unchanged) for text that does not convert.
bool TryStrToInt(const String& S, Integer& Value);
bool TryStrToInt64(const String& S, Int64& Value);
Integer StrToIntDef(const String& S, Integer Default);

}  // namespace rtl
