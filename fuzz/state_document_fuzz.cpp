// State documents: the input, as the Content of a state, is loaded into a small form, then
// the states are optimized and checked for conflicts. Loading fails only with the manager's
// or the persistence's error, and a load that fails leaves the form as it was.
#include <memory>

#include "FuzzSupport.h"
#include "platform/ui/Forms.h"
#include "rtl/StringList.h"
#include "state/FMX.VKOZRLStateManager.h"
#include "tests/support/StateObjects.h"

namespace {

using vkozrl::statetest::TBox;

TBox* AddBox(fmx::TForm* AForm, const rtl::String& AName, fmx::TFmxObject* AParent) {
  auto* box = rtl::New<TBox>(AForm);
  box->SetName(AName);
  box->SetParent(AParent);
  return box;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const std::unique_ptr<fmx::TForm> form(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
  form->SetName(u"Form1");
  TBox* panel = AddBox(form.get(), u"Panel", form.get());
  AddBox(form.get(), u"Box1", panel)->Text = u"box";
  AddBox(form.get(), u"Box2", form.get());
  auto* manager = rtl::New<vkozrl::TVKOZRLStateManager>(form.get());
  manager->SetControl(form.get());
  manager->States()->Add()->SetContent(fuzzing::Utf8Text(AData, ASize));
  manager->SaveToState(manager->States()->Add());
  const rtl::String before = manager->GenerateContent();
  try {
    manager->LoadStateByIndex(0);
  } catch (const vkozrl::EVKOZRLStateManagerError&) {
    if (manager->GenerateContent() != before) fuzzing::Finding();
  } catch (const vkozrl::EVKOZRLPersistenceError&) {
    if (manager->GenerateContent() != before) fuzzing::Finding();
  }
  rtl::TStringList conflicts;
  manager->FindConflicts(conflicts);
  manager->Optimize();
  return 0;
}
