#pragma once
// Internal to platform/data: one prepared SQLite statement with its parameters bound from
// Variants and its columns read back as Variants of their storage class.
#include <sqlite3.h>

#include <vector>

#include "platform/data/Variant.h"

namespace db {

class TSQLiteStatement {
 public:
  // Raises EDatabaseError "<AOwner>: <SQLite's message>" when the text does not compile.
  TSQLiteStatement(sqlite3* ADatabase, const String& ASQL, String AOwner);
  ~TSQLiteStatement();
  TSQLiteStatement(const TSQLiteStatement&) = delete;
  TSQLiteStatement& operator=(const TSQLiteStatement&) = delete;

  // Binds AParams to ?1, ?2... in order. Empty byte strings stay empty blobs, not Null.
  void Bind(const std::vector<Variant>& AParams);
  // Runs to the next row: true with a row, false when done; raises EDatabaseError.
  bool Step();
  int ColumnCount() const;
  String ColumnName(int AColumn) const;
  // The declared type of a table column; empty for expressions.
  String ColumnDeclType(int AColumn) const;
  // Null, Int64, double, String or bytes, as SQLite stores the value.
  Variant Column(int AColumn) const;
  // Runs the statement to its end; returns the rows it changed.
  int Execute();

  [[noreturn]] static void Fail(sqlite3* ADatabase, const String& AOwner);

 private:
  sqlite3* FDatabase;
  sqlite3_stmt* FStatement = nullptr;
  String FOwner;
};

}  // namespace db
