/*
 * Table tests for Format, which builds text from a format string and TVarRec arguments. One suite
 * checks the text each directive writes. Another checks that wrong argument types, missing or
 * out-of-range arguments, unknown or unfinished directives and oversize widths or precisions raise
 * EConvertError with one message naming the format.
 */
#include "rtl/Format.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include "support/PrintFields.h"

namespace rtl {
namespace {

struct FormatCase {
  const char16_t* format;
  std::vector<TVarRec> args;  // strings in the rows are literals, so the views stay valid
  const char16_t* expected;
};

// The arguments have no printer; the format and the result tell the rows apart.
void PrintTo(const FormatCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.format, ARow.expected); }

class FormatTable : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatTable, WritesEachDirective) { EXPECT_EQ(Format(GetParam().format, GetParam().args), GetParam().expected); }

constexpr Int64 kInt64Min = std::numeric_limits<Int64>::min();
constexpr UInt64 kUInt64Max = std::numeric_limits<UInt64>::max();

// Width pads with spaces and never truncates, and precision on an integer adds zeros after the
// sign. %u and %x read a negative argument as unsigned at its own width: 32 bits for an int, 64
// for an Int64. After an index such as 1:, later directives continue from the next argument.
// Argument text is not rescanned.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatTable,
    testing::Values(
        FormatCase{u"plain", {}, u"plain"}, FormatCase{u"100%%", {}, u"100%"}, FormatCase{u"%d", {42}, u"42"},
        FormatCase{u"[%5d|%-5d]", {42, 42}, u"[   42|42   ]"}, FormatCase{u"%.4d", {-42}, u"-0042"},
        FormatCase{u"%3d", {12345}, u"12345"}, FormatCase{u"%d", {kInt64Min}, u"-9223372036854775808"},
        FormatCase{u"%d", {kUInt64Max}, u"18446744073709551615"}, FormatCase{u"%u", {-1}, u"4294967295"},
        FormatCase{u"%u", {Int64(-1)}, u"18446744073709551615"}, FormatCase{u"%x", {255}, u"FF"},
        FormatCase{u"%.4x", {255}, u"00FF"}, FormatCase{u"%x", {-1}, u"FFFFFFFF"},
        FormatCase{u"%s and %s", {u"a", u"b"}, u"a and b"}, FormatCase{u"%1:s %0:s %s", {u"a", u"b"}, u"b a b"},
        FormatCase{u"%s", {Char(u'x')}, u"x"}, FormatCase{u"%.2s|%4s", {u"abcdef", u"ab"}, u"ab|  ab"},
        FormatCase{u"%s", {u"%d%s%n"}, u"%d%s%n"}, FormatCase{u"%*d", {5, 42}, u"   42"},
        FormatCase{u"%-*.*f|", {8, 1, 3.14159}, u"3.1     |"}, FormatCase{u"%f", {3.14159}, u"3.14"},
        FormatCase{u"%.0f", {2.5}, u"3"}, FormatCase{u"%f", {1.5f}, u"1.50"},
        FormatCase{u"%e", {1234.5}, u"1.23450000000000E+003"}, FormatCase{u"%.3e", {-0.000123}, u"-1.23E-004"},
        FormatCase{u"%g|%g", {0.1, 1e20}, u"0.1|1E20"}, FormatCase{u"%.3g", {3.14159}, u"3.14"},
        FormatCase{u"%.1f|%.18e", {1234567890123456.25, 0.1}, u"1234567890123456.3|1.00000000000000006E-001"},
        FormatCase{u"%n", {1234567.891}, u"1,234,567.89"}, FormatCase{u"%m|%.0m", {-1234.5, 3.0}, u"($1,234.50)|$3"},
        FormatCase{u"%p", {nullptr}, u"0000000000000000"}, FormatCase{u"%D %S %X", {7, u"x", 10}, u"7 x A"}));

class FormatMismatch : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatMismatch, RaisesTheConversionError) {
  const String format = GetParam().format;
  try {
    Format(format, GetParam().args);
    ADD_FAILURE() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), u"Format '" + format + u"' invalid or incompatible with argument");
  }
}

// A width or precision from * must be a non-negative integer argument. %100001d and a huge
// precision are rejected too.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatMismatch,
    testing::Values(FormatCase{u"%d", {1.5}, u""}, FormatCase{u"%f", {1}, u""}, FormatCase{u"%s", {1}, u""},
                    FormatCase{u"%d", {u"1"}, u""}, FormatCase{u"%p", {1}, u""}, FormatCase{u"%x", {0.5}, u""},
                    FormatCase{u"%d", {}, u""}, FormatCase{u"%d %d", {1}, u""}, FormatCase{u"%5:d", {1}, u""},
                    FormatCase{u"%y", {1}, u""}, FormatCase{u"abc%", {}, u""}, FormatCase{u"%-", {1}, u""},
                    FormatCase{u"%.", {1.0}, u""}, FormatCase{u"%*d", {u"x", 1}, u""}, FormatCase{u"%*d", {-3, 1}, u""},
                    FormatCase{u"%100001d", {1}, u""}, FormatCase{u"%.99999999999f", {1.0}, u""}));

// %f takes the global decimal comma, and 2.25 rounds half away to 2,3. %n also groups with the
// dot.
TEST(Format, FloatsFollowTheSettings) {
  TFormatSettingsScope restore;
  FormatSettings().DecimalSeparator = u',';
  FormatSettings().ThousandSeparator = u'.';
  EXPECT_EQ(Format(u"%.1f|%n", {2.25, 1234.0}), u"2,3|1.234,00");
}

// The pointer is written as two hex digits per byte, so the length depends on sizeof(void*).
TEST(Format, TakesStringObjectsAndPointers) {
  const String name = u"név";
  int target = 0;
  const String text = Format(u"%s=%p", {name, &target});
  EXPECT_EQ(text.substr(0, 4), u"név=");
  EXPECT_EQ(text.size(), 4 + sizeof(void*) * 2);
}

}  // namespace
}  // namespace rtl
