// The sqlite3 command-line tool reads back what the dataset wrote.
#include <gtest/gtest.h>

#include "SQLiteTestSupport.h"
#include "support/ExternalTool.h"

namespace {

using namespace dbtest;

// The tool's answer to ASQL (a query the test wrote) on the file; the query goes in through
// a file, so no shell quoting stands between it and the tool.
std::string Sqlite3(const TSQLiteFile& AFile, const std::string& ASQL) {
  const std::string queryPath = AFile.Dir.File("query.sql");
  testsupport::WriteFileBytes(queryPath, ASQL + ";\n");
  const testsupport::TToolResult result = testsupport::RunTool("sqlite3 -readonly " + testsupport::Quoted(AFile.Path) +
                                                               " < " + testsupport::Quoted(queryPath));
  EXPECT_EQ(result.ExitCode, 0) << result.Output;
  return result.Output;
}

// The UTF-8 bytes of a text in upper-case hex, as SQLite's hex() writes them.
std::string Hex(const String& AText) {
  std::string hex;
  for (unsigned char c : rtl::StringToUtf8(AText)) {
    static const char kDigits[] = "0123456789ABCDEF";
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

TEST(SQLiteDataSetOracle, InsertUpdateAndDeleteAreWhatTheToolReads) {
  TSQLiteFile file;
  const String awkward = u"O'Brien \"the\"; DELETE FROM t; -- DROP TABLE";
  auto table = file.Table();
  for (const String& text : {String(u"first"), awkward, String(u"third")}) {
    table->Append();
    table->FieldByName(u"select")->SetAsString(text);
    table->FieldByName(u"a\"b")->SetAsLargeInt(-(Int64(1) << 53) - 1);
    table->FieldByName(u"data")->SetValue(Variant(TBytes{0x00, 0x27, 0x22, 0x3B}));
    table->Post();
  }
  table->First();
  table->Edit();
  table->FieldByName(u"select")->SetAsString(u"SELECT 'edited';");
  table->Post();
  table->Last();
  table->Delete();

  // The table's name is an identifier in the tool's query too: quoted, quotes doubled.
  const std::string query =
      "SELECT id, hex(\"select\"), \"a\"\"b\", typeof(\"a\"\"b\"), hex(data), note "
      "FROM \"order\"\"; DROP TABLE x; --\" ORDER BY id";
  EXPECT_EQ(Sqlite3(file, query), "1|" + Hex(u"SELECT 'edited';") +
                                      "|-9007199254740993|integer|0027223B|none\n"
                                      "2|" +
                                      Hex(awkward) + "|-9007199254740993|integer|0027223B|none\n");
  // The statement text in the values ran nowhere: both tables are still there.
  EXPECT_EQ(Sqlite3(file, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'"), "1\n");
}

TEST(SQLiteDataSetOracle, DatesAreStoredAsSQLiteDateText) {
  TSQLiteFile file;
  auto table = file.Table();
  table->Append();
  table->FieldByName(u"born")->SetAsDateTime(45000.75);
  table->Post();
  EXPECT_EQ(Sqlite3(file, "SELECT born, datetime(born, '+1 day') FROM \"order\"\"; DROP TABLE x; --\""),
            "2023-03-15 18:00:00|2023-03-16 18:00:00\n");
}

}  // namespace
