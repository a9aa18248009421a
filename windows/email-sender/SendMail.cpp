#include "windows/email-sender/SendMail.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "platform/win32/Automation.h"
#include "platform/win32/DynamicLibrary.h"
#include "platform/win32/Mapi.h"
#include "rtl/SystemLog.h"
#include "rtl/ValueScope.h"
#include "windows/email-sender/AnsiCodePage.h"

namespace vkoemail {
namespace {

using win32::IDispatch;
using win32::VARIANT;

// CreateItem's kind of item: a mail item.
constexpr win32::LONG kMailItem = 0;

// The object a member gave back; nil when it gave none.
rtl::TIntfPtr<IDispatch> ObjectOf(const VARIANT& AValue) {
  const auto* object = std::get_if<rtl::TIntfPtr<IDispatch>>(&AValue);
  return object ? *object : nullptr;
}

// The object a member of AObject gives back; nil when the call fails or gives none.
rtl::TIntfPtr<IDispatch> Invoked(IDispatch& AObject, std::u16string_view AName, win32::WORD AFlags,
                                 std::vector<VARIANT> AArgs = {}) {
  VARIANT result;
  return win32::SUCCEEDED(AObject.Invoke(AName, AFlags, AArgs, &result)) ? ObjectOf(result) : nullptr;
}

bool Put(IDispatch& AObject, std::u16string_view AName, const std::string& AText) {
  return win32::SUCCEEDED(AObject.Invoke(AName, win32::DISPATCH_PROPERTYPUT, {FromAnsiCodePage(AText)}, nullptr));
}

// An attachment's path names the file as this system's file functions read it: the path is
// made from its UTF-16 text, which every system's file names take whole (a narrow one would be
// read as Latin-1 on Windows).
bool IsExistingFile(const std::string& APath) {
  const std::filesystem::path path(FromAnsiCodePage(APath));
  std::error_code error;
  return path.is_absolute() && std::filesystem::is_regular_file(path, error);
}

// Simple MAPI reads texts through non-constant pointers; an empty text is passed as none.
char* TextOrNull(std::string& AText) { return AText.empty() ? nullptr : AText.data(); }

int CallMapiSendMail(win32::MapiMessage& AMessage) {
  const win32::HMODULE library = win32::LoadLibraryExA(kMapiLibrary, nullptr, win32::LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!library) return -1;
  const rtl::TRestoreScope unload([library] { win32::FreeLibrary(library); });
  const auto sendMail = reinterpret_cast<win32::LPMAPISENDMAIL>(win32::GetProcAddress(library, "MAPISendMail"));
  if (!sendMail) return 1;
  return static_cast<int>(sendMail(0, 0, &AMessage, win32::MAPI_LOGON_UI | win32::MAPI_DIALOG, 0));
}

}  // namespace

bool SendMail(const std::string& ATo, const std::string& ASubject, const std::string& ABody,
              const std::string& AAttachment) {
  try {
    if (!AAttachment.empty() && !IsExistingFile(AAttachment)) {
      rtl::WriteSystemLog(u"VKOEmailApp: the attachment \"" + FromAnsiCodePage(AAttachment) +
                          u"\" is not the full path of an existing file; the mail interfaces are not used");
      return false;
    }
    return SendMailAutomation(ATo, ASubject, ABody, AAttachment) ||
           SendMailMAPI(ATo, ASubject, ABody, AAttachment) == 0;
  } catch (...) {
    return false;
  }
}

bool SendMailAutomation(const std::string& ATo, const std::string& ASubject, const std::string& ABody,
                        const std::string& AAttachment) {
  try {
    // Found running or created here, the client's one reference goes when this returns: the
    // mail client is never told to quit.
    rtl::TIntfPtr<IDispatch> client;
    if (win32::FAILED(win32::GetActiveObjectByProgID(kMailClientProgID, client)) &&
        win32::FAILED(win32::CreateObjectByProgID(kMailClientProgID, client)))
      return false;
    const rtl::TIntfPtr<IDispatch> item = Invoked(*client, u"CreateItem", win32::DISPATCH_METHOD, {kMailItem});
    if (!item || !Put(*item, u"To", ATo) || !Put(*item, u"Subject", ASubject) || !Put(*item, u"Body", ABody))
      return false;
    if (!AAttachment.empty()) {
      const rtl::TIntfPtr<IDispatch> attachments = Invoked(*item, u"Attachments", win32::DISPATCH_PROPERTYGET);
      if (!attachments ||
          win32::FAILED(attachments->Invoke(u"Add", win32::DISPATCH_METHOD, {FromAnsiCodePage(AAttachment)}, nullptr)))
        return false;
    }
    return win32::SUCCEEDED(item->Invoke(u"Send", win32::DISPATCH_METHOD, {}, nullptr));
  } catch (...) {
    return false;
  }
}

int SendMailMAPI(const std::string& ATo, const std::string& ASubject, const std::string& ABody,
                 const std::string& AAttachment) {
  try {
    std::string name = ATo, address = "SMTP:" + ATo, subject = ASubject, body = ABody, path = AAttachment;
    win32::MapiMessage message{};
    message.lpszSubject = TextOrNull(subject);
    message.lpszNoteText = TextOrNull(body);
    win32::MapiRecipDesc recipient{};
    if (!name.empty()) {
      recipient.ulRecipClass = win32::MAPI_TO;
      recipient.lpszName = name.data();
      recipient.lpszAddress = address.data();
      message.nRecipCount = 1;
      message.lpRecips = &recipient;
    }
    win32::MapiFileDesc file{};
    if (!path.empty()) {
      file.nPosition = win32::MAPI_NO_POSITION;
      file.lpszPathName = path.data();
      message.nFileCount = 1;
      message.lpFiles = &file;
    }
    return CallMapiSendMail(message);
  } catch (...) {
    return -1;
  }
}

}  // namespace vkoemail
