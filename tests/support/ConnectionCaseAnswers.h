#pragma once
// The answers of the servers that judge the connection cases (ConnectionCases.h), for
// TKeepAliveServer (KeepAliveServer.h): plain text, so that both the Linux tests and the wine
// cases' server program take them.
#include <cstddef>
#include <string>
#include <utility>

#include "support/AnswerHeadCases.h"

namespace testsupport {

// ABytes of the body of /long/<bytes> from AFrom on: a byte a position, repeating only every 251
// bytes, so that a piece lost or read twice shows.
inline std::string LongBody(std::size_t ABytes, std::size_t AFrom = 0) {
  constexpr std::size_t kPeriod = 251;
  std::string periods(2 * kPeriod, '\0');  // a whole period after any start
  for (std::size_t at = 0; at < periods.size(); ++at) periods[at] = char(at % kPeriod);
  std::string body;
  body.reserve(ABytes + kPeriod);
  while (body.size() < ABytes) body.append(periods, AFrom % kPeriod, kPeriod);
  body.resize(ABytes);
  return body;
}

// How much of its 10,000 bytes an answer of /stall/... gives before it stops.
inline constexpr std::size_t kStalledAfter = 5000;

// The answer of the servers: a HEAD gets a head that announces 10 bytes; a GET of /first (and
// of /first/...) 200,000 bytes; any verb of /long/<bytes>/... LongBody(<bytes>); /stall/...
// a head that announces 10,000 bytes and kStalledAfter of them, then nothing; /fold/<port> and /fold-tab/<port> a 302 whose Location to 127.0.0.1:<port>
// continues the field above it (a blank or a tab before it: no Location of its own);
// /trailer/<port> a 302 whose chunked body's trailer holds that Location (none in its head);
// /answer/<row>/<port> the answer of that row of kAnswerHeadCases (AnswerHeadCases.h) with
// 127.0.0.1:<port> as the other origin; anything else 200 with "final <verb> <target>".
inline std::string ConnectionCaseAnswer(const std::string& AMethod, const std::string& ATarget) {
  const auto answer = [](const std::string& AStatus, const std::string& AFields, const std::string& ABody) {
    return "HTTP/1.1 " + AStatus + "\r\n" + AFields + "Content-Length: " + std::to_string(ABody.size()) + "\r\n\r\n" +
           ABody;
  };
  if (AMethod == "HEAD") return "HTTP/1.1 200 OK\r\nX-A: head\r\nContent-Length: 10\r\n\r\n";
  if (AMethod == "GET" && (ATarget == "/first" || ATarget.starts_with("/first/"))) return answer("200 OK", "", std::string(200000, 'b'));
  if (const std::string start = "/long/"; ATarget.starts_with(start))
    return answer("200 OK", "", LongBody(std::stoul(ATarget.substr(start.size()))));
  if (ATarget.starts_with("/stall/"))
    return "HTTP/1.1 200 OK\r\nContent-Length: 10000\r\n\r\n" + std::string(kStalledAfter, 's');
  for (const auto& [prefix, fold] : {std::pair{"/fold/", " "}, std::pair{"/fold-tab/", "\t"}}) {
    const std::string start = prefix;
    if (ATarget.starts_with(start))
      return answer(
          "302 Found",
          "X-A: 1\r\n" + std::string(fold) + "Location: http://127.0.0.1:" + ATarget.substr(start.size()) + "/x\r\n",
          "REDIRECT-BODY");
  }
  if (const std::string start = "/answer/"; ATarget.starts_with(start)) {
    const std::size_t slash = ATarget.find('/', start.size());
    const std::size_t row = std::stoul(ATarget.substr(start.size(), slash - start.size()));
    return AnswerHeadCaseBytes(kAnswerHeadCases[row], "http://127.0.0.1:" + ATarget.substr(slash + 1));
  }
  if (const std::string start = "/trailer/"; ATarget.starts_with(start))
    return "HTTP/1.1 302 Found\r\nTransfer-Encoding: chunked\r\n\r\nD\r\nREDIRECT-BODY\r\n0\r\n"
           "Location: http://127.0.0.1:" +
           ATarget.substr(start.size()) + "/x\r\n\r\n";
  return answer("200 OK", "", "final " + AMethod + " " + ATarget);
}

}  // namespace testsupport
