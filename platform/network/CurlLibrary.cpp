// The one file that loads libcurl.
#include "platform/network/CurlLibrary.h"

#include <dlfcn.h>

#include <string>
#include <utility>

#include "platform/network/UrlRequest.h"
#include "rtl/ServiceSlot.h"

namespace ios {
namespace {

constexpr char kAllowedProtocols[] = "http,https";

template <class F>
bool Find(void* ALibrary, const char* AName, F& AFunction) {
  AFunction = reinterpret_cast<F>(dlsym(ALibrary, AName));
  return AFunction != nullptr;
}

rtl::TServiceSlot<std::string> gTrustedCertificates;

}  // namespace

std::string SetTrustedCertificatesFile(std::string AFile) { return gTrustedCertificates.Exchange(std::move(AFile)); }

namespace curl {

const TCurl* Curl() {
  static const TCurl* const curl = []() -> const TCurl* {
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    static TCurl found;
    if (!Find(library, "curl_global_init", found.GlobalInit) || !Find(library, "curl_easy_init", found.EasyInit) ||
        !Find(library, "curl_easy_setopt", found.EasySetopt) ||
        !Find(library, "curl_easy_perform", found.EasyPerform) ||
        !Find(library, "curl_easy_getinfo", found.EasyGetinfo) ||
        !Find(library, "curl_easy_cleanup", found.EasyCleanup) ||
        !Find(library, "curl_easy_strerror", found.EasyStrerror) ||
        !Find(library, "curl_slist_append", found.SlistAppend) ||
        !Find(library, "curl_slist_free_all", found.SlistFreeAll) ||
        !Find(library, "curl_multi_init", found.MultiInit) ||
        !Find(library, "curl_multi_add_handle", found.MultiAddHandle) ||
        !Find(library, "curl_multi_remove_handle", found.MultiRemoveHandle) ||
        !Find(library, "curl_multi_perform", found.MultiPerform) ||
        !Find(library, "curl_multi_poll", found.MultiPoll) || !Find(library, "curl_multi_wakeup", found.MultiWakeup) ||
        !Find(library, "curl_multi_info_read", found.MultiInfoRead) ||
        !Find(library, "curl_multi_cleanup", found.MultiCleanup) || !Find(library, "curl_url", found.Url) ||
        !Find(library, "curl_url_set", found.UrlSet) || !Find(library, "curl_url_get", found.UrlGet) ||
        !Find(library, "curl_url_cleanup", found.UrlCleanup) || !Find(library, "curl_free", found.Free))
      return nullptr;
    found.GlobalInit(CURL_GLOBAL_DEFAULT);
    return &found;
  }();
  return curl;
}

void SetSafeOptions(const TCurl& AApi, CURL* AHandle) {
  AApi.EasySetopt(AHandle, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
  AApi.EasySetopt(AHandle, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
  AApi.EasySetopt(AHandle, CURLOPT_MAXREDIRS, kMaxRedirects);
  AApi.EasySetopt(AHandle, CURLOPT_SSL_VERIFYPEER, 1L);
  AApi.EasySetopt(AHandle, CURLOPT_SSL_VERIFYHOST, 2L);
  AApi.EasySetopt(AHandle, CURLOPT_NOSIGNAL, 1L);
  // libcurl keeps a copy of the name.
  const std::string certificates = gTrustedCertificates.Get();
  if (!certificates.empty()) AApi.EasySetopt(AHandle, CURLOPT_CAINFO, certificates.c_str());
}

std::string Origin(const TCurl& AApi, const std::string& AUrl) {
  CURLU* url = AApi.Url();
  if (url == nullptr) return {};
  // One part of the URL; empty when it has none.
  const auto part = [&](CURLUPart APart) {
    char* text = nullptr;
    if (AApi.UrlGet(url, APart, &text, CURLU_DEFAULT_PORT) != CURLUE_OK) return std::string();
    std::string value(text);
    AApi.Free(text);
    return value;
  };
  std::string origin;
  if (AApi.UrlSet(url, CURLUPART_URL, AUrl.c_str(), 0) == CURLUE_OK) {
    const std::string scheme = part(CURLUPART_SCHEME), host = part(CURLUPART_HOST), port = part(CURLUPART_PORT);
    if (!scheme.empty() && !host.empty() && !port.empty()) origin = scheme + "://" + host + ":" + port;
  }
  AApi.UrlCleanup(url);
  for (char& c : origin) c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  return origin;
}

}  // namespace curl
}  // namespace ios
