// The multipart bodies the Apple request back end sends, taken apart by python3's e-mail
// parser: the parts, their headers and their bytes must come back as they went in.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rtl/Streams.h"
#include "rtl/Utf8.h"
#include "support/CannedHttpServer.h"
#include "support/Python.h"
#include "support/ScopedEnv.h"
#include "support/ServerGate.h"
#include "support/TempDir.h"
#include "web/FMX.VKOZRLCloudBase.Mac.h"

namespace vkozrl {
namespace {

using namespace std::string_literals;

// Reads the Content-Type line, then the body; prints the whole's type, then per part its
// type, its form name and its bytes in hexadecimal.
constexpr char kMultipartJudge[] = R"(
import sys, email.parser, email.policy
data = sys.stdin.buffer.read()
ctype, body = data.split(b"\n", 1)
message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
    b"Content-Type: " + ctype + b"\r\n\r\n" + body)
print(message.get_content_type(), len(message.get_payload()))
for part in message.iter_parts():
    print(part.get_content_type(), part.get_param("name", "-", header="content-disposition"),
          part.get_payload(decode=True).hex())
)";

TEST(CloudBaseOracleTest, MultipartBodiesParseBackToTheirParts) {
  const testsupport::ScopedEnv noProxy{"no_proxy", "127.0.0.1"};
  testsupport::TempDir folder;
  testsupport::TCannedHttpServer server;
  server.SetAnswer("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  // Bytes with line ends and dashes of their own, but not the delimiter.
  const std::string content = "line\r\n--AaB03\r\n\x00\xff binary\r\n"s + testsupport::PatternBytes(3000);
  const std::string file = folder.File("upload.bin");
  testsupport::WriteFileBytes(file, content);
  rtl::TMemoryStream stream;
  stream.WriteBuffer(content.data(), rtl::Int64(content.size()));
  const std::string hex = testsupport::HexOf(std::string_view(content));
  const struct {
    const char* Name;
    rtl::Byte Method;
    bool FromFile;
    const char16_t* PostData;
    std::string Expected;
  } rows[] = {
      {"form-data from a file", rmPOSTMULTIPART, true,
       u"Content-Disposition: form-data; name=\"upload\"; filename=\"u.bin\"\r\n"
       u"Content-Type: application/octet-stream\r\n\r\n",
       "multipart/form-data 1\napplication/octet-stream upload " + hex + "\n"},
      // A text field before the file: the caller writes the delimiter between them.
      {"form-data with a field first, from a stream", rmPUTMULTIPART, false,
       u"Content-Disposition: form-data; name=\"title\"\r\n\r\nn\u00e4me\r\n--AaB03x\r\n"
       u"Content-Disposition: form-data; name=\"upload\"\r\nContent-Type: image/png\r\n\r\n",
       "multipart/form-data 2\ntext/plain title 6ec3a46d65\nimage/png upload " + hex + "\n"},
      // Related framing opens with a line end: the first delimiter comes with PostData.
      {"related", rmPOSTMULTIPARTRELATED, false,
       u"--AaB03x\r\nContent-Type: application/json\r\n\r\n{\"a\":1}\r\n--AaB03x\r\n"
       u"Content-Type: application/octet-stream\r\n\r\n",
       "multipart/related 2\napplication/json - 7b2261223a317d\napplication/octet-stream - " + hex + "\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    std::unique_ptr<TVKOZRLCloudBaseRequestResult> result(rtl::New<TVKOZRLCloudBaseRequestResult>());
    result->SetURL(rtl::Utf8ToString(server.Url("/upload")));
    result->SetMethodString(u"POST");
    result->SetMethod(row.Method);
    result->SetPostData(row.PostData);
    if (row.FromFile)
      result->SetUploadFile(rtl::Utf8ToString(file));
    else
      result->SetUploadStream(&stream);
    IVKOZRLCustomCloudBasePtr backEnd(rtl::New<TVKOZRLMacCloudBase>(nullptr));
    backEnd->ExecuteRequest(result.get());
    ASSERT_FALSE(result->Failed()) << rtl::StringToUtf8(result->ResultString());
    const std::string request = server.LastRequest();
    const std::size_t type = request.find("\r\nContent-Type: ");
    const std::size_t bodyStart = request.find("\r\n\r\n");
    ASSERT_NE(type, std::string::npos);
    const std::string contentType = request.substr(type + 16, request.find("\r\n", type + 2) - type - 16);
    EXPECT_EQ(testsupport::RunPython(kMultipartJudge, contentType + "\n" + request.substr(bodyStart + 4)),
              row.Expected);
  }
}

}  // namespace
}  // namespace vkozrl
