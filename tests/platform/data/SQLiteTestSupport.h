#pragma once
// A database file in a fresh folder with a table whose name, column names and values are
// full of quotes, semicolons and SQL keywords, and a dataset over it.
#include <memory>
#include <string>

#include "platform/data/SQLiteDataSet.h"
#include "rtl/Utf8.h"
#include "support/TempDir.h"

namespace dbtest {

using namespace db;

inline const String kAwkwardTable = u"order\"; DROP TABLE x; --";

struct TSQLiteFile {
  testsupport::TempDir Dir;
  std::string Path = Dir.File("data.db");
  std::unique_ptr<TSQLiteConnection> Connection{rtl::New<TSQLiteConnection>(nullptr)};

  // Creates the awkward table (id INTEGER PRIMARY KEY, "select" TEXT, "a""b" INTEGER,
  // price REAL, data BLOB, born DATETIME, ok BOOLEAN, note TEXT DEFAULT 'none').
  TSQLiteFile() {
    Connection->Open(rtl::Utf8ToString(Path), true);
    Connection->ExecSQL(
        u"CREATE TABLE \"order\"\"; DROP TABLE x; --\" (id INTEGER PRIMARY KEY, \"select\" TEXT, "
        u"\"a\"\"b\" INTEGER, price REAL, data BLOB, born DATETIME, ok BOOLEAN, "
        u"note TEXT DEFAULT 'none')");
  }

  // Another connection to the file, as another program holds it.
  std::unique_ptr<TSQLiteConnection> OtherConnection() const {
    std::unique_ptr<TSQLiteConnection> other(rtl::New<TSQLiteConnection>(nullptr));
    other->Open(rtl::Utf8ToString(Path));
    return other;
  }

  std::unique_ptr<TSQLiteDataSet> Table(const String& AName = kAwkwardTable) {
    std::unique_ptr<TSQLiteDataSet> table(rtl::New<TSQLiteDataSet>(nullptr));
    table->SetConnection(Connection.get());
    table->SetTableName(AName);
    table->Open();
    return table;
  }
};

}  // namespace dbtest
