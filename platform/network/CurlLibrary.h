#pragma once
// Internal to platform/network: libcurl, loaded on the first request rather than at
// start-up (most programs never make one), and the options every request of this folder
// sets.
#include <curl/curl.h>

#include <string>

namespace ios::curl {

// The functions used here, from the loaded library.
struct TCurl {
  decltype(&curl_global_init) GlobalInit = nullptr;
  decltype(&curl_easy_init) EasyInit = nullptr;
  decltype(&curl_easy_setopt) EasySetopt = nullptr;
  decltype(&curl_easy_perform) EasyPerform = nullptr;
  decltype(&curl_easy_getinfo) EasyGetinfo = nullptr;
  decltype(&curl_easy_cleanup) EasyCleanup = nullptr;
  decltype(&curl_easy_strerror) EasyStrerror = nullptr;
  decltype(&curl_slist_append) SlistAppend = nullptr;
  decltype(&curl_slist_free_all) SlistFreeAll = nullptr;
  decltype(&curl_multi_init) MultiInit = nullptr;
  decltype(&curl_multi_add_handle) MultiAddHandle = nullptr;
  decltype(&curl_multi_remove_handle) MultiRemoveHandle = nullptr;
  decltype(&curl_multi_perform) MultiPerform = nullptr;
  decltype(&curl_multi_poll) MultiPoll = nullptr;
  decltype(&curl_multi_wakeup) MultiWakeup = nullptr;
  decltype(&curl_multi_info_read) MultiInfoRead = nullptr;
  decltype(&curl_multi_cleanup) MultiCleanup = nullptr;
  decltype(&curl_url) Url = nullptr;
  decltype(&curl_url_set) UrlSet = nullptr;
  decltype(&curl_url_get) UrlGet = nullptr;
  decltype(&curl_url_cleanup) UrlCleanup = nullptr;
  decltype(&curl_free) Free = nullptr;
};

// The library, loaded and set up once for the process; nil when it cannot be loaded, and
// then every request fails as one that gets no answer.
const TCurl* Curl();

inline constexpr long kMaxRedirects = 10;

// http and https only, also across redirects (at most kMaxRedirects), TLS peer and host
// verified against the system's authorities or the file of SetTrustedCertificatesFile, no
// signals.
void SetSafeOptions(const TCurl& AApi, CURL* AHandle);

// "scheme://host:port" of AUrl in lower case, the port written out also where it is the
// scheme's own; empty when AUrl is no absolute URL. Two URLs of one origin reach the same
// server the same way.
std::string Origin(const TCurl& AApi, const std::string& AUrl);

}  // namespace ios::curl
