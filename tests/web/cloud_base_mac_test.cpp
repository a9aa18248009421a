// The Apple request back end against local servers: what it sends, what it keeps, how each
// request ends.
#include "web/FMX.VKOZRLCloudBase.Mac.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/network/UrlConnection.h"
#include "platform/network/UrlRequest.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/Forms.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"
#include "rtl/StringFunctions.h"
#include "rtl/Utf8.h"
#include "support/CannedHttpServer.h"
#include "support/LocalHttpServer.h"
#include "support/RedirectCases.h"
#include "support/ScopedEnv.h"
#include "support/ServerGate.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"
#include "web/FMX.VKOZRLCloudBase.WEB.h"
#include "web/FMX.VKOZRLWebBrowser.iOS.h"

namespace vkozrl {
namespace {

using rtl::Utf8ToString;

// "METHOD\n", "Name: value\n" per header the server got, then "\n" and the body.
void EchoCloudRequest(const httplib::Request& ARequest, httplib::Response& AResponse) {
  std::string dump = ARequest.method + "\n";
  for (const auto& [name, value] : ARequest.headers) dump += name + ": " + value + "\n";
  // A blank line separates the headers from the body, so a test can find the start of the body by
  // searching for "\n" plus the body, e.g. "\nabcdefghij".
  AResponse.set_content(dump + "\n" + ARequest.body, "text/plain");
}

// The shared servers: plain and TLS, both on 127.0.0.1.
struct TCloudServers {
  // Members are built in declaration order. The folder exists before the certificates are written
  // into it, and the servers are made in the constructor body after both.
  testsupport::TempDir Folder;
  testsupport::TTestCertificates Certificates{Folder.Path()};
  // Atomic because the server's handler threads increment it while the test thread reads it.
  std::atomic<int> Hits{0};
  testsupport::TServerGate Gate;
  std::unique_ptr<testsupport::TLocalHttpServer> Http;
  std::unique_ptr<testsupport::TLocalHttpsServer> Https;

  void Routes(httplib::Server& AServer) {
    // One request per connection: a kept connection would hold the server up when it stops.
    AServer.set_keep_alive_max_count(1);
    AServer.Get(R"(/status/(\d+))", [](const httplib::Request& ARequest, httplib::Response& AResponse) {
      // The status comes from the path, e.g. /status/404 answers 404 with "body 404"; a 204 gets
      // no body.
      AResponse.status = std::stoi(ARequest.matches[1]);
      if (AResponse.status != 204) AResponse.set_content("body " + std::string(ARequest.matches[1]), "text/plain");
    });
    AServer.Get(R"(/bytes/(\d+))", [](const httplib::Request& ARequest, httplib::Response& AResponse) {
      AResponse.set_content(testsupport::PatternBytes(std::stoul(ARequest.matches[1])), "application/octet-stream");
    });
    AServer.Get("/text", [](const httplib::Request&, httplib::Response& AResponse) {
      AResponse.set_content("h\xC3\xA9llo", "text/plain");
    });
    AServer.Get("/latin1", [](const httplib::Request&, httplib::Response& AResponse) {
      // The same word as /text, but with a byte that is not valid UTF-8.
      AResponse.set_content("h\xE9llo", "text/plain");
    });
    // Pieces with pauses between them, of no announced length.
    AServer.Get("/chunked", [](const httplib::Request&, httplib::Response& AResponse) {
      AResponse.set_chunked_content_provider("text/plain", [](size_t AOffset, httplib::DataSink& ASink) {
        // AOffset counts the bytes already sent. Three 5-byte pieces reach 15, then the stream
        // ends, giving "piecepiecepiece".
        if (AOffset >= 15) {
          ASink.done();
          return true;
        }
        // The pause makes the pieces arrive in separate reads.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASink.write("piece", 5);
        return true;
      });
    });
    // Counts the requests that reach /count. The tests compare Hits before and after a request to
    // prove that nothing was sent.
    AServer.Get("/count", [this](const httplib::Request&, httplib::Response& AResponse) {
      ++Hits;
      AResponse.set_content("counted", "text/plain");
    });
    AServer.Get("/redirect",
                [](const httplib::Request&, httplib::Response& AResponse) { AResponse.set_redirect("/text"); });
    AServer.Get("/redirect-ftp", [](const httplib::Request&, httplib::Response& AResponse) {
      // Redirects to a scheme the back end is expected not to follow; the matching row expects
      // "failed".
      AResponse.set_redirect("ftp://127.0.0.1/file");
    });
    AServer.Get("/echo", EchoCloudRequest);
    AServer.Post("/echo", EchoCloudRequest);
    AServer.Put("/echo", EchoCloudRequest);
    AServer.Patch("/echo", EchoCloudRequest);
    AServer.Delete("/echo", EchoCloudRequest);
  }

  TCloudServers() {
    // Both servers get the same routes; the HTTPS server uses the certificate and key that the
    // authority signed.
    Http = std::make_unique<testsupport::TLocalHttpServer>([this](httplib::Server& AServer) { Routes(AServer); });
    Https = std::make_unique<testsupport::TLocalHttpsServer>([this](httplib::SSLServer& AServer) { Routes(AServer); },
                                                             Certificates.CertFile().c_str(),
                                                             Certificates.KeyFile().c_str());
  }
};

// One request through the back end, with what it reported.
struct TCloudRun {
  std::unique_ptr<TVKOZRLCloudBaseRequestResult> Result{rtl::New<TVKOZRLCloudBaseRequestResult>()};
  std::string Ended;  // "complete", "failed", "cancelled", joined when more than one ran
  std::vector<std::pair<float, bool>> Progress;

  explicit TCloudRun(const std::string& AURL) {
    Result->SetURL(Utf8ToString(AURL));
    // Each ending appends its name, so two endings would show up joined, e.g. "completefailed",
    // and fail the exact comparisons.
    Result->SetOnComplete([this](TVKOZRLCloudBaseRequestResult*) { Ended += "complete"; });
    Result->SetOnFailed([this](TVKOZRLCloudBaseRequestResult*) { Ended += "failed"; });
    Result->SetOnCancelled([this](TVKOZRLCloudBaseRequestResult*) { Ended += "cancelled"; });
    Result->SetOnProgress([this](TVKOZRLCloudBaseRequestResult*, float AProgress, bool AUpload) {
      Progress.emplace_back(AProgress, AUpload);
    });
  }
  void Execute() {
    // A new back end for each request, released when Execute returns. The tests read the results
    // straight after, so ExecuteRequest has ended by then.
    IVKOZRLCustomCloudBasePtr backEnd(rtl::New<TVKOZRLMacCloudBase>(nullptr));
    backEnd->ExecuteRequest(Result.get());
  }
  std::string Text() const { return rtl::StringToUtf8(Result->ResultString()); }
};

class CloudBaseMacTest : public testing::Test {
 protected:
  // The servers start once for the whole suite and are deleted when it ends.
  static void SetUpTestSuite() { FServers = new TCloudServers(); }
  static void TearDownTestSuite() { delete std::exchange(FServers, nullptr); }

  static std::string Url(const std::string& APath) { return FServers->Http->Url(APath); }

  static inline TCloudServers* FServers = nullptr;
  // Keeps local requests away from any proxy set in the environment.
  const testsupport::ScopedEnv FNoProxy{"no_proxy", "127.0.0.1,localhost"};
  testsupport::TempDir FFolder;
  // Set up for each test; FServers already exists because SetUpTestSuite runs before any fixture
  // is built.
  const ios::TTrustedCertificatesScope FTrusted{FServers->Certificates.CAFile()};
};

TEST_F(CloudBaseMacTest, KeepsEachResultKindAsItsStatusAllows) {
  const struct {
    const char* Name;
    std::string Path;
    rtl::Byte Kind;
    int Status;
    std::string Text;    // ResultString
    std::string Stream;  // ResultStream's content ("-" untouched)
    std::string File;    // ResultFile's content ("-" not written)
  } rows[] = {
      {"text, decoded as UTF-8", "/text", rrkString, 200, "h\xC3\xA9llo", "-", "-"},
      {"text that is no UTF-8 is empty", "/latin1", rrkString, 200, "", "-", "-"},
      {"stream for 201", "/status/201", rrkStream, 201, "", "body 201", "-"},
      {"file for 202", "/status/202", rrkFile, 202, "", "-", "body 202"},
      // 203 is no success here: the body is text and the stream stays as it was.
      {"203 goes to text", "/status/203", rrkStream, 203, "body 203", "-", "-"},
      {"404 goes to text", "/status/404", rrkFile, 404, "body 404", "-", "-"},
      {"500 goes to text", "/status/500", rrkString, 500, "body 500", "-", "-"},
      // A 204 has no body, and its file is written empty.
      {"204 writes an empty file", "/status/204", rrkFile, 204, "", "-", ""},
      {"redirect followed", "/redirect", rrkString, 200, "h\xC3\xA9llo", "-", "-"},
      {"chunked body", "/chunked", rrkStream, 200, "", "piecepiecepiece", "-"},
      {"body as long as announced", "/bytes/100000", rrkStream, 200, "", testsupport::PatternBytes(100000), "-"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const std::string file = FFolder.File("result.bin");
    // Removed first, so the exists check reflects only this row's run.
    std::filesystem::remove(file);
    rtl::TMemoryStream stream;
    TCloudRun run(Url(row.Path));
    // All three targets are set on each row; the kind and status decide which one receives the
    // body.
    run.Result->SetResultKind(row.Kind);
    run.Result->SetResultStream(&stream);
    run.Result->SetResultFile(Utf8ToString(file));
    run.Execute();
    EXPECT_EQ(run.Ended, "complete");
    EXPECT_TRUE(run.Result->Done());
    EXPECT_EQ(run.Result->ResponseCode(), row.Status);
    EXPECT_EQ(run.Text(), row.Text);
    const std::string streamed(reinterpret_cast<const char*>(stream.Memory()), size_t(stream.Size()));
    // "-" means the stream must stay empty; otherwise its bytes must match exactly.
    EXPECT_EQ(row.Stream == "-" ? stream.Size() == 0 : streamed == row.Stream, true) << streamed;
    if (row.Stream != "-") {
      // After writing, the stream is expected to be rewound for the caller.
      EXPECT_EQ(stream.Position(), 0);
    }
    EXPECT_EQ(std::filesystem::exists(file), row.File != "-");
    if (row.File != "-") {
      EXPECT_EQ(testsupport::ReadFileBytes(file), row.File);
    }
  }
}

TEST_F(CloudBaseMacTest, SendsVerbsHeadersAndBodies) {
  const std::string upload = FFolder.File("upload.bin");
  testsupport::WriteFileBytes(upload, "0123456789");
  rtl::TMemoryStream tenBytes;
  tenBytes.WriteBuffer("abcdefghij", 10);
  const struct {
    const char* Name;
    const char16_t* Verb;
    rtl::Byte Method;
    bool File;  // upload.bin, else the ten-byte stream (when Stream)
    bool Stream;
    bool Custom;  // CustomHeaders
    const char16_t* PostData;
    std::vector<std::string> Expected;    // lines of the echo
    std::vector<std::string> Unexpected;  // not in the echo
  } rows[] = {
      {"plain GET",
       u"GET",
       rmGET,
       false,
       false,
       false,
       u"",
       {"GET\n", "X-Test: one\n", "Content-Type: text/plain\n"},
       {"Content-Length"}},
      {"POST of a stream gets upload headers",
       u"POST",
       rmPOST,
       false,
       true,
       false,
       u"",
       {"POST\n", "Content-Length: 10\n", "Content-Type: application/octet-stream\n",
        "Content-Transfer-Encoding: binary\n", "\nabcdefghij"},
       {}},
      {"custom headers: none added",
       u"POST",
       rmPOST,
       false,
       true,
       true,
       u"",
       {"\nabcdefghij"},
       {"Content-Transfer-Encoding", "application/octet-stream"}},
      // The length sent counts the whole body, PostData included.
      {"PUT of a file after PostData",
       u"PUT",
       rmPUT,
       true,
       false,
       false,
       u"x=",
       {"PUT\n", "Content-Length: 12\n", "\nx=0123456789"},
       {}},
      {"PATCH", u"PATCH", rmPATCH, true, false, false, u"", {"PATCH\n", "\n0123456789"}, {}},
      // The server takes the form apart: its body is judged by the oracle test.
      {"form-data",
       u"POST",
       rmPOSTMULTIPART,
       true,
       false,
       false,
       u"Content-Disposition: form-data; name=\"f\"\r\n\r\n",
       {"Content-Type: multipart/form-data; boundary=AaB03x\n"},
       {"Content-Transfer-Encoding", "X-Test: one\nContent-Type: text/plain"}},
      {"related",
       u"PUT",
       rmPUTMULTIPARTRELATED,
       false,
       true,
       false,
       u"Content-Type: text/plain\r\n\r\n",
       {"Content-Type: multipart/related; boundary=AaB03x\n",
        "\n\r\nContent-Type: text/plain\r\n\r\nabcdefghij\r\n--AaB03x--\r\n"},
       {}},
      {"DELETE without a body", u"DELETE", rmDELETE, false, false, false, u"", {"DELETE\n"}, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TCloudRun run(Url("/echo"));
    run.Result->SetMethodString(row.Verb);
    run.Result->SetMethod(row.Method);
    run.Result->AddHeader(u"X-Test", u"one");
    run.Result->AddHeader(u"Content-Type", u"text/plain");  // the multipart type replaces it
    // The connection frames the body by its length, so the caller's framing never goes.
    run.Result->AddHeader(u"Transfer-Encoding", u"chunked");
    if (row.File) run.Result->SetUploadFile(Utf8ToString(upload));
    if (row.Stream) run.Result->SetUploadStream(&tenBytes);
    run.Result->SetCustomHeaders(row.Custom);
    run.Result->SetPostData(row.PostData);
    // Leaves the stream at position 7; a back end that read from there would send only "hij".
    tenBytes.SetPosition(7);  // the back end rewinds
    run.Execute();
    ASSERT_EQ(run.Ended, "complete") << run.Text();
    for (const auto& expected : row.Expected) EXPECT_NE(run.Text().find(expected), std::string::npos) << expected;
    for (const auto& unexpected : row.Unexpected)
      EXPECT_EQ(run.Text().find(unexpected), std::string::npos) << unexpected;
    const bool uploads = row.File || row.Stream;
    // When something is uploaded, the first progress report is expected to be (100, true). A
    // request with nothing to upload must not start with it.
    EXPECT_EQ(run.Progress.empty() ? false : run.Progress.front() == std::make_pair(100.0f, true), uploads);
  }
}

// The verb and body after each redirect status, with what the target received: the fields
// that describe the body go with it, the credentials stay (one origin).
TEST_F(CloudBaseMacTest, ARedirectChangesTheVerbAndBodyAsHttpSays) {
  // The first server answers with a redirect, and the target records what each request brought.
  testsupport::TRedirectServers servers;
  const struct {
    int Status;
    const char16_t* Verb;
    rtl::Byte Method;
    const char* Sent;  // the verb the target received
    bool KeepsBody;    // and with it Content-Type and Content-Length
  } rows[] = {
      // 303: "see other" - fetched, whatever was sent; only HEAD stays.
      {303, u"GET", rmGET, "GET", false},
      {303, u"HEAD", rmGET, "HEAD", true},
      {303, u"POST", rmPOST, "GET", false},
      {303, u"PUT", rmPUT, "GET", false},
      {303, u"DELETE", rmDELETE, "GET", false},
      // 301 and 302: a POST becomes a GET, as clients have always done; others are kept.
      {301, u"GET", rmGET, "GET", true},
      {301, u"HEAD", rmGET, "HEAD", true},
      {301, u"POST", rmPOST, "GET", false},
      {301, u"PUT", rmPUT, "PUT", true},
      {301, u"DELETE", rmDELETE, "DELETE", true},
      {302, u"GET", rmGET, "GET", true},
      {302, u"HEAD", rmGET, "HEAD", true},
      {302, u"POST", rmPOST, "GET", false},
      {302, u"PUT", rmPUT, "PUT", true},
      {302, u"DELETE", rmDELETE, "DELETE", true},
      // 307 and 308 send the same request again.
      {307, u"GET", rmGET, "GET", true},
      {307, u"HEAD", rmGET, "HEAD", true},
      {307, u"POST", rmPOST, "POST", true},
      {307, u"PUT", rmPUT, "PUT", true},
      {307, u"DELETE", rmDELETE, "DELETE", true},
      {308, u"GET", rmGET, "GET", true},
      {308, u"HEAD", rmGET, "HEAD", true},
      {308, u"POST", rmPOST, "POST", true},
      {308, u"PUT", rmPUT, "PUT", true},
      {308, u"DELETE", rmDELETE, "DELETE", true},
      // A multipart body's type, boundary and all, goes with the body.
      {303, u"POST", rmPOSTMULTIPART, "GET", false},
      {307, u"POST", rmPOSTMULTIPART, "POST", true},
  };
  for (const auto& row : rows) {
    const std::string verb = rtl::StringToUtf8(row.Verb);
    SCOPED_TRACE(verb + " " + std::to_string(row.Status) + (row.Method == rmPOSTMULTIPART ? " multipart" : ""));
    // Forget clears what was recorded, so Received below holds exactly this row's two requests.
    servers.Forget();
    TCloudRun run(servers.First(testsupport::TRedirectServers::Redirect(row.Status, "/target")));
    run.Result->SetMethodString(row.Verb);
    run.Result->SetMethod(row.Method);
    // A multipart POST carries a form part. Every other verb except HEAD carries "x=1", so it can
    // be checked whether the body goes along with the redirect.
    if (row.Method == rmPOSTMULTIPART)
      run.Result->SetPostData(u"Content-Disposition: form-data; name=\"f\"\r\n\r\nx");
    else if (verb != "HEAD")
      run.Result->SetPostData(u"x=1");                      // a GET may carry a body too
    run.Result->AddHeader(u"Content-Type", u"text/plain");  // the multipart type replaces it
    // The connection frames the body by its length, so the caller's framing never goes.
    run.Result->AddHeader(u"Transfer-Encoding", u"chunked");
    // Credential fields sent to the same origin are expected to arrive unchanged at the target.
    for (const auto& [name, value] : testsupport::kCredentialFields)
      run.Result->AddHeader(Utf8ToString(name), Utf8ToString(value));
    run.Execute();
    ASSERT_EQ(run.Ended, "complete") << run.Text();
    EXPECT_EQ(run.Result->ResponseCode(), 200);
    const std::vector<testsupport::TReceivedRequest> received = servers.Received();
    ASSERT_EQ(received.size(), 2u);
    const testsupport::TReceivedRequest& sent = received[0];
    const testsupport::TReceivedRequest& target = received[1];
    EXPECT_EQ(sent.Method, verb);
    EXPECT_EQ(target.Method, row.Sent);
    // When the body is dropped, the target gets an empty body, and its Content-Type and
    // Content-Length read "none".
    EXPECT_EQ(target.Body, row.KeepsBody ? sent.Body : "");
    EXPECT_EQ(target.Field("Content-Type"), row.KeepsBody ? sent.Field("Content-Type") : "none");
    EXPECT_EQ(target.Field("Content-Length"), row.KeepsBody ? sent.Field("Content-Length") : "none");
    // The caller's chunked header is never sent, neither on the first request nor after the
    // redirect.
    EXPECT_EQ(sent.Field("Transfer-Encoding"), "none");
    EXPECT_EQ(target.Field("Transfer-Encoding"), "none");
    for (const auto& [name, value] : testsupport::kCredentialFields) EXPECT_EQ(target.Field(name), value) << name;
  }
}

TEST_F(CloudBaseMacTest, FollowsRedirectsByTheOneRule) {
  testsupport::TRedirectServers servers;
  // Trusts the redirect servers' own authority for their HTTPS cases.
  const ios::TTrustedCertificatesScope trusted{servers.CAFile()};
  testsupport::RunRedirectRuleCases(
      servers, {[](const std::string& AUrl, const testsupport::TRequestFields& AFields) {
                  // Adapts one request to the outcome the shared rule cases compare.
                  TCloudRun run(AUrl);
                  for (const auto& [name, value] : AFields)
                    run.Result->AddHeader(Utf8ToString(name), Utf8ToString(value));
                  run.Execute();
                  // A run that did not complete reports status 0, with its error text in the third
                  // field.
                  if (run.Ended != "complete") return testsupport::TRedirectOutcome{0, "", run.Text(), ""};
                  std::string type;
                  // The Content-Type is matched by name regardless of case.
                  for (const auto& [name, value] : run.Result->ResponseHeaders())
                    if (rtl::SameText(name, u"Content-Type")) type = rtl::StringToUtf8(value);
                  return testsupport::TRedirectOutcome{run.Result->ResponseCode(), run.Text(), "", type};
                },
                true, "Maximum (10) redirects followed", "where no request may go", ""});
}

TEST_F(CloudBaseMacTest, ReportsProgressPerChunkOrOnceAtTheEnd) {
  {
    SCOPED_TRACE("known length: one call per arrival, the last 100");
    // 3,000,000 bytes is large enough to arrive in several reads, so several progress calls are
    // expected.
    TCloudRun run(Url("/bytes/3000000"));
    run.Execute();
    ASSERT_FALSE(run.Progress.empty());
    EXPECT_EQ(run.Progress.back(), std::make_pair(100.0f, false));
    // Progress never goes backwards.
    for (size_t i = 1; i < run.Progress.size(); ++i) EXPECT_LE(run.Progress[i - 1].first, run.Progress[i].first);
    EXPECT_EQ(run.Result->TotalBytes(), 3000000);
    EXPECT_EQ(run.Result->ReceivedBytes(), 3000000);
  }
  {
    SCOPED_TRACE("unknown length: 100 once at the end");
    TCloudRun run(Url("/chunked"));
    run.Execute();
    // Without a Content-Length there is no total, so 100 is reported once when the body ends.
    EXPECT_EQ(run.Progress, (std::vector<std::pair<float, bool>>{{100.0f, false}}));
  }
}

TEST_F(CloudBaseMacTest, EndsThroughExactlyOneCallback) {
  // Answers each connection with the raw bytes given to SetAnswer, so malformed responses can be
  // sent.
  testsupport::TCannedHttpServer canned;
  const struct {
    const char* Name;
    std::string URL;
    bool Cancelled;
    std::string Answer;  // of the canned server, when the URL is its
    std::string Ended;
    std::string Text;  // start of ResultString
  } rows[] = {
      {"cancelled at the start: nothing sent", Url("/count"), true, "", "cancelled", ""},
      {"empty URL: completes untouched", "", false, "", "complete", ""},
      {"nobody listening", "http://127.0.0.1:1/", false, "", "failed", "The request failed"},
      {"another scheme", "ftp://127.0.0.1/file", false, "", "failed", "The request failed"},
      {"redirect to another scheme", Url("/redirect-ftp"), false, "", "failed", "The request failed"},
      // The body ends with the connection: complete.
      {"close-delimited body", canned.Url("/"), false, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nuntil the end",
       "complete", "until the end"},
      {"body cut short", canned.Url("/"), false, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly this", "failed",
       "The request failed"},
      {"no HTTP at all", canned.Url("/"), false, "SSH-2.0-OpenSSH\r\n\r\n", "failed", "The request failed"},
      {"status without digits", canned.Url("/"), false, "HTTP/1.1 abc\r\n\r\n", "failed", "The"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    canned.SetAnswer(row.Answer);
    const int hits = FServers->Hits;
    TCloudRun run(row.URL);
    run.Result->SetDone(true);  // handed in as if ended: cleared at the start
    // Returning false reports the task as cancelled; the first row cancels before anything is
    // sent.
    run.Result->SetOnCheckTaskStatus([&] { return !row.Cancelled; });
    run.Execute();
    EXPECT_EQ(run.Ended, row.Ended);
    // Every ending, failure and cancellation included, leaves Done set.
    EXPECT_TRUE(run.Result->Done());
    // Only the start of the text is compared; the row with no digits checks just "The".
    EXPECT_EQ(run.Text().substr(0, row.Text.size()), row.Text) << run.Text();
    // Only the cancelled row points at /count, and it must not reach the server, so Hits never
    // changes.
    EXPECT_EQ(FServers->Hits, hits);
    if (row.URL.empty()) {
      // An empty URL never gets a status, so ResponseCode stays 0.
      EXPECT_EQ(run.Result->ResponseCode(), 0);
    }
  }
}

TEST_F(CloudBaseMacTest, ComponentFreedByItsOwnHandlerLeavesNoPopupBehind) {
  TVKOZRLCloudBasePlatformServices::Current()->RemovePlatformService(IVKOZRLCloudBaseService::IID);
  // With the registry emptied, the Mac back end serves the component made next.
  cloudbasemac::RegisterCloudBaseService();
  TVKOZRLCustomCloudBase* cloud = rtl::New<TVKOZRLCustomCloudBase>(nullptr);
  // An extra reference keeps the back end alive after its handler deletes the component.
  IVKOZRLCustomCloudBasePtr heldBackEnd = cloud->CloudBase();
  TCloudRun run(Url("/text"));
  // The component goes with its popup while its back end still runs the request.
  run.Result->SetOnComplete([&](TVKOZRLCloudBaseRequestResult*) { delete std::exchange(cloud, nullptr); });
  cloud->ExecuteRequest(run.Result.get());
  EXPECT_EQ(cloud, nullptr);
  auto* backEnd = dynamic_cast<TVKOZRLMacCloudBase*>(heldBackEnd.Get());
  // Deleting the component is expected to clear the back end's popup pointer.
  EXPECT_EQ(backEnd->WebBrowserPopup(), nullptr);
  // Closing must find no popup left to close.
  heldBackEnd->CloseBrowser();  // nothing left to close
  heldBackEnd = nullptr;        // frees no popup a second time
  cloudbasemac::UnRegisterCloudBaseService();
}

TEST_F(CloudBaseMacTest, RefusesRequestsThatWouldBeSentWrongly) {
  rtl::TMemoryStream holdsBoundary;
  // The 14 bytes contain CRLF, "--" and the boundary "AaB03x" that multipart requests use, so the
  // body would end the form early.
  holdsBoundary.WriteBuffer("a\r\n--AaB03x\r\nb", 14);
  const struct {
    const char* Name;
    const char16_t* HeaderValue;
    rtl::Byte Method;
    const char* Reason;
  } rows[] = {
      {"line feed in a value", u"a\nInjected: 1", rmGET, "line break"},
      {"carriage return in a value", u"a\rb", rmGET, "line break"},
      {"content holding the boundary", u"fine", rmPOSTMULTIPART, "boundary"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const int hits = FServers->Hits;
    TCloudRun run(Url("/count"));
    // The multipart row uses a harmless value, so only the boundary check can refuse it.
    run.Result->AddHeader(u"X-Value", row.HeaderValue);
    run.Result->SetMethod(row.Method);
    if (row.Method == rmPOSTMULTIPART) run.Result->SetUploadStream(&holdsBoundary);
    run.Execute();
    EXPECT_EQ(run.Ended, "failed");
    EXPECT_NE(run.Text().find(row.Reason), std::string::npos) << run.Text();
    // A refused request is never sent: Hits is unchanged.
    EXPECT_EQ(FServers->Hits, hits);
  }
}

TEST_F(CloudBaseMacTest, UnreadableUploadFileEndsAndThenRaises) {
  TCloudRun run(Url("/echo"));
  run.Result->SetMethodString(u"POST");
  run.Result->SetUploadFile(Utf8ToString(FFolder.File("missing.bin")));
  // The back end reports "failed" and sets Done before the open error escapes to the caller.
  EXPECT_THROW(run.Execute(), rtl::EFOpenError);
  EXPECT_EQ(run.Ended, "failed");
  EXPECT_TRUE(run.Result->Done());
}

TEST_F(CloudBaseMacTest, FileResultReplacesTheFileOnlyWhenTheBodyIsWhole) {
  testsupport::TCannedHttpServer canned;
  const std::string file = FFolder.File("kept.bin");
  const struct {
    const char* Name;
    std::string URL;
    std::string Answer;
    std::string File;  // afterwards
  } rows[] = {
      {"error status keeps the file", Url("/status/404"), "", "old"},
      {"cut-off body keeps the file", canned.Url("/"), "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nhalf", "old"},
      {"whole body replaces it", Url("/bytes/70000"), "", testsupport::PatternBytes(70000)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    testsupport::WriteFileBytes(file, "old");
    canned.SetAnswer(row.Answer);
    TCloudRun run(row.URL);
    run.Result->SetResultKind(rrkFile);
    run.Result->SetResultFile(Utf8ToString(file));
    run.Execute();
    // Only a whole body with a success status replaces the file; a 404 and a cut-off body keep
    // "old".
    EXPECT_EQ(testsupport::ReadFileBytes(file), row.File);
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FFolder.Path()), {}), 1);
  }
}

TEST_F(CloudBaseMacTest, VerifiesTls) {
  {
    SCOPED_TRACE("trusted authority");
    // The same routes over HTTPS, using the test authority that the fixture trusts.
    TCloudRun run(FServers->Https->Url("/text", "https"));
    run.Execute();
    EXPECT_EQ(run.Ended, "complete");
    EXPECT_EQ(run.Text(), "h\xC3\xA9llo");
  }
  {
    SCOPED_TRACE("the system's authorities do not know the test's");
    const ios::TTrustedCertificatesScope systems{""};
    TCloudRun run(FServers->Https->Url("/text", "https"));
    run.Execute();
    EXPECT_EQ(run.Ended, "failed");
    // The failure comes before any HTTP answer, so the status stays 0.
    EXPECT_EQ(run.Result->ResponseCode(), 0);
  }
}

TEST_F(CloudBaseMacTest, WorksOffTheMainThread) {
  TCloudRun run(Url("/chunked"));
  // Runs the whole request on a thread of its own; join waits for it before the checks.
  std::thread([&] { run.Execute(); }).join();
  EXPECT_EQ(run.Ended, "complete");
  EXPECT_EQ(run.Text(), "piecepiecepiece");
}

TEST_F(CloudBaseMacTest, ResponseHeadersAreAppended) {
  TCloudRun run(Url("/text"));
  // A header already in the list must keep its place at the front after the response headers are
  // added.
  run.Result->ResponseHeaders().push_back({u"Earlier", u"kept"});
  run.Execute();
  const auto& headers = run.Result->ResponseHeaders();
  ASSERT_GE(headers.size(), 2u);
  EXPECT_EQ(headers.front().Name, u"Earlier");
  EXPECT_TRUE(std::any_of(headers.begin(), headers.end(),
                          [](const auto& h) { return h.Name == u"Content-Type" && h.Value == u"text/plain"; }));
}

// ---------------------------------------------------------------------------------------
// Registration and the web back end

// The system asks before it keeps an answer in its URL cache: the back end never lets it.
TEST(CloudBaseMacDelegate, NoAnswerIsKeptInTheURLCache) {
  TVKOZRLMacCloudBaseURLConnectionDelegate delegate(nullptr);
  ios::NSURLConnection connection(ios::NSMutableURLRequest(u"http://127.0.0.1/cached", 1), delegate);
  ios::NSCachedURLResponse offered{{200, 5, {{u"Cache-Control", u"max-age=3600"}}}, "hello"};
  // Returning null refuses the offered answer, even though its Cache-Control allows an hour.
  EXPECT_EQ(delegate.connectionWillCacheResponse(connection, &offered), nullptr);
}

TEST(CloudBaseRegistrationTest, FirstRegistrationServesAndTheWebBackEndDoesNothing) {
  TVKOZRLCloudBasePlatformServices* registry = TVKOZRLCloudBasePlatformServices::Current();
  registry->RemovePlatformService(IVKOZRLCloudBaseService::IID);
  cloudbaseweb::RegisterCloudBaseService();
  // The web back end registered first, so the Mac registration is ignored.
  cloudbasemac::RegisterCloudBaseService();  // too late: the web back end serves
  IVKOZRLCloudBaseServicePtr service;
  ASSERT_TRUE(registry->SupportsPlatformService(IVKOZRLCloudBaseService::IID, service));
  EXPECT_EQ(service.Get(), cloudbaseweb::CloudBaseService().Get());

  std::unique_ptr<TVKOZRLCustomCloudBase> cloud(rtl::New<TVKOZRLCustomCloudBase>(nullptr));
  std::unique_ptr<TVKOZRLCloudBaseRequestResult> result(rtl::New<TVKOZRLCloudBaseRequestResult>());
  bool called = false;
  result->SetURL(u"http://127.0.0.1:1/");
  result->SetOnComplete([&](TVKOZRLCloudBaseRequestResult*) { called = true; });
  // The web back end is expected to do nothing here: Done stays false and no callback runs.
  cloud->ExecuteRequest(result.get());
  EXPECT_FALSE(result->Done());
  EXPECT_FALSE(called);
  // The web back end reports an upload size of 0.
  EXPECT_EQ(cloud->CloudBase()->GetUploadFileSize(result.get()), 0);

  cloudbaseweb::UnRegisterCloudBaseService();
  cloudbasemac::RegisterCloudBaseService();
  ASSERT_TRUE(registry->SupportsPlatformService(IVKOZRLCloudBaseService::IID, service));
  EXPECT_EQ(service.Get(), cloudbasemac::CloudBaseService().Get());
  // The registered Mac service makes its back end through CreateCloudBase.
  IVKOZRLCustomCloudBasePtr mac = service->CreateCloudBase(nullptr);
  auto* backEnd = dynamic_cast<TVKOZRLMacCloudBase*>(mac.Get());
  ASSERT_NE(backEnd, nullptr);
  // The back end's popup is expected to send addresses to the system's browser.
  EXPECT_TRUE(backEnd->WebBrowserPopup()->ExternalBrowser());
  {
    // The component owns its back end's popup; going, it takes both along.
    std::unique_ptr<TVKOZRLCustomCloudBase> owner(rtl::New<TVKOZRLCustomCloudBase>(nullptr));
    auto* ownBackEnd = dynamic_cast<TVKOZRLMacCloudBase*>(owner->CloudBase().Get());
    ASSERT_NE(ownBackEnd, nullptr);
    // The component that created the back end is expected to own the popup.
    EXPECT_EQ(ownBackEnd->WebBrowserPopup()->Owner(), owner.get());
  }
  cloudbasemac::UnRegisterCloudBaseService();

  // Without a back end a request fails at once.
  std::unique_ptr<TVKOZRLCustomCloudBase> lone(rtl::New<TVKOZRLCustomCloudBase>(nullptr));
  bool failed = false;
  result->SetOnFailed([&](TVKOZRLCloudBaseRequestResult*) { failed = true; });
  // No service is registered now, so the request fails at once; the result reused from above also
  // gets Done set.
  lone->ExecuteRequest(result.get());
  EXPECT_TRUE(failed);
  EXPECT_TRUE(result->Done());
}

TEST(CloudBaseRegistrationTest, ExternalBrowserOpensAndClosesThePopup) {
  // Makes sure a browser service is registered for the popup's browser.
  webbrowserios::RegisterWebBrowserService();
  std::vector<String> opened;
  fmx::TDesktopOpenerScope recorder([&](const String& ATarget) { opened.push_back(ATarget); });
  IVKOZRLCustomCloudBasePtr backEnd(rtl::New<TVKOZRLMacCloudBase>(nullptr));
  TVKOZRLWebBrowserPopup* popup = dynamic_cast<TVKOZRLMacCloudBase*>(backEnd.Get())->WebBrowserPopup();
  // The popup opens on the login address; the test does not use the callback address.
  backEnd->RunExternalBrowser(u"https://example.org/login", u"unused://callback", nullptr);
  ASSERT_TRUE(popup->Form());
  EXPECT_TRUE(popup->Form()->Visible());
  EXPECT_EQ(popup->URL(), u"https://example.org/login");
  // The popup's browser is an external one: the address goes to the system's browser.
  EXPECT_EQ(opened, std::vector<String>{u"https://example.org/login"});
  backEnd->CloseBrowser();
  EXPECT_FALSE(popup->Form()->Visible());
}

TEST(CloudBaseRegistrationTest, UploadSizeCountsIn64Bits) {
  testsupport::TempDir folder;
  const std::string big = folder.File("sparse.bin");
  testsupport::WriteFileBytes(big, "");
  // 2^32 + 5 = 4,294,967,301 bytes, too many for a 32-bit count.
  std::filesystem::resize_file(big, (rtl::Int64(1) << 32) + 5);  // sparse: no disk used
  IVKOZRLCustomCloudBasePtr backEnd(rtl::New<TVKOZRLMacCloudBase>(nullptr));
  std::unique_ptr<TVKOZRLCloudBaseRequest> request(rtl::New<TVKOZRLCloudBaseRequest>());
  const struct {
    const char* Name;
    std::string File;
    rtl::Int64 Size;
  } rows[] = {
      {"past 32 bits", big, (rtl::Int64(1) << 32) + 5},
      {"missing file", folder.File("missing"), 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    request->SetUploadFile(Utf8ToString(row.File));
    // A file that cannot be read is expected to count as 0 bytes.
    EXPECT_EQ(backEnd->GetUploadFileSize(request.get()), row.Size);
  }
  rtl::TMemoryStream stream;
  stream.WriteBuffer("12345", 5);
  request->SetUploadFile(u"");
  request->SetUploadStream(&stream);
  EXPECT_EQ(backEnd->GetUploadFileSize(request.get()), 5);
  // Writing left the stream at position 5; measuring it is expected to leave it at 0, ready to be
  // sent.
  EXPECT_EQ(stream.Position(), 0);
}

}  // namespace
}  // namespace vkozrl
