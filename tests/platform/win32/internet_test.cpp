// The internet stand-in against a local server: requests, header queries, bodies read and
// written in blocks, failures, waits that pump and can be abandoned, the offline switch.
#include "platform/win32/Internet.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#define HEAP_OF_THE_SANITIZER
#endif
#endif

#include "platform/win32/Registry.h"
#include "platform/win32/System.h"
#include "rtl/HttpAnswerHead.h"
#include "support/CannedHttpServer.h"
#include "support/ConnectionCases.h"
#include "support/HeaderLineCases.h"
#include "support/HeaderLineRoutes.h"
#include "support/KeepAliveServer.h"
#include "support/LocalHttpServer.h"
#include "support/RedirectCases.h"
#include "support/ServerGate.h"
#include "support/TempDir.h"

namespace win32 {
namespace {

using THandle = std::unique_ptr<HINTERNET__, decltype(&InternetCloseHandle)>;

// Wraps a handle so that InternetCloseHandle runs when the wrapper leaves scope. A null handle
// gives an empty wrapper, which unique_ptr never hands to its deleter, so a failed open needs no
// special case.
THandle Owned(HINTERNET AHandle) { return THandle(AHandle, &InternetCloseHandle); }

using testsupport::PatternBytes;

// The /long route serves these 200,000,000 bytes in pieces of at most 65536. The memory test lets
// the reader hold no more than 16 MiB of them at once.
constexpr std::size_t kLongAnswerBytes = 200'000'000;

// Bytes the heap holds now: the sanitizer's count where it keeps the heap.
std::size_t HeapInUse() {
#ifdef HEAP_OF_THE_SANITIZER
  // Under AddressSanitizer the sanitizer's allocator owns the heap, so mallinfo2 would not see
  // these bytes.
  return __sanitizer_get_current_allocated_bytes();
#else
  // uordblks counts the bytes in use in the arena, and hblkhd counts the bytes in separately
  // mapped large blocks. Both are summed, so a big buffer counts wherever it lives.
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
#endif
}

// Each test gets a fresh local server. FServer is declared last, so the gate, lock and recorded
// fields its handlers use are built before it and destroyed after it.
class InternetTest : public testing::Test {
 protected:
  // The routes capture this so that they can wait at FGate and store what uploads carried.
  // Handlers run on the server's threads.
  InternetTest()
      : FServer([this](httplib::Server& AServer) {
          // The fixed Last-Modified date is what the first test reads back as SYSTEMTIME fields.
          AServer.Get("/file", [](const httplib::Request&, httplib::Response& AResponse) {
            AResponse.set_header("Last-Modified", "Wed, 21 Oct 2015 07:28:00 GMT");
            AResponse.set_content(PatternBytes(100000), "application/octet-stream");
          });
          AServer.Get("/cut", [](const httplib::Request&, httplib::Response& AResponse) {
            // Announces 100 bytes, writes 50, then returns false. The client sees a body cut short
            // rather than a clean end.
            AResponse.set_content_provider(100, "text/plain", [](std::size_t, std::size_t, httplib::DataSink& ASink) {
              ASink.write("0123456789012345678901234567890123456789012345678", 50);
              return false;  // the connection closes half way
            });
          });
          AServer.Get("/stall", [this](const httplib::Request&, httplib::Response& AResponse) {
            // Holds the answer until the gate opens, so a client meanwhile gets neither head nor
            // body.
            FGate.Wait();
            AResponse.set_content("late", "text/plain");
          });
          AServer.Get("/trickle", [this](const httplib::Request&, httplib::Response& AResponse) {
            // The timeout test expects "piece" at once, then a pause of 1500 ms, which is longer
            // than its 1000 ms receive timeout.
            testsupport::SetTrickledContent(AResponse, FGate, 4, std::chrono::milliseconds(1500));
          });
          AServer.Get("/slow", [this](const httplib::Request&, httplib::Response& AResponse) {
            // The first call (offset 0) sends "part" without ending, so the client has 4 bytes at
            // once. The next call (offset 4) blocks at the gate before sending the rest.
            AResponse.set_chunked_content_provider("text/plain", [this](std::size_t AOffset, httplib::DataSink& ASink) {
              if (AOffset > 0) FGate.Wait();
              ASink.write("part", 4);
              if (AOffset > 0) ASink.done();
              return true;
            });
          });
          // PUT and POST share this handler. It records method, path without query, and body size,
          // plus " expect" and " typed" flags. For example "PUT /up?name=x" with 70000 bytes and
          // neither header gives "PUT /up 70000". It holds FLock because the test thread reads the
          // fields.
          const auto upload = [this](const httplib::Request& ARequest, httplib::Response& AResponse) {
            const std::lock_guard lock(FLock);
            FReceived = ARequest.method + " " + ARequest.path + " " + std::to_string(ARequest.body.size()) +
                        (ARequest.has_header("Expect") ? " expect" : "") +
                        (ARequest.has_header("Content-Type") ? " typed" : "");
            FReceivedBody = ARequest.body;
            AResponse.status = 201;
            AResponse.set_content("stored", "text/plain");
          };
          AServer.Get("/long", [](const httplib::Request&, httplib::Response& AResponse) {
            AResponse.set_content_provider(
                kLongAnswerBytes, "application/octet-stream",
                [](std::size_t AOffset, std::size_t ALength, httplib::DataSink& ASink) {
                  // Each piece is LongBody at its own offset, so the reader can check every block
                  // in place. Returning write's result stops the provider once a write fails.
                  const std::string piece = testsupport::LongBody(std::min<std::size_t>(ALength, 65536), AOffset);
                  return ASink.write(piece.data(), piece.size());
                });
          });
          AServer.Put("/up", upload);
          AServer.Post("/up", upload);
        }) {}
  ~InternetTest() override { FGate.Open(); }

  THandle Session() { return Owned(InternetOpenA("tests", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0)); }
  THandle Connect(HINTERNET ASession) {
    return Owned(InternetConnectA(ASession, "127.0.0.1", INTERNET_PORT(FServer.Port()), nullptr, nullptr,
                                  INTERNET_SERVICE_HTTP, 0, 0));
  }

  // Reads 32 KiB blocks until a call fails or yields zero bytes. AResult keeps the last call's
  // result, TRUE for a clean end and FALSE for a failure. The body holds whatever came first.
  std::string ReadAll(HINTERNET ARequest, BOOL& AResult) {
    std::string body;
    char block[32768];
    DWORD read = 0;
    while ((AResult = InternetReadFile(ARequest, block, sizeof block, &read)) && read > 0) body.append(block, read);
    return body;
  }

  testsupport::TServerGate FGate;
  std::mutex FLock;
  std::string FReceived;
  std::string FReceivedBody;
  testsupport::TLocalHttpServer FServer;
};

TEST_F(InternetTest, AnswersHeadersAsTextNumbersAndDatesAndTheBodyInBlocks) {
  const THandle session = Session();
  const THandle request = Owned(InternetOpenUrlA(session.get(), FServer.Url("/file").c_str(), nullptr, 0,
                                                 INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0));
  ASSERT_TRUE(request) << GetLastError();
  DWORD number = 0, size = sizeof number;
  ASSERT_TRUE(HttpQueryInfoA(request.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &number, &size, nullptr));
  EXPECT_EQ(number, 200u);
  std::uint64_t wide = 0;
  size = sizeof wide;
  ASSERT_TRUE(
      HttpQueryInfoA(request.get(), HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER64, &wide, &size, nullptr));
  EXPECT_EQ(wide, 100000u);
  // Text: a buffer one byte short of the zero byte is too small and learns the size.
  char text[32] = {};
  // "100000" needs 7 bytes with its zero byte. A size of 6 fails and reports 7, and after success
  // the size excludes the zero and reads 6.
  size = 6;
  EXPECT_FALSE(HttpQueryInfoA(request.get(), HTTP_QUERY_CONTENT_LENGTH, text, &size, nullptr));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(size, 7u);
  ASSERT_TRUE(HttpQueryInfoA(request.get(), HTTP_QUERY_CONTENT_LENGTH, text, &size, nullptr));
  EXPECT_STREQ(text, "100000");
  EXPECT_EQ(size, 6u);
  SYSTEMTIME time{};
  size = sizeof time;
  ASSERT_TRUE(
      HttpQueryInfoA(request.get(), HTTP_QUERY_LAST_MODIFIED | HTTP_QUERY_FLAG_SYSTEMTIME, &time, &size, nullptr));
  EXPECT_EQ(time.wYear, 2015);
  EXPECT_EQ(time.wMonth, 10);
  EXPECT_EQ(time.wDayOfWeek, 3);  // a Wednesday
  EXPECT_EQ(time.wDay, 21);
  // Hour times 100 plus minute packs 07:28 into 728.
  EXPECT_EQ(time.wHour * 100 + time.wMinute, 728);

  BOOL result = 0;
  EXPECT_EQ(ReadAll(request.get(), result), PatternBytes(100000));
  // Goes through ReadAll, so this is the last InternetReadFile call's result.
  EXPECT_TRUE(result) << "the end is a successful read of nothing";
}

TEST_F(InternetTest, RequestsThatCannotBeMadeSayWhy) {
  const THandle session = Session();
  const struct {
    std::string Url;
    DWORD Error;
  } rows[] = {
      {"ftp://127.0.0.1/file", ERROR_INTERNET_UNRECOGNIZED_SCHEME},      // only http and https
      {"file:///etc/passwd", ERROR_INTERNET_UNRECOGNIZED_SCHEME},        // never the file system
      {"127.0.0.1/file", ERROR_INTERNET_INVALID_URL},                    // no scheme
      {FServer.Url("/a b"), ERROR_INTERNET_INVALID_URL},                 // a blank would split the request line
      {FServer.Url("/a\r\nX-Injected: 1"), ERROR_INTERNET_INVALID_URL},  // nor may a line break add headers
      {"http://127.0.0.1:1/file", ERROR_INTERNET_CANNOT_CONNECT},        // nobody listens on port 1
  };
  // Each row must fail with its own error and have a message text.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Url);
    EXPECT_EQ(InternetOpenUrlA(session.get(), row.Url.c_str(), nullptr, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), row.Error);
    EXPECT_FALSE(InternetErrorMessage(row.Error).empty());
  }
  // A null session is refused before any URL parsing.
  EXPECT_EQ(InternetOpenUrlA(nullptr, FServer.Url("/file").c_str(), nullptr, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

// InternetOpenUrlA follows redirects; the caller's extra header lines go along as the rule
// says, and a redirect it does not follow fails the call with ERROR_HTTP_REDIRECT_FAILED.
TEST_F(InternetTest, FollowsRedirectsByTheOneRule) {
  testsupport::TRedirectServers servers;
  // The redirect servers use their own certificate authority. The store file is set back to empty
  // at the end so later tests do not inherit it.
  SetCertificateStoreFile(servers.CAFile());
  const THandle session = Session();
  testsupport::RunRedirectRuleCases(
      servers,
      {[&](const std::string& AUrl, const testsupport::TRequestFields& AFields) {
         // Each field becomes a CRLF-terminated header line passed with its exact length.
         std::string headers;
         for (const auto& [name, value] : AFields) headers += name + ": " + value + "\r\n";
         const THandle request =
             Owned(InternetOpenUrlA(session.get(), AUrl.c_str(), headers.c_str(), DWORD(headers.size()), 0, 0));
         // A failed open reports status 0 and the error number as text.
         if (!request) return testsupport::TRedirectOutcome{0, "", std::to_string(GetLastError()), ""};
         DWORD status = 0, size = sizeof status;
         HttpQueryInfoA(request.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr);
         char type[256] = {};
         size = sizeof type;
         HttpQueryInfoA(request.get(), HTTP_QUERY_CONTENT_TYPE, type, &size, nullptr);
         BOOL read = 0;
         return testsupport::TRedirectOutcome{int(status), ReadAll(request.get(), read), "", type};
       },
       true, std::to_string(ERROR_HTTP_REDIRECT_FAILED), std::to_string(ERROR_HTTP_REDIRECT_FAILED),
       std::to_string(ERROR_HTTP_INVALID_SERVER_RESPONSE)});
  SetCertificateStoreFile("");
}

// The caller's header lines go as the redirect rule reads them, by InternetOpenUrlA and by
// HttpSendRequestExA: a line that another reader could take for a credential goes nowhere.
TEST(InternetHeaderLines, GoAsTheRedirectRuleReadsThem) {
  // Two separate servers with the same routes, on their own ports.
  const testsupport::TLocalHttpServer first(testsupport::HeaderLineRoutes), other(testsupport::HeaderLineRoutes);
  // Each failure becomes its own test failure, so one case does not hide the rest.
  for (const std::string& failure : testsupport::RunHeaderLineCases(first.Url(""), other.Url("")))
    ADD_FAILURE() << failure;
}

// A request left unfinished never leaves its connection to the next one, and answers are read
// from their head, against servers that keep connections open and record what each carried.
TEST(InternetConnections, ARequestLeftUnfinishedKeepsItsConnectionToItself) {
  const auto answer = [](const testsupport::TRecordedRequest& ARequest) {
    return testsupport::ConnectionCaseAnswer(ARequest.Method, ARequest.Target);
  };
  testsupport::TKeepAliveServer root(answer), other(answer);
  // The cases get both base URLs and, for each server, a function returning the request lines it
  // recorded.
  for (const std::string& failure : testsupport::RunConnectionCases(
           root.Url(""), other.Url(""), [&] { return root.RequestLines(); }, [&] { return other.RequestLines(); }, {}))
    ADD_FAILURE() << failure;
}

TEST_F(InternetTest, ABodyCutShortFailsOnceItsBytesWereRead) {
  const THandle session = Session();
  const THandle request = Owned(InternetOpenUrlA(session.get(), FServer.Url("/cut").c_str(), nullptr, 0, 0, 0));
  ASSERT_TRUE(request);
  // Starts true so that only the last read can make it false.
  BOOL result = 1;
  // The 50 bytes that came are delivered first. Only the read after them fails with
  // CONNECTION_ABORTED.
  EXPECT_EQ(ReadAll(request.get(), result).size(), 50u);
  EXPECT_FALSE(result);
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_CONNECTION_ABORTED);
}

TEST_F(InternetTest, AnUploadSendsTheAnnouncedBodyAndThenWaitsForTheAnswer) {
  const THandle session = Session();
  const THandle connection = Connect(session.get());
  ASSERT_TRUE(connection);
  const THandle request =
      Owned(HttpOpenRequestA(connection.get(), "PUT", "/up?name=x", nullptr, nullptr, nullptr, 0, 0));
  ASSERT_TRUE(request);
  const std::string body = PatternBytes(70000);
  INTERNET_BUFFERSA buffers{};
  buffers.dwStructSize = sizeof buffers;
  // Announces the body length up front. Writes are checked against it.
  buffers.dwBufferTotal = DWORD(body.size());
  ASSERT_TRUE(HttpSendRequestExA(request.get(), &buffers, nullptr, HSR_INITIATE, 0)) << GetLastError();
  DWORD written = 0;
  // Parts of 32768, 32768 and 4432 bytes add up to the announced 70000.
  for (std::size_t at = 0; at < body.size(); at += 32768) {
    const auto part = DWORD(std::min<std::size_t>(32768, body.size() - at));
    ASSERT_TRUE(InternetWriteFile(request.get(), body.data() + at, part, &written)) << GetLastError();
    EXPECT_EQ(written, part);
  }
  // One byte past the announced total is refused with ERROR_INVALID_PARAMETER.
  EXPECT_FALSE(InternetWriteFile(request.get(), "x", 1, &written)) << "more than announced";
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  // Ends the upload and waits for the answer, so the status is readable afterwards.
  ASSERT_TRUE(HttpEndRequestA(request.get(), nullptr, 0, 0)) << GetLastError();
  DWORD status = 0, size = sizeof status;
  ASSERT_TRUE(HttpQueryInfoA(request.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr));
  EXPECT_EQ(status, 201u);
  const std::lock_guard lock(FLock);
  EXPECT_EQ(FReceived, "PUT /up 70000") << "no Expect header, no content type of its own";
  EXPECT_EQ(FReceivedBody, body);
}

// An answer of 200 MB to a request sent in parts is read whole, through a buffer that never
// grows: the transfer waits while the caller has not read what came.
TEST_F(InternetTest, ALongAnswerToAnUploadComesWholeInLittleMemory) {
  const THandle session = Session();
  const THandle connection = Connect(session.get());
  const THandle request = Owned(HttpOpenRequestA(connection.get(), "GET", "/long", nullptr, nullptr, nullptr, 0, 0));
  INTERNET_BUFFERSA buffers{};
  buffers.dwStructSize = sizeof buffers;
  // A GET with no announced body: send, then end at once, before any reading.
  ASSERT_TRUE(HttpSendRequestExA(request.get(), &buffers, nullptr, 0, 0)) << GetLastError();
  ASSERT_TRUE(HttpEndRequestA(request.get(), nullptr, 0, 0)) << GetLastError();
  // The baseline is taken after the request is sent, so only what reading holds counts.
  const std::size_t before = HeapInUse();
  std::size_t read = 0, most = before;
  std::string block(65536, '\0');
  // Each block is compared with LongBody at the running offset, and the heap peak is sampled after
  // every read.
  for (DWORD count = 0; InternetReadFile(request.get(), block.data(), DWORD(block.size()), &count) && count > 0;) {
    ASSERT_EQ(block.substr(0, count), testsupport::LongBody(count, read)) << "at " << read;
    read += count;
    most = std::max(most, HeapInUse());
  }
  EXPECT_EQ(read, kLongAnswerBytes) << GetLastError();
  // 16 << 20 is 16 MiB, far below the 200 MB that pass through.
  EXPECT_LT(most - before, std::size_t(16) << 20) << "bytes held while reading";
}

// A connection that ends where the answer should come: the calls that wait for the answer
// fail, as they do on the system's library (tests/windows/internet_cases.cpp).
TEST(InternetUnanswered, ARequestWithoutAnAnswerFails) {
  testsupport::TCannedHttpServer server;  // answers nothing
  const THandle session = Owned(InternetOpenA("tests", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
  EXPECT_EQ(InternetOpenUrlA(session.get(), server.Url("/").c_str(), nullptr, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_CONNECTION_ABORTED);
  const THandle connection = Owned(InternetConnectA(session.get(), "127.0.0.1", INTERNET_PORT(server.Port()), nullptr,
                                                    nullptr, INTERNET_SERVICE_HTTP, 0, 0));
  const THandle request = Owned(HttpOpenRequestA(connection.get(), "PUT", "/up", nullptr, nullptr, nullptr, 0, 0));
  INTERNET_BUFFERSA buffers{};
  buffers.dwBufferTotal = 5;
  DWORD written = 0;
  // Sending and writing the 5 bytes succeed. The failure shows only when HttpEndRequestA waits for
  // the answer.
  ASSERT_TRUE(HttpSendRequestExA(request.get(), &buffers, nullptr, HSR_INITIATE, 0));
  ASSERT_TRUE(InternetWriteFile(request.get(), "12345", 5, &written));
  EXPECT_FALSE(HttpEndRequestA(request.get(), nullptr, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_CONNECTION_ABORTED);
}

// A head that the one reader of answer heads refuses (more fields than it keeps) is no
// answer to trust.
TEST(InternetUnanswered, AHeadPastTheLimitsIsNoAnswer) {
  testsupport::TCannedHttpServer server;
  std::string answer = "HTTP/1.1 200 OK\r\n";
  // i runs from 0 through kMaxFields, giving kMaxFields + 1 X- fields, plus Content-Length. A
  // limit of 3, for example, would yield X-0 to X-3 and then a fifth field.
  for (std::size_t i = 0; i <= rtl::THttpAnswerHead::kMaxFields; ++i) answer += "X-" + std::to_string(i) + ": v\r\n";
  server.SetAnswer(answer + "Content-Length: 2\r\n\r\nok");
  const THandle session = Owned(InternetOpenA("tests", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
  EXPECT_EQ(InternetOpenUrlA(session.get(), server.Url("/").c_str(), nullptr, 0, 0, 0), nullptr);
  // The head is refused as a whole even though its body is well formed.
  EXPECT_EQ(GetLastError(), ERROR_HTTP_INVALID_SERVER_RESPONSE);
}

TEST_F(InternetTest, EndingAnUploadWithPartOfItsBodyMissingFailsAtOnce) {
  const THandle session = Session();
  const THandle connection = Connect(session.get());
  const THandle request = Owned(HttpOpenRequestA(connection.get(), "POST", "/up", nullptr, nullptr, nullptr, 0, 0));
  INTERNET_BUFFERSA buffers{};
  buffers.dwBufferTotal = 10;
  // Announces 10 bytes and writes only 5. Ending then fails at once with INCORRECT_HANDLE_STATE
  // instead of waiting for the server.
  ASSERT_TRUE(HttpSendRequestExA(request.get(), &buffers, nullptr, HSR_INITIATE, 0));
  DWORD written = 0;
  ASSERT_TRUE(InternetWriteFile(request.get(), "12345", 5, &written));
  EXPECT_FALSE(HttpEndRequestA(request.get(), nullptr, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_INCORRECT_HANDLE_STATE);
  // A connection's name is a host and nothing else.
  for (const char* name : {"", "host/path", "user@host", "host:81", "a b"}) {
    EXPECT_EQ(InternetConnectA(session.get(), name, 80, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0), nullptr)
        << name;
  }
}

TEST_F(InternetTest, TheWaitCallbackRunsWhileTheServerThinksAndCanAbandonTheWait) {
  const THandle session = Session();
  int calls = 0;
  // Returns true on calls 1 and 2 and false on call 3, which abandons the wait. Call 3 is the
  // last.
  InternetSetWaitCallback(session.get(), [&] { return ++calls < 3; });
  EXPECT_EQ(InternetOpenUrlA(session.get(), FServer.Url("/stall").c_str(), nullptr, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_OPERATION_CANCELLED);
  EXPECT_EQ(calls, 3);
}

TEST_F(InternetTest, ClosingTheRequestFromTheWaitCallbackAbandonsTheRead) {
  const THandle session = Session();
  HINTERNET request = nullptr;
  bool closed = false;
  // Runs during the read's wait and closes the request handle at most once. Returning true keeps
  // the wait alive, so only the close ends it.
  InternetSetWaitCallback(session.get(), [&] {
    if (request && !closed) closed = InternetCloseHandle(request) != 0;
    return true;
  });
  request = InternetOpenUrlA(session.get(), FServer.Url("/slow").c_str(), nullptr, 0, 0, 0);
  ASSERT_NE(request, nullptr);
  char block[16];
  DWORD read = 0;
  // The first part is there; the second waits at the gate until the callback closes the
  // handle, which the read outlives.
  while (InternetReadFile(request, block, sizeof block, &read) && read > 0) {
  }
  EXPECT_TRUE(closed);
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_OPERATION_CANCELLED);
  // The handle is already closed by the callback, so a second close fails.
  EXPECT_FALSE(InternetCloseHandle(request)) << "closed already";
}

TEST_F(InternetTest, AReceiveTimeOutEndsTheWaitForASilentServer) {
  const THandle session = Session();
  const DWORD timeout = 1000;
  // A 1000 ms receive timeout. /stall stays silent until the gate opens at teardown.
  ASSERT_TRUE(InternetSetOptionA(session.get(), INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout));
  EXPECT_EQ(InternetOpenUrlA(session.get(), FServer.Url("/stall").c_str(), nullptr, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_TIMEOUT);
}

TEST_F(InternetTest, AReceiveTimeOutBoundsEachWaitForBytesOfATricklingServer) {
  const THandle session = Session();
  const DWORD timeout = 1000;
  // The timeout bounds each wait for bytes, not the whole request, so the first piece still
  // arrives.
  ASSERT_TRUE(InternetSetOptionA(session.get(), INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout));
  const THandle request = Owned(InternetOpenUrlA(session.get(), FServer.Url("/trickle").c_str(), nullptr, 0, 0, 0));
  ASSERT_NE(request, nullptr);
  // The first piece comes at once, the next one only after a pause longer than the time-out.
  BOOL result = 0;
  EXPECT_EQ(ReadAll(request.get(), result), "piece");
  EXPECT_FALSE(result);
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_TIMEOUT);
}

TEST(InetIsOffline, ReadsTheUsersWorkOfflineSwitch) {
  const testsupport::TempDir folder;
  const std::string previous = RegistryFile();
  // Points the registry at a file in a temporary folder. The previous file is restored at the end.
  SetRegistryFile(folder.File("registry"));
  EXPECT_FALSE(InetIsOffline(0)) << "no switch: online";
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Internet Settings", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  // Writes 1 and then 0. The result must be nonzero exactly when the value is 1.
  for (const DWORD value : {1u, 0u}) {
    RegSetValueExA(key, "GlobalUserOffline", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    EXPECT_EQ(InetIsOffline(0) != 0, value == 1);
  }
  RegCloseKey(key);
  SetRegistryFile(previous);
}

}  // namespace
}  // namespace win32
