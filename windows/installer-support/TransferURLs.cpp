#include "windows/installer-support/TransferURLs.h"

#include <algorithm>
#include <charconv>

#include "windows/installer-support/AnsiText.h"

namespace brantel {
namespace {

// What follows the scheme's "://", or the whole text without one.
std::string_view AfterScheme(std::string_view url) {
  const std::size_t scheme = url.find("://");
  return scheme == std::string_view::npos ? url : url.substr(scheme + 3);
}

// Without user information: the text up to an "@" before the first "/" goes.
std::string_view WithoutUserInfo(std::string_view rest) {
  const std::size_t at = rest.find('@');
  // When there is no "/", find returns npos, so any "@" counts as ending the user information.
  return at != std::string_view::npos && at < rest.find('/') ? rest.substr(at + 1) : rest;
}

std::string_view UpTo(std::string_view text, char stop) { return text.substr(0, text.find(stop)); }

}  // namespace

std::string ExtractURLFileName(std::string_view url) {
  // If there is no "/", rfind gives npos and npos + 1 wraps to 0, so the whole text is kept. The
  // "\" search works the same way, so "a/b\c" gives "c".
  std::string_view name = url.substr(url.rfind('/') + 1);
  return std::string(name.substr(name.rfind('\\') + 1));
}

std::string ExtractURLHost(std::string_view url) { return std::string(UpTo(WithoutUserInfo(AfterScheme(url)), '/')); }

std::string ExtractURLPath(std::string_view url) {
  const std::string_view rest = WithoutUserInfo(AfterScheme(url));
  const std::size_t slash = rest.find('/');
  return slash == std::string_view::npos ? std::string() : std::string(rest.substr(slash));
}

// This cuts the "host\share" form down to its host, as in "srv\files" to "srv".
std::string LoginCaptionHost(std::string_view url) { return std::string(UpTo(ExtractURLHost(url), '\\')); }

std::optional<TURLServer> SplitURLServer(std::string_view server, int defaultPort) {
  TURLServer result;
  std::string_view port;
  // A bracketed IPv6 host. Its colons must not be taken as the port separator, so the name is
  // everything up to "]".
  if (server.starts_with("[")) {
    const std::size_t close = server.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    result.Host = std::string(server.substr(1, close - 1));
    const std::string_view rest = server.substr(close + 1);
    // After "]" only nothing or ":port" is allowed, so "[::1]x" is rejected.
    if (!rest.empty() && !rest.starts_with(":")) return std::nullopt;
    if (!rest.empty()) port = rest.substr(1);
  } else {
    // An unbracketed name splits at its first colon, so an unbracketed "::1" leaves an empty host
    // and is rejected below.
    const std::size_t colon = server.find(':');
    result.Host = std::string(server.substr(0, colon));
    if (colon != std::string_view::npos) port = server.substr(colon + 1);
  }
  if (result.Host.empty()) return std::nullopt;
  result.Port = defaultPort;
  if (port.empty()) return result;
  // from_chars accepts a leading "-" but no "+". "-1" parses and then fails the range test, and
  // "80x" fails the end check. An overflowing number sets an error.
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), result.Port);
  if (error != std::errc() || end != port.data() + port.size() || result.Port < 1 || result.Port > 65535)
    return std::nullopt;
  return result;
}

bool IsSecureURL(std::string_view url) { return url.size() >= 8 && SameTextAscii(url.substr(0, 8), "https://"); }

std::string URLWithoutPassword(std::string_view url) {
  const std::size_t scheme = url.find("://");
  const std::size_t start = scheme == std::string_view::npos ? 0 : scheme + 3;
  const std::string_view rest = url.substr(start);
  const std::size_t at = rest.find('@');
  // As in WithoutUserInfo, an "@" after the first "/" belongs to the path. If there is no "/",
  // npos lets any "@" through.
  if (at == std::string_view::npos || at > rest.find('/')) return std::string(url);
  const std::size_t colon = rest.substr(0, at).find(':');
  if (colon == std::string_view::npos) return std::string(url);
  return std::string(url.substr(0, start + colon)) + std::string(rest.substr(at));
}

std::string URLWithoutUserInfo(std::string_view url) {
  const std::size_t scheme = url.find("://");
  const std::size_t start = scheme == std::string_view::npos ? 0 : scheme + 3;
  // The server part ends where a URL parser ends it: an "@" in the query is none of it.
  const std::size_t at = url.substr(start, url.find_first_of("/?#", start) - start).rfind('@');
  if (at == std::string_view::npos) return std::string(url);
  return std::string(url.substr(0, start)) + std::string(url.substr(start + at + 1));
}

std::string URLEncode(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string result;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // byte is unsigned, so every byte from 0x80 up is encoded: a space becomes "%20" and byte 0xE9
    // becomes "%E9".
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      result += c;
    } else {
      result += '%';
      result += kDigits[byte >> 4];
      result += kDigits[byte & 15];
    }
  }
  return result;
}

}  // namespace brantel
