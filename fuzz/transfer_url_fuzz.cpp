// The URL pieces of the transfer component: the input as an 8-bit URL in a heap block of its
// own size. Taking it apart never fails nor reads past its end, and the pieces keep their
// promises: a host holds no "/", the login host no "\" and starts the host, a path starts
// with "/", hiding the password only ever removes text, and the encodings come back whole.
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "rtl/Base64.h"
#include "windows/installer-support/TransferURLs.h"

namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// The bytes a percent-encoding stands for; the encoding is checked on the way.
std::string PercentDecoded(std::string_view AText) {
  std::string bytes;
  for (std::size_t i = 0; i < AText.size(); ++i) {
    if (AText[i] != '%') {
      bytes += AText[i];
      continue;
    }
    // Every "%" is followed by two upper-case hexadecimal digits.
    if (i + 2 >= AText.size() || !IsHexDigit(AText[i + 1]) || !IsHexDigit(AText[i + 2])) fuzzing::Finding();
    bytes += char(std::stoi(std::string(AText.substr(i + 1, 2)), nullptr, 16));
    i += 2;
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const fuzzing::TExactBytes input(std::string_view(reinterpret_cast<const char*>(AData), ASize));
  const std::string_view url = input.View();
  const std::string host = brantel::ExtractURLHost(url);
  const std::string loginHost = brantel::LoginCaptionHost(url);
  const std::string path = brantel::ExtractURLPath(url);
  const std::string name = brantel::ExtractURLFileName(url);
  if (host.find('/') != std::string::npos || loginHost.find('\\') != std::string::npos || host.rfind(loginHost, 0) != 0)
    fuzzing::Finding();
  if (!path.empty() && path[0] != '/') fuzzing::Finding();
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) fuzzing::Finding();
  if (const auto server = brantel::SplitURLServer(host, 80)) {
    if (server->Host.empty() || server->Port < 1 || server->Port > 65535) fuzzing::Finding();
  }
  if (brantel::URLWithoutPassword(url).size() > url.size()) fuzzing::Finding();
  const std::string encoded = brantel::URLEncode(url);
  if (PercentDecoded(encoded) != url) fuzzing::Finding();
  const std::string base64 = brantel::Base64Encode(url);
  const rtl::TBytes decoded = rtl::DecodeBase64(rtl::String(base64.begin(), base64.end()), false);
  if (std::string_view(reinterpret_cast<const char*>(decoded.data()), decoded.size()) != url) fuzzing::Finding();
  return 0;
}
