// Header blocks of server answers (raw bytes, fed line by line as libcurl hands them over):
// reading never fails otherwise than by refusing a line, and what is kept stays within the
// limits.
#include <string_view>

#include "FuzzSupport.h"
#include "platform/network/HttpHeaderLines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const std::string_view text(reinterpret_cast<const char*>(AData), ASize);
  ios::THttpHeaderLines lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    end = end == std::string_view::npos ? text.size() : end + 1;
    if (!lines.AddLine(text.substr(start, end - start))) break;
    start = end;
  }
  if (lines.StatusCode() < 0 || lines.StatusCode() > 999) __builtin_trap();
  if (lines.Fields().size() > ios::THttpHeaderLines::kMaxFields) __builtin_trap();
  for (const auto& [name, value] : lines.Fields())
    if (name.empty()) __builtin_trap();
  return 0;
}
