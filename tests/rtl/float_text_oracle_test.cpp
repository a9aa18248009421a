// FloatToStr judged by python3: its text must have the value of python's own correctly
// rounded 15-significant-digit form, and values that have at most 15 digits must come
// back exactly.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <random>
#include <string>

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

}  // namespace
}  // namespace rtl
