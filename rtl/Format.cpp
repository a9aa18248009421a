/*
 * Expands a format text against a list of typed arguments. TFormatter makes one pass over the
 * text: it copies plain characters, turns "%%" into "%", and hands each directive to Directive.
 * Directive reads the optional index, alignment, width and precision, then Convert picks the
 * argument for the type letter and turns it into text. FNextArg is the one cursor into the
 * arguments: "*" counts and directives both advance it, and an index moves it. Any malformed
 * directive, or an argument of the wrong kind, ends in Fail's EConvertError.
 */
#include "rtl/Format.h"

#include <cstdint>

#include "rtl/Exceptions.h"
#include "rtl/FloatText.h"
#include "rtl/FormatSettings.h"
#include "rtl/StringFunctions.h"

namespace rtl {
namespace {

// Wider fields are mistakes in the format text, not layouts; refusing them keeps a bad
// text from asking for gigabytes.
constexpr int kMaxFieldSize = 100000;

class TFormatter {
 public:
  TFormatter(const String& format, std::span<const TVarRec> args) : FFormat(format), FArgs(args) {}

  String Run() {
    for (size_t i = 0; i < FFormat.size();) {
      if (FFormat[i] != u'%') {
        FOut.push_back(FFormat[i++]);
      } else if (++i < FFormat.size() && FFormat[i] == u'%') {
        FOut.push_back(u'%');
        ++i;
      } else {
        i = Directive(i);
      }
    }
    return FOut;
  }

 private:
  [[noreturn]] void Fail() const {
    throw EConvertError(u"Format '" + FFormat + u"' invalid or incompatible with argument");
  }

  const TVarRec& NextArg() {
    if (FNextArg >= FArgs.size()) Fail();
    return FArgs[FNextArg++];
  }

  const TVarRec& NextArg(TVarRec::TKind kind) {
    const TVarRec& arg = NextArg();
    if (arg.Kind() != kind) Fail();
    return arg;
  }

  // Digits or "*" at I; false when neither is there.
  bool ReadCount(size_t& i, int& count) {
    if (i < FFormat.size() && FFormat[i] == u'*') {
      // A "*" takes the next argument, which must be an integer from 0 to kMaxFieldSize, whether
      // it is used as an index, a width or a precision.
      const Int64 value = NextArg(TVarRec::vkInteger).AsInteger();
      if (value < 0 || value > kMaxFieldSize) Fail();
      count = int(value);
      ++i;
      return true;
    }
    const size_t start = i;
    count = 0;
    for (; i < FFormat.size() && FFormat[i] >= u'0' && FFormat[i] <= u'9'; ++i) {
      count = count * 10 + (FFormat[i] - u'0');
      // Checking inside the loop keeps count from overflowing. The largest value reached before
      // the check is 100000 * 10 + 9, which still fits an int.
      if (count > kMaxFieldSize) Fail();
    }
    return i > start;
  }

  // Reads the directive after its "%" from I; returns the index after it.
  size_t Directive(size_t i) {
    int number = 0;
    bool haveNumber = ReadCount(i, number);
    // Digits followed by ':' are an index, not a width. "%2:-5d" moves the cursor to argument 2
    // and then reads "-5" as a left-aligned width.
    if (haveNumber && i < FFormat.size() && FFormat[i] == u':') {
      FNextArg = size_t(number);
      haveNumber = false;
      ++i;
    }
    bool leftAlign = false;
    // A '-' is only accepted before any width. In "%5-d" the '-' is taken as the type letter and
    // fails.
    if (!haveNumber) {
      if (i < FFormat.size() && FFormat[i] == u'-') {
        leftAlign = true;
        ++i;
      }
      haveNumber = ReadCount(i, number);
    }
    const size_t width = haveNumber ? size_t(number) : 0;
    int precision = -1;
    if (i < FFormat.size() && FFormat[i] == u'.') {
      ++i;
      // A bare "." as in "%.d" means precision 0.
      if (!ReadCount(i, precision)) precision = 0;
    }
    if (i >= FFormat.size()) Fail();
    String text = Convert(FFormat[i], precision);
    // Width only pads; text already wider is never cut. "%-4d" with 7 gives "7   ".
    if (text.size() < width) {
      text.insert(leftAlign ? text.size() : 0, width - text.size(), u' ');
    }
    FOut += text;
    return i + 1;
  }

  String Convert(Char type, int precision) {
    const TFormatSettings& settings = FormatSettings();
    auto orDefault = [precision](int fallback) { return precision < 0 ? fallback : precision; };
    // Setting bit 0x20 maps ASCII upper-case letters to lower case, so "%D" works as "%d".
    switch (type | 0x20) {  // directive letters in either case
      case u'd': {
        const TVarRec& arg = NextArg(TVarRec::vkInteger);
        // Unsigned 64-bit values are stored in an Int64 and would read as negative. The maximum
        // value is stored as -1 and is printed through UInt64 as 18446744073709551615.
        const bool huge = arg.IsUnsigned() && arg.IsWide();
        return MinimumDigits(huge ? UIntToStr(UInt64(arg.AsInteger())) : IntToStr(arg.AsInteger()), precision);
      }
      case u'u': return MinimumDigits(UIntToStr(UnsignedValue(NextArg(TVarRec::vkInteger))), precision);
      case u'x': return IntToHex(UnsignedValue(NextArg(TVarRec::vkInteger)), precision);
      case u'e': return FloatToStrF(NextFloat(), ffExponent, orDefault(15), 3, settings);
      // Passing 18 as Precision means the fixed form gives way to ffGeneral only for values with
      // more than 18 integer digits; the directive's precision is the count of decimals.
      case u'f': return FloatToStrF(NextFloat(), ffFixed, 18, orDefault(2), settings);
      case u'g': return FloatToStrF(NextFloat(), ffGeneral, orDefault(15), 0, settings);
      case u'n': return FloatToStrF(NextFloat(), ffNumber, 18, orDefault(2), settings);
      case u'm': return FloatToStrF(NextFloat(), ffCurrency, 18, orDefault(settings.CurrencyDecimals), settings);
      case u'p':
        // Padded to the full pointer width: 16 hex digits where pointers are 8 bytes.
        return IntToHex(reinterpret_cast<std::uintptr_t>(NextArg(TVarRec::vkPointer).AsPointer()),
                        int(sizeof(void*) * 2));
      case u's': {
        const std::u16string_view text = NextArg(TVarRec::vkString).AsString();
        // A precision cuts the string to at most that many characters; it never pads.
        return String(precision < 0 ? text : text.substr(0, size_t(precision)));
      }
      // Fail never returns, so the switch needs no value after the default.
      default: Fail();
    }
  }

  double NextFloat() { return NextArg(TVarRec::vkFloat).AsFloat(); }

  // Negative 32-bit values read as their 32-bit two's complement, 64-bit ones as 64-bit.
  static UInt64 UnsignedValue(const TVarRec& arg) {
    // An Integer -1 gives 4294967295, while an Int64 -1 gives 18446744073709551615.
    return arg.IsWide() ? UInt64(arg.AsInteger()) : UInt64(std::uint32_t(arg.AsInteger()));
  }

  // Zeros after the sign until there are Digits digits.
  static String MinimumDigits(String text, int digits) {
    // Zeros go after a leading minus, so "-7" with 3 digits becomes "-007".
    const size_t sign = !text.empty() && text[0] == u'-' ? 1 : 0;
    if (digits > 0 && text.size() - sign < size_t(digits)) {
      text.insert(sign, size_t(digits) - (text.size() - sign), u'0');
    }
    return text;
  }

  // Held by reference: a TFormatter must not outlive the format string. Format builds and runs it
  // in a single expression.
  const String& FFormat;
  std::span<const TVarRec> FArgs;
  size_t FNextArg = 0;
  String FOut;
};

}  // namespace

String Format(const String& AFormat, std::span<const TVarRec> Args) { return TFormatter(AFormat, Args).Run(); }

String Format(const String& AFormat, std::initializer_list<TVarRec> Args) {
  // The initializer list's array lives until the call returns, which covers the whole run.
  return Format(AFormat, std::span<const TVarRec>(Args.begin(), Args.size()));
}

}  // namespace rtl
