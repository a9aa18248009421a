#pragma once
// Internal to platform/network: libcurl, loaded on the first request rather than at
// start-up (most programs never make one), and the options every request of this folder
// sets.
#include <curl/curl.h>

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
};

// The library, loaded and set up once for the process; nil when it cannot be loaded, and
// then every request fails as one that gets no answer.
const TCurl* Curl();

// http and https only, no redirect followed (the callers follow them by
// rtl::THttpRedirects), TLS peer and host verified against the system's authorities or the
// file of SetTrustedCertificatesFile, no signals, no proxy's answer to CONNECT among the
// answer's header lines.
void SetSafeOptions(const TCurl& AApi, CURL* AHandle);

// The status libcurl read for the answer it reads now on AHandle (CURLINFO_RESPONSE_CODE), for
// rtl::THttpAnswerHead::AddLine; 0 before a status line.
long ResponseCode(const TCurl& AApi, CURL* AHandle);

}  // namespace ios::curl
