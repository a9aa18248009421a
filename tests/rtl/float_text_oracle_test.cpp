// FloatToStr judged by python3: its text must have the value of python's own correctly
// rounded 15-significant-digit form, and values that have at most 15 digits must come
// back exactly. FloatToStrF's exponent form must give the digits python's decimal module
// rounds the exact value to, at every precision.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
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

// The digits of every precision, rounded half away from zero, as python's decimal module
// rounds the exact value of the double; 17 digits identify a double, so an 18th is 0.
constexpr const char* kSignificantDigitsJudge = R"(
import sys
from decimal import Decimal, Context, ROUND_HALF_UP
for line in sys.stdin:
    hexvalue, precision, text = line.split()
    precision = int(precision)
    rounded = Context(prec=min(precision, 17), rounding=ROUND_HALF_UP).plus(Decimal(float.fromhex(hexvalue)))
    digits = ''.join(map(str, rounded.as_tuple().digits)).ljust(precision, '0')
    expected = ('-' if rounded.is_signed() else '') + digits[0] + '.' * (precision > 1) + digits[1:]
    expected += 'E%+04d' % rounded.adjusted()
    if text != expected:
        print(hexvalue, precision, text, expected)
)";

TEST(FloatToStrFOracle, RoundsEveryPrecisionAsPythonRoundsTheExactValue) {
  std::mt19937_64 random(20250117);
  std::vector<double> values;
  for (int i = 0; i < 1500; ++i) {
    const double any = std::bit_cast<double>(random());
    if (std::isfinite(any) && any != 0) values.push_back(any);
    values.push_back(std::pow(10.0, std::uniform_real_distribution<double>(-30, 30)(random)));
  }
  for (int k = -20; k <= 20; ++k) {
    const double power = std::pow(10.0, k);
    for (const double near : {power, std::nextafter(power, 0.0), std::nextafter(power, 1e300)}) values.push_back(near);
  }
  // Exact halves at many places, the smallest doubles and the largest.
  for (const double x : {0.5, 2.5, 0.125, 1.5e-5, 715691668822.5625, 9007199254740993.0, 999999999999999.5,
                         123456789012345.25, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308})
    values.push_back(x);
  std::string input;
  for (const double x : values) {
    for (int precision = 1; precision <= 18; ++precision) {
      const double signedX = precision % 2 ? x : -x;
      input += HexForm(signedX) + ' ' + std::to_string(precision) + ' ' +
               StringToUtf8(FloatToStrF(signedX, ffExponent, precision, 3)) + '\n';
    }
  }
  EXPECT_EQ(testsupport::RunPython(kSignificantDigitsJudge, input), "");
}

}  // namespace
}  // namespace rtl
