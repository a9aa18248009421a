// The mailto handler of the wine tests (email_cases.cpp registers it): writes the link it was
// started with, as UTF-8, to the file VKOZRL_MAILTO_RECORD names, then signals the event the
// runner waits on.
#include <cstdio>
#include <string>

#include <windows.h>

// This one needs windows.h before it.
#include <shellapi.h>

int main() {
  int count = 0;
  wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  wchar_t file[MAX_PATH] = {};
  if (!arguments || count < 2 || !::GetEnvironmentVariableW(L"VKOZRL_MAILTO_RECORD", file, MAX_PATH)) return 2;
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, arguments[1], -1, nullptr, 0, nullptr, nullptr);
  std::string link(size > 0 ? size - 1 : 0, '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, arguments[1], -1, link.data(), size, nullptr, nullptr);
  if (FILE* record = ::_wfopen(file, L"wb")) {
    std::fwrite(link.data(), 1, link.size(), record);
    std::fclose(record);
  }
  if (const HANDLE recorded = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, L"VKOZRL_MAILTO_RECORDED")) {
    ::SetEvent(recorded);
    ::CloseHandle(recorded);
  }
  ::LocalFree(arguments);
  return 0;
}
