#include "windows/installer-support/InternetSession.h"

namespace brantel {

win32::HINTERNET TInternetSessionSettings::OpenInternetSession(win32::TInternetWaitCallback AWait) const {
  win32::HINTERNET session =
      FProxy.empty()
          ? win32::InternetOpenA(FAgent.c_str(), win32::INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)
          : win32::InternetOpenA(FAgent.c_str(), win32::INTERNET_OPEN_TYPE_PROXY, FProxy.c_str(), nullptr, 0);
  if (!session) return nullptr;
  // Proxy credentials go to the session, which hands them to the proxy alone: written into
  // the URL they would reach the server too.
  if (!FProxyUserID.empty() && !FProxyPassword.empty()) {
    win32::InternetSetOptionA(session, win32::INTERNET_OPTION_PROXY_USERNAME, FProxyUserID.c_str(),
                              win32::DWORD(FProxyUserID.size()));
    win32::InternetSetOptionA(session, win32::INTERNET_OPTION_PROXY_PASSWORD, FProxyPassword.c_str(),
                              win32::DWORD(FProxyPassword.size()));
  }
  win32::InternetSetWaitCallback(session, std::move(AWait));
  return session;
}

}  // namespace brantel
