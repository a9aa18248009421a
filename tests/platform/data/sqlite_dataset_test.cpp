/*
 * Tests TSQLiteDataSet against TSQLiteFile, whose table has an identifier full of quotes and SQL
 * words, a rowid alias id and a note column whose default is none. The tests write through the
 * dataset and read back through fresh datasets, the fixture's connection or a second connection.
 * They cover type mapping, targeted updates and deletes, rows changed behind the dataset's back,
 * queries with parameters, and open failures.
 */
#include <gtest/gtest.h>

#include "SQLiteTestSupport.h"

namespace {

using namespace dbtest;

// Quotes, a semicolon, SQL words and a non-ASCII letter must all come back as the same text.
const String kAwkwardText = u"it's \"quoted\"; DROP TABLE t; -- SELECT * FROM x WHERE 1=1 \u00e9";

TEST(SQLiteDataSet, WritesAreReadBackAfterReopening) {
  TSQLiteFile file;
  auto table = file.Table();
  EXPECT_TRUE(table->IsEmpty());
  table->Append();
  table->FieldByName(u"select")->SetAsString(kAwkwardText);
  table->FieldByName(u"a\"b")->SetAsLargeInt(Int64(1) << 40);
  table->FieldByName(u"price")->SetAsFloat(2.5);
  table->FieldByName(u"data")->SetValue(Variant(TBytes{0, 1, 0xFF}));
  table->FieldByName(u"born")->SetAsDateTime(45000.5);
  table->FieldByName(u"ok")->SetAsBoolean(true);
  table->Post();
  // The store's answer is in the record: the rowid alias and the column default.
  EXPECT_EQ(table->FieldByName(u"id")->AsLargeInt(), 1);
  EXPECT_EQ(table->FieldByName(u"note")->AsString(), u"none");
  table->Append();
  table->FieldByName(u"select")->SetAsString(u"second");
  table->Post();

  // Close and Open reload the rows from the file, so every value below has been stored and read
  // back.
  table->Close();
  table->Open();
  EXPECT_EQ(table->RecordCount(), 2);
  // The declared column types come back as the matching field types: large integer, date and
  // Boolean.
  EXPECT_EQ(table->FieldByName(u"a\"b")->DataType(), ftLargeint);
  EXPECT_EQ(table->FieldByName(u"select")->AsString(), kAwkwardText);
  EXPECT_EQ(table->FieldByName(u"a\"b")->AsLargeInt(), Int64(1) << 40);
  EXPECT_EQ(table->FieldByName(u"price")->AsFloat(), 2.5);
  EXPECT_EQ(rtl::As<TBlobField>(table->FieldByName(u"data"))->AsBytes(), (TBytes{0, 1, 0xFF}));
  EXPECT_EQ(table->FieldByName(u"born")->AsDateTime(), 45000.5);
  EXPECT_TRUE(table->FieldByName(u"ok")->AsBoolean());
  EXPECT_EQ(table->FieldByName(u"born")->DataType(), ftDateTime);
  EXPECT_EQ(table->FieldByName(u"ok")->DataType(), ftBoolean);
}

// Three rows go in through bound parameters. The dataset edits record 2 and deletes record 3, and
// a fresh dataset must see only those changes: 2 rows, the edited text on id 2, and no c.
TEST(SQLiteDataSet, EditsAndDeletesReachTheRightRows) {
  TSQLiteFile file;
  for (const char16_t* name : {u"a", u"b", u"c"})
    file.Connection->ExecSQL(u"INSERT INTO \"order\"\"; DROP TABLE x; --\" (\"select\") VALUES (?)", {Variant(name)});
  auto table = file.Table();
  table->Next();
  table->Edit();
  table->FieldByName(u"select")->SetAsString(kAwkwardText);
  table->Post();
  table->Last();
  table->Delete();

  auto again = file.Table();
  EXPECT_EQ(again->RecordCount(), 2);
  EXPECT_TRUE(again->Locate(u"select", Variant(kAwkwardText)));
  EXPECT_EQ(again->FieldByName(u"id")->AsInteger(), 2);
  EXPECT_FALSE(again->Locate(u"select", Variant(u"c")));
}

// The row is deleted through the connection after the dataset has loaded it, so Post and Delete
// both find no row to change and raise. The loaded record stays in the dataset, and RecordCount
// remains 1.
TEST(SQLiteDataSet, ARowChangedElsewhereIsReportedNotLost) {
  TSQLiteFile file;
  file.Connection->ExecSQL(u"INSERT INTO \"order\"\"; DROP TABLE x; --\" (\"select\") VALUES ('a')");
  auto table = file.Table();
  file.Connection->ExecSQL(u"DELETE FROM \"order\"\"; DROP TABLE x; --\"");
  table->Edit();
  table->FieldByName(u"select")->SetAsString(u"b");
  EXPECT_THROW(table->Post(), EDatabaseError);
  EXPECT_EQ(table->State(), dsEdit);  // the edit is still there to be saved otherwise
  table->Cancel();
  EXPECT_THROW(table->Delete(), EDatabaseError);
  EXPECT_EQ(table->RecordCount(), 1);
}

// Between Edit and Post a second connection adds 1 to price and a plus sign to note. After Post
// the record shows 2.5 and n+, so only select and a"b were written, and the row was read back
// afterwards.
TEST(SQLiteDataSet, APostWritesOnlyTheFieldsTheEditChanged) {
  TSQLiteFile file;
  file.Connection->ExecSQL(
      u"INSERT INTO \"order\"\"; DROP TABLE x; --\" (\"select\", \"a\"\"b\", price, note) VALUES ('a', 1, 1.5, 'n')");
  auto table = file.Table();
  const auto other = file.OtherConnection();
  const String otherWrites = u"UPDATE \"order\"\"; DROP TABLE x; --\" SET price = price + 1, note = note || '+'";

  // Another program changes the columns this edit leaves alone.
  table->Edit();
  table->FieldByName(u"select")->SetAsString(kAwkwardText);
  table->FieldByName(u"a\"b")->SetAsLargeInt(2);
  other->ExecSQL(otherWrites);
  table->Post();
  EXPECT_EQ(table->FieldByName(u"price")->AsFloat(), 2.5) << "the record is the stored row";
  EXPECT_EQ(table->FieldByName(u"note")->AsString(), u"n+");

  // A post of an edit that wrote no field writes nothing and reads the row.
  other->ExecSQL(otherWrites);
  // An Edit with no writes posts nothing but still rereads, so price picks up the second change:
  // 2.5 plus 1 gives 3.5.
  table->Edit();
  table->Post();
  EXPECT_EQ(table->FieldByName(u"price")->AsFloat(), 3.5);

  auto again = file.Table();
  EXPECT_EQ(again->FieldByName(u"select")->AsString(), kAwkwardText);
  EXPECT_EQ(again->FieldByName(u"a\"b")->AsLargeInt(), 2);
  EXPECT_EQ(again->FieldByName(u"price")->AsFloat(), 3.5);
  EXPECT_EQ(again->FieldByName(u"note")->AsString(), u"n++");
}

// The table's own rowid and oid are text columns, so the dataset must still find its row for the
// update, and the oid column must stay y.
TEST(SQLiteDataSet, AColumnNamedRowidDoesNotHideTheRow) {
  TSQLiteFile file;
  file.Connection->ExecSQL(u"CREATE TABLE t (rowid TEXT, oid TEXT)");
  file.Connection->ExecSQL(u"INSERT INTO t VALUES (?1, ?2)", {Variant(u"x"), Variant(u"y")});
  auto table = file.Table(u"t");
  table->Edit();
  table->FieldByName(u"rowid")->SetAsString(u"changed");
  table->Post();
  auto again = file.Table(u"t");
  EXPECT_EQ(again->FieldByName(u"rowid")->AsString(), u"changed");
  EXPECT_EQ(again->FieldByName(u"oid")->AsString(), u"y");
}

// Five rows hold 1 to 5 in a"b. The first parameter fills the text and the second keeps rows above
// 2, so rows 3, 4 and 5 remain. The text parameter is joined as plain characters.
TEST(SQLiteDataSet, QueriesBindTheirParametersAndAreReadOnly) {
  TSQLiteFile file;
  for (int i = 1; i <= 5; ++i)
    file.Connection->ExecSQL(u"INSERT INTO \"order\"\"; DROP TABLE x; --\" (\"a\"\"b\") VALUES (?)",
                             {Variant(Int64(i))});
  std::unique_ptr<TSQLiteDataSet> query(rtl::New<TSQLiteDataSet>(nullptr));
  query->SetConnection(file.Connection.get());
  query->SetSQL(
      u"SELECT \"a\"\"b\" AS v, \"a\"\"b\" * 2 AS v, 'x' || ? AS t FROM \"order\"\"; DROP TABLE x; --\" "
      u"WHERE \"a\"\"b\" > ? ORDER BY 1");
  query->SetParams({Variant(u"'; DROP TABLE t; --"), Variant(Int64(2))});
  query->Open();
  EXPECT_EQ(query->RecordCount(), 3);
  EXPECT_EQ(query->Fields()->Fields(1)->FieldName(), u"v_1");  // repeated names made unique
  EXPECT_EQ(query->Fields()->Fields(1)->DataType(), ftLargeint);
  EXPECT_EQ(query->FieldByName(u"t")->AsString(), u"x'; DROP TABLE t; --");
  EXPECT_FALSE(query->CanModify());
  EXPECT_THROW(query->Edit(), EDatabaseError);
}

TEST(SQLiteDataSet, OpenFailuresLeaveItClosed) {
  TSQLiteFile file;
  std::unique_ptr<TSQLiteDataSet> table(rtl::New<TSQLiteDataSet>(nullptr));
  EXPECT_THROW(table->Open(), EDatabaseError);  // no connection
  table->SetConnection(file.Connection.get());
  EXPECT_THROW(table->Open(), EDatabaseError);  // neither table nor query
  table->SetTableName(u"missing");
  EXPECT_THROW(table->Open(), EDatabaseError);
  // Clearing the table name makes the SQL the source to open.
  table->SetTableName(String());
  table->SetSQL(u"SELECT * FROM missing");
  EXPECT_THROW(table->Open(), EDatabaseError);
  EXPECT_FALSE(table->Active());
  // Freeing the connection closes its datasets.
  table->SetSQL(u"SELECT 1 AS one");
  table->Open();
  // Destroying the connection closes the open dataset and clears its connection pointer.
  file.Connection.reset();
  EXPECT_FALSE(table->Active());
  EXPECT_EQ(table->Connection(), nullptr);
}

// A recursive query writes 1000 rows holding 1 to 1000. MoveBy(998) from record 1 reaches record
// 999, whose value is 999.
TEST(SQLiteDataSet, OpenLoadsEveryRowOnce) {
  TSQLiteFile file;
  file.Connection->ExecSQL(
      u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
      u"INSERT INTO \"order\"\"; DROP TABLE x; --\" (\"a\"\"b\") SELECT i FROM n");
  auto table = file.Table();
  EXPECT_EQ(table->RecordCount(), 1000);
  EXPECT_EQ(table->MoveBy(998), 998);
  EXPECT_EQ(table->FieldByName(u"a\"b")->AsInteger(), 999);
}

}  // namespace
