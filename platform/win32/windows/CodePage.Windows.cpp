// Code-page conversion by the system (the Windows build): its ANSI code page, whatever that is.

#include "platform/win32/CodePage.h"

// The system's headers come after ours: they make macros of the names ours declare.
#include <windows.h>

namespace win32 {

UINT GetACP() { return ::GetACP(); }

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, const char16_t* lpWideCharStr, int cchWideChar,
                        char* lpMultiByteStr, int cbMultiByte, const char* lpDefaultChar, BOOL* lpUsedDefaultChar) {
  return ::WideCharToMultiByte(CodePage, dwFlags, reinterpret_cast<const wchar_t*>(lpWideCharStr), cchWideChar,
                               lpMultiByteStr, cbMultiByte, lpDefaultChar, lpUsedDefaultChar);
}

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, const char* lpMultiByteStr, int cbMultiByte,
                        char16_t* lpWideCharStr, int cchWideChar) {
  return ::MultiByteToWideChar(CodePage, dwFlags, lpMultiByteStr, cbMultiByte,
                               reinterpret_cast<wchar_t*>(lpWideCharStr), cchWideChar);
}

}  // namespace win32
