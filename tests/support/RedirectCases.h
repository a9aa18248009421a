#pragma once
// The redirect rule (rtl/HttpRedirects.h) as every entry point that sends HTTP requests on
// Linux keeps it, as tables with one runner: an entry point's test hands
// RunRedirectRuleCases a function that sends a GET through it. Servers that record every
// request they receive judge what went along; a raw one gives the answers no server library
// gives (a folded field, a chunked body's trailer, the answers of AnswerHeadCases.h).
#include <gtest/gtest.h>
#include <httplib.h>

#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "rtl/HttpFieldLines.h"
#include "support/AnswerHeadCases.h"
#include "support/KeepAliveServer.h"
#include "support/LocalHttpServer.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"

namespace testsupport {

using TRequestFields = std::vector<std::pair<std::string, std::string>>;

// A request as a server received it.
struct TReceivedRequest {
  std::string Server;  // "first", "other" or "tls"
  std::string Method;
  std::string Path;
  httplib::Headers Headers;
  std::string Body;

  // The value of the field AName; "none" when the request had none.
  std::string Field(const std::string& AName) const {
    const auto found = Headers.find(AName);
    return found == Headers.end() ? "none" : found->second;
  }
};

// Two http servers and an https one (its authority in CAFile) on 127.0.0.1, with the same
// routes for every verb:
//   /r?code=N&to=T  status N with "Location: T" (none without "to", a line for each "to")
//                   and the body "moved" (no body with 304)
//   /loop           302 to itself
//   anything else   200 with the body "target"
// and a raw one ("raw") that answers a path with the bytes Raw was given for it, anything
// else as the others do, and keeps its connections open.
class TRedirectServers {
 public:
  TRedirectServers()
      : FFirst([this](httplib::Server& AServer) { Routes(AServer, "first"); }),
        FOther([this](httplib::Server& AServer) { Routes(AServer, "other"); }),
        FTls([this](httplib::SSLServer& AServer) { Routes(AServer, "tls"); }, FCertificates.CertFile().c_str(),
             FCertificates.KeyFile().c_str()),
        FRaw([this](const TRecordedRequest& ARequest) { return RawAnswer(ARequest); }) {}

  std::string First(const std::string& APath) const { return FFirst.Url(APath); }
  // The first server by another name: another origin.
  std::string Localhost(const std::string& APath) const {
    return "http://localhost:" + std::to_string(FFirst.Port()) + APath;
  }
  std::string Other(const std::string& APath) const { return FOther.Url(APath); }
  std::string Tls(const std::string& APath) const { return FTls.Url(APath, "https"); }
  // The raw server's URL for APath, which it answers with AAnswer from now on.
  std::string Raw(const std::string& APath, const std::string& AAnswer) {
    const std::lock_guard lock(FLock);
    FRawAnswers[APath] = AAnswer;
    return FRaw.Url(APath);
  }
  const std::string& CAFile() const { return FCertificates.CAFile(); }

  // The path of a redirect with ACode to ATo.
  static std::string Redirect(int ACode, const std::string& ATo) { return Redirect(ACode, std::vector{ATo}); }
  // The path of a redirect with ACode and a "Location" line for each of ATo.
  static std::string Redirect(int ACode, const std::vector<std::string>& ATo) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string path = "/r?code=" + std::to_string(ACode);
    for (const std::string& to : ATo) {
      path += "&to=";
      for (const char c : to) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
          path += c;
        } else {
          path += '%';
          path += kHex[byte >> 4];
          path += kHex[byte & 15];
        }
      }
    }
    return path;
  }

  // What arrived since the last Forget, in order.
  std::vector<TReceivedRequest> Received() const {
    const std::lock_guard lock(FLock);
    return FReceived;
  }
  void Forget() {
    const std::lock_guard lock(FLock);
    FReceived.clear();
  }

 private:
  template <class TServer>
  void Routes(TServer& AServer, const std::string& AName) {
    // One request per connection: a kept connection would hold the server up when it stops.
    AServer.set_keep_alive_max_count(1);
    const auto answer = [this, AName](const httplib::Request& ARequest, httplib::Response& AResponse) {
      {
        const std::lock_guard lock(FLock);
        FReceived.push_back({AName, ARequest.method, ARequest.path, ARequest.headers, ARequest.body});
      }
      if (ARequest.path == "/r") {
        AResponse.status = std::stoi(ARequest.get_param_value("code"));
        for (std::size_t i = 0; i < ARequest.get_param_value_count("to"); ++i)
          AResponse.set_header("Location", ARequest.get_param_value("to", i));
        if (AResponse.status != 304) AResponse.set_content("moved", "text/plain");
      } else if (ARequest.path == "/loop") {
        AResponse.status = 302;
        AResponse.set_header("Location", "/loop");
      } else {
        AResponse.set_content("target", "text/plain");
      }
    };
    for (const auto route : {&TServer::Get, &TServer::Post, &TServer::Put, &TServer::Patch, &TServer::Delete})
      (AServer.*route)(".*", answer);
  }

  std::string RawAnswer(const TRecordedRequest& ARequest) {
    TReceivedRequest request{"raw", ARequest.Method, ARequest.Target, {}, ARequest.Body};
    const std::size_t fieldsStart = std::min(ARequest.Head.find("\r\n"), ARequest.Head.size());
    for (const rtl::THttpField& field : rtl::ReadHttpFieldLines(ARequest.Head.substr(fieldsStart)))
      request.Headers.emplace(field.Name, field.Value);
    const std::lock_guard lock(FLock);
    FReceived.push_back(std::move(request));
    const auto found = FRawAnswers.find(ARequest.Target);
    if (found != FRawAnswers.end()) return found->second;
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 6\r\n\r\ntarget";
  }

  TempDir FFolder;
  TTestCertificates FCertificates{FFolder.Path()};
  mutable std::mutex FLock;
  std::vector<TReceivedRequest> FReceived;
  std::map<std::string, std::string> FRawAnswers;
  // Last: their threads use the fields above.
  TLocalHttpServer FFirst;
  TLocalHttpServer FOther;
  TLocalHttpsServer FTls;
  TKeepAliveServer FRaw;
};

// What a request through an entry point came to: the last answer's status, body and
// "Content-Type", or 0 and the failure.
struct TRedirectOutcome {
  int Status = 0;
  std::string Body;
  std::string Failure;
  std::string ContentType;
};

struct TRedirectEntryPoint {
  // Sends a GET for AUrl with AFields and waits for its outcome.
  std::function<TRedirectOutcome(const std::string& AUrl, const TRequestFields& AFields)> Send;
  // Whether the entry point sends fields of its caller's (else AFields stay empty).
  bool TakesFields = true;
  // Part of the failure of a request sent on once too often, of one sent to another scheme,
  // and of one whose answer has no final head to pass on.
  std::string TooMany;
  std::string Refused;
  std::string NoAnswer;
};

// The credentials a caller may give a request.
inline const TRequestFields kCredentialFields = {
    {"Authorization", "Bearer secret"}, {"Proxy-Authorization", "Basic cHJveHk6cw=="}, {"Cookie", "session=1"}};

// A caller's own "Host" line, for a server that serves several sites.
inline const std::pair<std::string, std::string> kCallerHost = {"Host", "site.example"};

// AUrl ("http://...") with the user "u" and the password "p" in it.
inline std::string WithUserInfo(const std::string& AUrl) { return "http://u:p@" + AUrl.substr(7); }

inline void RunRedirectRuleCases(TRedirectServers& AServers, const TRedirectEntryPoint& AEntryPoint) {
  const ScopedEnv noProxy("no_proxy", "127.0.0.1,localhost");
  const auto send = [&](const std::string& AUrl, const TRequestFields& AFields) {
    AServers.Forget();
    return AEntryPoint.Send(AUrl, AFields);
  };
  const std::vector<std::string> target = {"/target"};
  const struct {
    int Code;
    std::vector<std::string> Locations;  // one line each
    int Status;                          // of the last answer
    const char* Body;
  } statuses[] = {
      {301, target, 200, "target"},
      {302, target, 200, "target"},
      {303, target, 200, "target"},
      {307, target, 200, "target"},
      {308, target, 200, "target"},
      {300, target, 300, "moved"},  // the choice is the user's
      {304, target, 304, ""},       // not modified: the answer itself
      {302, {}, 302, "moved"},      // nowhere to go
      // "Location" is given once: two lines that agree are one, lines that differ say nowhere
      // a client may trust, so the answer is handed back (never their values joined by ", ").
      {302, {"/target", "/target"}, 200, "target"},
      {302, {"/la", "/lb"}, 302, "moved"},
      {307, {"/la", AServers.Other("/lb")}, 307, "moved"},
  };
  for (const auto& row : statuses) {
    SCOPED_TRACE("status " + std::to_string(row.Code) + " with " + std::to_string(row.Locations.size()) +
                 " Location lines");
    const TRedirectOutcome outcome = send(AServers.First(TRedirectServers::Redirect(row.Code, row.Locations)), {});
    EXPECT_EQ(outcome.Status, row.Status) << outcome.Failure;
    EXPECT_EQ(outcome.Body, row.Body);
    const std::vector<TReceivedRequest> received = AServers.Received();
    ASSERT_EQ(received.size(), row.Status == 200 ? 2u : 1u);
    if (row.Status == 200) {
      EXPECT_EQ(received.back().Path, "/target");
    }
  }

  // Credentials stay with the origin (scheme, host and port) they were given for.
  const struct {
    const char* What;
    std::string Url;
    const char* Server;  // that the target is on
    bool Kept;           // the caller's fields
    bool KeptFromUrl;    // credentials in the URL: only where the URL goes, to a relative target
  } origins[] = {
      {"a relative target", AServers.First(TRedirectServers::Redirect(302, "/heard")), "first", true, true},
      {"the same origin written out", AServers.First(TRedirectServers::Redirect(301, AServers.First("/heard"))),
       "first", true, false},
      {"another port", AServers.First(TRedirectServers::Redirect(302, AServers.Other("/heard"))), "other", false,
       false},
      {"another host name", AServers.First(TRedirectServers::Redirect(307, AServers.Localhost("/heard"))), "first",
       false, false},
      {"https", AServers.First(TRedirectServers::Redirect(308, AServers.Tls("/heard"))), "tls", false, false},
      {"back at the first origin",
       AServers.First(
           TRedirectServers::Redirect(302, AServers.Tls(TRedirectServers::Redirect(303, AServers.First("/heard"))))),
       "first", true, false},
  };
  for (const auto& row : origins) {
    if (AEntryPoint.TakesFields) {
      SCOPED_TRACE(std::string("fields, ") + row.What);
      TRequestFields fields = kCredentialFields;
      fields.push_back(kCallerHost);
      const TRedirectOutcome outcome = send(row.Url, fields);
      ASSERT_EQ(outcome.Status, 200) << outcome.Failure;
      const std::vector<TReceivedRequest> received = AServers.Received();
      ASSERT_GE(received.size(), 2u);
      EXPECT_EQ(received.back().Server, row.Server);
      for (const auto& [name, value] : kCredentialFields) {
        EXPECT_EQ(received.front().Field(name), value);
        EXPECT_EQ(received.back().Field(name), row.Kept ? value : "none") << name;
      }
      // The caller's name for the first server; another server is named by its own URL.
      EXPECT_EQ(received.front().Field("Host"), kCallerHost.second);
      EXPECT_EQ(received.back().Field("Host") == kCallerHost.second, row.Kept) << received.back().Field("Host");
    }
    SCOPED_TRACE(std::string("the URL's, ") + row.What);
    const TRedirectOutcome outcome = send(WithUserInfo(row.Url), {});
    ASSERT_EQ(outcome.Status, 200) << outcome.Failure;
    const std::vector<TReceivedRequest> received = AServers.Received();
    ASSERT_GE(received.size(), 2u);
    EXPECT_EQ(received.front().Field("Authorization"), "Basic dTpw");
    EXPECT_EQ(received.back().Field("Authorization"), row.KeptFromUrl ? "Basic dTpw" : "none");
  }

  // Answers no server library gives, on connections kept open: a Location folded into the
  // field before it or in a chunked body's trailer sends nothing on, and the trailer takes
  // nothing from the head; the answer that is the result reaches the caller whole.
  const std::string elsewhere = AServers.Other("/heard");
  const std::string chunked =
      "Content-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\nD\r\nREDIRECT-BODY\r\n0\r\n";
  const struct {
    const char* What;
    std::string Answer;
    int Status;
    const char* Body;
    std::vector<std::string> Paths;  // that the raw server received; no other server received any
  } raws[] = {
      {"a Location folded after a blank",
       "HTTP/1.1 302 Found\r\nX-A: 1\r\n Location: " + elsewhere +
           "\r\nContent-Type: text/plain\r\nContent-Length: 13\r\n\r\nREDIRECT-BODY",
       302,
       "REDIRECT-BODY",
       {"/raw"}},
      {"a Location folded after a tab",
       "HTTP/1.1 302 Found\r\nX-A: 1\r\n\tLocation: " + elsewhere +
           "\r\nContent-Type: text/plain\r\nContent-Length: 13\r\n\r\nREDIRECT-BODY",
       302,
       "REDIRECT-BODY",
       {"/raw"}},
      {"a Location in the trailer",
       "HTTP/1.1 302 Found\r\n" + chunked + "Location: " + elsewhere + "\r\n\r\n",
       302,
       "REDIRECT-BODY",
       {"/raw"}},
      {"a trailer's Location beside the head's",
       "HTTP/1.1 302 Found\r\nLocation: /x\r\n" + chunked + "Location: " + elsewhere + "\r\n\r\n",
       200,
       "target",
       {"/raw", "/x"}},
      {"a trailer's Content-Type",
       "HTTP/1.1 200 OK\r\n" + chunked + "Content-Type: text/html\r\n\r\n",
       200,
       "REDIRECT-BODY",
       {"/raw"}},
  };
  for (const auto& row : raws) {
    SCOPED_TRACE(row.What);
    const TRedirectOutcome outcome = send(AServers.Raw("/raw", row.Answer), {});
    EXPECT_EQ(outcome.Status, row.Status) << outcome.Failure;
    EXPECT_EQ(outcome.Body, row.Body);
    EXPECT_EQ(outcome.ContentType, "text/plain");
    std::vector<std::string> paths;
    for (const TReceivedRequest& request : AServers.Received())
      paths.push_back(request.Server == "raw" ? request.Path : request.Server + " " + request.Path);
    EXPECT_EQ(paths, row.Paths);
  }

  // Answers whose heads readers may split or read in different ways: each entry point reads
  // them as libcurl does, or fails.
  for (const TAnswerHeadCase& row : kAnswerHeadCases) {
    SCOPED_TRACE(row.What);
    const std::string other = AServers.Other("");
    const TRedirectOutcome outcome = send(AServers.Raw("/raw", AnswerHeadCaseBytes(row, other)), {});
    const bool followed = row.Status != 0 && row.SendsOn;
    EXPECT_EQ(outcome.Status, followed ? 200 : row.Status) << outcome.Failure;
    EXPECT_EQ(outcome.Body, followed ? "target" : row.Body);
    if (row.Status == 0) {
      EXPECT_NE(outcome.Failure.find(AEntryPoint.NoAnswer), std::string::npos) << outcome.Failure;
    }
    std::vector<std::string> paths;
    for (const TReceivedRequest& request : AServers.Received())
      paths.push_back(request.Server == "raw" ? request.Path : request.Server + " " + request.Path);
    std::vector<std::string> expected = {"/raw"};
    if (followed) expected.push_back("other /x");
    EXPECT_EQ(paths, expected);
  }

  {
    SCOPED_TRACE("a loop");
    const TRedirectOutcome outcome = send(AServers.First("/loop"), {});
    EXPECT_EQ(outcome.Status, 0);
    EXPECT_NE(outcome.Failure.find(AEntryPoint.TooMany), std::string::npos) << outcome.Failure;
    EXPECT_EQ(AServers.Received().size(), 11u);
  }

  for (const std::string target :
       {"ftp://127.0.0.1/file", "file:///etc/passwd", "data:text/plain,x", "http:///nohost", "http://a b/"}) {
    SCOPED_TRACE("a target that is refused: " + target);
    const TRedirectOutcome outcome = send(AServers.First(TRedirectServers::Redirect(302, target)), {});
    EXPECT_EQ(outcome.Status, 0);
    EXPECT_NE(outcome.Failure.find(AEntryPoint.Refused), std::string::npos) << outcome.Failure;
    EXPECT_EQ(AServers.Received().size(), 1u);
  }
}

}  // namespace testsupport
