// Loading states: round trips, events, parents, active state, items and design time.
#include <gtest/gtest.h>

#include "StateTesting.h"
#include "rtl/StringList.h"

namespace vkozrl::statetest {
namespace {

using StateManager = StateFixture;

TEST_F(StateManager, RestoresWhatWasCaptured) {
  TBox* panel = Box(u"Panel");
  TBox* box = Box(u"Box1", panel, u"first");
  TBox* other = Box(u"Other");
  box->Number = 7;
  box->Options.Caption = u"inner";
  box->SetWidth(40);
  box->Margins().SetRect(rtl::TRectF(1, 2, 3, 4));
  // Start is state 0 and records every property the rows check, including the nested
  // Options.Caption, the Margins and the parent.
  Capture(u"Start");
  // Everything changes; then State 2 is active so Start can load.
  box->Text = u"second";
  box->Number = 8;
  box->Options.Caption = u"changed";
  box->SetWidth(90);
  box->SetVisible(false);
  box->Margins().SetRect(rtl::TRectF(0, 0, 0, 0));
  // Moving Box1 under Other makes the parent one of the changes the load must undo.
  box->SetParent(other);
  Capture(u"Changed");
  Manager->SetActiveState(1);
  Manager->LoadStateByName(u"Start");
  // Each row's comparison is evaluated when the array is built, which is after the load.
  struct TRow {
    const char* Why;
    bool Same;
  } rows[] = {
      {"Text", box->Text == u"first"},
      {"Number", box->Number == 7},
      {"nested Options.Caption", box->Options.Caption == u"inner"},
      {"Width", box->Width() == 40},
      {"Visible", box->Visible()},
      {"Margins", box->Margins().Rect() == rtl::TRectF(1, 2, 3, 4)},
      {"parent", box->Parent() == panel},
  };
  for (const TRow& row : rows) EXPECT_TRUE(row.Same) << row.Why;
  // Loading by name makes Start's index, 0, the active state.
  EXPECT_EQ(Manager->ActiveState(), 0);
  // Index 1 is not active now, so this load applies the Changed capture again.
  Manager->LoadStateByIndex(1);
  EXPECT_EQ(box->Text, u"second");
  EXPECT_EQ(box->Parent(), other);
}

TEST_F(StateManager, LoadsTheActiveStateOnlyAfterAReset) {
  TBox* box = Box(u"Box1", nullptr, u"saved");
  Capture();
  int after = 0;
  Manager->SetOnAfterLoadState([&](rtl::TObject*, TVKOZRLStateManagerItem*) { ++after; });
  // The first load of state 0 applies it and fires the after-load event once.
  Manager->LoadStateByIndex(0);
  EXPECT_EQ(after, 1);
  box->Text = u"changed";
  Manager->LoadStateByIndex(0);  // already active: nothing, no event
  EXPECT_EQ(box->Text, u"changed");
  EXPECT_EQ(after, 1);
  // ResetState leaves no state active, so the same index loads again and the event fires a second
  // time.
  Manager->ResetState();
  Manager->LoadStateByIndex(0);
  EXPECT_EQ(box->Text, u"saved");
  EXPECT_EQ(after, 2);
}

TEST_F(StateManager, BeforeStateVetoChangesNothing) {
  TBox* box = Box(u"Box1", nullptr, u"saved");
  Capture();
  box->Text = u"kept";
  int after = 0;
  Manager->SetOnBeforeLoadState([](rtl::TObject*, TVKOZRLStateManagerItem*, bool& ACanLoad) { ACanLoad = false; });
  Manager->SetOnAfterLoadState([&](rtl::TObject*, TVKOZRLStateManagerItem*) { ++after; });
  Manager->LoadStateByIndex(0);
  EXPECT_EQ(box->Text, u"kept");
  // A vetoed load does not become the active state; -1 means none is active.
  EXPECT_EQ(Manager->ActiveState(), -1);
  EXPECT_EQ(after, 0);
}

TEST_F(StateManager, ControlEventsSkipOrReplaceWhatIsApplied) {
  TBox* a = Box(u"A", nullptr, u"a saved");
  TBox* b = Box(u"B", nullptr, u"b saved");
  Capture();
  a->Text = u"a now";
  b->Text = u"b now";
  std::vector<std::string> after;
  Manager->SetOnBeforeLoadControlState(
      [](rtl::TObject*, TVKOZRLStateManagerItem*, fmx::TFmxObject* AControl, String& AValue, bool& ACanLoad) {
        if (AControl->Name() == u"A") ACanLoad = false;                     // A is skipped...
        if (AControl->Name() == u"B") AValue = u"{\"Text\":\"replaced\"}";  // ...B gets another text
      });
  Manager->SetOnAfterLoadControlState(
      [&](rtl::TObject*, TVKOZRLStateManagerItem*, fmx::TFmxObject* AControl, const String& AValue) {
        after.push_back(Utf8(AControl->Name() + u" " + AValue));
      });
  // A, which was skipped, gets no after-load event; B's event receives the replaced JSON, not the
  // captured one.
  Manager->LoadStateByIndex(0);
  EXPECT_EQ(a->Text, u"a now");
  EXPECT_EQ(b->Text, u"replaced");
  EXPECT_EQ(after, std::vector<std::string>{"B {\"Text\":\"replaced\"}"});
}

TEST_F(StateManager, MovesControlsToTheirRecordedParentOnly) {
  TBox* panel = Box(u"Panel");
  TBox* box = Box(u"Box1", panel);
  TBox* child = Box(u"Child", box);
  auto* state = Manager->States()->Add();
  struct TRow {
    const char* Why;
    const char16_t* Parent;
    fmx::TFmxObject* Expected;
  } rows[] = {
      {"a parent that exists", u"Form1", Form.get()},
      {"the empty name leaves it", u"", panel},
      {"a name that matches nothing leaves it", u"Nowhere", panel},
      {"the control itself would be a cycle", u"Box1", panel},
      {"one of its children would be a cycle", u"Child", panel},
  };
  for (const TRow& row : rows) {
    // Box1 goes back under Panel before each row, and the reset below keeps the load from being
    // skipped as already active.
    box->SetParent(panel);
    // The document holds only a parent for Box1, so the load only tries a move.
    state->SetContent(u"{\"components\":[{\"Box1\":{\"parent\":\"" + String(row.Parent) + u"\"}}]}");
    Manager->ResetState();
    Manager->LoadStateByIndex(0);
    EXPECT_EQ(box->Parent(), row.Expected) << row.Why;
    // Child moves with Box1 whatever happens, since only Box1 is named in the document.
    EXPECT_EQ(child->Parent(), box) << row.Why;
  }
}

// Each move is applied where the tree is at that moment: a recorded tree that swaps two
// controls' nesting is reached whichever of them the document names first.
TEST_F(StateManager, SwappedNestingComesBackBothWays) {
  for (const bool panelFirst : {true, false}) {
    SCOPED_TRACE(panelFirst ? "the panel is named first" : "the box is named first");
    // Both rounds of the outer loop share Form1, so a suffix keeps the names apart.
    const String suffix = panelFirst ? u"1" : u"2";
    // Creation order sets the order of entries in the form's document, so this choice decides
    // which control the document names first.
    TBox* panel = panelFirst ? Box(u"Panel" + suffix) : nullptr;
    TBox* box = Box(u"Box" + suffix);
    if (!panelFirst) panel = Box(u"Panel" + suffix);
    box->SetParent(panel);
    TBox* inner = Box(u"Inner" + suffix, box);  // below Box in both states
    TVKOZRLStateManagerItem* nested = Capture();
    box->SetParent(Form.get());
    panel->SetParent(box);
    TVKOZRLStateManagerItem* swapped = Capture();
    // Two rounds load each state while the other's layout is in place, in both directions.
    for (int round = 0; round < 2; ++round) {
      nested->Load();
      EXPECT_EQ(panel->Parent(), Form.get());
      EXPECT_EQ(box->Parent(), panel);
      swapped->Load();
      EXPECT_EQ(box->Parent(), Form.get());
      EXPECT_EQ(panel->Parent(), box);
      EXPECT_EQ(inner->Parent(), box);
    }
  }
}

TEST_F(StateManager, ARecordedCycleMovesOnlyWhatKeepsATree) {
  TBox* a = Box(u"A");
  TBox* b = Box(u"B");
  // A is moved under B first; B under A would then close a cycle, so that move is skipped and B
  // stays on the form.
  Manager->States()->Add()->SetContent(uR"({"components":[{"A":{"parent":"B"}},{"B":{"parent":"A"}}]})");
  Manager->LoadStateByIndex(0);
  EXPECT_EQ(a->Parent(), b);
  EXPECT_EQ(b->Parent(), Form.get()) << "B under A would close the cycle";
}

TEST_F(StateManager, SetActiveStateKeepsAnIndexOutOfRange) {
  Capture();
  Capture();
  int before = 0;
  Manager->SetOnBeforeLoadState([&](rtl::TObject*, TVKOZRLStateManagerItem*, bool&) { ++before; });
  // An index past the two states is stored as it is, and no load is attempted, so no before-load
  // event fires.
  Manager->SetActiveState(5);
  EXPECT_EQ(Manager->ActiveState(), 5);
  EXPECT_EQ(before, 0);
}

TEST_F(StateManager, FindsStatesByNameIgnoringCaseAndKeepsOneDefault) {
  auto* first = Manager->States()->Add();
  first->SetName(u"Compact");
  auto* second = Manager->States()->Add();  // unnamed: "State 2"
  // Lookups ignore case; a name matching no state gives nullptr.
  EXPECT_EQ(Manager->FindStateByName(u"state 2"), second);
  EXPECT_EQ(Manager->FindStateByName(u"COMPACT"), first);
  EXPECT_EQ(Manager->FindStateByName(u"State 3"), nullptr);
  EXPECT_EQ(Manager->GetDefaultState(), nullptr);
  first->SetDefault(true);
  second->SetDefault(true);  // clears the first
  EXPECT_FALSE(first->Default());
  EXPECT_EQ(Manager->GetDefaultState(), second);
  // While the form is read the stored values come as they are.
  Manager->Loading();
  first->SetDefault(true);
  EXPECT_TRUE(second->Default());
  EXPECT_TRUE(first->Default());
}

TEST_F(StateManager, LoadStateCustomLoadsTheFirstChosenState) {
  TBox* box = Box(u"Box1", nullptr, u"one");
  Capture();
  box->Text = u"two";
  Capture();
  box->Text = u"three";
  Capture();
  box->Text = u"now";
  Manager->LoadStateCustom();  // neither callback nor event: nothing
  EXPECT_EQ(box->Text, u"now");
  // The callback sees the states in index order, and the first one it accepts is loaded: Index()
  // >= 1 accepts states 1 and 2, and state 1, "two", is the one applied.
  Manager->LoadStateCustom([](TVKOZRLStateManagerItem* AState, bool& ALoad) { ALoad = AState->Index() >= 1; });
  EXPECT_EQ(box->Text, u"two");
  // With only the event set, the event chooses instead; state 2 is not the active state 1, so it
  // loads and gives "three".
  Manager->SetOnLoadStateCustom(
      [](rtl::TObject*, TVKOZRLStateManagerItem* AState, bool& ALoad) { ALoad = AState->Index() == 2; });
  Manager->LoadStateCustom();
  EXPECT_EQ(box->Text, u"three");
}

TEST_F(StateManager, ItemsCopyAndNameThemselves) {
  auto* source = Manager->States()->Add();
  source->SetContent(u"{}");
  source->SetDefault(true);
  auto* copy = Manager->States()->Add();
  // Assign copies the name, content and default flag, and the copy stays owned by this manager.
  copy->Assign(source);
  EXPECT_EQ(copy->GetName(), u"State 1") << "the source's default name becomes the copy's own";
  EXPECT_EQ(copy->Content(), u"{}");
  EXPECT_TRUE(copy->Default()) << "copied without the exclusivity pass";
  EXPECT_TRUE(source->Default());
  EXPECT_EQ(copy->Manager(), Manager);
}

TEST_F(StateManager, AManagerReadsBackFromJSON) {
  Box(u"Box1", nullptr, u"saved");
  Capture(u"One")->SetDefault(true);
  Capture();
  // Read on another form, where Form1 is no component.
  const String json = TVKOZRLObjectHelper(Manager).ToJSON({u"Control"});
  std::unique_ptr<fmx::TForm> other(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
  auto* copy = rtl::New<TTestStateManager>(other.get());
  TVKOZRLObjectHelper(copy).FromJSON(json);
  // Both states come back in order with their names, default flag and content, and they belong to
  // the copy.
  ASSERT_EQ(copy->States()->Count(), 2);
  EXPECT_EQ(copy->States()->Items(0)->GetName(), u"One");
  EXPECT_TRUE(copy->States()->Items(0)->Default());
  // The unnamed state still reports its position-based name after the read.
  EXPECT_EQ(copy->States()->Items(1)->GetName(), u"State 2");
  EXPECT_EQ(copy->States()->Items(1)->Content(), Manager->States()->Items(1)->Content());
  EXPECT_EQ(copy->States()->Items(1)->Manager(), copy);
}

TEST_F(StateManager, AManagerOnItsOwnFormReadsBackOnASimilarForm) {
  Box(u"Box1", nullptr, u"saved");
  Capture()->SetDefault(true);
  // The whole manager is written here, and the copy read on the other form, which is also named
  // Form1, works on that form.
  const String json = TVKOZRLObjectHelper(Manager).ToJSON();
  std::unique_ptr<fmx::TForm> other(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
  other->SetName(u"Form1");
  auto* copy = rtl::New<TTestStateManager>(other.get());
  TVKOZRLObjectHelper(copy).FromJSON(json);
  EXPECT_EQ(copy->Control(), other.get());
  ASSERT_EQ(copy->States()->Count(), 1);
  EXPECT_EQ(copy->States()->Items(0)->Content(), Manager->States()->Items(0)->Content());
}

TEST_F(StateManager, CopiesAnotherManagerWithoutLoading) {
  TBox* box = Box(u"Box1", nullptr, u"saved");
  Capture();
  Manager->LoadStateByIndex(0);
  box->Text = u"now";
  auto* copy = rtl::New<TTestStateManager>(Form.get());
  // Assign takes the states, the control and the active index but applies nothing, so Box1 keeps
  // the text set after the load.
  copy->Assign(Manager);
  EXPECT_EQ(copy->States()->Count(), 1);
  EXPECT_EQ(copy->Control(), Form.get());
  EXPECT_EQ(copy->ActiveState(), 0);
  EXPECT_EQ(box->Text, u"now");
}

TEST_F(StateManager, ForgetsAControlThatIsFreed) {
  TBox* panel = Box(u"Panel");
  Manager->SetControl(panel);
  // Deleting the panel clears the manager's control, after which the manager writes no document.
  delete panel;
  EXPECT_EQ(Manager->Control(), nullptr);
  EXPECT_EQ(Manager->GenerateContent(), u"");
}

TEST_F(StateManager, RestoresControlsBelowALibraryComponentItCaptured) {
  TBox* panel = Box(u"Panel");
  auto* part = rtl::New<TLibraryPart>(Form.get());
  part->SetName(u"Part1");
  part->SetParent(panel);
  TBox* inside = Box(u"Inside", part, u"saved");
  Manager->SetControl(panel);
  Capture();
  inside->Text = u"changed";
  // The lookup ignores case and reaches Inside below Part1, while Part1 itself, a library
  // component, is not matched.
  EXPECT_EQ(Manager->FindControlByName(u"inside"), inside);
  EXPECT_EQ(Manager->FindControlByName(u"Part1"), nullptr) << "not captured, so not matched";
  // The load still restores Inside, even though Inside sits below a library component.
  Manager->LoadStateByIndex(0);
  EXPECT_EQ(inside->Text, u"saved");
}

TEST_F(StateManager, LooksUpNamesAsTheSearchOrderSays) {
  TBox* panel = Box(u"Panel");
  // Both Twins have no owner, so only a control root walking its children can reach them; deep
  // sits two levels down, and near is a direct child of Panel added after Holder.
  TBox* deep = rtl::New<TBox>(nullptr);
  deep->SetName(u"Twin");
  TBox* holder = Box(u"Holder", panel);
  deep->SetParent(holder);  // owned by nobody: only a control root reaches it
  TBox* near = rtl::New<TBox>(nullptr);
  near->SetName(u"Twin");
  near->SetParent(panel);
  struct TRow {
    const char* Why;
    const char16_t* Name;
    fmx::TFmxObject* Root;
    fmx::TFmxObject* Expected;
  } rows[] = {
      {"the root matches itself", u"panel", panel, panel},
      {"a later child's own name beats a match deeper in an earlier child", u"Twin", panel, near},
      {"a form finds what it owns, not what its controls hold", u"Twin", Form.get(), nullptr},
      {"a form finds an owned control however deep", u"Holder", Form.get(), holder},
      {"the empty name matches nothing", u"", panel, nullptr},
  };
  for (const TRow& row : rows) EXPECT_EQ(Manager->FindControlByName(row.Name, row.Root), row.Expected) << row.Why;
}

TEST_F(StateManager, ContentThatIsNoJSONFailsAndChangesNothing) {
  TBox* box = Box(u"Box1", nullptr, u"saved");
  Capture();
  // State 1's content is cut-off JSON; state 0 is loaded so that it is active before the failing
  // loads.
  Capture()->SetContent(u"{\"components\":[");
  Manager->LoadStateByIndex(0);
  box->Text = u"now";
  int events = 0;
  Manager->SetOnBeforeLoadState([&](rtl::TObject*, TVKOZRLStateManagerItem*, bool&) { ++events; });
  // Both routes into a load fail with the manager's error before any before-load event fires, and
  // the active state stays 0.
  EXPECT_THROW(Manager->LoadStateByIndex(1), EVKOZRLStateManagerError);
  EXPECT_THROW(Manager->SetActiveState(1), EVKOZRLStateManagerError);
  EXPECT_EQ(Manager->ActiveState(), 0);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(box->Text, u"now");
  // Empty content is a document without entries: it loads, changing nothing.
  Manager->States()->Items(1)->SetContent(u"");
  // It becomes active and the before-load event fires, for the first time in this test.
  Manager->LoadStateByIndex(1);
  EXPECT_EQ(Manager->ActiveState(), 1);
  EXPECT_EQ(events, 1);
}

TEST_F(StateManager, AFailedLoadPutsTheFormBack) {
  TBox* panel = Box(u"Panel");
  TBox* a = Box(u"A", nullptr, u"a saved");
  TBox* b = Box(u"B", nullptr, u"b saved");
  a->SetParent(panel);
  Capture();
  a->SetParent(Form.get());
  a->Text = u"a now";
  a->SetWidth(11);
  b->Text = u"b now";
  // B's content is replaced with text that is not JSON, so the load fails with the persistence
  // error after A, which comes first, has been applied.
  Manager->SetOnBeforeLoadControlState(
      [](rtl::TObject*, TVKOZRLStateManagerItem*, fmx::TFmxObject* AControl, String& AValue, bool&) {
        if (AControl->Name() == u"B") AValue = u"not JSON";
      });
  EXPECT_THROW(Manager->LoadStateByIndex(0), EVKOZRLPersistenceError);
  EXPECT_EQ(a->Text, u"a now") << "A was loaded before B failed, and is back";
  // A's width, text and parent all return to their values from before the load.
  EXPECT_EQ(a->Width(), 11);
  EXPECT_EQ(a->Parent(), Form.get());
  EXPECT_EQ(b->Text, u"b now");
  EXPECT_EQ(Manager->ActiveState(), -1);
  EXPECT_FALSE(Form->IsUpdating()) << "the update bracket closed";
  // The static persistence flags are down again after the failure.
  EXPECT_FALSE(TVKOZRLPersistence::IgnoreExceptions);
  EXPECT_FALSE(TVKOZRLCustomControl::FBlockPersistenceInterface);
}

TEST_F(StateManager, AFailedLoadUndoesASwappedNesting) {
  TBox* panel = Box(u"Panel1");
  TBox* box = Box(u"Box", panel);
  TBox* first = Box(u"First", panel);
  Box(u"Broken");
  // Panel1 under Box and Box on the form swap the nesting; the Broken entry fails afterwards and
  // forces a rollback.
  Manager->States()->Add()->SetContent(
      uR"({"components":[{"Panel1":{"parent":"Box"}},{"Box":{"parent":"Form1"}},)"
      uR"({"Broken":{"content":{}}}]})");
  Manager->SetOnBeforeLoadControlState(
      [](rtl::TObject*, TVKOZRLStateManagerItem*, fmx::TFmxObject* AControl, String& AValue, bool&) {
        if (AControl->Name() == u"Broken") AValue = u"not JSON";
      });
  EXPECT_THROW(Manager->LoadStateByIndex(0), EVKOZRLPersistenceError);
  EXPECT_EQ(panel->Parent(), Form.get());
  EXPECT_EQ(box->Parent(), panel);
  // The rollback also restores Box's position among Panel1's children, ahead of First.
  EXPECT_EQ(box->Index(), 0) << "before First, as it was";
  EXPECT_EQ(first->Index(), 1);
}

TEST_F(StateManager, BracketsTheFormWhileLoading) {
  TBox* box = Box(u"Box1");
  Capture();
  bool updating = false;
  // The after-control event records whether the form was inside its update bracket during the
  // load.
  Manager->SetOnAfterLoadControlState(
      [&](rtl::TObject*, TVKOZRLStateManagerItem*, fmx::TFmxObject*, const String&) { updating = Form->IsUpdating(); });
  Manager->LoadStateByIndex(0);
  EXPECT_TRUE(updating);
  EXPECT_FALSE(Form->IsUpdating());
  EXPECT_EQ(Manager->BeforeLoadStateCalls, 0) << "the design-time hook runs only at design time";
  (void)box;
}

TEST_F(StateManager, AtDesignTimeNewStatesCaptureAndLeavingOneSavesIt) {
  TBox* box = Box(u"Box1", nullptr, u"first");
  // At design time, adding a state captures the form and makes the new state active.
  Manager->SetDesigning(true);
  auto* a = Manager->States()->Add();
  EXPECT_EQ(a->GetName(), u"State 1");
  EXPECT_TRUE(a->Default()) << "the only state";
  EXPECT_EQ(Manager->ActiveState(), 0);
  box->Text = u"second";
  auto* b = Manager->States()->Add();
  EXPECT_EQ(b->GetName(), u"State 2");
  EXPECT_FALSE(b->Default());
  EXPECT_EQ(Manager->ActiveState(), 1);
  box->Text = u"second, edited";  // the designer edits State 2...
  // State 2 receives the form as it stands before state 0 is applied, which is why reloading it
  // shows the edit; the design-time hook has run once by then.
  Manager->LoadStateByIndex(0);   // ...and leaving it keeps the edit
  EXPECT_EQ(box->Text, u"first");
  EXPECT_EQ(Manager->BeforeLoadStateCalls, 1);
  Manager->LoadStateByIndex(1);
  EXPECT_EQ(box->Text, u"second, edited");
  Manager->SetDesigning(false);
}

TEST(StateManagerCreation, AtDesignTimeWorksOnItsOwner) {
  std::unique_ptr<fmx::TForm> form(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
  // On a form at design time, a new manager takes its owner as its control, with AutoSave on and
  // no active state; with no owner it has no control.
  form->SetDesigning(true);
  auto* manager = rtl::New<TVKOZRLStateManager>(form.get());
  EXPECT_EQ(manager->Control(), form.get());
  EXPECT_TRUE(manager->AutoSave());
  EXPECT_EQ(manager->ActiveState(), -1);
  auto* runtime = rtl::New<TVKOZRLStateManager>(nullptr);
  EXPECT_EQ(runtime->Control(), nullptr);
  // The ownerless manager is freed here, since no component owns it.
  delete runtime;
}

}  // namespace
}  // namespace vkozrl::statetest
