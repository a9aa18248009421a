/*
 * Formats doubles as text in the general, exponent, fixed, number and currency forms, and parses
 * text back into doubles. Each format first takes its rounded digits from FloatDigits. General,
 * Scientific or FixedBody then lays them out with the settings' separators, and CurrencyLayout
 * wraps a fixed body in the settings' currency pattern. Parsing rewrites the text as the ASCII
 * number that from_chars reads and notes its decimal magnitude, so an out-of-range result can be
 * told apart as overflow or underflow. Text that is not a number may still be one of the words
 * NAN, INF or -INF.
 */
#include "rtl/FloatText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "rtl/Exceptions.h"
#include "rtl/FloatDigits.h"
#include "rtl/StringFunctions.h"

namespace rtl {
namespace {

// FloatToStrF clamps Precision to this, and it sizes the general form's buffer.
constexpr int kMaxPrecision = 18;
// "-1.23456789012345678" and the longest exponent make the longest general form.
constexpr size_t kLongestGeneral = 2 + kMaxPrecision + kLongestExponent;
// The general format turns to the exponent form below 1E-4 (0.0001 has exponent -3); the
// number text of formats keeps the fixed form down to 1E-5.
constexpr int kLowestFixedExponent = -3;
// 0.00001 is 0.1 x 10^-4, so its exponent is -4; it is not below this value and still prints as
// 0.00001.
constexpr int kLowestFixedExponentOfFormats = -4;

// NaN is tested first, so value > 0 only has to tell +INF from -INF.
String NonFinite(double value) {
  if (std::isnan(value)) return u"NAN";
  return value > 0 ? u"INF" : u"-INF";
}

// DigitAt gives '0' outside the stored digits, so a range past Count pads with zeros and a
// negative start gives the zeros right after the point.
void AppendDigits(String& out, const TDecimalDigits& d, int from, int to) {
  for (int i = from; i < to; ++i) out.push_back(Char(d.DigitAt(i)));
}

Char* WriteDigits(Char* out, const TDecimalDigits& d, int from, int to) {
  for (int i = from; i < to; ++i) *out++ = Char(d.DigitAt(i));
  return out;
}

// Written into a buffer on the stack and copied into the string once: the numbers of
// formats and lists are many and short.
String General(const TDecimalDigits& d, int precision, int expDigits, Char separator,
               int lowestFixedExponent = kLowestFixedExponent) {
  // A zero ignores its sign, so -0 prints as "0".
  if (d.IsZero()) return u"0";
  Char buffer[kLongestGeneral];
  Char* out = buffer;
  if (d.Negative) *out++ = u'-';
  const int count = d.Count;
  // With precision 15, 1E20 has digits "1" and exponent 21 and takes the exponent form. 0.00012
  // (exponent -3) stays fixed, but 0.00001 (exponent -4) becomes 1E-5.
  if (d.Exponent > precision || d.Exponent < lowestFixedExponent) {
    out = WriteDigits(out, d, 0, 1);
    if (count > 1) {
      *out++ = separator;
      out = WriteDigits(out, d, 1, count);
    }
    // The value is 0.Digits x 10^Exponent, and the form d.ddd needs one power less: digits "1"
    // with exponent 21 print as E20.
    out = WriteExponent(out, u'E', d.Exponent - 1, false, expDigits);
  } else if (d.Exponent <= 0) {
    *out++ = u'0';
    *out++ = separator;
    // For 0.00012 the indexes run from -3, which writes "000" before "12".
    out = WriteDigits(out, d, d.Exponent, count);
  } else {
    // The integer part may run past the stored digits: 1200 is "12" with exponent 4, and its two
    // missing digits pad as zeros.
    out = WriteDigits(out, d, 0, d.Exponent);
    if (count > d.Exponent) {
      *out++ = separator;
      out = WriteDigits(out, d, d.Exponent, count);
    }
  }
  return String(buffer, out);
}

String Scientific(const TDecimalDigits& d, int precision, int expDigits, Char separator) {
  // A zero, including -0, gets no minus sign.
  String out = d.Negative && !d.IsZero() ? u"-" : u"";
  AppendDigits(out, d, 0, 1);
  if (precision > 1) {
    out.push_back(separator);
    // Pads to exactly Precision digits: 1.5 with precision 4 and no minimum exponent digits gives
    // 1.500E+0.
    AppendDigits(out, d, 1, precision);
  }
  // Zero's stored exponent is 0, which would print as E-1, so zero is given exponent 0.
  AppendExponent(out, u'E', d.IsZero() ? 0 : d.Exponent - 1, true, expDigits);
  return out;
}

// Integer digits (at least "0"), grouped by three when Thousands is not 0, then the
// separator and exactly Decimals digits.
String FixedBody(const TDecimalDigits& d, int decimals, Char thousands, Char separator) {
  String out;
  // At least one integer digit: below 1 the index is negative and DigitAt supplies the "0".
  const int integerDigits = std::max(d.Exponent, 1);
  for (int i = 0; i < integerDigits; ++i) {
    // Seven integer digits get separators before i = 1 and i = 4, so 1234567 reads 1,234,567.
    if (thousands != 0 && i > 0 && (integerDigits - i) % 3 == 0) out.push_back(thousands);
    out.push_back(Char(d.DigitAt(d.Exponent - integerDigits + i)));
  }
  if (decimals > 0) {
    out.push_back(separator);
    AppendDigits(out, d, d.Exponent, d.Exponent + decimals);
  }
  return out;
}

// '$' stands for the currency string, '1' for the amount.
constexpr std::array<const char16_t*, 4> kPositiveCurrency{u"$1", u"1$", u"$ 1", u"1 $"};
// Indexed by the settings' format numbers taken modulo the table size.
constexpr std::array<const char16_t*, 16> kNegativeCurrency{u"($1)", u"-$1",  u"$-1",   u"$1-",  u"(1$)", u"-1$",
                                                            u"1-$",  u"1$-",  u"-1 $",  u"-$ 1", u"1 $-", u"$ 1-",
                                                            u"$ -1", u"1- $", u"($ 1)", u"(1 $)"};

String CurrencyLayout(const String& amount, bool negative, const TFormatSettings& settings) {
  const char16_t* layout = negative ? kNegativeCurrency[settings.NegCurrFormat % kNegativeCurrency.size()]
                                    : kPositiveCurrency[settings.CurrencyFormat % kPositiveCurrency.size()];
  String out;
  // Copies the layout and replaces '$' with the currency string and '1' with the amount.
  for (const char16_t* p = layout; *p != 0; ++p) {
    if (*p == u'$') {
      out += settings.CurrencyString;
    } else if (*p == u'1') {
      out += amount;
    } else {
      out.push_back(*p);
    }
  }
  return out;
}

struct TParsedNumber {
  std::string Ascii;  // in the form std::from_chars reads
  bool Negative = false;
  bool AnyNonZero = false;
  // Set by ScanNumber and used by TryStrToFloat to tell overflow from underflow.
  long Magnitude = 0;  // the value is 0.d x 10^Magnitude: tells overflow from underflow
};

// Splits S into the ASCII number that from_chars reads; false for anything that is not
// [blanks][sign]digits[separator digits][E[sign]digits][blanks].
bool ScanNumber(const String& S, Char separator, TParsedNumber& n) {
  size_t i = S.find_first_not_of(u' ');
  // On all-blank text npos + 1 wraps to 0. That is harmless, because the next line returns first.
  const size_t end = S.find_last_not_of(u' ') + 1;
  if (i == String::npos) return false;
  if (S[i] == u'-' || S[i] == u'+') n.Negative = S[i++] == u'-';
  if (n.Negative) n.Ascii.push_back('-');
  bool inFraction = false, anyDigit = false;
  int integerDigits = 0, leadingFractionZeros = 0;
  for (; i < end; ++i) {
    const Char c = S[i];
    if (c >= u'0' && c <= u'9') {
      anyDigit = true;
      if (c != u'0') n.AnyNonZero = true;
      // Leading zeros do not count: "007.5" gives one integer digit. Zeros after the point that
      // come before the first nonzero digit do count: "0.005" gives 2, a magnitude of -2, and
      // 0.005 = 0.5 x 10^-2.
      if (!inFraction && n.AnyNonZero) ++integerDigits;
      if (inFraction && !n.AnyNonZero) ++leadingFractionZeros;
      n.Ascii.push_back(char(c));
    } else if (c == separator && !inFraction) {
      inFraction = true;
      n.Ascii.push_back('.');
    } else {
      break;
    }
  }
  if (!anyDigit) return false;
  long exponent = 0;
  if (i < end && (S[i] == u'E' || S[i] == u'e')) {
    n.Ascii.push_back('e');
    ++i;
    bool negativeExponent = false;
    if (i < end && (S[i] == u'-' || S[i] == u'+')) negativeExponent = S[i++] == u'-';
    if (negativeExponent) n.Ascii.push_back('-');
    const size_t firstExponentDigit = i;
    for (; i < end && S[i] >= u'0' && S[i] <= u'9'; ++i) {
      n.Ascii.push_back(char(S[i]));
      // The saturation only keeps the long from overflowing. Ascii still receives every digit, so
      // from_chars sees the true exponent.
      exponent = std::min(exponent * 10 + (S[i] - u'0'), 1000000L);  // saturate: huge anyway
    }
    // An "E" with no digits after it, as in "1E", is rejected.
    if (i == firstExponentDigit) return false;
    if (negativeExponent) exponent = -exponent;
  }
  // "12.3E5" gives 2 + 5 = 7, that is 0.123 x 10^7.
  n.Magnitude = (integerDigits > 0 ? integerDigits : -leadingFractionZeros) + exponent;
  // Trailing blanks lie beyond end; any other character left over rejects the text.
  return i == end;
}

bool ParseSpecial(const String& S, double& value) {
  const size_t first = S.find_first_not_of(u' ');
  if (first == String::npos) return false;
  // Blanks are trimmed and case is ignored, so " inf " and "Nan" are accepted.
  const String word = UpperCase(S.substr(first, S.find_last_not_of(u' ') + 1 - first));
  if (word == u"NAN")
    value = std::numeric_limits<double>::quiet_NaN();
  else if (word == u"INF" || word == u"+INF")
    value = std::numeric_limits<double>::infinity();
  else if (word == u"-INF")
    value = -std::numeric_limits<double>::infinity();
  else
    return false;
  return true;
}

}  // namespace

String FloatToStr(Extended Value) { return FloatToStr(Value, FormatSettings()); }

String FloatToStr(Extended Value, const TFormatSettings& Settings) {
  return FloatToStrF(Value, ffGeneral, 15, 0, Settings);
}

String FloatToFormatText(double Value) {
  if (!std::isfinite(Value)) return NonFinite(Value);
  constexpr int kPrecision = 15;
  return General(DecimalDigitsSignificant(Value, kPrecision), kPrecision, 0, u'.', kLowestFixedExponentOfFormats);
}

String FloatToStrF(Extended Value, TFloatFormat Format, int Precision, int Digits) {
  return FloatToStrF(Value, Format, Precision, Digits, FormatSettings());
}

String FloatToStrF(Extended Value, TFloatFormat Format, int Precision, int Digits, const TFormatSettings& Settings) {
  if (!std::isfinite(Value)) return NonFinite(Value);
  Precision = std::clamp(Precision, 1, kMaxPrecision);
  const Char separator = Settings.DecimalSeparator;
  const TDecimalDigits significant = DecimalDigitsSignificant(Value, Precision);
  if (Format == ffGeneral || Format == ffExponent) {
    Digits = std::clamp(Digits, 0, kMaxExponentDigits);
    return Format == ffGeneral ? General(significant, Precision, Digits, separator)
                               : Scientific(significant, Precision, Digits, separator);
  }
  // The fixed, number and currency formats fall back to the general form when the integer digits
  // exceed Precision: 1E20 at precision 15 prints as 1E20.
  if (significant.Exponent > Precision) return General(significant, Precision, 0, separator);
  Digits = std::clamp(Digits, 0, kMaxPrecision);
  // Rounded again, this time at Digits decimals rather than at Precision digits: 1234.5678 with 2
  // decimals gives 1234.57.
  const TDecimalDigits fixed = DecimalDigitsFixed(Value, Digits);
  // A value that rounds to zero loses its sign: -0.001 with 2 decimals prints as 0.00.
  const bool negative = fixed.Negative && !fixed.IsZero();
  // ffFixed never groups digits; the number and currency formats use ThousandSeparator.
  const Char thousands = Format == ffFixed ? Char(0) : Settings.ThousandSeparator;
  const String body = FixedBody(fixed, Digits, thousands, separator);
  if (Format == ffCurrency) return CurrencyLayout(body, negative, Settings);
  return negative ? u"-" + body : body;
}

bool TryStrToFloat(const String& S, Extended& Value, const TFormatSettings& Settings) {
  TParsedNumber number;
  // A scan failure still allows the words NAN, INF, +INF and -INF.
  if (!ScanNumber(S, Settings.DecimalSeparator, number)) return ParseSpecial(S, Value);
  double parsed;
  const char* end = number.Ascii.data() + number.Ascii.size();
  const auto [ptr, ec] = std::from_chars(number.Ascii.data(), end, parsed);
  if (ptr != end) return false;
  // from_chars leaves parsed unset on this error. "1E400" has magnitude 401 and fails, while
  // "-1E-400" gives -0.0.
  if (ec == std::errc::result_out_of_range) {
    if (number.Magnitude > 0) return false;  // beyond the largest double
    parsed = number.Negative ? -0.0 : 0.0;   // below the smallest one
  } else if (ec != std::errc()) {
    return false;
  }
  // On every failing path Value is left untouched.
  Value = parsed;
  return true;
}

bool TryStrToFloat(const String& S, Extended& Value) { return TryStrToFloat(S, Value, FormatSettings()); }

Extended StrToFloat(const String& S, const TFormatSettings& Settings) {
  Extended value;
  if (!TryStrToFloat(S, value, Settings)) {
    throw EConvertError(u"'" + S + u"' is not a valid floating point value");
  }
  return value;
}

Extended StrToFloat(const String& S) { return StrToFloat(S, FormatSettings()); }

// Returns Default for any text that TryStrToFloat rejects, using the global format settings.
Extended StrToFloatDef(const String& S, Extended Default) {
  Extended value;
  return TryStrToFloat(S, value) ? value : Default;
}

}  // namespace rtl
