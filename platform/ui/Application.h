#pragma once
// The application component: the owner that forms are usually created with
// (TCommonCustomForm::CreateNew<TForm>(&Application())) and the holder of the main form.
// The message pump and the timers belong to the run-time library's application object
// (rtl/MessagePump.h).
#include "rtl/Component.h"

namespace fmx {

class TCommonCustomForm;

class TApplication : public rtl::TComponent {
  RTL_CLASS(TApplication, TComponent)

 public:
  // Nil until set; nil again once that form is freed.
  TCommonCustomForm* MainForm() const { return FMainForm; }
  void SetMainForm(TCommonCustomForm* Value);

 protected:
  TApplication() = default;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) override;

 private:
  TCommonCustomForm* FMainForm = nullptr;
};

// The process's application component; never freed, like the run-time library's
// application object, so forms it owns live until they are freed.
TApplication& Application();

}  // namespace fmx
