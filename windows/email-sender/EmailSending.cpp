#include "windows/email-sender/EmailSending.h"

#include <array>
#include <optional>
#include <string>

#include "platform/ui/DesktopOpener.h"
#include "rtl/SystemLog.h"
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

TEmailExitCode Send(const std::vector<rtl::String>& AArguments) {
  if (AArguments.size() < kArgumentCount) return ecNotSent;
  if (SendThroughMailInterfaces(AArguments)) return ecHandedOver;
  const std::optional<rtl::String> link = MailtoLink(AArguments[0], AArguments[1], AArguments[2]);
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

}  // namespace

TEmailExitCode SendEmail(const std::vector<rtl::String>& AArguments) {
  try {
    return Send(AArguments);
  } catch (...) {
    // The program never shows an error; it ends saying nothing went out.
    return ecNotSent;
  }
}

}  // namespace vkoemail
