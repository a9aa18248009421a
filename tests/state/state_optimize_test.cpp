// Optimize and FindConflicts.
#include <gtest/gtest.h>

#include "StateTesting.h"
#include "rtl/StringList.h"

namespace vkozrl::statetest {
namespace {

using StateOptimize = StateFixture;

// Each row refills the state list from Before, runs Optimize and compares states by position with
// After. The first parsable state acts as the reference: a member is dropped wherever the parsable
// states agree on it at the same entry. Members seen only in a later state stay, and text that is
// not JSON is kept as it is.
TEST_F(StateOptimize, StripsWhatAllStatesShare) {
  struct TRow {
    const char* Why;
    std::vector<String> Before;
    std::vector<String> After;
  } rows[] = {
      {"only Text differs: each entry keeps content.Text alone",
       {uR"({"components":[{"B":{"content":{"Text":"a","Width":1,"M":{"X":1}}, "parent":"F"}}]})",
        uR"({"components":[{"B":{"content":{"Text":"b","Width":1,"M":{"X":1}}, "parent":"F"}}]})"},
       {uR"({"components":[{"B":{"content":{"Text":"a"}}}]})", uR"({"components":[{"B":{"content":{"Text":"b"}}}]})"}},
      {"a control that moves keeps its parent everywhere; one that stays loses it",
       {uR"({"components":[{"A":{"content":{},"parent":"F"}},{"B":{"content":{},"parent":"F"}}]})",
        uR"({"components":[{"A":{"content":{},"parent":"P"}},{"B":{"content":{},"parent":"F"}}]})"},
       {uR"({"components":[{"A":{"parent":"F"}},{}]})", uR"({"components":[{"A":{"parent":"P"}},{}]})"}},
      {"entries pair by position: mismatched ones keep what they hold but empty objects in the reference",
       {uR"({"components":[{"A":{"content":{"E":{}},"parent":"F"}},{"B":{"parent":"F"}}]})",
        uR"({"components":[{"B":{"parent":"F"}},{"A":{"content":{"E":{}},"parent":"F"}}]})"},
       {uR"({"components":[{"A":{"parent":"F"}},{"B":{"parent":"F"}}]})",
        uR"({"components":[{"B":{"parent":"F"}},{"A":{"content":{"E":{}},"parent":"F"}}]})"}},
      {"members only a later state has are never visited",
       {uR"({"components":[{"A":{"parent":"F"}}]})", uR"({"components":[{"A":{"parent":"F","extra":1}}]})"},
       {uR"({"components":[{}]})", uR"({"components":[{"A":{"extra":1}}]})"}},
      {"a state that is no JSON keeps its text, the others are optimized among themselves",
       {uR"({"components":[{"A":{"parent":"F"}}]})", u"not JSON", uR"({"components":[{"A":{"parent":"F"}}]})"},
       {uR"({"components":[{}]})", u"not JSON", uR"({"components":[{}]})"}},
      {"a single parsable state keeps its content",
       {uR"({"components":[{"A":{"content":{"Text":"a"}, "parent":"F"}}]})", u""},
       {uR"({"components":[{"A":{"content":{"Text":"a"}, "parent":"F"}}]})", u""}},
      {"a reference without components changes nothing",
       {uR"({"other":1})", uR"({"components":[{"A":{"parent":"F"}}]})"},
       {uR"({"other":1})", uR"({"components":[{"A":{"parent":"F"}}]})"}},
  };
  for (const TRow& row : rows) {
    // All rows share one Manager, so without Clear the states of earlier rows would remain and
    // shift every index checked below.
    Manager->States()->Clear();
    for (const String& content : row.Before) Manager->States()->Add()->SetContent(content);
    Manager->Optimize();
    for (size_t i = 0; i < row.After.size(); ++i)
      EXPECT_EQ(Manager->States()->Items(Integer(i))->Content(), row.After[i]) << row.Why << ", state " << i;
  }
}

// Both captures hold Number 5 and only Text differs, so Optimize removes Number from both states
// and keeps Text in each.
TEST_F(StateOptimize, LoadingAnOptimizedStateTouchesOnlyWhatDiffers) {
  TBox* box = Box(u"Box1", nullptr, u"one");
  box->Number = 5;
  Capture();
  box->Text = u"two";
  Capture();
  Manager->Optimize();
  box->Number = 99;  // shared by both states: no longer in either
  // Loading writes only what the state still lists: Text goes back to "one", while the Number of
  // 99 set after Optimize stays untouched.
  Manager->LoadStateByIndex(0);
  EXPECT_EQ(box->Text, u"one");
  EXPECT_EQ(box->Number, 99);
  Manager->LoadStateByIndex(1);
  EXPECT_EQ(box->Text, u"two");
}

// Each pass runs with two identical states. At design time Loaded leaves them alone; at run time
// Optimize strips the shared parent, leaving the nameless {} entry.
TEST_F(StateOptimize, RunsOnceTheFormIsReadAtRunTimeOnly) {
  for (bool designing : {true, false}) {
    Manager->States()->Clear();
    Manager->States()->Add()->SetContent(uR"({"components":[{"A":{"parent":"F"}}]})");
    Manager->States()->Add()->SetContent(uR"({"components":[{"A":{"parent":"F"}}]})");
    Manager->SetDesigning(designing);
    // Loading followed by Loaded stands for the form being read, which is the point where the
    // run-time Optimize happens.
    Manager->Loading();
    Manager->Loaded();
    EXPECT_EQ(Manager->States()->Items(0)->Content(),
              designing ? uR"({"components":[{"A":{"parent":"F"}}]})" : uR"({"components":[{}]})")
        << (designing ? "design time" : "run time");
  }
}

// Only "Here" exists as a control. The lower-case "here" in the second state is not reported, so
// names match regardless of case. Entries that are not objects and states that are not JSON add
// nothing.
TEST_F(StateOptimize, FindConflictsListsMissingControlsPerState) {
  Box(u"Here");
  auto* compact = Manager->States()->Add();
  compact->SetName(u"Compact");
  compact->SetContent(uR"({"components":[{"Here":{}},{"A":{}},{},{"B":{}}]})");
  Manager->States()->Add()->SetContent(uR"({"components":[{"A":{}},"no entry",{"here":{}}]})");
  Manager->States()->Add()->SetContent(u"not JSON");
  rtl::TStringList list;
  EXPECT_TRUE(Manager->FindConflicts(list));
  EXPECT_EQ(list.Values(u"Compact"), u"A,B") << "the nameless {} left by Optimize is no control";
  // A state without a name is listed as "State" plus its position counted from one, so the second
  // state here appears as "State 2".
  EXPECT_EQ(list.Values(u"State 2"), u"A");
  // There are two entries because the third state, which is not JSON, contributes no line.
  EXPECT_EQ(list.Count(), 2);
  Manager->FindConflicts(list);  // the list is not cleared first
  EXPECT_EQ(list.Values(u"Compact"), u"A,B,A,B");
  // Nothing missing: False, nothing listed.
  Manager->States()->Delete(1);
  compact->SetContent(uR"({"components":[{"Here":{}},{}]})");
  rtl::TStringList none;
  // FindConflicts returns false when no state names a missing control.
  EXPECT_FALSE(Manager->FindConflicts(none));
  EXPECT_EQ(none.Count(), 0);
}

}  // namespace
}  // namespace vkozrl::statetest
