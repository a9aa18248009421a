/*
 * Builds the sender's window in code, with one label, and wires its OnShow to FormShow, which
 * stores SendEmail's result for ExitCode.
 */
#include "windows/email-sender/UEmail.h"

#include "platform/ui/Label.h"
#include "rtl/ValueScope.h"

namespace vkoemail {

void TForm150::Create(rtl::TComponent* AOwner, rtl::NativeInt Dummy) {
  inherited::Create(AOwner, Dummy);
  SetName(u"Form150");
  SetCaption(u"Email");
  SetBounds(0, 0, 271, 98);
  SetPosition(fmx::TFormPosition::ScreenCenter);
  Fill().Kind = fmx::TBrushKind::Solid;
  Fill().Color = kButtonFace;
  FLabel1 = rtl::New<fmx::TLabel>(this);
  FLabel1->SetName(u"Label1");
  FLabel1->SetParent(this);
  FLabel1->SetBounds(56, 39, 166, 16);
  FLabel1->SetText(u"Sending Email, please wait...");
  FLabel1->Font().SetFamily(u"Tahoma");
  FLabel1->Font().SetSize(13);  // 10 points at 96 pixels per inch
  SetOnShow([this](rtl::TObject* Sender) { FormShow(Sender); });
}

void TForm150::FormShow(rtl::TObject*) {
  // Close runs when the scope ends, after FExitCode is set, so the result is in place before the
  // window closes.
  const rtl::TRestoreScope close([this] { Close(); });
  FExitCode = SendEmail(FArguments);
}

}  // namespace vkoemail
