#pragma once
// Synchronous HTTP requests, the stand-in for the system's URL loading. Only http and
// https are fetched (also across redirects), with TLS peer and host verification on.
#include <optional>

#include "rtl/BaseTypes.h"

namespace ios {

// What came back from a server, whatever its status.
struct TUrlResponse {
  rtl::Integer StatusCode = 0;
  rtl::String ContentType;  // the "Content-Type" header as sent; empty when absent
  rtl::TBytes Data;
};

// Sends a GET for AURL and waits for the whole answer, at most ATimeoutSeconds.
// nullopt when no answer arrived: another scheme, a malformed address, a network or TLS
// error, the time-out, or a body larger than kMaxResponseBytes.
std::optional<TUrlResponse> SendSynchronousGet(const rtl::String& AURL, double ATimeoutSeconds);

// Trusts only the authorities in AFileName (PEM) from the next request on; empty restores
// the system's. Answers the file it replaces.
rtl::String SetTrustedCertificatesFile(const rtl::String& AFileName);

inline constexpr rtl::Int64 kMaxResponseBytes = rtl::Int64(256) << 20;

}  // namespace ios
