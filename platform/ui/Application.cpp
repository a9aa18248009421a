/*
 * Keeps the application's main-form pointer valid through free notifications.
 */
#include "platform/ui/Application.h"

#include "platform/ui/Forms.h"

namespace fmx {

// Moves the free notification from the old form to the new one, so Notification can clear
// FMainForm when that form is freed.
void TApplication::SetMainForm(TCommonCustomForm* Value) {
  if (Value == FMainForm) return;
  if (FMainForm) RemoveFreeNotification(FMainForm);
  FMainForm = Value;
  if (FMainForm) FreeNotification(FMainForm);
}

void TApplication::Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == rtl::opRemove && AComponent == FMainForm) FMainForm = nullptr;
}

TApplication& Application() {
  static TApplication* application = rtl::New<TApplication>(nullptr);
  return *application;
}

}  // namespace fmx
