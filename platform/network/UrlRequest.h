#pragma once
// Synchronous HTTP requests, the stand-in for the system's URL loading. Only http and
// https are fetched, with TLS peer and host verification on; redirects are followed by the
// library's one rule (rtl/HttpRedirects.h).
#include <optional>
#include <stop_token>
#include <string>

#include "rtl/BaseTypes.h"
#include "rtl/ServiceSlot.h"

namespace ios {

// What came back from a server, whatever its status.
struct TUrlResponse {
  rtl::Integer StatusCode = 0;
  rtl::String ContentType;  // the "Content-Type" of the answer's head as sent; empty when absent
  rtl::TBytes Data;
};

inline constexpr rtl::Int64 kMaxResponseBytes = rtl::Int64(256) << 20;

// Sends a GET for AURL, follows its redirects and waits for the whole last answer, all within
// ATimeoutSeconds; the redirects' own bodies are dropped. nullopt when no answer arrived:
// another scheme, a malformed address, a redirect that cannot be followed (an eleventh, to
// another scheme), a network or TLS error, the time-out, a body larger than AMaxBytes, or a
// stop requested on ACancel (the request then ends within a few milliseconds, whatever the
// server does).
std::optional<TUrlResponse> SendSynchronousGet(const rtl::String& AURL, double ATimeoutSeconds,
                                               rtl::Int64 AMaxBytes = kMaxResponseBytes, std::stop_token ACancel = {});

// The PEM file of the certificate authorities https servers are checked against; empty (the
// default) uses the system's. Returns the file it replaces.
std::string SetTrustedCertificatesFile(std::string AFile);
using TTrustedCertificatesScope = rtl::TInstallScope<std::string, SetTrustedCertificatesFile>;

}  // namespace ios
