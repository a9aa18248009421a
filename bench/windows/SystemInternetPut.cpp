/*
 * Sends whole HTTP PUTs to a loopback port through WinINet alone. The constructor opens one
 * session and one connection, and every PutWhole reuses them. Each PutWhole opens, sends, reads
 * and closes its own request.
 */
#include "SystemInternetPut.h"

#include <windows.h>

#include <wininet.h>

TSystemInternetPut::TSystemInternetPut(int APort)
    : FSession(::InternetOpenA("bench", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0)),
      FConnection(::InternetConnectA(FSession, "127.0.0.1", ::INTERNET_PORT(APort), nullptr, nullptr,
                                     INTERNET_SERVICE_HTTP, 0, 0)) {}

TSystemInternetPut::~TSystemInternetPut() {
  if (FConnection) ::InternetCloseHandle(FConnection);
  if (FSession) ::InternetCloseHandle(FSession);
}

std::string TSystemInternetPut::PutWhole(const std::string& ATarget, const std::string& ABody) const {
  const ::HINTERNET request = ::HttpOpenRequestA(FConnection, "PUT", ATarget.c_str(), nullptr, nullptr, nullptr,
                                                 INTERNET_FLAG_NO_AUTO_REDIRECT, 0);
  ::INTERNET_BUFFERSA buffers{};
  buffers.dwStructSize = sizeof buffers;
  // The whole body goes out in the single InternetWriteFile below, so its full size is the total
  // announced up front.
  buffers.dwBufferTotal = ::DWORD(ABody.size());
  std::string answer;
  ::DWORD count = 0;
  // The && chain stops at the first failed step, and the answer is then left empty.
  if (request && ::HttpSendRequestExA(request, &buffers, nullptr, 0, 0) &&
      ::InternetWriteFile(request, ABody.data(), ::DWORD(ABody.size()), &count) &&
      ::HttpEndRequestA(request, nullptr, 0, 0)) {
    char block[4096];
    while (::InternetReadFile(request, block, sizeof block, &count) && count > 0) answer.append(block, count);
  }
  if (request) ::InternetCloseHandle(request);
  return answer;
}
