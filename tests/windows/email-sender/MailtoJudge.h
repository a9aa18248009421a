#pragma once
// python3's urllib.parse as the judge of mailto links: it splits a link into its recipient and
// header fields as RFC 6068 reads it (split at the literal delimiters, then percent-decoded as
// strict UTF-8) and says whether the link holds only URI characters and whole escapes.
#include <sstream>
#include <string>
#include <vector>

#include "rtl/Utf8.h"
#include "support/Python.h"

namespace testsupport {

struct TJudgedLink {
  bool WellFormed = false;
  std::string Scheme;
  rtl::String To;
  std::vector<std::pair<rtl::String, rtl::String>> Fields;  // name and value, in order
};

// Each field is printed as "x" and its UTF-8 in hexadecimal, so empty ones keep their place.
inline constexpr char kMailtoJudge[] = R"py(import re, sys, urllib.parse
uri = re.compile(r"[A-Za-z0-9\-._~%!$&'()*+,;=:@/?]*")
def hexed(text):
    return "x" + text.encode("utf-8").hex()
for line in sys.stdin:
    link = line.rstrip("\n")
    parts = urllib.parse.urlsplit(link)
    well = bool(uri.fullmatch(link)) and not re.search(r"%(?![0-9A-Fa-f]{2})", link) and parts.fragment == ""
    fields = [parts.scheme, urllib.parse.unquote(parts.path, errors="strict")]
    if parts.query:
        for pair in parts.query.split("&"):
            name, _, value = pair.partition("=")
            fields += [urllib.parse.unquote(name, errors="strict"), urllib.parse.unquote(value, errors="strict")]
    print("ok" if well else "bad", " ".join(hexed(f) for f in fields))
)py";

inline rtl::String FromHexed(const std::string& AHexed) {
  std::string bytes;
  for (std::size_t i = 1; i + 1 < AHexed.size(); i += 2) bytes += char(std::stoi(AHexed.substr(i, 2), nullptr, 16));
  return rtl::Utf8ToString(bytes);
}

inline std::vector<TJudgedLink> JudgeMailtoLinks(const std::vector<std::string>& ALinks) {
  std::string input;
  for (const std::string& link : ALinks) input += link + "\n";
  std::istringstream output(testsupport::RunPython(kMailtoJudge, input));
  std::vector<TJudgedLink> judged;
  for (std::string line; std::getline(output, line);) {
    std::istringstream words(line);
    std::string verdict, scheme, to;
    words >> verdict >> scheme >> to;
    TJudgedLink link{verdict == "ok", rtl::StringToUtf8(FromHexed(scheme)), FromHexed(to), {}};
    for (std::string name, value; words >> name >> value;) link.Fields.emplace_back(FromHexed(name), FromHexed(value));
    judged.push_back(std::move(link));
  }
  return judged;
}

}  // namespace testsupport
