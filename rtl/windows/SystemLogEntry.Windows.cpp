// The system log of the Windows build: the application event log.

#include "rtl/SystemLogEntry.h"

#include <windows.h>

namespace rtl::detail {

void WriteSystemLogEntry(const String& AMessage) {
  const HANDLE source = ::RegisterEventSourceW(nullptr, L"VKOZRL");
  if (!source) return;
  const auto* text = reinterpret_cast<const wchar_t*>(AMessage.c_str());
  ::ReportEventW(source, EVENTLOG_INFORMATION_TYPE, 0, 0, nullptr, 1, 0, &text, nullptr);
  ::DeregisterEventSource(source);
}

}  // namespace rtl::detail
