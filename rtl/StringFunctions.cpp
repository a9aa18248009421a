/*
 * Implements the locale-aware comparison, case mapping and folding, one-based cutting, trimming,
 * replacement and integer parsing declared for UTF-16 strings, using ICU for the Unicode parts.
 * Comparisons go through a root-locale collator cached per thread and strength, and break ties by
 * ordinal comparison, folded or not. StringReplace searches a folded copy but copies pieces out of
 * the original, which works only because FoldCase keeps every index in place. The integer
 * conversions all share one parse template; the raising and defaulting forms wrap the Try forms.
 */
#include "rtl/StringFunctions.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>

#include "rtl/Exceptions.h"
#include "rtl/OrdinalText.h"

namespace rtl {
namespace {

// Deleter that lets the thread-local unique_ptr close its collator with ucol_close when the thread
// ends.
struct CollatorCloser {
  void operator()(UCollator* collator) const { ucol_close(collator); }
};
using CollatorPtr = std::unique_ptr<UCollator, CollatorCloser>;

// One collator per thread and strength: opening one is costly, and sharing one across
// threads would need a lock.
UCollator* RootCollator(UCollationStrength strength) {
  thread_local CollatorPtr collators[2];
  // The file passes only UCOL_TERTIARY and UCOL_SECONDARY, and each gets its own slot. The
  // strength is set once, when the slot's collator is opened, so a slot keeps that strength for
  // the life of the thread.
  CollatorPtr& slot = collators[strength == UCOL_SECONDARY ? 1 : 0];
  if (!slot) {
    UErrorCode status = U_ZERO_ERROR;
    slot.reset(ucol_open("", &status));  // "" is the root locale, not the host's
    if (U_FAILURE(status)) throw Exception(u"ICU collator unavailable");
    ucol_setStrength(slot.get(), strength);
  }
  return slot.get();
}

int Collate(const String& S1, const String& S2, UCollationStrength strength) {
  // Lengths are passed explicitly, so embedded NULs take part in the order. ICU's
  // UCOL_LESS/EQUAL/GREATER (-1, 0, 1) serve directly as the <0, 0, >0 result.
  return ucol_strcoll(RootCollator(strength), S1.data(), int32_t(S1.size()), S2.data(), int32_t(S2.size()));
}

using IcuCaseMapper = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

String MapCase(const String& S, IcuCaseMapper mapper) {
  if (S.empty()) return S;
  // The first attempt assumes the length is kept. On overflow ICU still reports the length it
  // needs, so "ß" (1 unit) gives 2, the buffer is resized to 2 and the mapping runs again; the
  // resize below also trims a result that got shorter.
  String result(S.size(), u'\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = mapper(result.data(), int32_t(result.size()), S.data(), int32_t(S.size()), "", &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {  // the mapping grew the text ("ß" -> "SS")
    result.resize(size_t(length));
    status = U_ZERO_ERROR;
    length = mapper(result.data(), length, S.data(), int32_t(S.size()), "", &status);
  }
  if (U_FAILURE(status)) throw Exception(u"ICU case mapping failed");
  result.resize(size_t(length));
  return result;
}

// Reads optional blanks, a sign, an optional "$"/"0x"/"0X" prefix and the digits of an
// integer of the given width. Hexadecimal may fill the unsigned range (and wraps);
// decimal must fit the signed range.
template <typename Signed>
bool ParseInteger(const String& S, Signed& value) {
  using Unsigned = std::make_unsigned_t<Signed>;
  // Only the space character counts as a leading blank here, not tabs or other controls.
  size_t i = 0;
  while (i < S.size() && S[i] == u' ') ++i;
  bool negative = false;
  // The sign comes before the prefix, so "-$10" parses as -16 and "$-10" is rejected.
  if (i < S.size() && (S[i] == u'-' || S[i] == u'+')) negative = S[i++] == u'-';
  bool hex = false;
  if (i < S.size() && S[i] == u'$') {
    hex = true;
    ++i;
  } else if (i + 1 < S.size() && S[i] == u'0' && (S[i + 1] == u'x' || S[i + 1] == u'X')) {
    hex = true;
    i += 2;
  }
  // No digits after the sign and prefix is an error: "", "-", "$" and "0x" all return false.
  if (i == S.size()) return false;
  // For a 32-bit Integer, decimal allows 2147483647, or 2147483648 after '-'. Hexadecimal allows
  // 4294967295 whatever the sign.
  const Unsigned limit =
      hex ? std::numeric_limits<Unsigned>::max() : Unsigned(std::numeric_limits<Signed>::max()) + (negative ? 1 : 0);
  const unsigned base = hex ? 16 : 10;
  Unsigned magnitude = 0;
  for (; i < S.size(); ++i) {
    const Char c = S[i];
    unsigned digit;
    if (c >= u'0' && c <= u'9') {
      digit = c - u'0';
    } else if (hex && detail::AsciiUpper(c) >= u'A' && detail::AsciiUpper(c) <= u'F') {
      digit = detail::AsciiUpper(c) - u'A' + 10;
    } else {
      return false;
    }
    // This is the same as magnitude * base + digit > limit, tested without overflowing. For
    // "2147483648", at digit 8 the check is 214748364 > (2147483647 - 8) / 10 = 214748363, which
    // rejects it; with a leading '-' the bound is 214748364, which accepts it.
    if (magnitude > (limit - digit) / base) return false;
    magnitude = magnitude * base + digit;
  }
  // Negating in the unsigned type avoids signed overflow at the minimum: 2147483648 becomes
  // -2147483648. "$FFFFFFFF" wraps to -1. Value is written only on success.
  value = static_cast<Signed>(negative ? Unsigned(0) - magnitude : magnitude);
  return true;
}

[[noreturn]] void RaiseInvalidInteger(const String& S) {
  throw EConvertError(u"'" + S + u"' is not a valid integer value");
}

}  // namespace

// Collation alone calls some distinct strings equal (canonical equivalents, ignorable
// controls); the ordinal tie-break keeps equality for strings that really are the same.
int AnsiCompareStr(const String& S1, const String& S2) {
  // A tertiary collation result of 0 falls back to ordinal comparison, so only identical code
  // units compare equal.
  const int order = Collate(S1, S2, UCOL_TERTIARY);
  return order != 0 ? order : CompareStr(S1, S2);
}

int AnsiCompareText(const String& S1, const String& S2) {
  const int order = Collate(S1, S2, UCOL_SECONDARY);
  // Secondary strength ignores case but not accents. On a tie, the folded strings are compared
  // ordinally, so "a" and "A" stay equal, while strings that collation merely treats as equivalent
  // still get an order.
  return order != 0 ? order : CompareStr(FoldCase(S1), FoldCase(S2));
}

bool AnsiSameStr(const String& S1, const String& S2) { return AnsiCompareStr(S1, S2) == 0; }
bool AnsiSameText(const String& S1, const String& S2) { return AnsiCompareText(S1, S2) == 0; }

String AnsiUpperCase(const String& S) { return MapCase(S, u_strToUpper); }
String AnsiLowerCase(const String& S) { return MapCase(S, u_strToLower); }

String FoldCase(const String& S) {
  String folded(S);
  for (size_t i = 0; i < folded.size();) {
    UChar32 c;
    const size_t start = i;
    // U16_NEXT advances i past one code point, two units for a surrogate pair.
    U16_NEXT(folded.data(), i, folded.size(), c);
    const UChar32 f = u_foldCase(c, U_FOLD_CASE_DEFAULT);
    // i already points past c, so skipping the write leaves the original units untouched.
    if (U16_LENGTH(f) != int(i - start)) continue;  // a fold that changes length: keep c
    size_t k = start;
    // f has as many units as c, so it overwrites them exactly, and i stays valid for the next
    // step.
    U16_APPEND_UNSAFE(folded.data(), k, f);
  }
  return folded;
}

int Pos(const String& SubStr, const String& S, int Offset) {
  // Offset may equal Length(S), searching just the last character. An Offset beyond that returns 0
  // without searching.
  if (SubStr.empty() || Offset < 1 || size_t(Offset) > S.size()) return 0;
  const size_t found = S.find(SubStr, size_t(Offset - 1));
  return found == String::npos ? 0 : int(found + 1);
}

String Copy(const String& S, int Index, int Count) {
  if (Count <= 0) return String();
  // Index below 1 starts at the first character; a Count reaching past the end is cut by substr.
  const size_t start = Index < 1 ? 0 : size_t(Index - 1);
  if (start >= S.size()) return String();
  return S.substr(start, size_t(Count));
}

String Copy(const String& S, int Index) { return Copy(S, Index, std::numeric_limits<int>::max()); }

void Delete(String& S, int Index, int Count) {
  // erase cuts a Count that reaches past the end, so Delete(S, 2, 100) on "abc" leaves "a".
  if (Index < 1 || size_t(Index) > S.size() || Count <= 0) return;
  S.erase(size_t(Index - 1), size_t(Count));
}

String TrimLeft(const String& S) {
  const auto first = std::find_if_not(S.begin(), S.end(), IsBlankOrControl);
  return String(first, S.end());
}

String TrimRight(const String& S) {
  const auto last = std::find_if_not(S.rbegin(), S.rend(), IsBlankOrControl);
  // base() of the reverse iterator points just past the last kept character. A string made only of
  // blanks gives the empty string.
  return String(S.begin(), last.base());
}

String Trim(const String& S) { return TrimLeft(TrimRight(S)); }

String StringReplace(const String& S, const String& OldPattern, const String& NewPattern, TReplaceFlags Flags) {
  if (OldPattern.empty()) return S;
  const bool ignoreCase = Flags.Contains(rfIgnoreCase);
  // Folded copies are built only for rfIgnoreCase. Because folding keeps lengths, a match at index
  // k of searchIn is the same span of S, and searchFor.size() equals OldPattern.size().
  const String haystack = ignoreCase ? FoldCase(S) : String();
  const String needle = ignoreCase ? FoldCase(OldPattern) : String();
  const String& searchIn = ignoreCase ? haystack : S;
  const String& searchFor = ignoreCase ? needle : OldPattern;

  String result;
  size_t from = 0;
  // The next search starts after the previous match, so replaced text is never searched again. For
  // "aaa" with "aa" -> "b" and rfReplaceAll, the match at 0 gives "b", the search from 2 fails,
  // and the rest gives "ba".
  for (size_t found = searchIn.find(searchFor); found != String::npos; found = searchIn.find(searchFor, from)) {
    result.append(S, from, found - from).append(NewPattern);
    from = found + searchFor.size();
    if (!Flags.Contains(rfReplaceAll)) break;
  }
  // Whatever follows the last match, or all of S when nothing matched, is copied unchanged.
  return result.append(S, from);
}

bool TryStrToInt(const String& S, Integer& Value) { return ParseInteger(S, Value); }
bool TryStrToInt64(const String& S, Int64& Value) { return ParseInteger(S, Value); }

Integer StrToInt(const String& S) {
  Integer value;
  if (!TryStrToInt(S, value)) RaiseInvalidInteger(S);
  return value;
}

Int64 StrToInt64(const String& S) {
  Int64 value;
  if (!TryStrToInt64(S, value)) RaiseInvalidInteger(S);
  return value;
}

Integer StrToIntDef(const String& S, Integer Default) {
  Integer value;
  return TryStrToInt(S, value) ? value : Default;
}

}  // namespace rtl
