// One filter operand against one value (TFilterOperand, TVKOZRLUtils::Matches): comparisons
// as numbers, dates or text, then the wildcard pattern; and the locale date reader IsDate.
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string_view>

#include "foundation/FMX.VKOZRLUtils.Filter.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/FloatText.h"
#include "rtl/FormatSettings.h"
#include "rtl/StringFunctions.h"

namespace vkozrl {
namespace {

using rtl::Char;
using rtl::Integer;
using rtl::TDateTime;
using rtl::Word;

// --- Dates ---------------------------------------------------------------------------

struct TDateFields {
  Integer year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // False when a time part follows that has no time separator: the date still counts for
  // the encoders' checks, but the text is no date.
  bool complete = true;
};

// A whole, non-negative integer (negative numbers are never date fields).
bool ReadField(const String& text, Integer& field) {
  Integer value = 0;
  if (!rtl::TryStrToInt(text, value) || value < 0) return false;
  field = value;
  return true;
}

// Day, month and year in the order their letters first occur in the short date format.
std::array<Integer*, 3> FieldOrder(TDateFields& fields) {
  const String format = rtl::UpperCase(rtl::FormatSettings().ShortDateFormat);
  std::array<std::pair<Integer, Integer*>, 3> slots{{{rtl::Pos(u"D", format), &fields.day},
                                                     {rtl::Pos(u"M", format), &fields.month},
                                                     {rtl::Pos(u"Y", format), &fields.year}}};
  std::stable_sort(slots.begin(), slots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return {slots[0].second, slots[1].second, slots[2].second};
}

bool ReadTime(const String& time, TDateFields& fields) {
  const Char separator = rtl::FormatSettings().TimeSeparator;
  const size_t first = time.find(separator);
  if (first == String::npos) {
    fields.complete = false;
    return true;
  }
  if (!ReadField(time.substr(0, first), fields.hour) || fields.hour > 23) return false;
  const String rest = time.substr(first + 1);
  const size_t second = rest.find(separator);
  if (second == String::npos) return ReadField(rest, fields.minute) && fields.minute <= 59;
  return ReadField(rest.substr(0, second), fields.minute) && ReadField(rest.substr(second + 1), fields.second) &&
         fields.second <= 60 && fields.minute <= 59;
}

// False when the text has no date form; the fields may still name no real date.
bool ReadDateFields(const String& text, TDateFields& fields) {
  const Char separator = rtl::FormatSettings().DateSeparator;
  const std::array<Integer*, 3> order = FieldOrder(fields);
  String rest = text;
  for (int k = 0; k < 2; ++k) {
    const size_t at = rest.find(separator);
    if (at == String::npos || !ReadField(rest.substr(0, at), *order[k])) return false;
    rest.erase(0, at + 1);
  }
  rest = rtl::Trim(rest);
  String time;
  if (const size_t space = rest.find(u' '); space != String::npos) {
    time = rest.substr(space);
    rest.resize(space);
  }
  if (!ReadField(rest, *order[2]) || fields.day > 31 || fields.month > 12) return false;
  return time.empty() || ReadTime(time, fields);
}

// Every field is validated non-negative; larger values stay invalid after the cut.
Word AsWord(Integer value) { return Word(std::min<Integer>(value, 0xFFFF)); }

// A value that names no real date is no date (it is compared as text instead).
bool IsRealDate(const String& text, TDateTime& date) {
  TDateFields f;
  return ReadDateFields(text, f) && f.complete &&
         rtl::TryEncodeDateTime(AsWord(f.year), AsWord(f.month), AsWord(f.day), AsWord(f.hour), AsWord(f.minute),
                                AsWord(f.second), 0, date);
}

// --- Comparisons -----------------------------------------------------------------------

// A number with "." as decimal separator after the locale's thousand separators are gone.
bool ReadNumber(const String& text, double& value) {
  static const rtl::TFormatSettings kDotDecimal{};
  double number = 0;
  if (!rtl::TryStrToFloat(TVKOZRLUtils::StripThousandSep(text), number, kDotDecimal) || std::isnan(number))
    return false;
  value = number;
  return true;
}

template <class T>
int ThreeWay(T a, T b) {
  return (a > b) - (a < b);
}

// The value against the operand: as numbers, else as dates, else as ordinal text.
int CompareValue(const String& value, const String& operand) {
  TDateTime operandDate = 0, valueDate = 0;
  const bool operandIsDate = TVKOZRLUtils::IsDate(operand, operandDate);
  const bool valueIsDate = IsRealDate(value, valueDate);
  double valueNumber = 0, operandNumber = 0;
  if (!operandIsDate && !valueIsDate && ReadNumber(value, valueNumber) && ReadNumber(operand, operandNumber))
    return ThreeWay(valueNumber, operandNumber);
  // Milliseconds on a straight line, which TDateTime is not before 1899-12-30.
  if (operandIsDate && valueIsDate) return ThreeWay(rtl::DateTimeToMSecs(valueDate), rtl::DateTimeToMSecs(operandDate));
  return rtl::CompareStr(value, operand);
}

bool Holds(const String& value, const String& operand, bool orEqual, bool greater) {
  const int order = CompareValue(value, operand);
  return (greater ? order > 0 : order < 0) || (orEqual && order == 0);
}

// --- Wildcards -------------------------------------------------------------------------

// "*" any run, "?" one character, anything else itself. Greedy with one backtrack point
// (the last "*"), so time is bounded by pattern length times value length.
bool GlobMatch(std::u16string_view pattern, std::u16string_view value) {
  size_t p = 0, v = 0, star = std::u16string_view::npos, resume = 0;
  while (v < value.size()) {
    if (p < pattern.size() && pattern[p] == u'*') {
      star = p++;
      resume = v;
    } else if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == value[v])) {
      ++p;
      ++v;
    } else if (star != std::u16string_view::npos) {
      p = star + 1;
      v = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

bool Contains(const String& text, Char c) { return text.find(c) != String::npos; }

}  // namespace

// The comparison after the first AOperator in the operand text: an optional "=", blanks,
// then the operand up to a blank, "&" or "|" outside double quotes (so a quoted operand may
// hold all three), without its enclosing quotes.
TFilterOperand::TComparison TFilterOperand::ReadComparison(const String& AText, Char AOperator) {
  TComparison comparison;
  size_t start = AText.find(AOperator) + 1;
  if (start < AText.size() && AText[start] == u'=') {
    comparison.OrEqual = true;
    ++start;
  }
  while (start < AText.size() && AText[start] == u' ') ++start;
  size_t end = start, quotes = 0;
  for (; end < AText.size(); ++end) {
    const Char c = AText[end];
    if (c == u'"') {
      ++quotes;
    } else if (quotes % 2 == 0 && (c == u' ' || c == u'&' || c == u'|')) {
      break;
    }
  }
  while (start < end && AText[start] == u'"') ++start;
  if (end > start && AText[end - 1] == u'"') --end;
  comparison.Operand = AText.substr(start, end - start);
  return comparison;
}

TFilterOperand::TFilterOperand(const String& AText)
    : FGreaterSign(Contains(AText, u'>')),
      FLessSign(Contains(AText, u'<')),
      FBang(Contains(AText, u'!')),
      FCaret(Contains(AText, u'^')),
      FAmpersand(Contains(AText, u'&')),
      FEmpty(AText.empty()) {
  if (FGreaterSign) FGreater = ReadComparison(AText, u'>');
  if (FLessSign) FLess = ReadComparison(AText, u'<');
  // Double quotes are ignored and a "!" anywhere negates the whole pattern.
  FGlob.reserve(AText.size());
  std::copy_if(AText.begin(), AText.end(), std::back_inserter(FGlob), [](Char c) { return c != u'!' && c != u'"'; });
}

bool TFilterOperand::Matches(const String& AValue) const {
  const bool greater = !FGreaterSign || Holds(AValue, FGreater.Operand, FGreater.OrEqual, true);
  const bool less = !FLessSign || Holds(AValue, FLess.Operand, FLess.OrEqual, false);
  // A "!" makes a missing side count as a passed comparison for the joined forms below.
  const bool hasGreater = FGreaterSign || FBang, hasLess = FLessSign || FBang;
  if (FCaret && (hasGreater || hasLess)) return greater || less;
  if (FAmpersand && hasGreater && hasLess) return greater && less;
  if ((FGreaterSign && greater) || (FLessSign && less)) return true;
  // A failed comparison falls through: its operator characters are literal here.
  if (FEmpty || AValue.empty()) return true;
  return GlobMatch(FGlob, AValue) != FBang;
}

bool TVKOZRLUtils::Matches(const String& s0a, const String& s1a) { return TFilterOperand(s0a).Matches(s1a); }

bool TVKOZRLUtils::Matches(const Char* s0a, const Char* s1a) {
  return Matches(s0a ? String(s0a) : String(), s1a ? String(s1a) : String());
}

String TVKOZRLUtils::StripThousandSep(const String& ps) {
  String result = ps;
  std::erase(result, rtl::FormatSettings().ThousandSeparator);
  return result;
}

bool TVKOZRLUtils::IsDate(const String& AValue, TDateTime& ADate) {
  TDateFields f;
  if (!ReadDateFields(AValue, f)) return false;
  ADate = rtl::EncodeDateTime(AsWord(f.year), AsWord(f.month), AsWord(f.day), AsWord(f.hour), AsWord(f.minute),
                              AsWord(f.second), 0);
  return f.complete;
}

}  // namespace vkozrl
