/*
 * Records every SendMessageTimeoutA call in one process-wide list instead of delivering it, so
 * callers can be checked. SentMessages reads that list and ClearSentMessages empties it, while
 * PumpMessages hands the work to the application's message pump.
 */
#include "platform/win32/Messages.h"

#include "rtl/MessagePump.h"

namespace win32 {
namespace {

std::vector<SentMessage>& Recorded() {
  // A function-local static, built on the first call, so the list exists before anything is
  // recorded into it.
  static std::vector<SentMessage> messages;
  return messages;
}

}  // namespace

LRESULT SendMessageTimeoutA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam, UINT fuFlags, UINT uTimeout,
                            DWORD_PTR* lpdwResult) {
  std::string text;
  if (Msg == WM_SETTINGCHANGE && lParam != 0) text = reinterpret_cast<const char*>(lParam);
  Recorded().push_back({hWnd, Msg, wParam, std::move(text), fuFlags, uTimeout});
  if (lpdwResult) *lpdwResult = 0;
  return 1;
}

const std::vector<SentMessage>& SentMessages() { return Recorded(); }

void ClearSentMessages() { Recorded().clear(); }

void PumpMessages() { rtl::Application().ProcessMessages(); }

}  // namespace win32
