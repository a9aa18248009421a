#pragma once
// A handle of the internet layer (platform/win32/Internet.h) that closes itself.
#include <memory>

#include "platform/win32/Internet.h"

namespace testsupport {

using TInternetHandle = std::unique_ptr<win32::HINTERNET__, decltype(&win32::InternetCloseHandle)>;

inline TInternetHandle OwnedInternetHandle(win32::HINTERNET AHandle) {
  return TInternetHandle(AHandle, &win32::InternetCloseHandle);
}

}  // namespace testsupport
