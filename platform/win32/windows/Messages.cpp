// Window messages sent through the system (the Windows build); nothing is recorded here.

#include "platform/win32/Messages.h"

// The system's headers come after ours: they make macros of the names ours declare.
#include <windows.h>

namespace win32 {

LRESULT SendMessageTimeoutA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam, UINT fuFlags, UINT uTimeout,
                            DWORD_PTR* lpdwResult) {
  return ::SendMessageTimeoutA(reinterpret_cast<::HWND>(hWnd), Msg, wParam, lParam, fuFlags, uTimeout,
                               reinterpret_cast<::DWORD_PTR*>(lpdwResult));
}

}  // namespace win32
