// The binding item: setters, data source, Assign, names, record counting and writing an
// edited value back.
#include "tests/data/BindingTesting.h"
#include "tests/support/PrintFields.h"

namespace vkozrl::bindingtest {
namespace {

// Every dispatch on the grid opens one "begin"; so the number of begins counts updates.
size_t Updates(const TLogGrid& AGrid) { return AGrid.Calls("begin").size(); }

// Each setter that receives its current value runs no update. Each of the three setters that
// changes a value runs exactly one.
TEST_F(BindingTest, SettersRefreshOnlyOnAChangedValue) {
  AddPeople(2);
  Binder->SetActive(true);
  TVKOZRLDataBinderItem* item = Binder->ConnectGrid(Grid, Source);
  // Connecting already ran updates, so their number is taken as the baseline.
  const size_t after = Updates(*Grid);
  item->SetObject(Grid);
  item->SetBindType(dbbtGrid);
  item->SetActive(true);
  item->SetHTMLTemplate(u"");
  EXPECT_EQ(Updates(*Grid), after) << "unchanged values run no update";
  item->SetHTMLTemplate(u"<#NAME>");
  item->SetBooleanStringValue(u"Y");
  item->SetBufferCount(3);
  EXPECT_EQ(Updates(*Grid), after + 3);
  // The buffer count given to the item passes through to its data link.
  EXPECT_EQ(item->DataLink()->BufferCount(), 3);
  Grid->Log.clear();
  // Only an empty begin/end bracket is logged. No headers, cells or row count are written.
  item->SetFieldName(u"NAME");  // dlmUpdateData: a grid is not rebuilt
  EXPECT_EQ(Grid->Log, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(BindingTest, DataSourceNilEmptiesSubNamesAndFieldNameWithOneUpdate) {
  // Connect fills the field, sub-field and template lists; dbbtGrid binds the item as a grid.
  TVKOZRLDataBinderItem* item =
      Binder->Connect(Grid, Source, u"", u"NAME", u"", {u"Caption"}, {u"NAME"}, {u"<#AGE>"}, dbbtGrid);
  ASSERT_EQ(item->SubFieldNames()->Count(), 2);
  Grid->Log.clear();
  // Setting the same source again is not a change, so nothing is logged.
  item->SetDataSource(Source);
  EXPECT_TRUE(Grid->Log.empty());
  // A null data source empties both sub-name lists and FieldName in one step.
  item->SetDataSource(nullptr);
  EXPECT_EQ(item->SubFieldNames()->Count(), 0);
  EXPECT_EQ(item->SubPropertyNames()->Count(), 0);
  EXPECT_EQ(item->FieldName(), u"");
  EXPECT_FALSE(Grid->Calls("clear").empty()) << "the link's own event and the item's update clear the grid";
}

TEST_F(BindingTest, AssignCopiesTheBindingButNotNameMarkerOrColumnHeader) {
  TVKOZRLDataBinderItem* source =
      Binder->Connect(Thing, Source, u"Text", u"NAME", u"<#AGE>", {u"a"}, {u"b"}, {}, dbbtList);
  source->SetName(u"first");
  source->SetBooleanStringValue(u"Y");
  source->SetColumnsPropertyName(u"Columns");
  source->SetColumnsSubPropertyName(u"Caption");
  // The target is a fresh item of the same binder, with its own name.
  TVKOZRLDataBinderItem* target = Binder->GetItems()->Add();
  target->SetName(u"second");
  target->Assign(source);
  EXPECT_EQ(target->Object(), Thing);
  EXPECT_EQ(target->GetDataSource(), Source);
  EXPECT_EQ(target->PropertyName(), u"Text");
  EXPECT_EQ(target->FieldName(), u"NAME");
  EXPECT_EQ(target->HTMLTemplate(), u"<#AGE>");
  EXPECT_EQ(target->BindType(), dbbtList);
  EXPECT_EQ(target->ColumnsPropertyName(), u"Columns");
  EXPECT_EQ(target->SubPropertyNames()->Items(0)->Value(), u"a");
  EXPECT_EQ(target->SubFieldNames()->Items(0)->Value(), u"b");
  // Assign copies the object, source, names, template, type and sub-name lists. It leaves Name,
  // BooleanStringValue and ColumnsSubPropertyName as the target had them.
  EXPECT_EQ(target->Name(), u"second");
  EXPECT_EQ(target->BooleanStringValue(), u"");
  EXPECT_EQ(target->ColumnsSubPropertyName(), u"");
  // Assigning from an object that is not a binder item throws EInvalidCast.
  EXPECT_THROW(target->Assign(Thing->Inner), rtl::EInvalidCast);
  EXPECT_EQ(source->DisplayName(), u"first");
  // An item without a name shows its class name.
  EXPECT_EQ(Binder->GetItems()->Add()->DisplayName(), u"TVKOZRLDataBinderItem");
}

// A parameter row for GetRecordCount: the records added, the design and insert state, and the
// expected count.
struct CountCase {
  const char* Why;
  Integer Records;
  bool Designing;
  bool Inserting;
  Integer Expected;
};
void PrintTo(const CountCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.Why); }

class RecordCount : public BindingTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(RecordCount, CountsWithoutMovingTheCurrentRecord) {
  const CountCase& row = GetParam();
  AddPeople(row.Records);
  People->SetDesigning(row.Designing);
  // With more than two records the cursor is moved to record 2. This lets the test check that
  // counting returns to a record other than the first.
  if (row.Records > 2) People->SetRecNo(2);
  if (row.Inserting) People->Insert();
  const Integer recNo = People->RecNo();
  TVKOZRLDataBinderItem* item = Binder->ConnectGrid(Grid, Source);
  EXPECT_EQ(item->GetRecordCount(), row.Expected);
  EXPECT_EQ(People->RecNo(), recNo);
  // GetRecordCount leaves the dataset state alone: a pending insert stays in dsInsert and a browse
  // stays in dsBrowse.
  EXPECT_EQ(People->State(), row.Inserting ? db::dsInsert : db::dsBrowse) << "an insert is neither posted nor dropped";
}

// In design mode the count is the number of moves MoveBy(100) makes from the first record: 5
// records give 4 moves and 150 give 100. While inserting, the unposted record adds one: 0 gives 1
// and 5 gives 6.
const CountCase kCountCases[] = {
    {"empty", 0, false, false, 0},
    {"a record being inserted into an empty dataset counts", 0, false, true, 1},
    {"run time counts all", 5, false, false, 5},
    {"design mode counts the moves of MoveBy(100): one less", 5, true, false, 4},
    {"design mode stops at 100", 150, true, false, 100},
    {"inserting into five: the cursor is not walked", 5, false, true, 6},
};
INSTANTIATE_TEST_SUITE_P(Rows, RecordCount, ::testing::ValuesIn(kCountCases));

TEST_F(BindingTest, RecordCountOfAClosedDatasetIsZero) {
  TVKOZRLDataBinderItem* item = Binder->ConnectGrid(Grid, Source);
  People->Close();
  EXPECT_EQ(item->GetRecordCount(), 0);
  // A fresh item has no data source and also counts 0.
  EXPECT_EQ(Binder->GetItems()->Add()->GetRecordCount(), 0) << "no data source";
}

// The edit starts before the grid connects. Counting during it must neither post nor cancel the
// edit, and the changed name must remain.
TEST_F(BindingTest, EditingAPersonKeepsTheEditWhileCounting) {
  AddPeople(3);
  People->First();
  People->Edit();
  Field(u"NAME")->SetAsString(u"changed");
  TVKOZRLDataBinderItem* item = Binder->ConnectGrid(Grid, Source);
  EXPECT_EQ(item->GetRecordCount(), 3);
  EXPECT_EQ(People->State(), db::dsEdit);
  EXPECT_EQ(Field(u"NAME")->AsString(), u"changed");
}

TEST_F(BindingTest, WriteValueToFieldWritesTheEditedPropertyAndClearsDirty) {
  AddPerson(u"Ann", 30);
  Binder->SetActive(true);
  TVKOZRLDataBinderItem* item = Binder->ConnectSingle(Thing, Source, u"Text", u"NAME");
  ASSERT_EQ(Thing->Text, u"Ann");
  item->WriteValueToField();  // browsing: nothing
  EXPECT_FALSE(item->Dirty());
  // DataSetEdit puts the dataset into edit mode through the item.
  item->DataSetEdit();
  Thing->Text = u"Bea";
  // The item reads Thing's Text into NAME and clears Dirty once written.
  item->WriteValueToField();
  EXPECT_EQ(Field(u"NAME")->AsString(), u"Bea");
  EXPECT_FALSE(item->Dirty());
  item->DataSetPost();
  EXPECT_EQ(Field(u"NAME")->AsString(), u"Bea");
}

TEST_F(BindingTest, AReadOnlyLinkWritesNothingAndStaysDirty) {
  AddPerson(u"Ann", 30);
  Binder->SetActive(true);
  TVKOZRLDataBinderItem* item = Binder->ConnectSingle(Thing, Source, u"Text", u"NAME");
  // A read-only data link refuses the write. The item stays Dirty because the value was never
  // stored.
  item->DataLink()->SetReadOnly(true);
  People->Edit();
  Thing->Text = u"Bea";
  item->WriteValueToField();
  EXPECT_EQ(Field(u"NAME")->AsString(), u"Ann");
  EXPECT_TRUE(item->Dirty());
}

TEST_F(BindingTest, AWriteTheGuardsSkipDoesNotStayDirty) {
  AddPeople(2);
  Binder->SetActive(true);
  TVKOZRLDataBinderItem* item = Binder->ConnectSingle(Thing, Source, u"Text", u"NAME");
  // NoSuchProperty matches nothing on Thing, so the write is skipped.
  item->SetPropertyName(u"NoSuchProperty");
  People->Edit();
  item->WriteValueToField();
  EXPECT_FALSE(item->Dirty()) << "a later update must not write this value into another record";
}

TEST_F(BindingTest, APostInsideTheBinderUpdateBracketKeepsTheEdit) {
  AddPerson(u"Ann", 30);
  Binder->SetActive(true);
  TVKOZRLDataBinderItem* item = Binder->ConnectSingle(Thing, Source, u"Text", u"NAME");
  People->Edit();
  // The post happens inside the bracket. The deferred update at EndUpdate must reload the posted
  // "Bea" and not put back the old text.
  Binder->BeginUpdate();
  Thing->Text = u"Bea";
  item->WriteValueToField();
  People->Post();
  Binder->EndUpdate();
  EXPECT_EQ(Field(u"NAME")->AsString(), u"Bea");
  EXPECT_EQ(Thing->Text, u"Bea");
}

TEST_F(BindingTest, DatasetOperationsNeedAnOpenDatasetAndAnActiveItem) {
  AddPeople(3);
  TVKOZRLDataBinderItem* item = Binder->ConnectGrid(Grid, Source);
  EXPECT_TRUE(item->DataSetCanModify());
  // Locate moves the cursor to P2. RecNo 3 shows that AddPeople names records P0, P1, P2 in order.
  EXPECT_TRUE(item->DataSetLocate(u"NAME", u"P2"));
  EXPECT_EQ(People->RecNo(), 3);
  item->DataSetInsert();
  EXPECT_TRUE(item->DataSetIsInserting());
  item->DataSetCancel();
  // Delete removes the current record, so 3 records become 2.
  item->DataSetDelete();
  EXPECT_EQ(People->RecordCount(), 2);
  // Once the item is inactive, CheckDataSet fails, Locate returns false and DataSetEdit leaves the
  // dataset browsing.
  item->SetActive(false);
  EXPECT_FALSE(item->CheckDataSet());
  EXPECT_FALSE(item->DataSetLocate(u"NAME", u"P0"));
  item->DataSetEdit();
  EXPECT_EQ(People->State(), db::dsBrowse);
}

}  // namespace
}  // namespace vkozrl::bindingtest
