/*
 * Converts a Variant's held value to the type a caller asks for. Null, Booleans, integers, doubles
 * and dates convert among themselves directly. Strings and bytes, with bytes read as UTF-8, are
 * parsed from their text, raising EConvertError "'<text>' is not a valid <kind> value" when they
 * do not parse. Null reads as zero, false or empty text. Dates are written as text in the same
 * forms TryTextToDateTime reads, so a date turned into a string parses back.
 */
#include "platform/data/Variant.h"

#include <cmath>
#include <cstdio>

#include "rtl/Exceptions.h"
#include "rtl/FloatText.h"
#include "rtl/Numbers.h"
#include "rtl/StringFunctions.h"
#include "rtl/Utf8.h"

namespace db {

namespace {

[[noreturn]] void RaiseNotValid(const String& AText, const char16_t* AKind) {
  throw rtl::EConvertError(u"'" + AText + u"' is not a valid " + AKind + u" value");
}

// "yyyy-mm-dd", then " hh:nn:ss" when there is a time of day and ".zzz" for milliseconds:
// the text form SQLite's date functions read too.
String DateTimeText(TDateTime AValue) {
  rtl::Word y, mo, d, h, mi, s, ms;
  rtl::DecodeDateTime(AValue, y, mo, d, h, mi, s, ms);
  char buffer[32];
  int n = std::snprintf(buffer, sizeof buffer, "%04u-%02u-%02u", unsigned(y), unsigned(mo), unsigned(d));
  // The time part appears only when nonzero, so midnight prints the date alone; once present,
  // seconds are always printed.
  if (h || mi || s || ms) n += std::snprintf(buffer + n, sizeof buffer - n, " %02u:%02u:%02u", h, mi, s);
  if (ms) std::snprintf(buffer + n, sizeof buffer - n, ".%03u", unsigned(ms));
  return rtl::Utf8ToString(std::string_view(buffer));
}

// Reads Count digits at APos; false when there are not that many.
bool ReadDigits(const String& AText, size_t& APos, int ACount, rtl::Word& AValue) {
  AValue = 0;
  for (int i = 0; i < ACount; ++i, ++APos) {
    if (APos >= AText.size() || AText[APos] < u'0' || AText[APos] > u'9') return false;
    // APos moves past every digit read, even when a later character fails.
    AValue = rtl::Word(AValue * 10 + (AText[APos] - u'0'));
  }
  return true;
}

bool ReadTime(const String& AText, size_t& APos, TDateTime& AValue) {
  // Seconds and milliseconds default to zero, so "hh:nn" alone is accepted.
  rtl::Word h, mi, s = 0, ms = 0;
  if (!ReadDigits(AText, APos, 2, h) || APos >= AText.size() || AText[APos++] != u':' ||
      !ReadDigits(AText, APos, 2, mi))
    return false;
  if (APos < AText.size() && AText[APos] == u':' && !ReadDigits(AText, ++APos, 2, s)) return false;
  if (APos < AText.size() && AText[APos] == u'.' && !ReadDigits(AText, ++APos, 3, ms)) return false;
  // The time must end the text; any trailing character rejects it.
  return APos == AText.size() && rtl::TryEncodeTime(h, mi, s, ms, AValue);
}

// The forms DateTimeText writes, "T" between date and time, or a time alone.
bool TryTextToDateTime(const String& AText, TDateTime& AValue) {
  size_t pos = 0;
  rtl::Word y, mo, d;
  // A colon as third character means a time alone, such as "08:30".
  if (AText.size() >= 3 && AText[2] == u':') return ReadTime(AText, pos, AValue);
  if (!ReadDigits(AText, pos, 4, y) || pos >= AText.size() || AText[pos++] != u'-' || !ReadDigits(AText, pos, 2, mo) ||
      pos >= AText.size() || AText[pos++] != u'-' || !ReadDigits(AText, pos, 2, d) ||
      !rtl::TryEncodeDate(y, mo, d, AValue))
    return false;
  if (pos == AText.size()) return true;
  if (AText[pos] != u' ' && AText[pos] != u'T') return false;
  TDateTime time;
  if (!ReadTime(AText, ++pos, time)) return false;
  // For a negative date value the time is subtracted, so the fraction still counts the time of day
  // away from day zero.
  AValue = AValue < 0 ? AValue - time : AValue + time;
  return true;
}

}  // namespace

Variant Variant::FromDateTime(TDateTime AValue) {
  Variant result;
  result.FValue = TDate{AValue};
  return result;
}

String Variant::AsString() const {
  switch (VarType()) {
    case varNull: return String();
    case varBoolean: return std::get<bool>(FValue) ? u"True" : u"False";
    case varInt64: return rtl::IntToStr(std::get<Int64>(FValue));
    case varDouble: return rtl::FloatToStr(std::get<double>(FValue));
    case varDate: return DateTimeText(std::get<TDate>(FValue).Value);
    case varString: return std::get<String>(FValue);
    case varBytes: return rtl::Utf8ToString(std::get<TBytes>(FValue));
  }
  return String();
}

Int64 Variant::AsInt64() const {
  switch (VarType()) {
    case varNull: return 0;
    case varBoolean: return std::get<bool>(FValue) ? 1 : 0;
    case varInt64: return std::get<Int64>(FValue);
    case varDouble:
    case varDate: {
      // Doubles and dates round to the nearest integer through rtl::Round.
      const double value = AsDouble();
      // 2^63 is the first double past the range; NaN fails both tests.
      if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0))
        throw rtl::ERangeError(rtl::messages::kRangeError);
      return rtl::Round(value);
    }
    case varString:
    case varBytes: {
      const String text = AsString();
      Int64 value = 0;
      // Bytes are read as UTF-8 text first, then parsed as an integer.
      if (!rtl::TryStrToInt64(text, value)) RaiseNotValid(text, u"integer");
      return value;
    }
  }
  return 0;
}

double Variant::AsDouble() const {
  switch (VarType()) {
    case varNull: return 0;
    case varBoolean: return std::get<bool>(FValue) ? 1 : 0;
    case varInt64: return double(std::get<Int64>(FValue));
    case varDouble: return std::get<double>(FValue);
    case varDate: return std::get<TDate>(FValue).Value;
    case varString:
    case varBytes: {
      const String text = AsString();
      rtl::Extended value = 0;
      if (!rtl::TryStrToFloat(text, value)) RaiseNotValid(text, u"floating point");
      return value;
    }
  }
  return 0;
}

bool Variant::AsBoolean() const {
  switch (VarType()) {
    case varNull: return false;
    case varBoolean: return std::get<bool>(FValue);
    case varInt64: return std::get<Int64>(FValue) != 0;
    case varDouble:
    case varDate: return AsDouble() != 0;
    case varString:
    case varBytes: {
      const String text = AsString();
      // "True" and "False" match in any case; other text is read as a number, so "0" is false and
      // "2.5" is true.
      if (rtl::SameText(text, u"True")) return true;
      if (rtl::SameText(text, u"False")) return false;
      rtl::Extended number = 0;
      if (!rtl::TryStrToFloat(text, number)) RaiseNotValid(text, u"boolean");
      return number != 0;
    }
  }
  return false;
}

TDateTime Variant::AsDateTime() const {
  // Numbers are taken as day values through AsDouble, so Int64 5 becomes 5.0 and Null becomes 0.
  if (VarType() != varString && VarType() != varBytes) return AsDouble();
  const String text = AsString();
  TDateTime value = 0;
  if (!TryTextToDateTime(text, value)) RaiseNotValid(text, u"date and time");
  return value;
}

TBytes Variant::AsBytes() const {
  if (VarType() == varBytes) return std::get<TBytes>(FValue);
  // Other kinds become the UTF-8 bytes of their text, so Int64 42 gives the bytes of "42".
  return rtl::StringToUtf8Bytes(AsString());
}

}  // namespace db
