#pragma once
// Internal to windows/installer-support: what the components share around the internet
// layer's handles, and the message pump they keep the user interface alive with.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/win32/Internet.h"
#include "platform/win32/Messages.h"
#include "rtl/BaseTypes.h"

namespace brantel {

using TInternetHandle = std::unique_ptr<win32::HINTERNET__, decltype(&win32::InternetCloseHandle)>;

inline TInternetHandle OwnedHandle(win32::HINTERNET AHandle) {
  return TInternetHandle(AHandle, &win32::InternetCloseHandle);
}

// A number the response's header gives; 0 when it has none or it is no number.
inline rtl::Int64 QueryNumber(win32::HINTERNET ARequest, win32::DWORD ALevel) {
  std::uint64_t value = 0;
  win32::DWORD size = sizeof value;
  if (!win32::HttpQueryInfoA(ARequest, ALevel | win32::HTTP_QUERY_FLAG_NUMBER64, &value, &size, nullptr)) return 0;
  return rtl::Int64(std::min<std::uint64_t>(value, std::uint64_t(INT64_MAX)));
}

// Handles the calling thread's waiting window messages (win32::PumpMessages); in the Linux
// build its timers, and on the main thread the calls other threads hand to it.
inline void PumpMainThreadMessages() { win32::PumpMessages(); }

}  // namespace brantel
