// Damaged state documents: loading one fails only with the manager's or the persistence's
// error and then leaves the form as it was; Optimize and FindConflicts never fail.
#include <gtest/gtest.h>

#include "StateTesting.h"
#include "support/Malformed.h"

namespace vkozrl::statetest {
namespace {

using MalformedStateDocument = StateFixture;

TEST_F(MalformedStateDocument, EndsInAnErrorOrALoad) {
  TBox* panel = Box(u"Panel", nullptr, u"panel");
  TBox* box = Box(u"Box1", panel, u"box");
  box->Options.Caption = u"inner";
  // The capture is taken with Box1 inside Panel and its text "box"; changing the text and moving
  // Box1 afterwards gives every later load of it something to apply.
  const String captured = Manager->GenerateContent();
  box->Text = u"other";
  box->SetParent(Form.get());
  const std::vector<std::u16string> samples{
      captured,
      uR"({"components":[{"Box1":{"content":{"Text":"x","Number":"NaN","Options":{"Caption":7}},"parent":"Panel"}},{"Panel":{"parent":"Box1"}}]})",
      uR"({"components":[{},[],1,null,{"":{"content":null}},{"Box1":{"content":[1],"parent":{"a":1}}}]})",
      uR"({"components":{"Box1":{}},"x":[{"Form1":{"parent":"Panel"}}]})",
  };
  // State 0 takes each damaged text in turn, while state 1 holds the sound capture, so
  // FindConflicts and Optimize always have a valid state to set it against.
  auto* state = Manager->States()->Add();
  Manager->States()->Add()->SetContent(captured);
  EXPECT_TRUE(testsupport::ForEachMalformed(samples, testsupport::TextSpecials(), 60, [&](const std::u16string& AText) {
    state->SetContent(AText);
    // Without the reset, state 0 could still count as active from the previous sample, and its
    // load would be skipped.
    Manager->ResetState();
    const String before = Manager->GenerateContent();
    bool failed = false;
    auto result = testsupport::EndsCleanly<EVKOZRLStateManagerError, EVKOZRLPersistenceError>([&] {
      try {
        Manager->LoadStateByIndex(0);
      } catch (...) {
        // Rethrowing after noting the failure lets EndsCleanly still check that the exception is
        // one of the two allowed error types.
        failed = true;
        throw;
      }
    });
    if (!result) return result;
    if (failed && Manager->GenerateContent() != before)
      return ::testing::AssertionFailure() << "a failed load changed the form";
    rtl::TStringList conflicts;
    result = testsupport::EndsCleanly<>([&] {
      Manager->FindConflicts(conflicts);
      Manager->Optimize();
    });
    // Optimize may have rewritten state 1, so the capture is put back for the next sample.
    Manager->States()->Items(1)->SetContent(captured);
    return result;
  }));
}

}  // namespace
}  // namespace vkozrl::statetest
