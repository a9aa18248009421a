#pragma once
// The two ways the e-mail sender hands a message to the mail program: the mail client's
// automation object and Simple MAPI. The texts are 8-bit, in the ANSI code page
// (AnsiCodePage.h), as both interfaces take them.
#include <string>

namespace vkoemail {

// The mail client's automation object and the Simple MAPI library of the system folder.
inline constexpr char16_t kMailClientProgID[] = u"Outlook.Application";
inline constexpr char kMapiLibrary[] = "MAPI32.DLL";

// Through automation, else through Simple MAPI; true when one of them took the message.
// AAttachment is empty (no attachment) or the full path of an existing file; any other path
// is reported to the system log and neither way is tried, so no message goes out without
// the file it was meant to carry. Never raises.
bool SendMail(const std::string& ATo, const std::string& ASubject, const std::string& ABody,
              const std::string& AAttachment);

// Through the automation object kMailClientProgID: the running one, else a new one. Its
// CreateItem(0) makes a mail item that gets To, Subject and Body, the attachment (Add of its
// Attachments) unless AAttachment is empty, and is sent. True once Send succeeded; false
// when any step fails (no server, a refused property, an attachment that cannot be added),
// and the item is then not sent. The object is released, never told to quit. Never raises.
bool SendMailAutomation(const std::string& ATo, const std::string& ASubject, const std::string& ABody,
                        const std::string& AAttachment);

// Through MAPISendMail of kMapiLibrary, loaded from the system folder only
// (win32::LoadLibraryExA) and unloaded again. The mail program may ask the user to log on
// and shows the message for the user to send or cancel; there are no windows here, so it
// gets no parent window. Returns the Simple MAPI result (0: sent, 1: the user cancelled...),
// 1 when the library has no MAPISendMail, -1 when it cannot be loaded or anything else
// fails. Never raises.
int SendMailMAPI(const std::string& ATo, const std::string& ASubject, const std::string& ABody,
                 const std::string& AAttachment);

}  // namespace vkoemail
