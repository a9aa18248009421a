// The update dispatch: single values, lists, column lists and grids following the dataset.
#include "tests/data/BindingTesting.h"
#include "tests/support/PrintFields.h"

namespace vkozrl::bindingtest {
namespace {

// Copies the list's strings in index order into a vector, so a test can compare whole contents
// with one EXPECT_EQ. An empty list gives an empty vector.
std::vector<String> LinesOf(const rtl::TStrings& AList) {
  std::vector<String> lines;
  for (rtl::Integer i = 0; i < AList.Count(); ++i) lines.push_back(AList.Strings(i));
  return lines;
}

// The two bindings share one object. Both a cursor move (Next) and an edit of the current record
// must reach the bound properties with no explicit update call.
TEST_F(BindingTest, ASingleValueFollowsTheCurrentRecord) {
  AddPerson(u"Ann", 30);
  AddPerson(u"Bea", 40);
  // Positioning on the first record before activating makes "Ann" the value that the connect-time
  // update must show.
  People->First();
  Binder->SetActive(true);
  Binder->ConnectSingle(Thing, Source, u"Text", u"NAME");
  Binder->ConnectSingle(Thing, Source, u"Count", u"AGE");
  EXPECT_EQ(Thing->Text, u"Ann");
  People->Next();
  EXPECT_EQ(Thing->Text, u"Bea");
  EXPECT_EQ(Thing->Count, 40);
  People->Edit();
  // The dataset is only in edit mode and nothing is posted, yet the bound Text already follows the
  // field.
  Field(u"NAME")->SetAsString(u"Cy");
  EXPECT_EQ(Thing->Text, u"Cy");
}

// An item with a template but no field expands the template against the current record. Here
// "<#NAME>, <#AGE>" becomes "Ann, 30".
TEST_F(BindingTest, ASingleValueWithoutFieldShowsItsTemplateExceptOnUpdateData) {
  AddPerson(u"Ann", 30);
  Binder->SetActive(true);
  TVKOZRLDataBinderItem* item = Binder->ConnectSingleHTMLTemplate(Thing, Source, u"Text", u"<#NAME>, <#AGE>");
  EXPECT_EQ(Thing->Text, u"Ann, 30");
  Thing->Text = u"kept";
  // dlmUpdateData is the write-back event. A template item must not reload on it, so the hand-set
  // "kept" survives.
  item->UpdateDataLink(dlmUpdateData, -1, nullptr);
  EXPECT_EQ(Thing->Text, u"kept");
  item->SetFieldName(u"MISSING");
  EXPECT_EQ(Thing->Text, u"kept") << "a field name naming no field does nothing";
}

// The same dlmDataSetChanged dispatch is sent twice. While editing it keeps the shown value; while
// inserting it empties the value.
TEST_F(BindingTest, InsertingClearsASingleValueButEditingKeepsIt) {
  AddPerson(u"Ann", 30);
  Binder->SetActive(true);
  TVKOZRLDataBinderItem* item = Binder->ConnectSingle(Thing, Source, u"Text", u"NAME");
  People->Edit();
  item->UpdateDataLink(dlmDataSetChanged, -1, nullptr);
  EXPECT_EQ(Thing->Text, u"Ann") << "a dataset event during an edit keeps the value";
  // Cancel leaves edit mode so that Insert starts from browse state.
  People->Cancel();
  People->Insert();
  item->UpdateDataLink(dlmDataSetChanged, -1, nullptr);
  EXPECT_EQ(Thing->Text, u"");
}

// Thing's OnText hook fires while the item writes Text. From inside the hook, UpdateDataLinks is
// called again. That nested dispatch must not rewrite Count on the other item, which shows the
// guard stops every item and not just the running one.
TEST_F(BindingTest, ADispatchStartedInsideAnotherDoesNothing) {
  AddPerson(u"Ann", 30);
  Binder->SetActive(true);
  Binder->ConnectSingle(Thing, Source, u"Count", u"AGE");
  TVKOZRLDataBinderItem* text = Binder->ConnectSingle(Thing, Source, u"Text", u"NAME");
  int nested = 0;
  Thing->OnText = [&] {
    Thing->Count = -1;
    Binder->UpdateDataLinks();  // every item returns at its guard
    ++nested;
  };
  // One dispatch writes Text once, so the hook runs exactly once. Count keeps the hook's -1
  // because the nested call changed nothing.
  text->UpdateDataLink(dlmRecordChanged, -1, Field(u"NAME"));
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(Thing->Count, -1);
}

// Begin/EndUpdate nest like a counter. Items connected inside the bracket write nothing until the
// outermost EndUpdate. At that point each item updates exactly once: one Text write and one grid
// "begin".
TEST_F(BindingTest, TheBinderUpdateBracketDefersAllItemsToItsOutermostEnd) {
  AddPerson(u"Ann", 30);
  Binder->SetActive(true);
  Binder->BeginUpdate();
  Binder->BeginUpdate();
  Binder->ConnectSingle(Thing, Source, u"Text", u"NAME");
  Binder->ConnectGrid(Grid, Source);
  // This closes only the inner bracket. The count is still above zero, so the updates stay
  // deferred.
  Binder->EndUpdate();
  EXPECT_EQ(Thing->TextWrites, 0);
  EXPECT_TRUE(Grid->Log.empty());
  Binder->EndUpdate();
  EXPECT_EQ(Thing->TextWrites, 1);
  EXPECT_EQ(Grid->Calls("begin").size(), 1u);
}

TEST_F(BindingTest, AGridReceivesHeadersThenCellsThenTheRowCount) {
  // The owner component frees the dataset when the test ends.
  std::unique_ptr<rtl::TComponent> owner(rtl::New<rtl::TComponent>(nullptr));
  auto* three = rtl::New<db::TMemoryDataSet>(owner.get());
  for (const char16_t* name : {u"A", u"B", u"C"}) three->FieldDefs()->Add(name, db::ftInteger);
  three->CreateDataSet();
  for (int r = 0; r < 4; ++r) {
    three->Append();
    // Each cell holds 10 * row + column. For row 3, column 2 that is 32, and the grid logs it as
    // "cell 2,3 32", column first.
    for (int c = 0; c < 3; ++c) three->Fields()->Fields(c)->SetAsInteger(10 * r + c);
    three->Post();
  }
  // RecNo counts from 1. Record 2 must therefore become grid row 1, the ActiveIndex checked below.
  three->SetRecNo(2);
  Source->SetDataSet(three);
  Binder->SetActive(true);
  Binder->ConnectGrid(Grid, Source);
  EXPECT_EQ(Grid->Calls("header").size(), 3u);
  // Three fields by four records gives 12 cell writes.
  EXPECT_EQ(Grid->Calls("cell").size(), 12u);
  EXPECT_EQ(Grid->Calls("cell 2,3"), (std::vector<std::string>{"cell 2,3 32"}));
  const auto rows = std::find(Grid->Log.begin(), Grid->Log.end(), "rows 4");
  ASSERT_NE(rows, Grid->Log.end());
  // A distance of 2 from the end means "rows 4" is next to last, followed only by the closing
  // "end".
  EXPECT_EQ(Grid->Log.end() - rows, 2) << "the row count after the cells, then the bracket ends";
  EXPECT_EQ(Grid->ActiveIndex, 1) << "the selection follows the current record";
  // Filling every row walks the dataset, and the cursor must be back on record 2 afterwards.
  EXPECT_EQ(three->RecNo(), 2);
  Grid->Log.clear();
  three->Next();
  EXPECT_EQ(Grid->ActiveIndex, 2);
  // Moving the cursor after the fill changes only ActiveIndex. No cell is rewritten.
  EXPECT_TRUE(Grid->Calls("cell").empty()) << "scrolling touches only the selection";
}

TEST_F(BindingTest, AGridRowFollowsAnEditAndGrowsOnInsert) {
  AddPeople(3);
  Binder->SetActive(true);
  Binder->ConnectGrid(Grid, Source);
  // Record 2 is grid row 1, and NAME is the first column. The edit therefore shows up as "cell 0,1
  // new".
  People->SetRecNo(2);
  Grid->Log.clear();
  People->Edit();
  Field(u"NAME")->SetAsString(u"new");
  EXPECT_FALSE(Grid->Calls("cell 0,1 new").empty());
  EXPECT_TRUE(Grid->Calls("insert").empty()) << "an edit adds no row";
  People->Post();
  Grid->Log.clear();
  // Insert places the new row at the grid's current ActiveIndex, as "insert 1", instead of
  // rebuilding the rows.
  Grid->ActiveIndex = 1;
  People->Insert();
  EXPECT_EQ(Grid->Calls("insert"), (std::vector<std::string>{"insert 1"}));
  EXPECT_TRUE(Grid->Calls("rows").empty()) << "no rebuild";
}

TEST_F(BindingTest, AStringListHoldsOneLinePerRecordInRecordOrder) {
  AddPerson(u"Ann", 30);
  AddPerson(u"Bea", 40);
  AddPerson(u"Cy", 50);
  // The cursor sits on a middle record. The list must still hold every record in order, and the
  // cursor must return to record 2.
  People->SetRecNo(2);
  Binder->SetActive(true);
  Binder->ConnectList(Thing, Source, u"Lines", u"NAME");
  EXPECT_EQ(LinesOf(*Thing->Lines), (std::vector<String>{u"Ann", u"Bea", u"Cy"}));
  EXPECT_EQ(People->RecNo(), 2);
  People->Edit();
  // The unposted edit of the current record replaces only its own line. Bea becomes Bo.
  Field(u"NAME")->SetAsString(u"Bo");
  EXPECT_EQ(LinesOf(*Thing->Lines), (std::vector<String>{u"Ann", u"Bo", u"Cy"}));
}

TEST_F(BindingTest, ATemplateListHoldsOneExpandedTemplatePerRecord) {
  AddPerson(u"Ann", 30);
  AddPerson(u"Bea", 40);
  Binder->SetActive(true);
  Binder->ConnectListHTMLTemplate(Thing, Source, u"Texts", u"<#NAME>/<#AGE>");
  ASSERT_EQ(Thing->Texts->Count(), 2);
  // Items(1) is the second record's expansion of "<#NAME>/<#AGE>".
  EXPECT_EQ(Thing->Texts->Items(1), u"Bea/40");
  // A second list on an integer-list property keeps AGE values as integers in record order.
  Binder->ConnectList(Thing, Source, u"Numbers", u"AGE");
  EXPECT_EQ(std::vector<rtl::Integer>(Thing->Numbers->begin(), Thing->Numbers->end()),
            (std::vector<rtl::Integer>{30, 40}));
}

TEST_F(BindingTest, ACollectionListFillsEachItemsSubProperties) {
  AddPerson(u"Ann", 30);
  AddPerson(u"Bea", 40);
  Binder->SetActive(true);
  // Sub-property names pair with field names by position: Caption takes NAME and Size takes AGE,
  // once for each record.
  Binder->ConnectList(Thing, Source, u"Rows", {u"Caption", u"Size"}, {u"NAME", u"AGE"});
  ASSERT_EQ(Thing->Rows->Count(), 2);
  auto* second = static_cast<TRow*>(Thing->Rows->Items(1));
  EXPECT_EQ(second->Caption, u"Bea");
  EXPECT_EQ(second->Size, 40);
}

TEST_F(BindingTest, AColumnListBuildsColumnsFromFieldsAndOneRowPerRecord) {
  AddPerson(u"Ann", 30);
  AddPerson(u"Bea", 40);
  Binder->SetActive(true);
  Binder->ConnectColumnList(Thing, Source, u"Rows", u"Columns", u"Caption", u"Caption");
  // Each dataset field becomes one column item. Items(1) being "AGE" follows from the fixture's
  // field order.
  ASSERT_EQ(Thing->Columns->Count(), People->FieldCount());
  EXPECT_EQ(static_cast<TRow*>(Thing->Columns->Items(1))->Caption, u"AGE");
  ASSERT_EQ(Thing->Rows->Count(), 2);
  // Every field writes the one sub-property in turn: the last field's text stays.
  EXPECT_EQ(static_cast<TRow*>(Thing->Rows->Items(0))->Caption, Field(u"NOTE")->AsString());
}

// A parameter row for the clearing test. Why names the case; Off picks the way of switching the
// binding off.
struct ClearCase {
  const char* Why;
  int Off;  // 0: binder inactive, 1: item inactive, 2: dataset closed
};
// gtest calls this to print a parameter. Only the Why text is printed.
void PrintTo(const ClearCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.Why); }

class Clearing : public BindingTest, public ::testing::WithParamInterface<ClearCase> {};

// All five kinds of target (single value, string list, collection list, column list, grid) are
// bound to the same objects. Each way of switching off must empty every one of them.
TEST_P(Clearing, EmptiesEveryKindOfTarget) {
  AddPerson(u"Ann", 30);
  Binder->SetActive(true);
  std::vector<TVKOZRLDataBinderItem*> items{
      Binder->ConnectSingle(Thing, Source, u"Text", u"NAME"), Binder->ConnectList(Thing, Source, u"Lines", u"NAME"),
      Binder->ConnectList(Thing, Source, u"Rows", {u"Caption"}, {u"NAME"}),
      Binder->ConnectColumnList(Thing, Source, u"Columns", u"Columns", u"Caption", u"Caption"),
      Binder->ConnectGrid(Grid, Source)};
  ASSERT_EQ(Thing->Text, u"Ann");
  switch (GetParam().Off) {
    case 0: Binder->SetActive(false); break;
    case 1:
      // Each item is switched off on its own; the binder stays active.
      for (TVKOZRLDataBinderItem* item : items) item->SetActive(false);
      break;
    default: People->Close();
  }
  EXPECT_EQ(Thing->Text, u"");
  EXPECT_EQ(Thing->Lines->Count(), 0);
  EXPECT_EQ(Thing->Rows->Count(), 0);
  EXPECT_EQ(Thing->Columns->Count(), 0);
  // Clearing the grid still runs inside its begin/end bracket, so "end" is the last log entry.
  EXPECT_EQ(Grid->Log.back(), "end");
  EXPECT_FALSE(Grid->Calls("clear").empty());
}

const ClearCase kClearCases[] = {{"binder inactive", 0}, {"items inactive", 1}, {"dataset closed", 2}};
INSTANTIATE_TEST_SUITE_P(Rows, Clearing, ::testing::ValuesIn(kClearCases));

// With no index, the path "Rows.Caption" adds a collection item every time it is resolved. So each
// dispatch grows Rows by one.
TEST_F(BindingTest, ACollectionPathGrowsTheCollectionAtEveryDispatch) {
  AddPerson(u"Ann", 30);
  Binder->SetActive(true);
  TVKOZRLDataBinderItem* item = Binder->ConnectSingle(Thing, Source, u"Rows.Caption", u"NAME");
  // The count taken here already includes the row added by the connect-time update.
  const rtl::Integer after = Thing->Rows->Count();
  item->UpdateDataLink(dlmRecordChanged, -1, Field(u"NAME"));
  EXPECT_EQ(Thing->Rows->Count(), after + 1);
}

// The field and property an item found are kept between moves; each change of what they
// depend on must still be followed.
TEST_F(BindingTest, ASingleValueFollowsANewLayoutAnotherDataSetAndChangedNames) {
  // The item keeps the field and property it resolved. Each change below (layout, dataset, field
  // name, property name, object) must make it look them up again.
  AddPerson(u"Ann", 30);
  Binder->SetActive(true);
  TVKOZRLDataBinderItem* item = Binder->ConnectSingle(Thing, Source, u"Text", u"NAME");
  EXPECT_EQ(Thing->Text, u"Ann");

  // The dataset is rebuilt with AGE first and NAME spelled "name". The item must find NAME again
  // by name, ignoring case, at its new index.
  People->Close();
  People->FieldDefs()->Clear();
  People->FieldDefs()->Add(u"AGE", db::ftInteger);
  People->FieldDefs()->Add(u"name", db::ftWideString, 40);
  People->CreateDataSet();
  People->Append();
  People->FieldByName(u"name")->SetAsString(u"Bob");
  People->Post();
  EXPECT_EQ(Thing->Text, u"Bob") << "the reopened dataset's field at its new place";

  std::unique_ptr<rtl::TComponent> owner(rtl::New<rtl::TComponent>(nullptr));
  auto* other = rtl::New<db::TMemoryDataSet>(owner.get());
  other->FieldDefs()->Add(u"NAME", db::ftWideString, 40);
  other->FieldDefs()->Add(u"AGE", db::ftInteger);
  other->CreateDataSet();
  // After the two appends the last record, Di, is current. That is what the item shows as soon as
  // the source switches.
  for (const auto& [name, age] : {std::pair{u"Cy", 7}, {u"Di", 8}}) {
    other->Append();
    other->Fields()->Fields(0)->SetAsString(name);
    other->Fields()->Fields(1)->SetAsInteger(age);
    other->Post();
  }
  Source->SetDataSet(other);
  EXPECT_EQ(Thing->Text, u"Di") << "the current record of the data source's new dataset";
  other->First();
  EXPECT_EQ(Thing->Text, u"Cy");
  other->Next();
  EXPECT_EQ(Thing->Text, u"Di");

  // SetFieldName refreshes at once. The integer AGE 8 is written to the string property as "8".
  item->SetFieldName(u"AGE");
  EXPECT_EQ(Thing->Text, u"8");
  // The property is switched to the integer Count, and the move to the first record then writes 7.
  item->SetPropertyName(u"Count");
  other->First();
  EXPECT_EQ(Thing->Count, 7);

  // The same property name on objects of two classes.
  item->SetPropertyName(u"Size");
  // Inner and a collection row are different classes that both have Size. Property info found on
  // one class must not be reused on the other object.
  item->SetObject(Thing->Inner);
  other->Next();
  EXPECT_EQ(Thing->Inner->Size, 8);
  auto* row = static_cast<TRow*>(Thing->Rows->Add());
  item->SetObject(row);
  other->First();
  EXPECT_EQ(row->Size, 7);
}

}  // namespace
}  // namespace vkozrl::bindingtest
