// Redirect targets from servers (raw bytes: the URL that answered, a line break, the
// "Location"): a target is either refused or an http(s) URL with a known origin, made of
// printable characters only, that reads back as itself.
#include <algorithm>
#include <string_view>

#include "FuzzSupport.h"
#include "rtl/HttpRedirects.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const std::string_view text(reinterpret_cast<const char*>(AData), ASize);
  const std::size_t newline = text.find('\n');
  const std::string_view base = text.substr(0, newline);
  const std::string_view location = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
  const auto target = rtl::ResolveHttpRedirect(base, location);
  if (!target) return 0;
  if (rtl::HttpOrigin(*target).empty()) __builtin_trap();
  if (std::any_of(target->begin(), target->end(), [](char c) { return c <= ' ' || c > '~'; })) __builtin_trap();
  if (rtl::ResolveHttpRedirect(*target, *target) != *target) __builtin_trap();
  rtl::THttpRedirects redirects(std::string(base), "POST");
  if (redirects.Answer(307, location) != rtl::THttpRedirects::TNext::Follow || redirects.Url() != *target)
    __builtin_trap();
  return 0;
}
