#pragma once
// Test doubles for the state manager: a box control with a text, a number and an event, whose
// nested options carry an event too, and a form fixture with a manager working on the form.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "components/FMX.VKOZRLCustomComponent.h"
#include "components/FMX.VKOZRLCustomControl.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StyleBook.h"
#include "rtl/Utf8.h"
#include "rtl/ValueScope.h"
#include "state/FMX.VKOZRLStateManager.h"

namespace vkozrl::statetest {

using rtl::Integer;
using rtl::String;

inline const rtl::TTypeInfo kPickEvent(rtl::tkMethod, u"TNotifyEvent");

// Nested options of a box: a caption and an event.
class TBoxOptions : public rtl::TPersistent {
  RTL_CLASS(TBoxOptions, rtl::TPersistent)

 public:
  static void PublishProperties(rtl::TPublisher<TBoxOptions>& P) {
    P.Property(u"Caption", &TBoxOptions::Caption, &TBoxOptions::Caption);
    P.Property(u"OnPick", &kPickEvent);
  }
  String Caption;
};

class TBox : public fmx::TControl {
  RTL_CLASS(TBox, fmx::TControl)

 public:
  static void PublishProperties(rtl::TPublisher<TBox>& P) {
    P.Property(u"Text", &TBox::Text, &TBox::Text);
    P.Property(u"Number", &TBox::Number, &TBox::Number);
    P.Property(
        u"Options", [](TBox& B) { return &B.Options; }, nullptr);
    P.Property(u"OnPick", &kPickEvent);
  }
  String Text;
  Integer Number = 0;
  TBoxOptions Options;

 protected:
  TBox() = default;
};

// A library component on the form: capture leaves it out.
class TLibraryPart : public TVKOZRLCustomComponent {
  RTL_CLASS(TLibraryPart, TVKOZRLCustomComponent)

 protected:
  TLibraryPart() = default;
};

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
