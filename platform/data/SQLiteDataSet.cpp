#include "platform/data/SQLiteDataSet.h"

#include <sqlite3.h>

#include "platform/data/SQLiteStatement.h"
#include "rtl/StringFunctions.h"
#include "rtl/Utf8.h"

namespace db {

namespace {

// An identifier as SQL text: in double quotes, embedded quotes doubled.
String QuoteIdentifier(const String& AIdentifier) {
  String quoted = u"\"";
  for (char16_t c : AIdentifier) {
    if (c == u'"') quoted += u'"';
    quoted += c;
  }
  return quoted + u'"';
}

// SQLite's affinity rules on the declared type, with Booleans and dates told apart; a
// column without a declared type (an expression) takes the storage class of its first value.
TFieldType FieldTypeOf(const String& ADeclaredType, const Variant& AFirstValue) {
  const String type = rtl::UpperCase(ADeclaredType);
  const auto has = [&type](const char16_t* AWord) { return type.find(AWord) != String::npos; };
  if (type.empty()) {
    switch (AFirstValue.VarType()) {
      case varInt64: return ftLargeint;
      case varDouble: return ftFloat;
      case varBytes: return ftBlob;
      default: return ftWideString;
    }
  }
  if (has(u"BOOL")) return ftBoolean;
  if (has(u"INT")) return ftLargeint;
  if (has(u"DATETIME") || has(u"TIMESTAMP")) return ftDateTime;
  if (has(u"DATE")) return ftDate;
  if (has(u"TIME")) return ftTime;
  if (has(u"CHAR") || has(u"CLOB") || has(u"TEXT")) return ftWideString;
  if (has(u"BLOB")) return ftBlob;
  return ftFloat;
}

// A stored value in the form of its field. SQLite keeps whatever a column was given, so a
// value that has no such form stays as stored and raises only when it is read as that type.
Variant FromStorage(const Variant& AStored, TFieldType AType) {
  try {
    if (AType == ftBoolean && AStored.VarType() == varInt64) return Variant(AStored.AsBoolean());
    if (AType == ftFloat && AStored.VarType() == varInt64) return Variant(AStored.AsDouble());
    if ((AType == ftDate || AType == ftTime || AType == ftDateTime) && AStored.VarType() == varString)
      return Variant::FromDateTime(AStored.AsDateTime());
  } catch (const rtl::EConvertError&) {
  }
  return AStored;
}

// Several query columns may share a name; fields may not.
String UniqueFieldName(const TFieldDefs& ADefs, const String& AName) {
  const auto taken = [&ADefs](const String& AName) {
    for (Integer i = 0; i < ADefs.Count(); ++i)
      if (rtl::AnsiSameText(ADefs.Items(i).Name, AName)) return true;
    return false;
  };
  String name = AName.empty() ? u"Column" : AName;
  for (Integer n = 1; taken(name); ++n) name = AName + u"_" + rtl::IntToStr(n);
  return name;
}

}  // namespace

TSQLiteConnection::~TSQLiteConnection() { Close(); }

void TSQLiteConnection::Open(const String& AFileName, bool ACreate) {
  Close();
  const String owner = u"TSQLiteConnection: cannot open database '" + AFileName + u"'";
  // A NUL would end the name early and open another file.
  if (AFileName.find(u'\0') != String::npos) throw EDatabaseError(owner + u": invalid file name");
  sqlite3* handle = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | (ACreate ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(rtl::StringToUtf8(AFileName).c_str(), &handle, flags, nullptr);
  if (rc == SQLITE_OK) {
    // The file comes from outside: its schema may not run code, and writes through a
    // damaged schema are refused.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // SQLite reads the file only now: a damaged or foreign file fails here.
    rc = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    const String cause = handle ? rtl::Utf8ToString(std::string_view(sqlite3_errmsg(handle))) : u"out of memory";
    sqlite3_close_v2(handle);
    throw EDatabaseError(owner + u": " + cause);
  }
  FHandle = handle;
  FFileName = AFileName;
}

void TSQLiteConnection::Close() {
  sqlite3_close_v2(FHandle);
  FHandle = nullptr;
}

Integer TSQLiteConnection::ExecSQL(const String& ASQL, const std::vector<Variant>& AParams) {
  if (!FHandle) throw EDatabaseError(u"TSQLiteConnection: not connected");
  TSQLiteStatement statement(FHandle, ASQL, u"TSQLiteConnection");
  statement.Bind(AParams);
  return statement.Execute();
}

void TSQLiteDataSet::SetConnection(TSQLiteConnection* Value) {
  if (Value == FConnection) return;
  if (FConnection) RemoveFreeNotification(FConnection);
  FConnection = Value;
  if (FConnection) FConnection->FreeNotification(this);
}

void TSQLiteDataSet::Notification(TComponent* AComponent, rtl::TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation != rtl::opRemove || AComponent != FConnection) return;
  Close();
  FConnection = nullptr;
}

bool TSQLiteDataSet::CanModify() const {
  return inherited::CanModify() && !FTableName.empty() && FConnection && FConnection->Connected();
}

sqlite3* TSQLiteDataSet::Database() const {
  if (!FConnection || !FConnection->Connected()) DatabaseError(u"no connected database");
  return FConnection->Handle();
}

void TSQLiteDataSet::InternalOpen() {
  sqlite3* database = Database();
  if (FTableName.empty()) {
    if (FSQL.empty()) DatabaseError(u"neither TableName nor SQL is set");
    TSQLiteStatement query(database, FSQL, DisplayName());
    query.Bind(FParams);
    LoadRows(query, 0);
    return;
  }
  ChooseRowIdName();
  TSQLiteStatement table(database, SelectRows(), DisplayName());
  LoadRows(table, 1);
}

void TSQLiteDataSet::ChooseRowIdName() {
  TSQLiteStatement columns(Database(), u"SELECT name FROM pragma_table_info(?1)", DisplayName());
  columns.Bind({FTableName});
  std::vector<String> names;
  while (columns.Step()) names.push_back(columns.Column(0).AsString());
  if (names.empty()) DatabaseError(u"no such table: " + FTableName);
  // A column may take one of the rowid's names; then another of them reaches the rowid.
  for (const char16_t* candidate : {u"rowid", u"_rowid_", u"oid"}) {
    bool taken = false;
    for (const String& name : names) taken = taken || rtl::SameText(name, candidate);
    if (!taken) {
      FRowIdName = candidate;
      return;
    }
  }
  DatabaseError(u"the columns of " + FTableName + u" hide the rowid");
}

void TSQLiteDataSet::LoadRows(TSQLiteStatement& AStatement, int AFirstColumn) {
  bool row = AStatement.Step();
  FieldDefs()->Clear();
  std::vector<TFieldType> types;
  for (int c = AFirstColumn; c < AStatement.ColumnCount(); ++c) {
    types.push_back(FieldTypeOf(AStatement.ColumnDeclType(c), row ? AStatement.Column(c) : Variant()));
    FieldDefs()->Add(UniqueFieldName(*FieldDefs(), AStatement.ColumnName(c)), types.back());
  }
  for (; row; row = AStatement.Step()) {
    std::vector<Variant> values;
    values.reserve(types.size());
    for (size_t i = 0; i < types.size(); ++i)
      values.push_back(FromStorage(AStatement.Column(AFirstColumn + int(i)), types[i]));
    AddLoadedRecord(std::move(values), AFirstColumn ? AStatement.Column(0).AsInt64() : 0);
  }
}

String TSQLiteDataSet::SelectRows() const {
  return u"SELECT " + FRowIdName + u", * FROM " + QuoteIdentifier(FTableName);
}

void TSQLiteDataSet::InternalPost(TRecord& ARecord, bool AInserting) {
  const String table = QuoteIdentifier(FTableName);
  const String returning = u" RETURNING " + FRowIdName + u", *";
  // Only the fields this edit changed: the other values of the cached record may be older
  // than the row. An insert leaves its unset fields out, so the table's defaults and rowid
  // numbering apply.
  String names, marks, assignments;
  std::vector<Variant> params;
  for (Integer i = 0; i < FieldDefs()->Count(); ++i) {
    if (!FieldChanged(i)) continue;
    const String separator = params.empty() ? u"" : u", ";
    const String name = QuoteIdentifier(FieldDefs()->Items(i).Name);
    names += separator + name;
    marks += separator + u"?";
    assignments += separator + name + u" = ?";
    params.push_back(ARecord.Values[size_t(i)]);
  }
  if (AInserting) {
    const String values = params.empty() ? u" DEFAULT VALUES" : u" (" + names + u") VALUES (" + marks + u")";
    return WriteRecord(u"INSERT INTO " + table + values + returning, params, ARecord);
  }
  params.emplace_back(ARecord.Key);
  const String where = u" WHERE " + FRowIdName + u" = ?";
  // An edit that changed nothing writes nothing; reading the row still brings the record up
  // to date and finds a row that is gone.
  WriteRecord(
      assignments.empty() ? SelectRows() + where : u"UPDATE " + table + u" SET " + assignments + where + returning,
      params, ARecord);
}

void TSQLiteDataSet::WriteRecord(const String& ASQL, const std::vector<Variant>& AParams, TRecord& ARecord) {
  TSQLiteStatement write(Database(), ASQL, DisplayName());
  write.Bind(AParams);
  // No row back means the row is gone: reporting success would lose the edit.
  if (!write.Step()) DatabaseError(u"the record no longer exists in " + FTableName);
  // The stored row, with defaults, the new rowid and SQLite's conversions.
  ARecord.Key = write.Column(0).AsInt64();
  for (Integer i = 0; i < FieldDefs()->Count(); ++i)
    ARecord.Values[size_t(i)] = FromStorage(write.Column(i + 1), FieldDefs()->Items(i).DataType);
  write.Execute();
}

void TSQLiteDataSet::InternalDelete(const TRecord& ARecord) {
  TSQLiteStatement remove(Database(), u"DELETE FROM " + QuoteIdentifier(FTableName) + u" WHERE " + FRowIdName + u" = ?",
                          DisplayName());
  remove.Bind({Variant(ARecord.Key)});
  if (remove.Execute() != 1) DatabaseError(u"the record no longer exists in " + FTableName);
}

}  // namespace db
