#pragma once
// Floats to text and back as the platform writes and reads them. The forms without a
// settings argument use the process-wide FormatSettings(). Every form writes digits of the
// exact value of the double, rounded half away from zero at the last one it writes:
// 1234567890123456.25 to one decimal is 1234567890123456.3, 0.1 to 18 significant digits
// 0.100000000000000006.
#include "rtl/BaseTypes.h"
#include "rtl/FormatSettings.h"

namespace rtl {

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// General format with 15 significant digits: fixed notation unless the value needs more
// than 15 integer digits or is below 1E-4 ("0.1", "1E20", "1.5E-5", "-2.5").
// NaN and infinities give "NAN", "INF" and "-INF".
String FloatToStr(Extended Value);
String FloatToStr(Extended Value, const TFormatSettings& Settings);

// The number text of formats (SVG, PDF content streams): the general format with at most 15
// significant digits and "." whatever the locale, the exponent form only below 1E-5 or with
// more than 15 integer digits ("0.00001", "1E-6", "12.3000001907349" for the Single 12.3).
// NaN and infinities as FloatToStr writes them; callers that must not write them check first.
String FloatToFormatText(double Value);

// Precision: significant digits (1..18). Digits: for ffGeneral and ffExponent the minimum
// number of exponent digits (0..4), for the other formats the decimals (0..18).
// ffExponent always signs its exponent ("1.50E+003"); ffFixed, ffNumber (with thousand
// separators) and ffCurrency (with the currency layout of the settings) fall back to
// ffGeneral when the value has more than Precision integer digits. A value that rounds
// to zero is written without a minus sign.
String FloatToStrF(Extended Value, TFloatFormat Format, int Precision, int Digits);
String FloatToStrF(Extended Value, TFloatFormat Format, int Precision, int Digits, const TFormatSettings& Settings);

// The platform's number pictures. Sections "positive;negative;zero" (an empty or missing
// section falls back to the first, which then gets a leading minus for negative values);
// "0" a digit that is always written, "#" a digit written only when significant, "." the
// place of the decimal separator, "," anywhere turns on thousand grouping, "E+0"/"E-0"
// (also "e") scientific notation with the exponent's minimum digits and sign rule; text
// in double or single quotes and every other character is copied. Rounding is half away
// from zero; a value that rounds to zero takes the zero section and no minus sign.
// An empty format gives FloatToStr; NaN and infinities give "NAN", "INF", "-INF".
String FormatFloat(const String& Format, Extended Value);
String FormatFloat(const String& Format, Extended Value, const TFormatSettings& Settings);

// Accepts blanks around the number, a sign, digits with the settings' decimal separator,
// an exponent ("1.5E-3"), and "NAN"/"INF"/"-INF" in any case; no thousand separators.
// Values beyond the double range are errors; values too small for it become 0.
// StrToFloat raises EConvertError "'<S>' is not a valid floating point value".
Extended StrToFloat(const String& S);
Extended StrToFloat(const String& S, const TFormatSettings& Settings);
// False (and Value unchanged) for text that does not convert.
bool TryStrToFloat(const String& S, Extended& Value);
bool TryStrToFloat(const String& S, Extended& Value, const TFormatSettings& Settings);
Extended StrToFloatDef(const String& S, Extended Default);

}  // namespace rtl
