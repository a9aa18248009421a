// Process and system functions on the system itself (the Windows build): the parts the
// Windows programs use.

#include "platform/win32/System.h"

// The system's headers come after ours: they make macros of the names ours declare.
#include <windows.h>

// This one needs windows.h before it.
#include <shellapi.h>

namespace win32 {

DWORD GetLastError() { return ::GetLastError(); }

void SetLastError(DWORD dwErrCode) { ::SetLastError(dwErrCode); }

DWORD GetTickCount() { return ::GetTickCount(); }

BOOL GetComputerNameA(char* lpBuffer, DWORD* nSize) {
  return ::GetComputerNameA(lpBuffer, reinterpret_cast<::DWORD*>(nSize));
}

void OutputDebugStringA(const char* lpOutputString) { ::OutputDebugStringA(lpOutputString); }

int GetSystemMetrics(int nIndex) { return ::GetSystemMetrics(nIndex); }

std::intptr_t ShellExecuteA(void* hwnd, const char* lpOperation, const char* lpFile, const char* lpParameters,
                            const char* lpDirectory, int nShowCmd) {
  return reinterpret_cast<std::intptr_t>(
      ::ShellExecuteA(static_cast<HWND>(hwnd), lpOperation, lpFile, lpParameters, lpDirectory, nShowCmd));
}

DWORD GetTempPathA(DWORD nBufferLength, char* lpBuffer) { return ::GetTempPathA(nBufferLength, lpBuffer); }

UINT GetTempFileNameA(const char* lpPathName, const char* lpPrefixString, UINT uUnique, char* lpTempFileName) {
  return ::GetTempFileNameA(lpPathName, lpPrefixString, uUnique, lpTempFileName);
}

// In the system's ANSI code page, whatever that is.
rtl::String AnsiToString(std::string_view AText) {
  if (AText.empty()) return {};
  rtl::String result(AText.size(), u'\0');
  const int written = ::MultiByteToWideChar(CP_ACP, 0, AText.data(), int(AText.size()),
                                            reinterpret_cast<wchar_t*>(result.data()), int(result.size()));
  result.resize(std::size_t(written > 0 ? written : 0));
  return result;
}

std::string StringToAnsi(const rtl::String& AText) {
  if (AText.empty()) return {};
  const auto* wide = reinterpret_cast<const wchar_t*>(AText.data());
  const int size = ::WideCharToMultiByte(CP_ACP, 0, wide, int(AText.size()), nullptr, 0, "?", nullptr);
  std::string result(std::size_t(size > 0 ? size : 0), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, wide, int(AText.size()), result.data(), size, "?", nullptr);
  return result;
}

}  // namespace win32
