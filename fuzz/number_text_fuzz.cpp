// Number text. Layout: an option byte (bits 0-1: the locale), a byte of hexadecimal
// digits, eight bytes of a double, eight bytes of an integer, then UTF-8 text. The text is
// a FormatFloat picture and a Format string (against a few argument lists), and it is read
// as a float and as an integer, in both the raising and the quiet forms, which must agree.
// Only the conversion errors the headers name are let through. Written numbers read back:
// 17 significant digits give the same double, decimal and "$"/"0x" hexadecimal text the
// same integer, and the "." texts stay readable whatever the locale says. A one-section
// picture writes a negative value with a "-" in front of its magnitude.
#include <cmath>
#include <span>

#include "FuzzSupport.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/Exceptions.h"
#include "rtl/FloatText.h"
#include "rtl/Format.h"
#include "rtl/StringFunctions.h"

namespace {

using U = vkozrl::TVKOZRLUtils;

// Doubles from here up read 1.79769313486232E308 at 15 significant digits.
constexpr double kLargestReadableAt15Digits = 1.797693134862315e308;

// Equal numbers, NaN (which "NAN" reads as) included: only NaN differs from itself.
template <class T>
bool SameNumber(T A, T B) {
  return A == B || (A != A && B != B);
}

// The raising form raises EConvertError exactly when the quiet form did not convert, and
// otherwise gives the quiet form's value.
template <class T, class F>
void CheckAgainstQuietForm(bool AConverted, T AQuietValue, F&& ARaising) {
  if (!AConverted)
    fuzzing::ExpectFailure<rtl::EConvertError>(ARaising);
  else if (!SameNumber(ARaising(), AQuietValue))
    fuzzing::Finding();
}

void CheckFloatWritten(double AValue) {
  const rtl::TFormatSettings& settings = rtl::FormatSettings();
  for (const rtl::TFloatFormat format : {rtl::ffGeneral, rtl::ffExponent, rtl::ffFixed, rtl::ffNumber, rtl::ffCurrency})
    rtl::FloatToStrF(AValue, format, 18, 4, settings);
  if (std::isfinite(AValue) && rtl::StrToFloat(rtl::FloatToStrF(AValue, rtl::ffExponent, 17, 0)) != AValue)
    fuzzing::Finding();
  // 15 significant digits round the largest doubles up past the range, to text that no
  // double can hold; NAN and INF read back.
  if (std::isfinite(AValue) && std::fabs(AValue) >= kLargestReadableAt15Digits) return;
  double again = 0;
  if (!rtl::TryStrToFloat(rtl::FloatToStr(AValue), again) || !U::TryStrToFloatDot(U::FloatToStrDot(AValue), again))
    fuzzing::Finding();
}

void CheckFloatRead(const rtl::String& AText) {
  double value = 0;
  const bool converted = rtl::TryStrToFloat(AText, value);
  CheckAgainstQuietForm(converted, value, [&] { return rtl::StrToFloat(AText); });
  if (converted) CheckFloatWritten(value);
  double dotValue = 0;
  const bool dotConverted = U::TryStrToFloatDot(AText, dotValue);
  CheckAgainstQuietForm(dotConverted, dotValue, [&] { return U::StrToFloatDot(AText); });
}

void CheckIntegerRead(const rtl::String& AText) {
  rtl::Integer value = 0;
  CheckAgainstQuietForm(rtl::TryStrToInt(AText, value), value, [&] { return rtl::StrToInt(AText); });
  rtl::Int64 value64 = 0;
  CheckAgainstQuietForm(rtl::TryStrToInt64(AText, value64), value64, [&] { return rtl::StrToInt64(AText); });
}

void CheckIntegerWritten(rtl::Int64 AValue, int AHexDigits) {
  const rtl::Integer value32 = rtl::Integer(AValue);
  for (const rtl::String prefix : {u"$", u"0x", u"0X"}) {
    if (rtl::StrToInt64(prefix + rtl::IntToHex(AValue, AHexDigits)) != AValue) fuzzing::Finding();
    if (rtl::StrToInt(prefix + rtl::IntToHex(value32, AHexDigits)) != value32) fuzzing::Finding();
  }
  if (rtl::StrToInt64(rtl::IntToStr(AValue)) != AValue || rtl::StrToInt(rtl::IntToStr(value32)) != value32)
    fuzzing::Finding();
}

// A picture of one section writes a negative value as the magnitude with "-" in front, or
// as just the magnitude when that rounds to zero.
void CheckPicture(const rtl::String& APicture, double AValue) {
  rtl::FormatFloat(APicture, AValue);
  if (APicture.find(u';') != rtl::String::npos) return;
  const rtl::String magnitude = rtl::FormatFloat(APicture, std::fabs(AValue));
  const rtl::String negative = rtl::FormatFloat(APicture, -std::fabs(AValue));
  if (negative != u"-" + magnitude && negative != magnitude) fuzzing::Finding();
}

// Format strings against argument lists of every kind; the values come from the input.
void CheckFormat(const rtl::String& AFormat, rtl::Int64 AInteger, double AFloat) {
  const rtl::String text = u"t\u00E9xt";
  const rtl::TVarRec mixed[] = {rtl::Integer(AInteger), AFloat, text, rtl::Char(AInteger)};
  const rtl::TVarRec wide[] = {AInteger, rtl::UInt64(AInteger), static_cast<const void*>(&text), AFloat};
  const rtl::TVarRec narrow[] = {rtl::Cardinal(AInteger), float(AFloat), text.c_str(), nullptr, rtl::Byte(AInteger)};
  for (const std::span<const rtl::TVarRec> args :
       {std::span<const rtl::TVarRec>(), std::span<const rtl::TVarRec>(mixed), std::span<const rtl::TVarRec>(wide),
        std::span<const rtl::TVarRec>(narrow)})
    fuzzing::AllowOnly<rtl::EConvertError>([&] { rtl::Format(AFormat, args); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  fuzzing::TInputReader input(AData, ASize);
  fuzzing::UseLocale(input.Byte());
  const int hexDigits = input.Byte() % 40;
  const double number = input.Value<double>();
  const rtl::Int64 integer = input.Value<rtl::Int64>();
  const rtl::String text = input.RestAsUtf8();
  CheckPicture(text, number);
  CheckFormat(text, integer, number);
  CheckFloatWritten(number);
  CheckFloatRead(text);
  CheckIntegerWritten(integer, hexDigits);
  CheckIntegerRead(text);
  return 0;
}
