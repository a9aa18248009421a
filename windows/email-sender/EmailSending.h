#pragma once
// What the e-mail sender's window does once it is shown: one message from the program's
// arguments, handed to a mail interface or, failing that, to the desktop as a mailto link.
// The window itself is UEmail.h (windows/VKOEmailApp.Windows.cpp in the Windows build).
#include <vector>

#include "rtl/BaseTypes.h"

namespace vkoemail {

// What the program ends with: whether the message was handed over.
enum TEmailExitCode {
  ecHandedOver = 0,  // the mail client's automation object or Simple MAPI took it
  ecLinkOpened = 1,  // not handed over: its mailto link went to the desktop's mail program
  ecNotSent = 2,     // nothing went out: too few arguments, or the link could not be made or opened
};

// Sends the message of AArguments (recipient, subject, body, the attachment's full path or
// empty; more are ignored). Fewer than four arguments send nothing. Texts are handed to the
// mail interfaces in the ANSI code page; when one does not fit it, or neither interface takes
// the message, the mailto link of recipient, subject and body goes to the desktop. Whatever
// cannot be sent as given is reported to the system log, never shown. Never raises.
TEmailExitCode SendEmail(const std::vector<rtl::String>& AArguments);

}  // namespace vkoemail
