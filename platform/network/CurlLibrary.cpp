// The one file that loads libcurl.
#include "platform/network/CurlLibrary.h"

#include <dlfcn.h>

#include <string>
#include <utility>

#include "platform/network/UrlRequest.h"
#include "rtl/ServiceSlot.h"

namespace ios {
namespace {

// This is the form CURLOPT_PROTOCOLS_STR takes: scheme names separated by commas.
constexpr char kAllowedProtocols[] = "http,https";

// Looks AName up in the loaded library and casts it to the pointer type of AFunction; false when
// the symbol is absent, leaving AFunction null.
template <class F>
bool Find(void* ALibrary, const char* AName, F& AFunction) {
  AFunction = reinterpret_cast<F>(dlsym(ALibrary, AName));
  return AFunction != nullptr;
}

// The certificate file name for CURLOPT_CAINFO; it is read each time a handle is set up.
rtl::TServiceSlot<std::string> gTrustedCertificates;

}  // namespace

// Handles set up after this call read the new name in SetSafeOptions; handles already set up keep
// the file they were given.
std::string SetTrustedCertificatesFile(std::string AFile) { return gTrustedCertificates.Exchange(std::move(AFile)); }

namespace curl {

const TCurl* Curl() {
  // The lambda runs once, under the language's rules for static locals, so every caller gets the
  // same pointer, nil included: a failed load is not tried again.
  static const TCurl* const curl = []() -> const TCurl* {
    // RTLD_NOW resolves every symbol at load time; RTLD_LOCAL keeps libcurl's symbols out of the
    // global namespace.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    // Static, so the returned pointer stays valid for the whole process.
    static TCurl found;
    // A single missing function rejects the whole library, so callers never meet a null function
    // pointer in a non-nil TCurl.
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
        !Find(library, "curl_multi_cleanup", found.MultiCleanup))
      return nullptr;
    // Global set-up runs once, before any handle is made, as libcurl requires.
    found.GlobalInit(CURL_GLOBAL_DEFAULT);
    return &found;
  }();
  return curl;
}

void SetSafeOptions(const TCurl& AApi, CURL* AHandle) {
  AApi.EasySetopt(AHandle, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
  // 0 leaves every 3xx answer to the caller.
  AApi.EasySetopt(AHandle, CURLOPT_FOLLOWLOCATION, 0L);
  AApi.EasySetopt(AHandle, CURLOPT_SSL_VERIFYPEER, 1L);
  // 2 makes libcurl check that the certificate names the host it connects to.
  AApi.EasySetopt(AHandle, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps libcurl from using signals, which matters when transfers run on several threads.
  AApi.EasySetopt(AHandle, CURLOPT_NOSIGNAL, 1L);
  // A proxy's answer to CONNECT is no answer of the server's: the header callback sees only
  // the server's, whose head ends once (rtl::THttpAnswerHead).
  AApi.EasySetopt(AHandle, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  // libcurl keeps a copy of the name.
  const std::string certificates = gTrustedCertificates.Get();
  // An empty name leaves libcurl's default authorities in place.
  if (!certificates.empty()) AApi.EasySetopt(AHandle, CURLOPT_CAINFO, certificates.c_str());
}

long ResponseCode(const TCurl& AApi, CURL* AHandle) {
  long code = 0;
  // A failed query counts as no status yet, giving the same 0 as before a status line.
  return AApi.EasyGetinfo(AHandle, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK ? code : 0;
}

}  // namespace curl
}  // namespace ios
