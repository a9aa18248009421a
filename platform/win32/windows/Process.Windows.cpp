// The console child process on CreateProcess (the Windows build): its standard output and
// error share the write end of an anonymous pipe; its standard input is the NUL device.

#include "platform/win32/Process.h"

// The system's headers come after ours: they make macros of the names ours declare.
#include <windows.h>

namespace win32 {
namespace {

// A handle the child inherits, or INVALID_HANDLE_VALUE.
::HANDLE InheritedNulDevice() {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return ::CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
}

void CloseIfOpen(void*& handle) {
  if (handle) ::CloseHandle(handle);
  handle = nullptr;
}

}  // namespace

ConsoleProcess::~ConsoleProcess() {
  // Close the reader first: a child blocked on a full pipe then fails its write and ends.
  CloseIfOpen(FOutput);
  WaitForExit();
}

int ConsoleProcess::Start(const std::string& commandLine, const std::string& folder) {
  if (commandLine.find('\0') != std::string::npos || folder.find('\0') != std::string::npos)
    return ERROR_INVALID_PARAMETER;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  ::HANDLE reader = nullptr, writer = nullptr;
  if (!::CreatePipe(&reader, &writer, &inherit, 0)) return int(::GetLastError());
  ::SetHandleInformation(reader, HANDLE_FLAG_INHERIT, 0);  // only the child's end is inherited
  const ::HANDLE input = InheritedNulDevice();

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = writer;
  startup.hStdError = writer;
  PROCESS_INFORMATION started{};
  std::string line = commandLine;  // CreateProcessA may write into it
  const bool ok = ::CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                   folder.empty() ? nullptr : folder.c_str(), &startup, &started);
  const int error = ok ? 0 : int(::GetLastError());
  // Only the child writes; the reader sees the end once the child (and what it started) ends.
  ::CloseHandle(writer);
  if (input != INVALID_HANDLE_VALUE) ::CloseHandle(input);
  if (!ok) {
    ::CloseHandle(reader);
    return error;
  }
  ::CloseHandle(started.hThread);
  FChild = started.hProcess;
  FOutput = reader;
  return 0;
}

std::size_t ConsoleProcess::ReadOutput(char* buffer, std::size_t count) {
  ::DWORD read = 0;
  if (!FOutput || !::ReadFile(FOutput, buffer, ::DWORD(count), &read, nullptr)) return 0;
  return read;
}

void ConsoleProcess::WaitForExit() {
  if (!FChild) return;
  ::WaitForSingleObject(FChild, INFINITE);
  CloseIfOpen(FChild);
}

std::string SystemErrorMessage(int error) {
  char buffer[512] = {};
  ::DWORD length = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, ::DWORD(error),
                                    0, buffer, sizeof buffer, nullptr);
  while (length > 0 && (buffer[length - 1] == '\r' || buffer[length - 1] == '\n')) --length;
  return length > 0 ? std::string(buffer, length) : "System error " + std::to_string(error);
}

}  // namespace win32
