/*
 * Checks Unicode letter and number classification, GUID creation, text form and parsing, and the
 * EConvertError that TPersistent::Assign raises for an unrelated class or for null.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "rtl/Characters.h"
#include "rtl/Exceptions.h"
#include "rtl/Guid.h"
#include "rtl/Object.h"
#include "rtl/Utf8.h"

namespace rtl {
namespace {

TEST(Characters, UnicodeLetterAndNumberClasses) {
  for (Char c : String(u"aZéßЖ中")) EXPECT_TRUE(IsLetter(c)) << int(c);
  for (Char c : String(u"09٣²Ⅻ½")) EXPECT_TRUE(IsNumber(c)) << int(c);  // Nd, Nd, No, Nl, No
  for (Char c : String(u" -_.$")) {
    EXPECT_FALSE(IsLetter(c)) << int(c);
    EXPECT_FALSE(IsNumber(c)) << int(c);
  }
  // A high surrogate on its own is no character, so it is not a letter.
  EXPECT_FALSE(IsLetter(Char(0xD800)));  // lone surrogate unit
}

TEST(Guid, TextFormIsBracedUpperCaseAndRoundTrips) {
  // UUID version 4 layout: braces, upper-case hex, 4 as the version digit, and 8, 9, A or B
  // leading the fourth group.
  const std::regex form("\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}");
  std::set<String> seen;
  for (int i = 0; i < 50; ++i) {
    const TGUID guid = CreateGUID();
    const String text = GUIDToString(guid);
    EXPECT_TRUE(std::regex_match(StringToUtf8(text), form)) << StringToUtf8(text);
    EXPECT_EQ(StringToGUID(text), guid);
    seen.insert(text);
  }
  // Fifty distinct texts show that CreateGUID does not repeat within the run.
  EXPECT_EQ(seen.size(), 50u);
}

TEST(Guid, ParsesEitherCaseAndRejectsMalformedText) {
  const TGUID g = StringToGUID(u"{c53329ea-7b3a-4507-ad9e-88acd6a85054}");
  EXPECT_EQ(g.D1, 0xC53329EAu);
  EXPECT_EQ(g.D2, 0x7B3A);
  EXPECT_EQ(g.D4[7], 0x54);
  EXPECT_EQ(GUIDToString(g), u"{C53329EA-7B3A-4507-AD9E-88ACD6A85054}");
  // Refused inputs: empty text, missing braces, a non-hex digit, and '+' where a hyphen belongs.
  for (const String bad : {u"", u"C53329EA-7B3A-4507-AD9E-88ACD6A85054", u"{C53329EA-7B3A-4507-AD9E-88ACD6A8505G}",
                           u"{C53329EA+7B3A-4507-AD9E-88ACD6A85054}"}) {
    EXPECT_THROW(StringToGUID(bad), EConvertError);
  }
}

class TSample : public TPersistent {};
class TOther : public TPersistent {};

TEST(Persistent, ClassNameAndAssignError) {
  TSample sample;
  TOther other;
  EXPECT_EQ(sample.ClassName(), u"TSample");
  try {
    sample.Assign(&other);
    FAIL() << "Assign of a foreign class must raise";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), u"Cannot assign a TOther to a TSample");
    // what() gives the same message as narrow text.
    EXPECT_STREQ(e.what(), "Cannot assign a TOther to a TSample");
  }
  EXPECT_THROW(sample.Assign(nullptr), EConvertError);
}

}  // namespace
}  // namespace rtl
