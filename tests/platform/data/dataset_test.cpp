/*
 * Tests the in-memory dataset through People(n), a fixture whose records are numbered from 1 and
 * whose Id field holds that number. The tests cover cursor movement and the Bof and Eof flags, the
 * browse, edit and insert states, field conversions and text events, blobs, bookmarks and Locate.
 * Two tables of parameter rows drive navigation and Locate through gtest's TestWithParam, with
 * PrintTo naming each row by its Why text. Every test builds its own dataset, so no state carries
 * from one test to the next.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "DbTestSupport.h"
#include "rtl/Exceptions.h"

namespace {

using namespace dbtest;

// One navigation scenario on five records: Move runs the steps, and the other fields hold the
// expected result of Move, the record number and both flags afterwards.
struct TMoveCase {
  const char* Why;
  std::function<Integer(TDataSet&)> Move;  // returns what the move reports (or 0)
  Integer Reported, RecNo;
  bool Bof, Eof;
};

// gtest looks up this overload to name each parameter row by its Why text in the output instead of
// printing its raw bytes.
void PrintTo(const TMoveCase& ACase, std::ostream* AOut) { *AOut << ACase.Why; }

class Navigation : public testing::TestWithParam<TMoveCase> {};

// A fresh People(5) for each row means every Move starts just after opening, on record 1.
TEST_P(Navigation, SetsRecNoBofAndEof) {
  auto people = People(5);
  const TMoveCase& row = GetParam();
  EXPECT_EQ(row.Move(*people), row.Reported);
  EXPECT_EQ(people->RecNo(), row.RecNo);
  EXPECT_EQ(people->Bof(), row.Bof);
  EXPECT_EQ(people->Eof(), row.Eof);
  // Because Id equals the record number, this checks that the current record really moved with
  // RecNo and not just the counter.
  EXPECT_EQ(people->FieldByName(u"Id")->AsInteger(), row.RecNo);
}

// The comma operator lets a lambda run its moves and still return 0 where nothing is reported.
// Trace: MoveBy(100) from record 1 can move only 4 and lands on 5 with Eof, and INT_MAX must give
// that same answer. SetRecNo(9) also lands on 5 but leaves Eof false, so only a move that tries to
// pass the end sets the flag.
INSTANTIATE_TEST_SUITE_P(
    FiveRecords, Navigation,
    testing::Values(
        TMoveCase{"open: on the first record, at the start", [](TDataSet&) { return 0; }, 0, 1, true, false},
        TMoveCase{"Last: at the end", [](TDataSet& D) { return D.Last(), 0; }, 0, 5, false, true},
        TMoveCase{"Next leaves the start", [](TDataSet& D) { return D.Next(), 0; }, 0, 2, false, false},
        TMoveCase{"Next past the last stays there and sets Eof", [](TDataSet& D) { return D.Last(), D.Next(), 0; }, 0,
                  5, false, true},
        TMoveCase{"Prior before the first sets Bof", [](TDataSet& D) { return D.Prior(), 0; }, 0, 1, true, false},
        TMoveCase{"MoveBy reports the records it moved", [](TDataSet& D) { return D.MoveBy(100); }, 4, 5, false, true},
        TMoveCase{"MoveBy the largest integer does not overflow", [](TDataSet& D) { return D.MoveBy(INT_MAX); }, 4, 5,
                  false, true},
        TMoveCase{"MoveBy backwards", [](TDataSet& D) { return D.Last(), D.MoveBy(-100); }, -4, 1, true, false},
        TMoveCase{"MoveBy within the records sets neither flag", [](TDataSet& D) { return D.MoveBy(2); }, 2, 3, false,
                  false},
        TMoveCase{"SetRecNo clamps to the records", [](TDataSet& D) { return D.SetRecNo(9), 0; }, 0, 5, false, false}));

// On zero records both flags hold at once, RecNo is 0, fields read Null and Delete raises. After
// Close, RecordCount still answers 0 while navigation raises. A dataset with no fields defined
// refuses Open and stays inactive.
TEST(DataSet, EmptyAndClosedDataSets) {
  auto people = People(0);
  EXPECT_TRUE(people->Bof() && people->Eof());
  EXPECT_EQ(people->RecNo(), 0);
  EXPECT_EQ(people->MoveBy(3), 0);
  EXPECT_TRUE(people->IsEmpty());
  EXPECT_TRUE(people->FieldByName(u"Name")->IsNull());
  EXPECT_TRUE(people->GetBookmark().IsEmpty());
  EXPECT_THROW(people->Delete(), EDatabaseError);
  people->Close();
  EXPECT_EQ(people->RecordCount(), 0);
  EXPECT_THROW(people->First(), EDatabaseError);

  std::unique_ptr<TMemoryDataSet> noFields(rtl::New<TMemoryDataSet>(nullptr));
  EXPECT_THROW(noFields->Open(), EDatabaseError);
  EXPECT_FALSE(noFields->Active());
}

// With 150 records MoveBy(100) moves all 100, from record 1 to 101, so the capped results in the
// five-record rows come from the record count and not from a fixed step limit.
TEST(DataSet, MoveByAHundredIsCappedByTheRecords) {
  auto people = People(150);
  EXPECT_EQ(people->RecordCount(), 150);
  EXPECT_EQ(people->MoveBy(100), 100);
  EXPECT_EQ(people->RecNo(), 101);
}

// Modified stays false after Edit until a field is written. Cancel restores the stored P2, and
// Post returns to dsBrowse without moving off record 2.
TEST(DataSet, EditPostAndCancel) {
  auto people = People(3);
  people->Next();
  TField* name = people->FieldByName(u"name");  // names ignore case
  people->Edit();
  EXPECT_EQ(people->State(), dsEdit);
  EXPECT_FALSE(people->Modified());
  name->SetAsString(u"changed");
  EXPECT_TRUE(people->Modified());
  people->Cancel();
  EXPECT_EQ(name->AsString(), u"P2");

  people->Edit();
  name->SetAsString(u"kept");
  people->Post();
  EXPECT_EQ(people->State(), dsBrowse);
  EXPECT_EQ(name->AsString(), u"kept");
  EXPECT_EQ(people->RecNo(), 2);

  // Moving away posts a changed record, as the platform's browse check does.
  people->Edit();
  // Next in dsEdit with a change posts it before moving, so going back with Prior shows the stored
  // text.
  name->SetAsString(u"posted by Next");
  people->Next();
  people->Prior();
  EXPECT_EQ(name->AsString(), u"posted by Next");
}

// Insert opens a blank record at the cursor, here record 2, with Id Null. After Post the new
// record stays record 2 and the old second record (Id 2) becomes record 3, which Next reaches.
TEST(DataSet, InsertAndAppendPlaceTheNewRecord) {
  auto people = People(3);
  people->Next();
  people->Insert();
  EXPECT_EQ(people->State(), dsInsert);
  EXPECT_EQ(people->RecNo(), 2);
  EXPECT_TRUE(people->FieldByName(u"Id")->IsNull());
  // Counting does not move the cursor or end the insert; the new record counts once posted.
  EXPECT_EQ(people->RecordCount(), 3);
  EXPECT_EQ(people->State(), dsInsert);
  people->FieldByName(u"Id")->SetAsInteger(99);
  people->Post();
  EXPECT_EQ(people->RecordCount(), 4);
  EXPECT_EQ(people->RecNo(), 2);
  people->Next();
  EXPECT_EQ(people->FieldByName(u"Id")->AsInteger(), 2);

  // Cancelling an Append leaves the count at 4 and the cursor back on the record it came from.
  people->Append();
  people->Cancel();
  EXPECT_EQ(people->RecordCount(), 4);
  EXPECT_EQ(people->FieldByName(u"Id")->AsInteger(), 2);
}

// With no record to change, Edit falls through to dsInsert, and the posted record makes the
// dataset non-empty, so Eof clears.
TEST(DataSet, EditOfAnEmptyDataSetInserts) {
  auto people = People(0);
  people->Edit();
  EXPECT_EQ(people->State(), dsInsert);
  people->FieldByName(u"Id")->SetAsInteger(1);
  people->Post();
  EXPECT_EQ(people->RecordCount(), 1);
  EXPECT_FALSE(people->Eof());
}

// Deleting record 2 of 3 leaves the cursor on the record that followed (Id 3). Deleting that last
// record moves back to the one before (Id 1). Deleting the only record leaves both flags set.
TEST(DataSet, DeleteKeepsTheCursorInPlace) {
  auto people = People(3);
  people->Next();
  people->Delete();
  EXPECT_EQ(people->RecordCount(), 2);
  EXPECT_EQ(people->FieldByName(u"Id")->AsInteger(), 3);
  people->Delete();
  EXPECT_EQ(people->FieldByName(u"Id")->AsInteger(), 1);
  people->Delete();
  EXPECT_TRUE(people->IsEmpty());
  EXPECT_TRUE(people->Bof() && people->Eof());
}

// A field write or a Post outside an edit raises. A read-only field raises even in dsEdit. A
// read-only dataset reports CanModify false, refuses Edit and Append, and stays in dsBrowse.
TEST(DataSet, WritesNeedEditStateAndAModifiableField) {
  auto people = People(1);
  TField* id = people->FieldByName(u"Id");
  EXPECT_THROW(id->SetAsInteger(5), EDatabaseError);
  EXPECT_THROW(people->Post(), EDatabaseError);
  people->Edit();
  id->SetReadOnly(true);
  EXPECT_THROW(id->SetAsInteger(5), EDatabaseError);
  people->Cancel();
  people->SetReadOnly(true);
  EXPECT_FALSE(people->CanModify());
  EXPECT_THROW(people->Edit(), EDatabaseError);
  EXPECT_THROW(people->Append(), EDatabaseError);
  EXPECT_EQ(people->State(), dsBrowse);
}

// Id is the 32-bit field: a text that is no number and a value needing more than 32 bits raise
// different errors and leave the stored 1 in place. A successful write is read back as an Int64
// Variant.
TEST(DataSet, FailedConversionsLeaveTheValue) {
  auto people = People(1);
  people->Edit();
  TField* id = people->FieldByName(u"Id");
  EXPECT_THROW(id->SetAsString(u"abc"), rtl::EConvertError);
  // A 32-bit field refuses a value it would have to cut.
  EXPECT_THROW(id->SetAsLargeInt(Int64(1) << 40), rtl::ERangeError);
  EXPECT_EQ(id->AsInteger(), 1);
  id->SetAsString(u"42");
  EXPECT_EQ(id->Value(), Variant(Int64(42)));
  id->Clear();
  EXPECT_TRUE(id->IsNull());
}

// Big holds Id shifted left by 40 bits, so record 1 reads as 1099511627776. AsInteger raises
// rather than cut it, and INT64_MIN survives a Post.
TEST(DataSet, LargeIntegersAreNeverCut) {
  auto people = People(3);
  TField* big = people->FieldByName(u"Big");
  EXPECT_EQ(big->DataType(), ftLargeint);
  EXPECT_EQ(big->AsLargeInt(), Int64(1) << 40);
  EXPECT_EQ(big->AsString(), u"1099511627776");
  EXPECT_THROW(big->AsInteger(), rtl::ERangeError);
  people->Edit();
  big->SetAsLargeInt(INT64_MIN);
  people->Post();
  EXPECT_EQ(big->AsLargeInt(), INT64_MIN);
}

// Once OnGetText is set, each read calls it, with DisplayText true for DisplayText() and false for
// Text(), in the order recorded in calls.
TEST(DataSet, DisplayTextAndGetText) {
  auto people = People(2);
  TField* price = people->FieldByName(u"Price");
  EXPECT_EQ(price->DisplayText(), u"0.25");
  EXPECT_FALSE(people->FieldByName(u"Flag")->AsBoolean());
  std::vector<bool> calls;
  price->SetOnGetText([&calls](TField* Sender, String& Text, bool DisplayText) {
    calls.push_back(DisplayText);
    Text = u"$" + Sender->AsString();
  });
  EXPECT_EQ(price->DisplayText(), u"$0.25");
  EXPECT_EQ(price->Text(), u"$0.25");
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}

// FindField ignores case and gives nullptr for an unknown name, where FieldByName raises with the
// dataset's name in front. An index past the 7 fields raises EListError, and adding a definition
// whose name differs from Id only by case raises.
TEST(DataSet, FieldLookups) {
  auto people = People(1);
  EXPECT_EQ(people->FindField(u"NAME"), people->Fields()->Fields(1));
  EXPECT_EQ(people->FindField(u"missing"), nullptr);
  try {
    people->FieldByName(u"missing");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), u"People: Field 'missing' not found");
  }
  EXPECT_THROW(people->Fields()->Fields(7), rtl::EListError);
  EXPECT_THROW(people->FieldDefs()->Add(u"id", ftString), EDatabaseError);
  rtl::TStringList names;
  people->GetFieldNames(&names);
  EXPECT_EQ(names.Count(), 7);
  EXPECT_EQ(names.Strings(6), u"Notes");
}

// All 256 byte values go in through a stream and must come out unchanged. Data shows the
// lower-case text before it holds bytes and the upper-case text after, and the memo field shows
// its own marker.
TEST(DataSet, BlobsKeepEveryByte) {
  auto people = People(1);
  auto* data = rtl::As<TBlobField>(people->FieldByName(u"Data"));
  auto* notes = rtl::As<TBlobField>(people->FieldByName(u"Notes"));
  EXPECT_TRUE(data->IsBlob());
  EXPECT_FALSE(people->FieldByName(u"Name")->IsBlob());
  EXPECT_EQ(data->DisplayText(), u"(blob)");
  TBytes all(256);
  for (int i = 0; i < 256; ++i) all[size_t(i)] = rtl::Byte(i);
  rtl::TBytesStream source(all);
  people->Edit();
  data->LoadFromStream(source);
  notes->SetAsString(u"line one\r\nline \u00e9");
  people->Post();
  rtl::TBytesStream saved;
  data->SaveToStream(saved);
  EXPECT_EQ(saved.Bytes(), all);
  EXPECT_EQ(data->BlobSize(), 256);
  EXPECT_EQ(data->DisplayText(), u"(BLOB)");
  EXPECT_EQ(notes->DisplayText(), u"(MEMO)");
  EXPECT_EQ(notes->AsString(), u"line one\r\nline \u00e9");
  EXPECT_EQ(notes->BlobSize(), 17);  // UTF-8 bytes: the e with accent takes two
}

// The bookmark marks Id 4 at record 4. Deleting record 1 moves it to 3, and two inserts at the
// front move it to 5, where GotoBookmark must find it. Deleting it makes the bookmark invalid, and
// an empty bookmark is never valid.
TEST(DataSet, BookmarksSurviveInsertsAndDeletesOfOtherRecords) {
  auto people = People(5);
  people->SetRecNo(4);
  const TBookmark mark = people->GetBookmark();
  people->First();
  people->Delete();
  people->Insert();
  people->Post();
  people->Insert();
  people->Post();
  EXPECT_TRUE(people->BookmarkValid(mark));
  people->GotoBookmark(mark);
  EXPECT_EQ(people->FieldByName(u"Id")->AsInteger(), 4);
  EXPECT_EQ(people->RecNo(), 5);
  people->Delete();
  EXPECT_FALSE(people->BookmarkValid(mark));
  EXPECT_THROW(people->GotoBookmark(mark), EDatabaseError);
  EXPECT_FALSE(people->BookmarkValid(TBookmark()));
}

// One Locate call: field names separated by semicolons, one key per field, the options, and the
// record expected.
struct TLocateCase {
  const char* Why;
  String Fields;
  std::vector<Variant> Keys;
  TLocateOptions Options;
  Integer Found;  // the record number found, 0 for none
};

void PrintTo(const TLocateCase& ACase, std::ostream* AOut) { *AOut << ACase.Why; }

class Locate : public testing::TestWithParam<TLocateCase> {};

// Starting on record 3 tells a miss from a hit: a miss must leave the cursor on 3, and a hit must
// land on the first matching record.
TEST_P(Locate, FindsTheFirstMatchingRecordOrStays) {
  auto people = People(12);
  people->SetRecNo(3);
  const TLocateCase& row = GetParam();
  EXPECT_EQ(people->Locate(row.Fields, row.Keys, row.Options), row.Found != 0);
  EXPECT_EQ(people->RecNo(), row.Found ? row.Found : 3);
}

// Traces: the partial key P1 matches P1 and P10 to P12, and record 1 comes first. The text 11 on
// Id compares as text and finds record 11. The float 1.5 on Id matches nothing. The Null key on
// Flag finds record 1. Spaces after a semicolon in the field list are allowed.
INSTANTIATE_TEST_SUITE_P(
    Rows, Locate,
    testing::Values(TLocateCase{"text key", u"Name", {Variant(u"P7")}, {}, 7},
                    TLocateCase{"text compares exactly by default", u"Name", {Variant(u"p7")}, {}, 0},
                    TLocateCase{"case-insensitive", u"Name", {Variant(u"p7")}, {loCaseInsensitive}, 7},
                    TLocateCase{
                        "partial key: the first name starting with it", u"Name", {Variant(u"P1")}, {loPartialKey}, 1},
                    TLocateCase{"text key on a number field compares texts", u"Id", {Variant(u"11")}, {}, 11},
                    TLocateCase{"integer key", u"Id", {Variant(Int64(9))}, {}, 9},
                    TLocateCase{"64-bit key", u"Big", {Variant(Int64(10) << 40)}, {}, 10},
                    TLocateCase{"two fields must both match", u"Id; Name", {Variant(Int64(5)), Variant(u"P5")}, {}, 5},
                    TLocateCase{"two fields, one differs", u"Id;Name", {Variant(Int64(5)), Variant(u"P6")}, {}, 0},
                    TLocateCase{"Null finds Null", u"Flag", {Variant()}, {}, 1},
                    TLocateCase{"a float key compares as a float", u"Id", {Variant(1.5)}, {}, 0}));

// An unknown field name raises, and so does a list of two fields given only one key.
TEST(DataSet, LocateRaisesForUnknownFieldsAndMissingKeys) {
  auto people = People(2);
  EXPECT_THROW(people->Locate(u"Nope", Variant(u"x")), EDatabaseError);
  EXPECT_THROW(people->Locate(u"Id;Name", Variant(u"x")), EDatabaseError);
}

// Close clears the values but keeps the field objects, so a held pointer stays valid through Open.
// The reopened memory dataset has no records.
TEST(DataSet, FieldsStayTheSameObjectsAcrossCloseAndOpen) {
  auto people = People(2);
  TField* name = people->FieldByName(u"Name");
  people->Close();
  EXPECT_TRUE(name->IsNull());
  people->Open();
  EXPECT_EQ(people->FieldByName(u"Name"), name);
  EXPECT_TRUE(people->IsEmpty());  // a memory dataset starts empty again
}

}  // namespace
