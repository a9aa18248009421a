#include "rtl/HttpRedirects.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "rtl/HttpFieldLines.h"

namespace rtl {
namespace {

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The five parts of a URL reference (RFC 3986, appendix B); a part that is absent is nullopt.
struct TReference {
  std::optional<std::string_view> Scheme;
  std::optional<std::string_view> Authority;
  std::string_view Path;
  std::optional<std::string_view> Query;
};

TReference Split(std::string_view AText) {
  TReference ref;
  AText = AText.substr(0, AText.find('#'));
  const std::size_t colon = AText.find(':');
  // A scheme ends at the first ':' before any '/', '?' or '#', and starts with a letter.
  if (colon != std::string_view::npos && colon > 0 && colon < AText.find_first_of("/?") && IsAlpha(AText[0]) &&
      std::all_of(AText.begin(), AText.begin() + colon,
                  [](char c) { return IsAlpha(c) || IsDigit(c) || c == '+' || c == '-' || c == '.'; })) {
    ref.Scheme = AText.substr(0, colon);
    AText.remove_prefix(colon + 1);
  }
  if (AText.starts_with("//")) {
    AText.remove_prefix(2);
    const std::size_t end = std::min(AText.find_first_of("/?"), AText.size());
    ref.Authority = AText.substr(0, end);
    AText.remove_prefix(end);
  }
  const std::size_t question = AText.find('?');
  ref.Path = AText.substr(0, question);
  if (question != std::string_view::npos) ref.Query = AText.substr(question + 1);
  return ref;
}

// RFC 3986, section 5.2.4.
std::string RemoveDotSegments(std::string_view AIn) {
  std::string out;
  while (!AIn.empty()) {
    if (AIn.starts_with("../")) {
      AIn.remove_prefix(3);
    } else if (AIn.starts_with("./")) {
      AIn.remove_prefix(2);
    } else if (AIn.starts_with("/./")) {
      AIn.remove_prefix(2);
    } else if (AIn == "/.") {
      AIn = "/";
    } else if (AIn.starts_with("/../") || AIn == "/..") {
      AIn = AIn.size() == 3 ? std::string_view("/") : AIn.substr(3);
      out.erase(std::min(out.size(), out.rfind('/')));
    } else if (AIn == "." || AIn == "..") {
      AIn = {};
    } else {
      const std::size_t end = std::min(AIn.find('/', 1), AIn.size());
      out.append(AIn.substr(0, end));
      AIn.remove_prefix(end);
    }
  }
  return out;
}

// RFC 3986, section 5.2.3, for a base that has an authority.
std::string Merge(std::string_view ABasePath, std::string_view APath) {
  if (ABasePath.empty()) return "/" + std::string(APath);
  return std::string(ABasePath.substr(0, ABasePath.rfind('/') + 1)) + std::string(APath);
}

// The server of an authority ("user@host:port"): the host in lower case and the port, the
// scheme's own where none is written. nullopt for a host that holds anything but letters,
// digits, '-', '.' and '_' (or an IP literal of hexadecimal digits, ':' and '.'), for more
// than one '@', for a backslash anywhere (a '/' to some parsers, which then read another host),
// and for a port that is no number up to 65535: what a URL parser could read another way
// never counts as a known server.
struct TServer {
  std::string Host;
  unsigned Port = 0;
};

std::optional<TServer> ParseServer(std::string_view AAuthority, unsigned ADefaultPort) {
  if (AAuthority.find('\\') != std::string_view::npos) return std::nullopt;
  const std::size_t at = AAuthority.find('@');
  if (at != std::string_view::npos) {
    if (AAuthority.find('@', at + 1) != std::string_view::npos) return std::nullopt;
    AAuthority.remove_prefix(at + 1);
  }
  std::string_view host, port;
  if (AAuthority.starts_with("[")) {
    const std::size_t close = AAuthority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = AAuthority.substr(0, close + 1);
    const std::string_view inside = host.substr(1, host.size() - 2);
    if (inside.empty() || !std::all_of(inside.begin(), inside.end(), [](char c) {
          return IsDigit(c) || (AsciiLower(c) >= 'a' && AsciiLower(c) <= 'f') || c == ':' || c == '.';
        }))
      return std::nullopt;
    const std::string_view rest = AAuthority.substr(close + 1);
    if (!rest.empty() && rest[0] != ':') return std::nullopt;
    if (!rest.empty()) port = rest.substr(1);
  } else {
    const std::size_t colon = AAuthority.find(':');
    host = AAuthority.substr(0, colon);
    if (colon != std::string_view::npos) port = AAuthority.substr(colon + 1);
    if (host.empty() || !std::all_of(host.begin(), host.end(), [](char c) {
          return IsAlpha(c) || IsDigit(c) || c == '-' || c == '.' || c == '_';
        }))
      return std::nullopt;
  }
  TServer server{std::string(host), ADefaultPort};
  std::transform(server.Host.begin(), server.Host.end(), server.Host.begin(), AsciiLower);
  if (port.empty()) return server;
  if (!std::all_of(port.begin(), port.end(), IsDigit)) return std::nullopt;
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), server.Port);
  if (error != std::errc() || server.Port > 65535) return std::nullopt;
  return server;
}

// The port of "http" or "https"; 0 for another scheme.
unsigned DefaultPort(std::string_view AScheme) {
  return SameHttpName(AScheme, "http") ? 80 : SameHttpName(AScheme, "https") ? 443 : 0;
}

bool HasControl(std::string_view AText) {
  return std::any_of(AText.begin(), AText.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

// Blanks and bytes above 0x7E as "%XX": what a server reads on a request line.
void AppendEncoded(std::string& AOut, std::string_view AText) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : AText) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte > 0x20 && byte < 0x7F) {
      AOut += c;
    } else {
      AOut += '%';
      AOut += kHex[byte >> 4];
      AOut += kHex[byte & 15];
    }
  }
}

// The credentials, and the host the caller wrote for the first server: another server is
// another site, named by its own URL.
constexpr std::array<std::string_view, 4> kFirstOriginFields = {"Authorization", "Proxy-Authorization", "Cookie",
                                                                "Host"};
constexpr std::array<std::string_view, 4> kBodyFields = {"Content-Type", "Content-Encoding", "Content-Language",
                                                         "Content-Location"};

}  // namespace

bool IsHttpRedirect(int AStatus) {
  return AStatus == 301 || AStatus == 302 || AStatus == 303 || AStatus == 307 || AStatus == 308;
}

std::string HttpOrigin(std::string_view AUrl) {
  const TReference ref = Split(AUrl);
  if (!ref.Scheme || !ref.Authority || HasControl(AUrl)) return {};
  const unsigned defaultPort = DefaultPort(*ref.Scheme);
  if (defaultPort == 0) return {};
  const std::optional<TServer> server = ParseServer(*ref.Authority, defaultPort);
  if (!server) return {};
  std::string origin(*ref.Scheme);
  std::transform(origin.begin(), origin.end(), origin.begin(), AsciiLower);
  return origin + "://" + server->Host + ":" + std::to_string(server->Port);
}

std::optional<std::string> ResolveHttpRedirect(std::string_view ABase, std::string_view ALocation) {
  if (HasControl(ABase) || HasControl(ALocation)) return std::nullopt;
  const TReference base = Split(ABase), ref = Split(ALocation);
  TReference target;
  std::string path;
  if (ref.Scheme) {
    target = ref;
    path = ref.Path;
  } else {
    target.Scheme = base.Scheme;
    if (ref.Authority) {
      target.Authority = ref.Authority;
      target.Query = ref.Query;
      path = ref.Path;
    } else {
      target.Authority = base.Authority;
      if (ref.Path.empty()) {
        path = base.Path;
        target.Query = ref.Query ? ref.Query : base.Query;
      } else {
        path = ref.Path.starts_with("/") ? std::string(ref.Path) : Merge(base.Path, ref.Path);
        target.Query = ref.Query;
      }
    }
  }
  if (!target.Scheme || !target.Authority) return std::nullopt;
  std::string url(*target.Scheme);
  std::transform(url.begin(), url.end(), url.begin(), AsciiLower);
  url += "://";
  AppendEncoded(url, *target.Authority);
  // Also the base's own dot segments go: the URL goes out as libcurl would send it.
  path = RemoveDotSegments(path);
  if (path.empty()) path = "/";
  AppendEncoded(url, path);
  if (target.Query) {
    url += '?';
    AppendEncoded(url, *target.Query);
  }
  if (HttpOrigin(url).empty()) return std::nullopt;
  return url;
}

THttpRedirects::THttpRedirects(std::string AUrl, std::string AMethod)
    : FUrl(std::move(AUrl)), FMethod(std::move(AMethod)), FFirstOrigin(HttpOrigin(FUrl)) {}

THttpRedirects::TNext THttpRedirects::Answer(int AStatus, std::optional<std::string_view> ALocation) {
  if (!IsHttpRedirect(AStatus) || !ALocation) return TNext::Final;
  if (FCount == kMaxHttpRedirects) return TNext::TooMany;
  std::optional<std::string> target = ResolveHttpRedirect(FUrl, *ALocation);
  if (!target) return TNext::BadTarget;
  ++FCount;
  FUrl = std::move(*target);
  // A target of no known origin (the first URL had none) never gets the credentials.
  FAtFirstOrigin = !FFirstOrigin.empty() && HttpOrigin(FUrl) == FFirstOrigin;
  if ((AStatus == 303 && FMethod != "HEAD") || ((AStatus == 301 || AStatus == 302) && FMethod == "POST")) {
    FMethod = "GET";
    FKeepsBody = false;
  }
  return TNext::Follow;
}

bool THttpRedirects::SendsField(std::string_view AName) const {
  const auto named = [&](std::string_view AField) { return SameHttpName(AField, AName); };
  if (IsHttpFramingField(AName)) return false;
  if (!FAtFirstOrigin && std::any_of(kFirstOriginFields.begin(), kFirstOriginFields.end(), named)) return false;
  return FKeepsBody || std::none_of(kBodyFields.begin(), kBodyFields.end(), named);
}

std::string THttpRedirects::LinesToSend(std::string_view AHeaderLines) const {
  std::vector<THttpField> fields = ReadHttpFieldLines(AHeaderLines);
  std::erase_if(fields, [this](const THttpField& AField) { return !SendsField(AField.Name); });
  return HttpFieldLines(fields);
}

}  // namespace rtl
