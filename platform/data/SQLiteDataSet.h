#pragma once
// Datasets over SQLite. A TSQLiteConnection opens one database file; a TSQLiteDataSet on it
// reads a whole table (TableName, writable: Post and Delete become UPDATE, INSERT and
// DELETE by rowid, writing only the fields the edit changed) or the rows of a query (SQL
// with Params, read-only). SQL text is never built from values: values travel as bound
// parameters and table and column names are quoted identifiers.
//
// Opening loads every row into the row cache at once, so moving the cursor and counting
// records cost O(1) and never query again.
#include <vector>

#include "platform/data/DB.h"

struct sqlite3;

namespace db {

class TSQLiteStatement;

class TSQLiteConnection : public TComponent {
  RTL_CLASS(TSQLiteConnection, TComponent)

 public:
  // Closes the database.
  ~TSQLiteConnection() override;

  // Opens (with ACreate: creates when missing) the database file. Raises EDatabaseError
  // "TSQLiteConnection: cannot open database '<file>': <cause>" when the file cannot be
  // opened or is not a SQLite database (checked by reading its schema on open). A connection
  // that is already open is closed first.
  void Open(const String& AFileName, bool ACreate = false);
  void Close();
  bool Connected() const { return FHandle != nullptr; }
  const String& FileName() const { return FFileName; }

  // Runs one statement with bound parameters (?1, ?2... or ?), for example CREATE TABLE;
  // returns the number of rows it changed. Raises EDatabaseError with SQLite's message.
  Integer ExecSQL(const String& ASQL, const std::vector<Variant>& AParams = {});

  // The open database; nil when not connected.
  sqlite3* Handle() const { return FHandle; }

 protected:
  TSQLiteConnection() = default;

 private:
  String FFileName;
  sqlite3* FHandle = nullptr;
};

class TSQLiteDataSet : public TDataSet {
  RTL_CLASS(TSQLiteDataSet, TDataSet)

 public:
  TSQLiteConnection* Connection() const { return FConnection; }
  void SetConnection(TSQLiteConnection* Value);
  // A table to read and write; takes precedence over SQL.
  const String& TableName() const { return FTableName; }
  void SetTableName(const String& Value) { FTableName = Value; }
  // A query to read (with its parameters bound in order).
  const String& SQL() const { return FSQL; }
  void SetSQL(const String& Value) { FSQL = Value; }
  const std::vector<Variant>& Params() const { return FParams; }
  void SetParams(std::vector<Variant> Value) { FParams = std::move(Value); }

  // True for an open table dataset that is not ReadOnly; queries cannot be modified.
  bool CanModify() const override;

 protected:
  TSQLiteDataSet() = default;
  void Notification(TComponent* AComponent, rtl::TOperation Operation) override;
  // Raises EDatabaseError without a connected connection, without TableName and SQL, and
  // with SQLite's message when the table or query cannot be read.
  void InternalOpen() override;
  void InternalPost(TRecord& ARecord, bool AInserting) override;
  void InternalDelete(const TRecord& ARecord) override;

 private:
  sqlite3* Database() const;
  void ChooseRowIdName();
  // Defines the fields from the statement's columns after AFirstColumn and loads its rows
  // (with column 0 as the key when AFirstColumn is 1).
  void LoadRows(TSQLiteStatement& AStatement, int AFirstColumn);
  // Every row of the table with its rowid first.
  String SelectRows() const;
  // Runs a write that returns the written row (or a read of the row) and stores its key and
  // values in ARecord.
  void WriteRecord(const String& ASQL, const std::vector<Variant>& AParams, TRecord& ARecord);

  TSQLiteConnection* FConnection = nullptr;
  String FTableName;
  String FRowIdName;  // the name that reaches the rowid of the table (no column has it)
  String FSQL;
  std::vector<Variant> FParams;
};

}  // namespace db
