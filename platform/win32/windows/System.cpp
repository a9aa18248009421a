// Process and system functions on the system itself (the Windows build): the parts the
// Windows programs use.

#include "platform/win32/System.h"

// The system's headers come after ours: they make macros of the names ours declare.
#include <windows.h>

namespace win32 {

DWORD GetLastError() { return ::GetLastError(); }

void SetLastError(DWORD dwErrCode) { ::SetLastError(dwErrCode); }

BOOL GetComputerNameA(char* lpBuffer, DWORD* nSize) {
  return ::GetComputerNameA(lpBuffer, reinterpret_cast<::DWORD*>(nSize));
}

}  // namespace win32
