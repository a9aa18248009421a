// The fake MAPI32.DLL of FakeMapi.h. Built twice: with MAPISendMail, and with
// FAKE_MAPI_WITHOUT_SEND as a library that lacks it.
#include "support/FakeMapi.h"

#include <cstdlib>
#include <fstream>

#ifdef _WIN32
// Exporting the names lets TFakeMapi find FakeMapiState with dlsym, and lets a loader find
// MAPISendMail by name.
#define FAKE_MAPI_EXPORT __declspec(dllexport)
#else
#define FAKE_MAPI_EXPORT __attribute__((visibility("default")))
#endif

// The function-local static gives each loaded copy of the library one record, shared by every
// caller of that copy; TFakeMapi resets it after loading.
extern "C" FAKE_MAPI_EXPORT testsupport::TFakeMapiState* FakeMapiState() {
  static testsupport::TFakeMapiState state;
  return &state;
}

#ifndef FAKE_MAPI_WITHOUT_SEND
namespace {

// A null pointer becomes nullopt rather than an empty text, so FakeMapiRecord can write it as "-".
std::optional<std::string> TextOf(const char* AText) {
  return AText ? std::optional<std::string>(AText) : std::nullopt;
}

// A program of its own process: the answer from the environment, the call to the record file.
win32::ULONG AnswerOfProcess(const testsupport::TFakeMapiCall& ACall, win32::ULONG AResult) {
  // When set, the environment's answer replaces the state's Result; atol gives 0 for text that is
  // not a number.
  if (const char* result = std::getenv("VKOZRL_FAKE_MAPI_RESULT")) AResult = win32::ULONG(std::atol(result));
  // Each call truncates the record file, so it holds only the latest call.
  if (const char* file = std::getenv("VKOZRL_FAKE_MAPI_RECORD"))
    std::ofstream(file, std::ios::binary) << testsupport::FakeMapiRecord(ACall);
  return AResult;
}

}  // namespace

extern "C" FAKE_MAPI_EXPORT win32::ULONG VKOZRL_MAPI_CALL MAPISendMail(win32::LHANDLE lhSession,
                                                                       win32::ULONG_PTR ulUIParam,
                                                                       win32::MapiMessage* lpMessage,
                                                                       win32::FLAGS flFlags, win32::ULONG ulReserved) {
  testsupport::TFakeMapiState& state = *FakeMapiState();
  ++state.CallCount;
  testsupport::TFakeMapiCall call;
  call.Session = lhSession;
  call.UIParam = ulUIParam;
  call.Flags = flFlags;
  call.Reserved = ulReserved;
  call.Subject = TextOf(lpMessage->lpszSubject);
  call.NoteText = TextOf(lpMessage->lpszNoteText);
  // Recipients and files are copied in the order given, so a test can compare them by position.
  for (win32::ULONG i = 0; i < lpMessage->nRecipCount; ++i) {
    const win32::MapiRecipDesc& recipient = lpMessage->lpRecips[i];
    call.Recipients.push_back({recipient.ulRecipClass, TextOf(recipient.lpszName), TextOf(recipient.lpszAddress)});
  }
  for (win32::ULONG i = 0; i < lpMessage->nFileCount; ++i) {
    const win32::MapiFileDesc& file = lpMessage->lpFiles[i];
    call.Files.push_back({file.flFlags, file.nPosition, TextOf(file.lpszPathName), TextOf(file.lpszFileName)});
  }
  // The call is stored first, so the record file matches what State().LastCall shows.
  state.LastCall = std::move(call);
  return AnswerOfProcess(state.LastCall, state.Result);
}
#endif
