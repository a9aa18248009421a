#include "rtl/HttpFieldLines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using rtl::THttpField;
using TKind = rtl::THttpFieldLine::TKind;

struct TLineRow {
  std::string Line;
  TKind Kind;
  const char* Name;
  const char* Value;
};

TEST(HttpFieldLines, ReadsEachLineOneWay) {
  const std::vector<TLineRow> rows = {
      {"Name: value\r\n", TKind::Field, "Name", "value"},
      {"Name:value", TKind::Field, "Name", "value"},       // no line end, no blank
      {"X-A: \t a\tb \t\n", TKind::Field, "X-A", "a\tb"},  // blanks and tabs around the value go
      {"X-A:\r\n", TKind::Field, "X-A", ""},
      {"X-A: caf\xC3\xA9", TKind::Field, "X-A", "caf\xC3\xA9"},              // bytes above 0x7F are text
      {"!#$%&'*+-.^_`|~09Az: x", TKind::Field, "!#$%&'*+-.^_`|~09Az", "x"},  // every kind of token character
      {" more\r\n", TKind::Continuation, "", "more"},
      {"\t\r\n", TKind::Continuation, "", ""},
      {"\r\n", TKind::Empty, "", ""},
      {"", TKind::Empty, "", ""},
      {"Name : value", TKind::Unreadable, "", ""},  // a blank before the colon
      {"Na me: value", TKind::Unreadable, "", ""},
      {"Na/me: value", TKind::Unreadable, "", ""},  // a separator
      {": value", TKind::Unreadable, "", ""},       // no name
      {"no colon", TKind::Unreadable, "", ""},
      {"X-A: 1\rX-B: 2\r\n", TKind::Unreadable, "", ""},  // a bare CR: a line end to some readers
      {"X-A: 1\r", TKind::Unreadable, "", ""},            // so is a CR without LF at the end
      {"X-A: 1\r\r\n", TKind::Unreadable, "", ""},
      {" a\rb", TKind::Unreadable, "", ""},
      {"X-A: 1\0"s, TKind::Unreadable, "", ""},       // a NUL ends C text
      {"X-A: \x7F", TKind::Unreadable, "", ""},       // DEL is a control
      {"N\xC3\xA4me: x", TKind::Unreadable, "", ""},  // a name is ASCII
  };
  for (const TLineRow& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.Line));
    const rtl::THttpFieldLine line = rtl::ReadHttpFieldLine(row.Line);
    EXPECT_EQ(line.Kind, row.Kind);
    EXPECT_EQ(line.Name, row.Name);
    EXPECT_EQ(line.Value, row.Value);
  }
}

// The block reader's choices where lines meet: which field a continuation folds, and what a
// fold takes along. The written lines read back as the same fields.
TEST(HttpFieldLines, DropsFoldedFieldsAndWritesTheRestAsCrLfLines) {
  const std::vector<std::pair<std::string, std::vector<THttpField>>> rows = {
      {"A: 1\r\nB: 2\nC: 3", {{"A", "1"}, {"B", "2"}, {"C", "3"}}},
      // The fold takes its field along, and a further continuation folds nothing.
      {"A: 1\r\nB: 2\r\n 3\r\n\t4\r\nC: 5\r\n", {{"A", "1"}, {"C", "5"}}},
      // Nothing above to fold: the first line, after an empty or an unreadable line.
      {" A: 1\r\nB: 2\r\n\r\n C: 3\r\nD\r\n E: 4\r\n", {{"B", "2"}}},
      // The same name twice stays twice, in its order.
      {"A: 1\r\nB: 2\r\na: 3\r\n", {{"A", "1"}, {"B", "2"}, {"a", "3"}}},
      {"\r\n\r\n", {}},
  };
  for (const auto& [lines, fields] : rows) {
    SCOPED_TRACE(testing::PrintToString(lines));
    EXPECT_EQ(rtl::ReadHttpFieldLines(lines), fields);
    EXPECT_EQ(rtl::ReadHttpFieldLines(rtl::HttpFieldLines(fields)), fields);
  }
  EXPECT_EQ(rtl::HttpFieldLines({{"A", "1"}, {"B", ""}}), "A: 1\r\nB: \r\n");
}

TEST(HttpFieldLines, ATokenIsVisibleAsciiWithoutSeparators) {
  for (const char* token : {"GET", "X-A", "!#$%&'*+-.^_`|~", "0"}) EXPECT_TRUE(rtl::IsHttpToken(token)) << token;
  for (const char* other : {"", "A B", "A:", "(x)", "a\"b", "a\\b", "a/b", "a@b", "{x}", "a\tb", "\xC3\xA4", "\x7F"})
    EXPECT_FALSE(rtl::IsHttpToken(other)) << other;
}

TEST(HttpFieldLines, AFieldGivenOnceIsReadFromAllItsLines) {
  const struct {
    std::vector<std::string> Values;  // of each line that gives it
    bool Given;
    std::optional<std::string> Value;
  } rows[] = {
      {{}, false, std::nullopt},
      {{"/a"}, true, "/a"},
      {{"/a", "/a"}, true, "/a"},          // repeated alike: one value
      {{"/a", "/b"}, true, std::nullopt},  // which one the sender meant, nobody can tell
      {{"/a", "/b", "/a"}, true, std::nullopt},
      {{"/a", "/A"}, true, std::nullopt},  // values compare as they are
      {{""}, true, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.Values));
    rtl::THttpSingleField field;
    for (const std::string& value : row.Values) field.Add(value);
    EXPECT_EQ(field.Given(), row.Given);
    EXPECT_EQ(field.Value(), row.Value);
  }
}

TEST(HttpFieldLines, ABodyLengthIsOneDecimalNumber) {
  const struct {
    std::string Lines;
    bool Readable;
    std::optional<std::uint64_t> Length;
  } rows[] = {
      {"X-A: 1\r\n", true, std::nullopt},  // none declared
      {"Content-Length: 5\r\n", true, 5},
      {"content-length:0\r\n", true, 0},
      {"Content-Length: 5\r\nCONTENT-LENGTH: 5\r\n", true, 5},  // repeated alike
      {"Content-Length: 9223372036854775807\r\n", true, 9223372036854775807u},
      // Anything a reader could take two ways declares nothing usable.
      {"Content-Length: 5\r\nContent-Length: 6\r\n", false, std::nullopt},
      {"Content-Length: 5, 5\r\n", false, std::nullopt},
      {"Content-Length: 5x\r\n", false, std::nullopt},
      {"Content-Length: +5\r\n", false, std::nullopt},
      {"Content-Length: -1\r\n", false, std::nullopt},
      {"Content-Length: 0x10\r\n", false, std::nullopt},
      {"Content-Length: \r\n", false, std::nullopt},
      {"Content-Length: 9223372036854775808\r\n", false, std::nullopt},  // past what a sender counts
      {"Content-Length: 99999999999999999999999\r\n", false, std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.Lines));
    const rtl::THttpBodyLength length = rtl::DeclaredHttpBodyLength(rtl::ReadHttpFieldLines(row.Lines));
    EXPECT_EQ(length.Readable, row.Readable);
    EXPECT_EQ(length.Length, row.Length);
  }
}

}  // namespace
