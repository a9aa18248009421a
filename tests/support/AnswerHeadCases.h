#pragma once
// Answers whose heads readers may split or read in different ways, as raw bytes, and what an
// entry point that sends HTTP requests makes of them: a table for the runners of
// RedirectCases.h (every Linux entry point) and ConnectionCases.h (the internet layer, on Linux
// and under wine), whose TKeepAliveServer (KeepAliveServer.h) serve the answers. A line is a
// status line only where a head begins (the answer's first line, or the first after an interim
// head); a line that begins with CR ends a head; a head cut by the connection's end ends there;
// a final status is one of 200-599, or there is no answer to pass on; an answer of status 204 or
// 304 has no body.
#include <string>

namespace testsupport {

struct TAnswerHeadCase {
  const char* What;
  std::string Answer;  // "{other}" stands for the root of another origin ("http://127.0.0.1:port")
  int Status;          // as a request that follows no redirect reads it; 0: no answer (the call fails)
  const char* Body;    // of that answer
  bool SendsOn;        // a request that follows redirects goes on to {other}/x
  // An interim answer other than 100 comes first: a library that hands it over as the final
  // one (wine's) leaves the layer no answer to pass on.
  bool EarlyHints = false;
};

inline const TAnswerHeadCase kAnswerHeadCases[] = {
    // A status line begins a head: inside one, "HTTP/..." is a line that reads as no field.
    {"a status line inside a head",
     "HTTP/1.1 200 OK\r\nHTTP/1.1 302 Found: x\r\nLocation: {other}/x\r\nContent-Length: 4\r\n\r\nbody", 200, "body",
     false},
    {"a 200's status line after a redirect's Location",
     "HTTP/1.1 302 Found\r\nLocation: {other}/x\r\nHTTP/1.1 200 OK: x\r\nContent-Length: 13\r\n\r\nREDIRECT-BODY", 302,
     "REDIRECT-BODY", true},
    {"a 100's status line after a redirect's Location",
     "HTTP/1.1 302 Found\r\nLocation: {other}/x\r\nHTTP/1.1 100 Continue: x\r\nContent-Length: 13\r\n\r\nREDIRECT-BODY",
     302, "REDIRECT-BODY", true},
    // A line that begins with CR ends the head, whatever follows on it: what comes after the
    // chunked body is its trailer, never a field or a status of the head.
    {"a CR line before a trailer's Location",
     "HTTP/1.1 302 Found\r\nTransfer-Encoding: chunked\r\n\r\r\nD\r\nREDIRECT-BODY\r\n0\r\nLocation: {other}/x\r\n\r\n",
     302, "REDIRECT-BODY", false},
    {"a CR line before a trailer's status line",
     "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\rX\r\n4\r\nbody\r\n0\r\nHTTP/1.1 302 Found: x\r\nLocation: "
     "{other}/x\r\n\r\n",
     200, "body", false},
    // The connection's end ends a head that has not ended.
    {"a head cut by the connection's end", "HTTP/1.1 302 Found\r\nLocation: {other}/x\r\nConnection: close\r\n", 302,
     "", true},
    // Interim answers before the final one.
    {"a 100 first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nbody", 200, "body",
     false},
    {"an Early Hints first",
     "HTTP/1.1 103 Early Hints\r\nLink: </s>\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nbody", 200, "body",
     false, true},
    {"an Early Hints with a Location first",
     "HTTP/1.1 103 Early Hints\r\nLocation: {other}/x\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nbody", 200,
     "body", false, true},
    // No final status to pass on.
    {"a 100 alone, then the connection's end", "HTTP/1.1 100 Continue\r\nConnection: close\r\n\r\n", 0, "", false},
    {"a 101 nobody asked for", "HTTP/1.1 101 Switching Protocols\r\nUpgrade: x\r\nConnection: close\r\n\r\nbody", 0, "",
     false},
    {"a status in lower case",
     "http/1.1 302 Found\r\nLocation: {other}/x\r\nContent-Length: 13\r\nConnection: close\r\n\r\nREDIRECT-BODY", 0, "",
     false},
    {"a status of four digits", "HTTP/1.1 2000 OK\r\nContent-Length: 4\r\n\r\nbody", 0, "", false},
    {"a status above 599", "HTTP/1.1 600 Odd\r\nContent-Length: 4\r\n\r\nbody", 0, "", false},
    // An answer of status 204 or 304 has no body, whatever its Content-Length says.
    {"a 204 that carries 5 bytes", "HTTP/1.1 204 No Content\r\nContent-Length: 5\r\n\r\nhello", 204, "", false},
    {"a 304 that carries 5 bytes", "HTTP/1.1 304 Not Modified\r\nContent-Length: 5\r\n\r\nhello", 304, "", false},
};

// The bytes of ACase's answer, AOther ("http://127.0.0.1:port") for "{other}".
inline std::string AnswerHeadCaseBytes(const TAnswerHeadCase& ACase, const std::string& AOther) {
  std::string answer = ACase.Answer;
  for (std::size_t at = answer.find("{other}"); at != std::string::npos; at = answer.find("{other}", at))
    answer.replace(at, 7, AOther);
  return answer;
}

}  // namespace testsupport
