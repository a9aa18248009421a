#pragma once
// The session settings the library's internet components share: the user agent, the proxy
// and the proxy's credentials, and the session opened with them.
#include <string>

#include "platform/win32/Internet.h"

namespace brantel {

class TInternetSessionSettings {
 public:
  // The user agent of the requests.
  const std::string& Agent() const { return FAgent; }
  void SetAgent(const std::string& Value) { FAgent = Value; }
  // "host:port" of the proxy; empty: the system's proxy settings.
  const std::string& Proxy() const { return FProxy; }
  void SetProxy(const std::string& Value) { FProxy = Value; }
  // Credentials for the proxy (both needed), sent to the proxy only.
  const std::string& ProxyUserID() const { return FProxyUserID; }
  void SetProxyUserID(const std::string& Value) { FProxyUserID = Value; }
  const std::string& ProxyPassword() const { return FProxyPassword; }
  void SetProxyPassword(const std::string& Value) { FProxyPassword = Value; }

 protected:
  explicit TInternetSessionSettings(std::string AAgent) : FAgent(std::move(AAgent)) {}
  // An internet handle with these settings whose waits run AWait; nil when none opens.
  win32::HINTERNET OpenInternetSession(win32::TInternetWaitCallback AWait) const;

  std::string FAgent;
  std::string FProxy;
  std::string FProxyUserID;
  std::string FProxyPassword;
};

}  // namespace brantel
