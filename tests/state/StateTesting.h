#pragma once
// The state manager's fixture: a form with a manager working on it, and boxes to capture
// (tests/support/StateObjects.h).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "components/FMX.VKOZRLCustomControl.h"
#include "platform/ui/Forms.h"
#include "rtl/Utf8.h"
#include "rtl/ValueScope.h"
#include "state/FMX.VKOZRLStateManager.h"
#include "support/StateObjects.h"

namespace vkozrl::statetest {

using rtl::Integer;
using rtl::String;

// Opens ResetState and the design-time hook to the tests.
class TTestStateManager : public TVKOZRLStateManager {
  RTL_CLASS(TTestStateManager, TVKOZRLStateManager)

 public:
  using TVKOZRLCustomStateManager::ResetState;
  int BeforeLoadStateCalls = 0;

 protected:
  TTestStateManager() = default;
  void BeforeLoadState(TVKOZRLStateManagerItem* /*AState*/) override { ++BeforeLoadStateCalls; }
};

inline std::string Utf8(const String& AText) { return rtl::StringToUtf8(AText); }

// Form1 with a manager on it; Box(...) adds named boxes.
class StateFixture : public ::testing::Test {
 protected:
  StateFixture() {
    Form->SetName(u"Form1");
    Manager = rtl::New<TTestStateManager>(Form.get());
    Manager->SetName(u"StateManager1");
    Manager->SetControl(Form.get());
  }

  // A box named AName owned by the form, shown in AParent (the form when nil).
  TBox* Box(const String& AName, fmx::TFmxObject* AParent = nullptr, const String& AText = String()) {
    auto* box = rtl::New<TBox>(Form.get());
    box->SetName(AName);
    box->SetParent(AParent ? AParent : Form.get());
    box->Text = AText;
    return box;
  }

  TVKOZRLStateManagerItem* Capture(const String& AName = String()) {
    TVKOZRLStateManagerItem* state = Manager->States()->Add();
    state->SetName(AName);
    Manager->SaveToState(state);
    return state;
  }

  std::unique_ptr<fmx::TForm> Form{fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr)};
  TTestStateManager* Manager;
};

}  // namespace vkozrl::statetest
