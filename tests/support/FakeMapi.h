#pragma once
// A Simple MAPI library for tests: MAPI32.DLL built as a shared library into a folder of
// its own (FAKE_MAPI_FOLDER; FAKE_MAPI_WITHOUT_SEND_FOLDER holds one without MAPISendMail).
// MAPISendMail records what it was given and answers the result the test chose. A test
// holds the library open with TFakeMapi, so the program's own load and unload reach the
// same copy and its record. A program run in a process of its own (the Linux program tests,
// and the Windows build as mapi32.dll under wine) finds its answer in the environment
// variable VKOZRL_FAKE_MAPI_RESULT and leaves FakeMapiRecord of the call in the file named
// by VKOZRL_FAKE_MAPI_RECORD.
#ifdef FAKE_MAPI_FOLDER
#include <dlfcn.h>
#endif

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/win32/DynamicLibrary.h"
#include "platform/win32/Mapi.h"

namespace testsupport {

struct TFakeMapiRecipient {
  win32::ULONG RecipClass = 0;
  std::optional<std::string> Name;  // nullopt: a null pointer
  std::optional<std::string> Address;
  bool operator==(const TFakeMapiRecipient&) const = default;
};

struct TFakeMapiFile {
  win32::ULONG Flags = 0;
  win32::ULONG Position = 0;
  std::optional<std::string> PathName;
  std::optional<std::string> FileName;
  bool operator==(const TFakeMapiFile&) const = default;
};

struct TFakeMapiCall {
  win32::LHANDLE Session = 0;
  win32::ULONG_PTR UIParam = 0;
  win32::FLAGS Flags = 0;
  win32::ULONG Reserved = 0;
  std::optional<std::string> Subject;
  std::optional<std::string> NoteText;
  std::vector<TFakeMapiRecipient> Recipients;
  std::vector<TFakeMapiFile> Files;
};

struct TFakeMapiState {
  int CallCount = 0;
  TFakeMapiCall LastCall;
  win32::ULONG Result = win32::SUCCESS_SUCCESS;  // what MAPISendMail answers
};

// The call as the record file holds it: the flags, the subject and note text, one line per
// recipient (class, name, address) and per file (flags, position, path, name); "-" for a
// null text.
inline std::string FakeMapiRecord(const TFakeMapiCall& ACall) {
  const auto text = [](const std::optional<std::string>& AText) { return AText ? *AText : std::string("-"); };
  std::string record = "flags " + std::to_string(ACall.Flags) + "\nsubject " + text(ACall.Subject) + "\nnote " +
                       text(ACall.NoteText) + "\n";
  for (const TFakeMapiRecipient& recipient : ACall.Recipients)
    record += "recipient " + std::to_string(recipient.RecipClass) + " " + text(recipient.Name) + " " +
              text(recipient.Address) + "\n";
  for (const TFakeMapiFile& file : ACall.Files)
    record += "file " + std::to_string(file.Flags) + " " + std::to_string(file.Position) + " " + text(file.PathName) +
              " " + text(file.FileName) + "\n";
  return record;
}

// The library's record; exported with C linkage under this name.
using TFakeMapiStateFunction = TFakeMapiState* (*)();
inline constexpr char kFakeMapiStateName[] = "FakeMapiState";

#ifdef FAKE_MAPI_FOLDER
// Makes the fake's folder the system folder and holds the library open while it lives.
class TFakeMapi {
 public:
  explicit TFakeMapi(const std::string& AFolder = FAKE_MAPI_FOLDER)
      : FPreviousFolder(win32::SystemFolder()),
        FHandle(dlopen((AFolder + "/MAPI32.DLL").c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!FHandle) throw std::runtime_error("the fake MAPI library does not load: " + std::string(dlerror()));
    win32::SetSystemFolder(AFolder);
    const auto state = reinterpret_cast<TFakeMapiStateFunction>(dlsym(FHandle, kFakeMapiStateName));
    if (!state) throw std::runtime_error("the fake MAPI library keeps no record");
    FState = state();
    *FState = TFakeMapiState();
  }
  ~TFakeMapi() {
    win32::SetSystemFolder(FPreviousFolder);
    dlclose(FHandle);
  }
  TFakeMapi(const TFakeMapi&) = delete;
  TFakeMapi& operator=(const TFakeMapi&) = delete;

  TFakeMapiState& State() const { return *FState; }

 private:
  std::string FPreviousFolder;
  void* FHandle;
  TFakeMapiState* FState = nullptr;
};
#endif

}  // namespace testsupport
