#include "platform/win32/CodePage.h"

#include <gtest/gtest.h>

#include <string>

#include "support/PrintFields.h"

namespace win32 {
namespace {

struct ToAnsiCase {
  const char* name;
  std::u16string text;
  std::string bytes;
  bool usedDefault;
};

void PrintTo(const ToAnsiCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.name, ARow.text, ARow.bytes, ARow.usedDefault);
}

class CodePageToAnsi : public testing::TestWithParam<ToAnsiCase> {};

TEST_P(CodePageToAnsi, GivesOneByteAUnitAndReportsTheDefaultCharacter) {
  const ToAnsiCase& c = GetParam();
  const int length = int(c.text.size());
  ASSERT_EQ(WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, c.text.data(), length, nullptr, 0, nullptr, nullptr),
            length);
  std::string bytes(c.text.size(), 'x');
  BOOL usedDefault = -1;
  EXPECT_EQ(
      WideCharToMultiByte(CP_ACP, 0, c.text.data(), length, bytes.data(), int(bytes.size()), nullptr, &usedDefault),
      length);
  EXPECT_EQ(bytes, c.bytes);
  EXPECT_EQ(usedDefault != 0, c.usedDefault);
  // Every byte there is reads back to its character.
  if (!c.usedDefault) {
    std::u16string back(c.bytes.size(), u'x');
    EXPECT_EQ(MultiByteToWideChar(CP_WINDOWS_1252, 0, c.bytes.data(), length, back.data(), int(back.size())), length);
    EXPECT_EQ(back, c.text);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, CodePageToAnsi,
                         testing::Values(
                             // ASCII and Latin-1 are their own bytes.
                             ToAnsiCase{"Ascii", u"To: a@b.c\r\n", "To: a@b.c\r\n", false},
                             ToAnsiCase{"Latin1", u"\u00E4\u00DF\u00A0\u00FF", "\xE4\xDF\xA0\xFF", false},
                             // The euro sign and typographic quotes live in 0x80..0x9F.
                             ToAnsiCase{"UpperControlRange", u"\u20AC\u201C\u201D\u0178", "\x80\x93\x94\x9F", false},
                             // Unassigned bytes stand for the control characters of their value, both ways.
                             ToAnsiCase{"UnassignedBytes", u"\u0081\u009D", "\x81\x9D", false},
                             // No best fit: a look-alike is not taken, the default character is.
                             ToAnsiCase{"NoBestFit", u"A\u0100B", "A?B", true},
                             ToAnsiCase{"Cyrillic", u"\u0416", "?", true},
                             // The other C1 controls have their place taken by 1252's characters.
                             ToAnsiCase{"C1ControlWithoutByte", u"\u0080", "?", true},
                             // Each half of a surrogate pair is one unit without a byte.
                             ToAnsiCase{"SurrogatePair", u"\U0001F600", "??", true},
                             ToAnsiCase{"LoneSurrogate", std::u16string(1, char16_t(0xD800)), "?", true}),
                         [](const testing::TestParamInfo<ToAnsiCase>& info) { return info.param.name; });

TEST(CodePage, TheAnsiCodePageIs1252) { EXPECT_EQ(GetACP(), 1252u); }

TEST(CodePage, MinusOneIncludesTheTerminatingZero) {
  char bytes[8] = {};
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"ab", -1, bytes, sizeof bytes, nullptr, nullptr), 3);
  EXPECT_EQ(std::string(bytes, 3), std::string("ab\0", 3));
  char16_t units[8] = {};
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\x80z", -1, units, 8), 3);
  EXPECT_EQ(std::u16string(units, 3), std::u16string(u"\u20ACz\0", 3));
}

TEST(CodePage, TheDefaultCharacterCanBeChosen) {
  char bytes[2] = {};
  const char star = '*';
  BOOL usedDefault = 0;
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"\u4E2Dx", 2, bytes, 2, &star, &usedDefault), 2);
  EXPECT_EQ(std::string(bytes, 2), "*x");
  EXPECT_TRUE(usedDefault);
}

TEST(CodePage, RefusedCallsGiveZero) {
  char bytes[4] = {};
  char16_t units[4] = {};
  BOOL usedDefault = 1;
  // Each row is one reason the platform gives 0 for.
  EXPECT_EQ(WideCharToMultiByte(65001, 0, u"a", 1, bytes, 4, nullptr, &usedDefault), 0);  // another code page
  EXPECT_FALSE(usedDefault);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"", 0, bytes, 4, nullptr, nullptr), 0);       // an empty text
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"abc", 3, bytes, 2, nullptr, nullptr), 0);    // too small a buffer
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"abc", 3, nullptr, 4, nullptr, nullptr), 0);  // no buffer
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"abc", -2, bytes, 4, nullptr, nullptr), 0);   // a negative length
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, nullptr, 1, bytes, 4, nullptr, nullptr), 0);   // no text
  EXPECT_EQ(MultiByteToWideChar(932, 0, "a", 1, units, 4), 0);                            // another code page
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 1, "a", 1, units, 4), 0);                         // flags
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, units, 2), 0);                       // too small a buffer
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -5, units, 4), 0);                      // a negative length
  EXPECT_EQ(std::u16string(units, 4), std::u16string(4, u'\0'));
}

}  // namespace
}  // namespace win32
