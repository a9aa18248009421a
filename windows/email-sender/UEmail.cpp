#include "windows/email-sender/UEmail.h"

#include <array>
#include <optional>
#include <string>

#include "platform/ui/DesktopOpener.h"
#include "platform/ui/Label.h"
#include "rtl/SystemLog.h"
#include "rtl/ValueScope.h"
#include "windows/email-sender/AnsiCodePage.h"
#include "windows/email-sender/MailtoLink.h"
#include "windows/email-sender/SendMail.h"

namespace vkoemail {
namespace {

constexpr std::size_t kArgumentCount = 4;
constexpr std::array<const char16_t*, kArgumentCount> kArgumentNames{u"recipient", u"subject", u"body",
                                                                     u"attachment path"};

void Report(const rtl::String& AMessage) { rtl::WriteSystemLog(u"VKOEmailApp: " + AMessage); }

// The mail interfaces take 8-bit text: a text the ANSI code page cannot carry is not sent
// through them with characters swapped, but reported and left to the mailto link.
bool SendThroughMailInterfaces(const std::vector<rtl::String>& AArguments) {
  std::array<std::string, kArgumentCount> ansi;
  for (std::size_t i = 0; i < kArgumentCount; ++i) {
    std::optional<std::string> converted = ToAnsiCodePage(AArguments[i]);
    if (!converted) {
      Report(rtl::String(u"the ") + kArgumentNames[i] +
             u" holds characters the ANSI code page cannot carry; the mail interfaces are not used");
      return false;
    }
    ansi[i] = std::move(*converted);
  }
  return SendMail(ansi[0], ansi[1], ansi[2], ansi[3]);
}

}  // namespace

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
  const rtl::TRestoreScope close([this] { Close(); });
  try {
    FExitCode = Send();
  } catch (...) {
    // The program never shows an error; it ends saying nothing went out.
    FExitCode = ecNotSent;
  }
}

TEmailExitCode TForm150::Send() const {
  if (FArguments.size() < kArgumentCount) return ecNotSent;
  if (SendThroughMailInterfaces(FArguments)) return ecHandedOver;
  const std::optional<rtl::String> link = MailtoLink(FArguments[0], FArguments[1], FArguments[2]);
  if (!link) {
    Report(u"the recipient, subject or body is not well-formed UTF-16; nothing is sent");
    return ecNotSent;
  }
  if (!fmx::ComposeMailWithDesktop(*link)) {
    Report(u"the desktop did not open the mailto link; nothing is sent");
    return ecNotSent;
  }
  return ecLinkOpened;
}

}  // namespace vkoemail
