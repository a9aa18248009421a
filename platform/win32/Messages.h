#pragma once
// Window-message stand-in. There are no windows here: a sent message is recorded, so that
// callers can be checked for what they broadcast, and pumping the thread's messages runs the
// application's message pump. The Windows build (windows/Messages.Windows.cpp) sends and pumps
// through the system and records nothing: SentMessages exists only in the stand-in.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/Win32Types.h"

namespace win32 {

struct HWND__;
using HWND = HWND__*;

inline HWND const HWND_BROADCAST = reinterpret_cast<HWND>(std::uintptr_t{0xFFFF});

inline constexpr UINT WM_SETTINGCHANGE = 0x001A;
inline constexpr UINT WM_WININICHANGE = 0x001A;

inline constexpr UINT SMTO_NORMAL = 0x0000;
inline constexpr UINT SMTO_ABORTIFHUNG = 0x0002;

// Records the message and reports success (nonzero) with a reply of 0 in lpdwResult
// (which may be null). For WM_SETTINGCHANGE a non-null lParam is read as the text it
// points to.
LRESULT SendMessageTimeoutA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam, UINT fuFlags, UINT uTimeout,
                            DWORD_PTR* lpdwResult);

struct SentMessage {
  HWND Window;
  UINT Message;
  WPARAM WParam;
  std::string Text;  // the text of a WM_SETTINGCHANGE; empty otherwise
  UINT Flags;
  UINT Timeout;
};

// Handles the messages waiting for the calling thread and returns. Here that is
// rtl::Application().ProcessMessages(): the thread's due timers, and on the main thread the
// calls other threads handed to it. The Windows build dispatches the thread's window
// messages, a dialog's keys (Return, Escape, Tab) through the dialog, and leaves a quit
// message for the program's own loop.
void PumpMessages();

// The messages sent since the start or the last ClearSentMessages, oldest first.
const std::vector<SentMessage>& SentMessages();
void ClearSentMessages();

}  // namespace win32
