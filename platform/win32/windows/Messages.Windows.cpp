// Window messages sent and pumped through the system (the Windows build); nothing is
// recorded here.

#include "platform/win32/Messages.h"

// The system's headers come after ours: they make macros of the names ours declare.
#include <windows.h>

namespace win32 {

LRESULT SendMessageTimeoutA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam, UINT fuFlags, UINT uTimeout,
                            DWORD_PTR* lpdwResult) {
  return ::SendMessageTimeoutA(reinterpret_cast<::HWND>(hWnd), Msg, wParam, lParam, fuFlags, uTimeout,
                               reinterpret_cast<::DWORD_PTR*>(lpdwResult));
}

void PumpMessages() {
  // The class of dialog boxes, whose keys go through the dialog.
  constexpr ATOM kDialogClass = 32770;
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // For the program's own loop: put back, and no more pumping here.
      ::PostQuitMessage(int(message.wParam));
      return;
    }
    const ::HWND root = message.hwnd ? ::GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (root && ATOM(::GetClassLongPtrW(root, GCW_ATOM)) == kDialogClass && ::IsDialogMessageW(root, &message))
      continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

}  // namespace win32
