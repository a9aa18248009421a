/*
 * Wraps one prepared SQLite statement. The constructor compiles the text or raises, and Bind fills
 * ?1, ?2... from Variants by their type. Step advances a row and turns any result other than a row
 * or done into EDatabaseError carrying the owner's name and SQLite's message. Column reads the
 * current row back by storage class; Execute steps to the end and reports the rows changed. The
 * statement is finalized on destruction.
 */
#include "platform/data/SQLiteStatement.h"

#include "platform/data/DB.h"
#include "rtl/Utf8.h"

namespace db {

namespace {

// SQLite gives text lengths in bytes; the length, not a terminator, bounds the string.
String Utf8Column(const unsigned char* AText, int ABytes) {
  return rtl::Utf8ToString(std::string_view(reinterpret_cast<const char*>(AText), size_t(ABytes)));
}

}  // namespace

void TSQLiteStatement::Fail(sqlite3* ADatabase, const String& AOwner) {
  throw EDatabaseError(AOwner + u": " + rtl::Utf8ToString(std::string_view(sqlite3_errmsg(ADatabase))));
}

TSQLiteStatement::TSQLiteStatement(sqlite3* ADatabase, const String& ASQL, String AOwner)
    : FDatabase(ADatabase), FOwner(std::move(AOwner)) {
  const std::string sql = rtl::StringToUtf8(ASQL);
  if (sqlite3_prepare_v2(FDatabase, sql.c_str(), int(sql.size()), &FStatement, nullptr) != SQLITE_OK)
    Fail(FDatabase, FOwner);
}

TSQLiteStatement::~TSQLiteStatement() { sqlite3_finalize(FStatement); }

void TSQLiteStatement::Bind(const std::vector<Variant>& AParams) {
  for (size_t i = 0; i < AParams.size(); ++i) {
    // SQLite numbers parameters from 1, so element 0 binds ?1.
    const int index = int(i) + 1;
    const Variant& value = AParams[i];
    int rc = SQLITE_OK;
    switch (value.VarType()) {
      case varNull: rc = sqlite3_bind_null(FStatement, index); break;
      case varBoolean:
      // Booleans are stored as the integers 0 and 1.
      case varInt64: rc = sqlite3_bind_int64(FStatement, index, value.AsInt64()); break;
      case varDouble: rc = sqlite3_bind_double(FStatement, index, value.AsDouble()); break;
      case varDate:
      // Dates bind as their text from AsString. SQLITE_TRANSIENT makes SQLite copy the bytes,
      // since text dies at the end of this block.
      case varString: {
        const std::string text = rtl::StringToUtf8(value.AsString());
        rc = sqlite3_bind_text64(FStatement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
      }
      case varBytes: {
        const TBytes bytes = value.AsBytes();
        // A nil pointer would bind Null.
        rc = bytes.empty() ? sqlite3_bind_zeroblob(FStatement, index, 0)
                           : sqlite3_bind_blob64(FStatement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
        break;
      }
    }
    if (rc != SQLITE_OK) Fail(FDatabase, FOwner);
  }
}

bool TSQLiteStatement::Step() {
  const int rc = sqlite3_step(FStatement);
  if (rc == SQLITE_ROW) return true;
  // Any code other than a row or done, such as a constraint violation, raises.
  if (rc != SQLITE_DONE) Fail(FDatabase, FOwner);
  return false;
}

int TSQLiteStatement::Execute() {
  while (Step()) {
  }
  // sqlite3_changes counts the last INSERT, UPDATE or DELETE on the connection, so a statement
  // that changes nothing reports that earlier count.
  return sqlite3_changes(FDatabase);
}

int TSQLiteStatement::ColumnCount() const { return sqlite3_column_count(FStatement); }

String TSQLiteStatement::ColumnName(int AColumn) const {
  const char* name = sqlite3_column_name(FStatement, AColumn);
  return name ? rtl::Utf8ToString(std::string_view(name)) : String();
}

String TSQLiteStatement::ColumnDeclType(int AColumn) const {
  const char* type = sqlite3_column_decltype(FStatement, AColumn);
  return type ? rtl::Utf8ToString(std::string_view(type)) : String();
}

Variant TSQLiteStatement::Column(int AColumn) const {
  // Reads the row the last Step returned.
  switch (sqlite3_column_type(FStatement, AColumn)) {
    case SQLITE_INTEGER: return Variant(Int64(sqlite3_column_int64(FStatement, AColumn)));
    case SQLITE_FLOAT: return Variant(sqlite3_column_double(FStatement, AColumn));
    case SQLITE_TEXT: {
      const unsigned char* text = sqlite3_column_text(FStatement, AColumn);
      return Variant(Utf8Column(text, sqlite3_column_bytes(FStatement, AColumn)));
    }
    case SQLITE_BLOB: {
      const auto* data = static_cast<const rtl::Byte*>(sqlite3_column_blob(FStatement, AColumn));
      return Variant(TBytes(data, data + sqlite3_column_bytes(FStatement, AColumn)));
    }
    default: return Variant();
  }
}

}  // namespace db
