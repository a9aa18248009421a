// Style files: the input read as a style and applied to a form with controls of the styled
// classes. Reading and applying fail only with the style error; a form's style written
// afterwards reads back as a style.
#include "FuzzSupport.h"
#include "components/FMX.VKOZRLStyles.h"
#include "platform/ui/Forms.h"
#include "tests/support/StyledControls.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  using namespace vkozrl;
  // One form for every run: making a form and its controls costs more than reading a style.
  static fmx::TForm* const form = [] {
    auto* made = fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr);
    rtl::New<styletest::TStyledControl>(made);
    rtl::New<styletest::TOtherControl>(made);
    return made;
  }();
  TVKOZRLStylesManager manager;
  manager.SetStyleForm(form);
  fuzzing::AllowOnly<EVKOZRLStyleError>([&] { manager.LoadStyleFromText(fuzzing::Utf8Text(AData, ASize)); });
  fuzzing::AllowOnly<>([&] { TVKOZRLStyleDocument::Parse(manager.GetStyleFromForm()); });
  return 0;
}
