#pragma once
// The e-mail sender's one window: shown, it sends the message its command line gives and
// closes, which ends the program.
#include <vector>

#include "platform/ui/Forms.h"
#include "platform/ui/Pixels.h"
#include "windows/email-sender/EmailSending.h"

namespace fmx {
class TLabel;
}

namespace vkoemail {

class TForm150 : public fmx::TForm {
  RTL_CLASS(TForm150, fmx::TForm)

 public:
  // The window's colour: the system's button face.
  static constexpr fmx::TAlphaColor kButtonFace = 0xFFF0F0F0;

  // The OnShow handler: sends the message of Arguments (SendEmail) and closes the window.
  // Never raises.
  void FormShow(rtl::TObject* Sender);

  // The program's arguments: recipient, subject, body and the attachment's full path (may be
  // empty); more are ignored.
  const std::vector<rtl::String>& Arguments() const { return FArguments; }
  void SetArguments(std::vector<rtl::String> Value) { FArguments = std::move(Value); }
  fmx::TLabel* Label1() const { return FLabel1; }
  // What FormShow made of the message; ecNotSent until it ran.
  TEmailExitCode ExitCode() const { return FExitCode; }

 protected:
  TForm150() = default;
  using inherited::Create;
  // The window as designed: 271 x 98, centred on the screen, one label.
  void Create(rtl::TComponent* AOwner, rtl::NativeInt Dummy) override;

 private:
  fmx::TLabel* FLabel1 = nullptr;
  std::vector<rtl::String> FArguments;
  TEmailExitCode FExitCode = ecNotSent;
};

}  // namespace vkoemail
