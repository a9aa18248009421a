// FloatToStr judged by python3: its text must have the value of python's own correctly
// rounded 15-significant-digit form, and values that have at most 15 digits must come
// back exactly. FloatToStrF's exponent and fixed forms and FormatFloat's pictures must give
// the digits python's decimal module rounds the exact value to, at every place.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "rtl/FloatText.h"
#include "rtl/Utf8.h"
#include "support/Python.h"

namespace rtl {
namespace {

constexpr const char* kFloatTextJudge = R"(
import sys
from decimal import Decimal
for line in sys.stdin:
    kind, hexvalue, text = line.split()
    x = float.fromhex(hexvalue)
    if Decimal(text) != Decimal(format(x, '.15g')):
        print('digits', hexvalue, text, format(x, '.15g'))
    if kind == 'short' and float(text) != x:
        print('round trip', hexvalue, text)
)";

std::string HexForm(double x) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::hex).ptr);
}

TEST(FloatToStrOracle, AgreesWithPythonOnRandomValues) {
  std::mt19937_64 random(20240305);
  std::string input;
  auto add = [&](const char* kind, double x) {
    input += std::string(kind) + ' ' + HexForm(x) + ' ' + StringToUtf8(FloatToStr(x)) + '\n';
  };
  for (int i = 0; i < 3000; ++i) {
    const double any = std::bit_cast<double>(random());
    if (std::isfinite(any)) add("any", any);
  }
  std::uniform_int_distribution<long long> mantissa(1, 999999999999999);
  std::uniform_int_distribution<int> exponent(-25, 25);
  for (int i = 0; i < 3000; ++i) {
    const std::string decimal = std::to_string(mantissa(random)) + "e" + std::to_string(exponent(random));
    double x = 0;
    std::from_chars(decimal.data(), decimal.data() + decimal.size(), x);
    add("short", (i % 2 ? -x : x));
  }
  EXPECT_EQ(testsupport::RunPython(kFloatTextJudge, input), "");
}

// Every format's digits as python's decimal module rounds the exact value of the double,
// half away from zero: to Places significant digits in the exponent form, or to Places
// decimals in the fixed form.
constexpr const char* kRoundingJudge = R"(
import sys
from decimal import Decimal, Context, ROUND_HALF_UP
wide = Context(prec=2000)
for line in sys.stdin:
    kind, hexvalue, places, text = line.split()
    x, places = Decimal(float.fromhex(hexvalue)), int(places)
    if kind == 'significant':
        r = Context(prec=places, rounding=ROUND_HALF_UP).plus(x)
        digits = ''.join(map(str, r.as_tuple().digits)).ljust(places, '0')
        expected = '-' * r.is_signed() + digits[0] + '.' * (places > 1) + digits[1:] + 'E%+04d' % r.adjusted()
    else:
        r = x.quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP, context=wide)
        expected = format(r.copy_abs() if r.is_zero() else r, 'f')
    if text != expected:
        print(line.strip(), expected)
)";

// Doubles whose exact value ends in a 5 right after its first Kept digits, one for each
// place of that 5 the double can have: N / 2^J (N odd) has exactly J decimals, the last a
// 5, and the digits of N x 5^J.
std::vector<double> HalfWayValues(std::mt19937_64& random, int kept) {
  std::vector<double> values;
  std::uint64_t power10 = 1, power5 = 1;
  for (int i = 0; i < kept; ++i) power10 *= 10;
  for (int j = 1; j <= 27; ++j) {
    power5 *= 5;
    const std::uint64_t lowest = (power10 + power5 - 1) / power5;
    const std::uint64_t highest = std::min((power10 * 10 - 1) / power5, (std::uint64_t(1) << 53) - 1);
    if (lowest > highest) continue;
    std::uint64_t n = std::uniform_int_distribution<std::uint64_t>(lowest, highest)(random) | 1;
    if (n > highest) n -= 2;
    if (n >= lowest) values.push_back(std::ldexp(double(n), -j));
  }
  return values;
}

std::vector<double> RoundingSamples() {
  std::mt19937_64 random(20250117);
  std::vector<double> values;
  for (int i = 0; i < 400; ++i) {
    const double any = std::bit_cast<double>(random());
    if (std::isfinite(any) && any != 0) values.push_back(any);
    values.push_back(std::pow(10.0, std::uniform_real_distribution<double>(-30, 30)(random)));
  }
  for (int k = -20; k <= 20; ++k) {
    const double power = std::pow(10.0, k);
    for (const double near : {power, std::nextafter(power, 0.0), std::nextafter(power, 1e300)}) values.push_back(near);
  }
  for (int kept = 14; kept <= 18; ++kept) {
    const std::vector<double> halves = HalfWayValues(random, kept);
    values.insert(values.end(), halves.begin(), halves.end());
  }
  // Exact halves (some at the 16th to 18th digit), the smallest doubles and the largest.
  for (const double x : {0.5, 2.5, 0.125, 1.5e-5, 715691668822.5625, 999999999999999.5, 1234567890123455.0,
                         12345678901234550.0, 1234567890123456.25, 83756579272687.8125, 1.00000762939453125, 5e-324,
                         2.2250738585072014e-308, 1.7976931348623157e308})
    values.push_back(x);
  // Roundings that carry through nines into a new first digit (0.95 is stored below its half).
  for (const double x : {9.5, 99.5, 0.95, 0.05, 9.999999999999998, 0.9999999999999999, 99999999999999.99})
    values.push_back(x);
  return values;
}

// "0", "0.0", "0.00"...: a digit and Decimals more after the point.
String DigitsPicture(int decimals) { return decimals > 0 ? u"0." + String(size_t(decimals), u'0') : u"0"; }

TEST(FloatDigitsOracle, EveryFormatRoundsAsPythonRoundsTheExactValue) {
  std::string input;
  auto add = [&](const char* kind, double x, int places, const String& text) {
    input += std::string(kind) + ' ' + HexForm(x) + ' ' + std::to_string(places) + ' ' + StringToUtf8(text) + '\n';
  };
  const std::vector<double> values = RoundingSamples();
  for (size_t i = 0; i < values.size(); ++i) {
    const double x = i % 2 ? -values[i] : values[i];
    for (int precision = 1; precision <= 18; ++precision)
      add("significant", x, precision, FloatToStrF(x, ffExponent, precision, 3));
    // Pictures ask for more digits than FloatToStrF gives.
    for (int precision = 1; precision <= 24; ++precision)
      add("significant", x, precision, FormatFloat(DigitsPicture(precision - 1) + u"E+000", x));
    for (int decimals = 0; decimals <= 30; ++decimals)
      add("fixed", x, decimals, FormatFloat(DigitsPicture(decimals), x));
    // Below 10^17 the fixed form never falls back to the general one at precision 18.
    if (std::fabs(x) < 1e17) {
      for (int decimals = 0; decimals <= 18; ++decimals)
        add("fixed", x, decimals, FloatToStrF(x, ffFixed, 18, decimals));
    }
  }
  EXPECT_EQ(testsupport::RunPython(kRoundingJudge, input), "");
}

}  // namespace
}  // namespace rtl
