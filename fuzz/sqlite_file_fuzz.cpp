// SQLite database files: the input is written to a file, opened, and every table is read
// through the dataset. Opening and reading fail only with EDatabaseError.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "platform/data/SQLiteDataSet.h"

namespace {

// The process id keeps fuzzing processes that run side by side from writing the same file.
std::string ScratchFile() { return "/tmp/vkozrl-sqlite-fuzz-" + std::to_string(getpid()) + ".db"; }

void ReadAllTables(const rtl::String& APath) {
  std::unique_ptr<db::TSQLiteConnection> connection(rtl::New<db::TSQLiteConnection>(nullptr));
  connection->Open(APath);
  std::unique_ptr<db::TSQLiteDataSet> tables(rtl::New<db::TSQLiteDataSet>(nullptr));
  tables->SetConnection(connection.get());
  // Each table name found here opens its own dataset on the same connection in the loop below.
  tables->SetSQL(u"SELECT name FROM sqlite_schema WHERE type = 'table'");
  tables->Open();
  for (; !tables->Eof(); tables->Next()) {
    std::unique_ptr<db::TSQLiteDataSet> table(rtl::New<db::TSQLiteDataSet>(nullptr));
    table->SetConnection(connection.get());
    table->SetTableName(tables->FieldByName(u"name")->AsString());
    table->Open();
    // From the first record, moving by the record count can advance at most count minus one rows,
    // so 5 rows expect a move of 4 plus 1, and an empty table expects 0.
    if (table->RecordCount() != table->MoveBy(table->RecordCount()) + (table->IsEmpty() ? 0 : 1)) fuzzing::Finding();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  // Built once per process; every input overwrites the same file.
  static const std::string path = ScratchFile();
  FILE* file = std::fopen(path.c_str(), "wb");
  // An input whose file cannot be created is skipped without a finding.
  if (!file) return 0;
  std::fwrite(AData, 1, ASize, file);
  std::fclose(file);
  fuzzing::AllowOnly<db::EDatabaseError>([] { ReadAllTables(rtl::Utf8ToString(path)); });
  return 0;
}
