// The web data collector's parsers of fetched pages: text lines, marked data, image sources
// and hyperlinks, and the resolution of a link against its page's address.
#include <algorithm>
#include <optional>
#include <string>

#include "windows/installer-support/AnsiText.h"
#include "windows/installer-support/WebData.h"

namespace brantel {
namespace {

// A URI reference taken apart as RFC 3986 (appendix B) does; missing parts are nullopt,
// while the path is always there (perhaps empty).
struct TReference {
  std::optional<std::string_view> Scheme;
  std::optional<std::string_view> Authority;
  std::string_view Path;
  std::optional<std::string_view> Query;
  std::optional<std::string_view> Fragment;
};

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The scheme's length when AText starts with one and its ":", else 0.
std::size_t SchemeLength(std::string_view AText) {
  if (AText.empty() || !IsAsciiLetter(AText[0])) return 0;
  for (std::size_t i = 1; i < AText.size(); ++i) {
    const char c = AText[i];
    if (c == ':') return i;
    if (!IsAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return 0;
  }
  return 0;
}

TReference Split(std::string_view AText) {
  TReference reference;
  if (const std::size_t scheme = SchemeLength(AText); scheme > 0) {
    reference.Scheme = AText.substr(0, scheme);
    AText.remove_prefix(scheme + 1);
  }
  if (const std::size_t hash = AText.find('#'); hash != std::string_view::npos) {
    reference.Fragment = AText.substr(hash + 1);
    AText = AText.substr(0, hash);
  }
  if (const std::size_t question = AText.find('?'); question != std::string_view::npos) {
    reference.Query = AText.substr(question + 1);
    AText = AText.substr(0, question);
  }
  if (AText.starts_with("//")) {
    const std::size_t end = AText.find('/', 2);
    reference.Authority = AText.substr(2, end == std::string_view::npos ? std::string_view::npos : end - 2);
    AText = end == std::string_view::npos ? std::string_view() : AText.substr(end);
  }
  reference.Path = AText;
  return reference;
}

// RFC 3986 section 5.2.4.
std::string RemoveDotSegments(std::string_view AInput) {
  std::string output;
  while (!AInput.empty()) {
    if (AInput.starts_with("../")) {
      AInput.remove_prefix(3);
    } else if (AInput.starts_with("./")) {
      AInput.remove_prefix(2);
    } else if (AInput.starts_with("/./")) {
      AInput.remove_prefix(2);
    } else if (AInput == "/.") {
      AInput = "/";
    } else if (AInput.starts_with("/../") || AInput == "/..") {
      AInput = AInput.size() == 3 ? std::string_view("/") : AInput.substr(3);
      const std::size_t last = output.rfind('/');
      output.erase(last == std::string::npos ? 0 : last);
    } else if (AInput == "." || AInput == "..") {
      AInput = {};
    } else {
      const std::size_t next = AInput.find('/', 1);
      const std::size_t length = next == std::string_view::npos ? AInput.size() : next;
      output.append(AInput.substr(0, length));
      AInput.remove_prefix(length);
    }
  }
  return output;
}

// Section 5.2.3.
std::string Merge(const TReference& ABase, std::string_view APath) {
  if (ABase.Authority && ABase.Path.empty()) return "/" + std::string(APath);
  const std::size_t slash = ABase.Path.rfind('/');
  if (slash == std::string_view::npos) return std::string(APath);
  return std::string(ABase.Path.substr(0, slash + 1)) + std::string(APath);
}

// Where AWhat next occurs in a text from a place that only moves forward: a search picks
// up where the last one stopped, so the text is read once however many tags ask (a tag
// without its attribute would otherwise read on to the end each time).
class TForwardSearch {
 public:
  TForwardSearch(std::string_view AText, std::string_view AWhat) : FText(AText), FWhat(AWhat) {}

  // The first occurrence at or after AFrom, which is never before an earlier call's AFrom.
  std::size_t From(std::size_t AFrom) {
    if (!FSearched || (FFound != std::string_view::npos && FFound < AFrom)) {
      FFound = FText.find(FWhat, AFrom);
      FSearched = true;
    }
    return FFound;
  }

 private:
  std::string_view FText;
  std::string_view FWhat;
  std::size_t FFound = std::string_view::npos;
  bool FSearched = false;
};

}  // namespace

std::string MakeAbsoluteURL(std::string_view APageURL, std::string_view ALink) {
  const TReference base = Split(APageURL), link = Split(ALink);
  // Section 5.2.2, strict: a link with a scheme is taken whole.
  std::optional<std::string_view> scheme = base.Scheme, authority, query = link.Query;
  std::string path;
  if (link.Scheme) {
    scheme = link.Scheme;
    authority = link.Authority;
    path = RemoveDotSegments(link.Path);
  } else if (link.Authority) {
    authority = link.Authority;
    path = RemoveDotSegments(link.Path);
  } else {
    authority = base.Authority;
    if (link.Path.empty()) {
      path = base.Path;
      if (!link.Query) query = base.Query;
    } else {
      path = RemoveDotSegments(link.Path.starts_with('/') ? std::string(link.Path) : Merge(base, link.Path));
    }
  }
  // Section 5.3.
  std::string result;
  if (scheme) result.append(*scheme).append(":");
  if (authority) result.append("//").append(*authority);
  result += path;
  if (query) result.append("?").append(*query);
  if (link.Fragment) result.append("#").append(*link.Fragment);
  return result;
}

std::string PageLines(std::string_view ABytes) {
  std::string text;
  text.reserve(ABytes.size() + ABytes.size() / 16);
  std::size_t start = 0;
  while (start < ABytes.size()) {
    const std::size_t end = ABytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      text.append(ABytes.substr(start)).append("\r\n");
      break;
    }
    text.append(ABytes.substr(start, end - start)).append("\r\n");
    start = end + (ABytes.substr(end, 2) == "\r\n" ? 2 : 1);
  }
  return text;
}

std::optional<std::string> FindMarkedData(std::string_view AText, std::string_view AScanFirst,
                                          std::string_view AScanFrom, std::string_view AScanTo) {
  if (AScanFirst.empty()) return std::string(AText);
  // A marker that is set but missing means the data is not there: taking text from the
  // page's start instead would report something else as found.
  const auto after = [&AText](std::string_view AMarker) {
    const std::size_t at = AText.find(AMarker);
    if (at == std::string_view::npos) return false;
    AText.remove_prefix(at + AMarker.size());
    return true;
  };
  if (!after(AScanFirst)) return std::nullopt;
  if (!AScanFrom.empty() && !after(AScanFrom)) return std::nullopt;
  if (AScanTo.empty()) return std::nullopt;
  const std::size_t end = AText.find(AScanTo);
  if (end == std::string_view::npos) return std::nullopt;
  return std::string(AText.substr(0, end));
}

std::vector<std::string> FindImageSources(std::string_view AText) {
  const std::string upper = UpperAscii(AText);
  TForwardSearch tags(upper, "<IMG"), sources(upper, "SRC=\""), quotes(AText, "\"");
  std::vector<std::string> found;
  std::size_t at = 0;
  for (;;) {
    const std::size_t tag = tags.From(at);
    if (tag == std::string::npos) break;
    at = tag + 1;
    const std::size_t source = sources.From(at);
    if (source == std::string::npos) break;  // and no later tag has one either
    at = source + 5;
    const std::size_t quote = quotes.From(at);
    if (quote != std::string_view::npos) found.emplace_back(AText.substr(at, quote - at));
  }
  return found;
}

std::vector<std::string> FindHyperLinks(std::string_view AText) {
  const std::string upper = UpperAscii(AText);
  TForwardSearch tags(upper, "<A"), targets(upper, "HREF="), quotes(AText, "\""), closes(AText, ">");
  std::vector<std::string> links;
  std::size_t at = 0;
  for (;;) {
    const std::size_t tag = tags.From(at);
    if (tag == std::string::npos) break;
    at = tag + 1;
    const std::size_t target = targets.From(at);
    if (target == std::string::npos) break;  // and no later tag has one either
    at = target + 5;
    if (at < AText.size() && AText[at] == '"') ++at;
    const std::size_t quote = quotes.From(at), close = closes.From(at);
    if (quote != std::string_view::npos && close != std::string_view::npos)
      links.emplace_back(AText.substr(at, std::min(quote, close) - at));
  }
  return links;
}

bool IsImageOfType(std::string_view ASource, TImageType AType) {
  const std::string upper = UpperAscii(ASource);
  switch (AType) {
    case itAll: return true;
    case itGIF: return upper.find(".GIF") != std::string::npos;
    case itJPG: return upper.find(".JPG") != std::string::npos;
    case itPNG: return upper.find(".PNG") != std::string::npos;
  }
  return false;
}

}  // namespace brantel
