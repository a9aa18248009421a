/*
 * Feeds unreadable and damaged SQLite files to the connection and dataset classes. A plain-text
 * file and bad paths must raise EDatabaseError with the message shown and leave the connection
 * closed. Mutated and truncated copies of a real database file are each opened, and every table is
 * read through ReadsCleanly, where EDatabaseError is the only error allowed.
 */
#include <gtest/gtest.h>

#include "SQLiteTestSupport.h"
#include "support/Malformed.h"

namespace {

using namespace dbtest;
using Bytes = std::vector<std::uint8_t>;

// Opens the file and reads every table: each step either works or raises EDatabaseError.
testing::AssertionResult ReadsCleanly(const std::string& APath) {
  // Reading every field with AsString pushes each stored value through conversion, so no damaged
  // cell goes unread.
  return testsupport::EndsCleanly<EDatabaseError>([&] {
    std::unique_ptr<TSQLiteConnection> connection(rtl::New<TSQLiteConnection>(nullptr));
    connection->Open(rtl::Utf8ToString(APath));
    std::unique_ptr<TSQLiteDataSet> tables(rtl::New<TSQLiteDataSet>(nullptr));
    tables->SetConnection(connection.get());
    tables->SetSQL(u"SELECT name FROM sqlite_schema WHERE type = 'table'");
    tables->Open();
    for (; !tables->Eof(); tables->Next()) {
      std::unique_ptr<TSQLiteDataSet> table(rtl::New<TSQLiteDataSet>(nullptr));
      table->SetConnection(connection.get());
      table->SetTableName(tables->FieldByName(u"name")->AsString());
      table->Open();
      for (; !table->Eof(); table->Next())
        for (Integer i = 0; i < table->FieldCount(); ++i) table->Fields()->Fields(i)->AsString();
    }
  });
}

TEST(MalformedSQLiteFile, AFileThatIsNoDatabaseRaisesAClearError) {
  testsupport::TempDir dir;
  const std::string path = dir.File("notes.db");
  testsupport::WriteFileBytes(path, "These are plain notes, not a database.\n");
  std::unique_ptr<TSQLiteConnection> connection(rtl::New<TSQLiteConnection>(nullptr));
  try {
    connection->Open(rtl::Utf8ToString(path));
    FAIL() << "opened";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(),
              u"TSQLiteConnection: cannot open database '" + rtl::Utf8ToString(path) + u"': file is not a database");
  }
  EXPECT_FALSE(connection->Connected());
  EXPECT_THROW(connection->Open(rtl::Utf8ToString(dir.File("missing.db"))), EDatabaseError);
  // The length argument keeps the NUL inside the three-character path, which a plain
  // character-pointer constructor would stop at.
  EXPECT_THROW(connection->Open(String(u"a\0b", 3)), EDatabaseError);
}

TEST(MalformedSQLiteFile, DamagedFilesEndInEDatabaseError) {
  std::string sample;
  {
    TSQLiteFile file;
    // One row with text and a blob gives the sample real page content to damage. The table name is
    // the fixture's identifier full of quotes.
    file.Connection->ExecSQL(u"INSERT INTO \"order\"\"; DROP TABLE x; --\" (\"select\", data) VALUES ('a', x'00ff')");
    file.Connection->Close();
    sample = testsupport::ReadFileBytes(file.Path);
  }
  // Guards the size() - 1 prefix below, which would wrap around on an empty sample.
  ASSERT_GT(sample.size(), 0u);
  testsupport::TempDir dir;
  const std::string path = dir.File("damaged.db");
  // Each of the 500 mutants overwrites the same path before it is read.
  EXPECT_TRUE(testsupport::ForEachMalformed<Bytes>(
      {Bytes(sample.begin(), sample.end())}, testsupport::ByteSpecials(), 500, [&](const Bytes& AInput) {
        testsupport::WriteFileBytes(path, std::string(AInput.begin(), AInput.end()));
        return ReadsCleanly(path);
      }));
  // Prefixes cut inside the header and inside the pages.
  for (size_t size : {size_t(10), size_t(100), size_t(4096), sample.size() - 1}) {
    // The last prefix drops only the final byte of the file.
    testsupport::WriteFileBytes(path, sample.substr(0, size));
    EXPECT_TRUE(ReadsCleanly(path)) << size;
  }
}

}  // namespace
