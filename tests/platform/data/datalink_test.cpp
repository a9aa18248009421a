/*
 * Checks the notifications a data link and a data source receive from a memory dataset of five
 * people. TRecordingLink writes each callback down as a short string. Every test wires dataset,
 * then source, then link, and compares the exact sequence of strings that its own dataset calls
 * produce. Buffer-window tests read ActiveRecord and RecordCount to see which records the link
 * holds.
 */
#include <gtest/gtest.h>

#include "DbTestSupport.h"

namespace {

using namespace dbtest;
using Events = std::vector<std::string>;

// The members are created in declaration order, dataset first, and destroyed in reverse, so the
// link lets go before the source and the dataset are freed.
struct TLinked {
  std::unique_ptr<TMemoryDataSet> Data = People(5);
  std::unique_ptr<TDataSource> Source{rtl::New<TDataSource>(nullptr)};
  std::unique_ptr<TRecordingLink> Link{rtl::New<TRecordingLink>()};
  TLinked() {
    Source->SetDataSet(Data.get());
    Link->SetDataSource(Source.get());
    // This drops the notifications the wiring itself produced, so each test sees only its own
    // events.
    Link->Events.clear();
  }
};

TEST(DataLink, HearsOpenCloseAndTheDataSourceChanging) {
  TLinked t;
  EXPECT_TRUE(t.Link->Active());
  EXPECT_EQ(t.Link->DataSet(), t.Data.get());
  t.Data->Close();
  t.Data->Open();
  t.Source->SetDataSet(nullptr);
  t.Source->SetDataSet(t.Data.get());
  t.Link->SetDataSource(nullptr);
  // The sequence is Close, Open, detaching the dataset from the source, reattaching it, then
  // detaching the link from the source.
  EXPECT_EQ(t.Link->Events, (Events{"inactive", "active", "inactive", "active", "inactive"}));
}

TEST(DataLink, LetsGoOfTheOldRecordsWhenItsDataSourceMovesToAnotherOpenDataSet) {
  TLinked t;
  t.Link->SetBufferCount(3);
  t.Data->Last();  // the window holds records 3 to 5
  const std::unique_ptr<TMemoryDataSet> other = People(2);
  t.Link->Events.clear();
  t.Source->SetDataSet(other.get());
  EXPECT_EQ(t.Link->Events, (Events{"inactive", "active"}));
  // The window restarts at the new dataset's first record and holds both of its 2 records.
  EXPECT_EQ(t.Link->ActiveRecord(), 0);
  EXPECT_EQ(t.Link->RecordCount(), 2);
}

TEST(DataLink, HearsScrollsEditsAndPosts) {
  TLinked t;
  t.Data->Next();
  t.Data->MoveBy(2);
  t.Data->Edit();
  t.Data->FieldByName(u"Name")->SetAsString(u"x");
  t.Data->Post();
  // Each move reports a browse check and then the distance moved. Editing the Name field reports
  // that field. Post reports updatedata, then browsing, then a general change.
  EXPECT_EQ(t.Link->Events, (Events{"checkbrowse", "scrolled 1", "checkbrowse", "scrolled 2", "editing", "record Name",
                                    "updatedata", "browsing", "changed"}));
}

TEST(DataLink, HearsInsertCancelAndDelete) {
  TLinked t;
  t.Data->Insert();
  t.Data->Cancel();
  t.Data->Delete();
  // Insert gives checkbrowse, editing and changed. Cancel gives browsing and changed. Delete gives
  // one more changed.
  EXPECT_EQ(t.Link->Events, (Events{"checkbrowse", "editing", "changed", "browsing", "changed", "changed"}));
}

TEST(DataLink, ReadOnlyLinksDoNotEditOrCollectData) {
  TLinked t;
  t.Link->SetReadOnly(true);
  EXPECT_FALSE(t.Link->Edit());
  t.Data->Edit();
  EXPECT_FALSE(t.Link->Editing());
  t.Data->Post();
  // While the link is read-only, its Edit returns false, the dataset's edit state is not mirrored,
  // and the post reaches it only as "changed".
  EXPECT_EQ(t.Link->Events, (Events{"changed"}));
  t.Link->SetReadOnly(false);
  EXPECT_TRUE(t.Link->Edit());
}

TEST(DataLink, DefaultNotificationsEndInRecordChanged) {
  TLinked t;
  struct TPlainLink : TDataLink {
    int Calls = 0;
    void RecordChanged(TField* Field) override { Calls += Field == nullptr; }
  };
  // The base class's defaults: a scroll is a change, a change is a record change.
  TPlainLink plain;
  plain.SetDataSource(t.Source.get());
  t.Data->Next();
  t.Data->Delete();
  // Only calls with a null field are counted: one from the scroll and one from the delete.
  EXPECT_EQ(plain.Calls, 2);
}

TEST(DataLink, DisabledControlsHideEventsUntilEnabled) {
  TLinked t;
  t.Data->DisableControls();
  t.Data->DisableControls();
  t.Data->Last();
  t.Data->First();
  t.Data->EnableControls();
  // DisableControls nests, so two Disable calls need two Enable calls before events flow again.
  EXPECT_TRUE(t.Data->ControlsDisabled());
  t.Data->EnableControls();
  EXPECT_FALSE(t.Data->ControlsDisabled());
  // Back on the same record: nothing to tell but the browse checks.
  EXPECT_EQ(t.Link->Events, (Events{"checkbrowse", "checkbrowse"}));

  t.Link->Events.clear();
  t.Data->DisableControls();
  t.Data->Last();
  t.Data->EnableControls();
  // While controls are disabled, a net move shows up at enable time as "scrolled 0" after the
  // browse check.
  EXPECT_EQ(t.Link->Events, (Events{"checkbrowse", "scrolled 0"}));

  t.Link->Events.clear();
  t.Data->DisableControls();
  t.Data->Edit();
  t.Data->FieldByName(u"Id")->SetAsInteger(7);
  t.Data->EnableControls();
  // The edit state still reaches the link while disabled. The field change arrives only as
  // "changed" at enable time.
  EXPECT_EQ(t.Link->Events, (Events{"editing", "changed"}));
}

TEST(DataLink, TheBufferWindowFollowsTheCursor) {
  TLinked t;
  t.Link->SetBufferCount(3);
  EXPECT_EQ(t.Link->RecordCount(), 3);
  EXPECT_EQ(t.Link->ActiveRecord(), 0);
  // With 3 buffers over 5 records, the window moves so that the cursor stays inside it.
  t.Data->MoveBy(3);  // record 4: the window scrolls to records 2..4
  EXPECT_EQ(t.Link->ActiveRecord(), 2);
  t.Data->Prior();
  EXPECT_EQ(t.Link->ActiveRecord(), 1);
  t.Data->Last();
  t.Data->Delete();
  t.Data->Delete();
  t.Data->Delete();  // two records left
  EXPECT_EQ(t.Link->RecordCount(), 2);
  // After three deletes at the end, 2 records remain. The cursor sits on the last of them, at
  // index 1.
  EXPECT_EQ(t.Link->ActiveRecord(), 1);
}

TEST(DataSource, FiresDataAndStateChanges) {
  TLinked t;
  std::vector<std::string> heard;
  t.Source->SetOnDataChange([&heard](TObject*, TField* Field) {
    heard.push_back(Field ? "data " + rtl::StringToUtf8(Field->FieldName()) : std::string("data"));
  });
  t.Source->SetOnStateChange([&heard, &t](TObject*) { heard.push_back("state " + std::to_string(t.Source->State())); });
  t.Data->Next();
  t.Data->Edit();
  t.Data->FieldByName(u"Id")->SetAsInteger(1);
  t.Data->Cancel();
  // State is printed as its number: 2 after Edit and 1 after Cancel. A field change reports the
  // field's name, and moves or a cancel report no field.
  EXPECT_EQ(heard, (std::vector<std::string>{"data", "state 2", "data Id", "state 1", "data"}));
}

// Freeing the dataset detaches it from the source and tells the link it is inactive. Freeing the
// source clears the link's DataSource.
TEST(DataSource, FreeingEitherEndDetachesIt) {
  TLinked t;
  t.Data.reset();
  EXPECT_EQ(t.Source->DataSet(), nullptr);
  EXPECT_EQ(t.Source->State(), dsInactive);
  EXPECT_EQ(t.Link->Events, (Events{"inactive"}));
  t.Source.reset();
  EXPECT_EQ(t.Link->DataSource(), nullptr);
}

}  // namespace
