// python3's standard library as the judge of the transfers: its http.server serves files
// (with its own Content-Length and Last-Modified) and stores what is uploaded, and its base64
// and urllib encode the same texts as the component.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "TransferTestSupport.h"
#include "rtl/ChildProcess.h"
#include "rtl/DateTime.h"
#include "rtl/TimeZone.h"
#include "support/Python.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "windows/installer-support/TransferURLs.h"
#include "windows/installer-support/WebChecks.h"

namespace brantel {
namespace {

using namespace transfer_test;

constexpr char kServerScript[] = R"(
import http.server, os, sys
root = sys.argv[1]
class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=root, **kwargs)
    def do_PUT(self):
        body = self.rfile.read(int(self.headers['Content-Length']))
        with open(os.path.join(root, 'received-' + self.command), 'wb') as stored:
            stored.write(body)
        self.send_response(201)
        self.send_header('Content-Length', '0')
        self.end_headers()
    do_POST = do_PUT
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(('127.0.0.1', 0), Handler)
print(server.server_address[1], flush=True)
# The test stops reading after the port: nothing more may be written to it.
sys.stdout = sys.stderr = open(os.devnull, 'w')
server.serve_forever()
)";

// python3's http.server on a folder, from its start to the end of the scope.
class TPythonServer {
 public:
  explicit TPythonServer(const std::string& AFolder) : FScript(kServerScript) {
    int output[2];
    if (pipe(output) != 0) throw std::runtime_error("no pipe");
    const int started = rtl::SpawnProcess({testsupport::kPython, FScript.Path(), AFolder}, "", output[1], FChild);
    close(output[1]);
    std::string line;
    char c;
    while (started == 0 && read(output[0], &c, 1) == 1 && c != '\n') line += c;
    close(output[0]);
    FPort = line.empty() ? 0 : std::stoi(line);
  }
  ~TPythonServer() {
    if (FChild <= 0) return;
    kill(FChild, SIGTERM);
    rtl::WaitForProcess(FChild);
  }

  std::string Url(const std::string& APath) const { return "http://127.0.0.1:" + std::to_string(FPort) + APath; }
  int Port() const { return FPort; }

 private:
  testsupport::TempFile FScript;
  pid_t FChild = -1;
  int FPort = 0;
};

void SetFileDate(const std::string& AFile, rtl::TDateTime AUtc) {
  const auto seconds = std::chrono::seconds(std::llround((AUtc - rtl::UnixToDateTime(0)) * 86400));
  std::filesystem::last_write_time(AFile, std::chrono::file_clock::from_sys(std::chrono::sys_seconds(seconds)));
}

TEST(TransferOracle, PythonsServerHandsOutAndTakesInTheSameBytes) {
  const testsupport::ScopedEnv noProxy("no_proxy", "127.0.0.1");
  const rtl::TLocalTimeZoneScope zone{std::make_shared<rtl::TFakeTimeZone>(u"UTC", 0, u"UTC")};
  const testsupport::TempDir served, local;
  const std::string body = PatternBytes(200000);
  testsupport::WriteFileBytes(served.File("pack.bin"), body);
  SetFileDate(served.File("pack.bin"), rtl::EncodeDateTime(2001, 2, 3, 12, 0, 0, 0));
  const TPythonServer server(served.Path());
  ASSERT_GT(server.Port(), 0);

  TRecordingClient client;
  TRESTClientItem& download = client.AddItem(server.Url("/pack.bin"));
  TRESTClientItem& size = client.AddItem(server.Url("/pack.bin"), wpHttpSize);
  TRESTClientItem& missing = client.AddItem(server.Url("/missing.bin"));
  testsupport::WriteFileBytes(local.File("notes.txt"), PatternBytes(50000));
  TRESTClientItem& upload = client.AddItem(server.Url("/incoming"), wpHttpUpload);
  upload.SetTargetDir(local.Path());
  upload.SetTargetFilename("notes.txt");
  upload.SetHTTPCommand(hcPut);
  client.Client->Execute();
  EXPECT_TRUE(download.Success());
  EXPECT_EQ(ContentOf(download), body);
  EXPECT_EQ(size.Size(), 200000);
  EXPECT_FALSE(missing.Success());
  EXPECT_TRUE(upload.Success());
  EXPECT_EQ(testsupport::ReadFileBytes(served.File("received-PUT")), PatternBytes(50000));
  const std::vector<std::string> outcome = client.Outcome();
  EXPECT_NE(std::find(outcome.begin(), outcome.end(), "error 404"), outcome.end());

  // Python's Last-Modified is the served file's date.
  testsupport::WriteFileBytes(local.File("copy.bin"), "x");
  const struct {
    rtl::TDateTime Local;
    UrlDateCode Expected;
  } rows[] = {{rtl::EncodeDateTime(2001, 2, 3, 0, 30, 0, 0), kSameDay},
              {rtl::EncodeDateTime(2001, 2, 2, 23, 0, 0, 0), kWebNewer},
              {rtl::EncodeDateTime(2001, 2, 4, 8, 0, 0, 0), kWebOlder}};
  for (const auto& row : rows) {
    SetFileDate(local.File("copy.bin"), row.Local);
    EXPECT_EQ(UrlFileDateCompare(server.Url("/pack.bin"), local.File("copy.bin")), row.Expected);
  }
}

TEST(TransferOracle, Base64AndQueryEncodingAgreeWithPython) {
  const std::vector<std::string> texts = {
      "", "a", "ab", "anna:s3cret", "PC 01&x=y/z", "\xE9t\xE9\x01\xFF~-._", PatternBytes(300)};
  std::string input;
  for (const std::string& text : texts) input += testsupport::HexOf(text) + "\n";
  const std::string answer = testsupport::RunPython(R"(
import base64, sys, urllib.parse
for line in sys.stdin.read().split('\n')[:-1]:
    data = bytes.fromhex(line)
    print(base64.b64encode(data).decode(), urllib.parse.quote_from_bytes(data, safe='-._~'))
)",
                                                    input);
  std::string ours;
  for (const std::string& text : texts) ours += Base64Encode(text) + " " + URLEncode(text) + "\n";
  EXPECT_EQ(ours, answer);
}

}  // namespace
}  // namespace brantel
