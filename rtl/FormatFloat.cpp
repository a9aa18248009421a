// FormatFloat: the platform's number pictures such as "#,##0.00" or "0.0E+00;(0.0);-".
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "rtl/FloatDigits.h"
#include "rtl/FloatText.h"

namespace rtl {
namespace {

bool IsQuote(Char c) { return c == u'"' || c == u'\''; }

// Index just past the quoted text that starts at I (the whole rest when unterminated).
size_t SkipQuoted(const String& picture, size_t i) {
  const size_t close = picture.find(picture[i], i + 1);
  return close == String::npos ? picture.size() : close + 1;
}

bool IsExponentAt(const String& picture, size_t i) {
  return (picture[i] == u'E' || picture[i] == u'e') && i + 1 < picture.size() &&
         (picture[i + 1] == u'+' || picture[i + 1] == u'-');
}

// The exponent's own digits: the '0's right after "E+" (or "e-"...), at most four.
int ExponentDigitsAt(const String& picture, size_t i) {
  int digits = 0;
  for (i += 2; i < picture.size() && picture[i] == u'0' && digits < kMaxExponentDigits; ++i) ++digits;
  return digits;
}

std::vector<String> SplitSections(const String& format) {
  std::vector<String> sections(1);
  for (size_t i = 0; i < format.size();) {
    if (IsQuote(format[i])) {
      const size_t next = SkipQuoted(format, i);
      sections.back().append(format, i, next - i);
      i = next;
    } else if (format[i] == u';') {
      sections.emplace_back();
      ++i;
    } else {
      sections.back().push_back(format[i++]);
    }
  }
  return sections;
}

// What a section asks for, read before any digit is written.
struct TPictureLayout {
  int IntegerPlaceholders = 0;  // '0' and '#' before the decimal point
  int MinIntegerDigits = 0;     // placeholders from the first '0' on
  int DecimalPlaceholders = 0;
  int MinDecimals = 0;  // decimals up to the last '0'
  bool Thousands = false;
  bool Scientific = false;
  int ExponentDigits = 0;
};

TPictureLayout ReadLayout(const String& picture) {
  TPictureLayout layout;
  bool afterPoint = false;
  int firstZero = -1;
  for (size_t i = 0; i < picture.size() && !layout.Scientific;) {
    const Char c = picture[i];
    if (IsQuote(c)) {
      i = SkipQuoted(picture, i);
      continue;
    }
    if (c == u'0' || c == u'#') {
      if (afterPoint) {
        ++layout.DecimalPlaceholders;
        if (c == u'0') layout.MinDecimals = layout.DecimalPlaceholders;
      } else {
        if (c == u'0' && firstZero < 0) firstZero = layout.IntegerPlaceholders;
        ++layout.IntegerPlaceholders;
      }
    } else if (c == u'.') {
      afterPoint = true;
    } else if (c == u',') {
      layout.Thousands = true;
    } else if (IsExponentAt(picture, i)) {
      layout.Scientific = true;
      layout.ExponentDigits = ExponentDigitsAt(picture, i);
    }
    ++i;
  }
  if (firstZero >= 0) layout.MinIntegerDigits = layout.IntegerPlaceholders - firstZero;
  return layout;
}

// The digits that one section writes for one value.
struct TPictureDigits {
  std::string Integer;   // padded to the minimum integer digits
  std::string Fraction;  // significant decimals, padded to the minimum decimals
  int Exponent = 0;
  bool Zero = false;
};

TPictureDigits ComputeDigits(double magnitude, const TPictureLayout& layout) {
  const int integerCount = layout.IntegerPlaceholders;
  const TDecimalDigits d =
      layout.Scientific ? DecimalDigitsSignificant(magnitude, std::max(1, integerCount + layout.DecimalPlaceholders))
                        : DecimalDigitsFixed(magnitude, layout.DecimalPlaceholders);
  // Index in d.Digits of the first decimal; negative for leading zeros of the fraction.
  const int point = layout.Scientific ? integerCount : d.Exponent;
  TPictureDigits out;
  out.Zero = d.IsZero();
  for (int i = 0; i < point; ++i) out.Integer.push_back(d.DigitAt(i));
  for (int k = 0; k < layout.DecimalPlaceholders; ++k) out.Fraction.push_back(d.DigitAt(point + k));
  if (layout.Scientific && !out.Zero) out.Exponent = d.Exponent - integerCount;
  const size_t significant = out.Fraction.find_last_not_of('0') + 1;  // npos + 1 == 0
  out.Fraction.resize(std::max(significant, size_t(layout.MinDecimals)));
  if (out.Integer.size() < size_t(layout.MinIntegerDigits)) {
    out.Integer.insert(0, size_t(layout.MinIntegerDigits) - out.Integer.size(), '0');
  }
  return out;
}

class TPictureWriter {
 public:
  TPictureWriter(const TPictureLayout& layout, const TPictureDigits& digits, const TFormatSettings& settings)
      : FLayout(layout), FDigits(digits), FSettings(settings) {}

  // The number ends with its exponent: everything after the exponent's digits is copied as
  // text, '0', '#', '.' and ',' included, just as the layout stops reading there.
  String Write(const String& picture) {
    bool afterPoint = false;
    bool afterNumber = false;
    for (size_t i = 0; i < picture.size();) {
      const Char c = picture[i];
      if (IsQuote(c)) {
        const size_t next = SkipQuoted(picture, i);
        const bool closed = next - 1 > i && picture[next - 1] == c;
        FOut.append(picture, i + 1, next - i - 1 - (closed ? 1 : 0));
        i = next;
        continue;
      }
      if (afterNumber) {
        FOut.push_back(c);
      } else if (c == u'0' || c == u'#') {
        afterPoint ? WriteDecimalPlaceholder() : WriteIntegerPlaceholder();
      } else if (c == u'.') {
        if (!afterPoint) WritePoint();
        afterPoint = true;
      } else if (IsExponentAt(picture, i) && FLayout.Scientific) {
        AppendExponent(FOut, c, FDigits.Exponent, picture[i + 1] == u'+', FLayout.ExponentDigits);
        i += 2 + size_t(ExponentDigitsAt(picture, i));
        afterNumber = true;
        continue;
      } else if (c != u',') {
        FOut.push_back(c);
      }
      ++i;
    }
    return FOut;
  }

 private:
  // Writes integer digits [from, to) with grouping separators.
  void WriteIntegerDigits(int from, int to) {
    const int count = int(FDigits.Integer.size());
    for (int j = std::max(from, 0); j < to; ++j) {
      FOut.push_back(Char(FDigits.Integer[size_t(j)]));
      const int remaining = count - 1 - j;
      if (FLayout.Thousands && remaining > 0 && remaining % 3 == 0) {
        FOut.push_back(FSettings.ThousandSeparator);
      }
    }
  }

  // Placeholders line up with the integer digits from the right; the first one also
  // writes the digits that have no placeholder of their own.
  void WriteIntegerPlaceholder() {
    const int end = FIntegerSeen + 1 - (FLayout.IntegerPlaceholders - int(FDigits.Integer.size()));
    WriteIntegerDigits(FIntegerSeen == 0 ? 0 : end - 1, end);
    ++FIntegerSeen;
  }

  void WritePoint() {
    if (FLayout.IntegerPlaceholders == 0) WriteIntegerDigits(0, int(FDigits.Integer.size()));
    if (!FDigits.Fraction.empty()) FOut.push_back(FSettings.DecimalSeparator);
  }

  void WriteDecimalPlaceholder() {
    if (size_t(FDecimalSeen) < FDigits.Fraction.size()) {
      FOut.push_back(Char(FDigits.Fraction[size_t(FDecimalSeen)]));
    }
    ++FDecimalSeen;
  }

  const TPictureLayout& FLayout;
  const TPictureDigits& FDigits;
  const TFormatSettings& FSettings;
  String FOut;
  int FIntegerSeen = 0;
  int FDecimalSeen = 0;
};

}  // namespace

String FormatFloat(const String& Format, Extended Value) { return FormatFloat(Format, Value, FormatSettings()); }

String FormatFloat(const String& Format, Extended Value, const TFormatSettings& Settings) {
  if (Format.empty() || !std::isfinite(Value)) return FloatToStr(Value, Settings);
  const std::vector<String> sections = SplitSections(Format);
  auto section = [&](size_t index) -> const String& {
    return index < sections.size() && !sections[index].empty() ? sections[index] : sections[0];
  };
  const bool negative = Value < 0;
  const String* picture = &section(negative ? 1 : 0);
  TPictureLayout layout = ReadLayout(*picture);
  TPictureDigits digits = ComputeDigits(std::fabs(Value), layout);
  if (digits.Zero) {
    picture = &section(2);
    layout = ReadLayout(*picture);
    digits = ComputeDigits(0.0, layout);
  }
  const bool minus = negative && !digits.Zero && picture == &sections[0];
  const String text = TPictureWriter(layout, digits, Settings).Write(*picture);
  return minus ? u"-" + text : text;
}

}  // namespace rtl
