// Heads of server answers (raw bytes, fed line by line as libcurl hands them over): reading
// never fails otherwise than by refusing a line, what is kept stays within the limits, only a
// status line where a head begins (the first line, or one after a line that ends a head) sets
// the status, and no line after the head's end (a trailer's) changes what the head says.
#include <optional>
#include <string_view>

#include "FuzzSupport.h"
#include "rtl/HttpAnswerHead.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const std::string_view text(reinterpret_cast<const char*>(AData), ASize);
  rtl::THttpAnswerHead head;
  std::optional<rtl::THttpAnswerHead> ended;
  bool headMayBegin = true;  // the line follows nothing or one that begins with CR or LF
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    end = end == std::string_view::npos ? text.size() : end + 1;
    const std::string_view line = text.substr(start, end - start);
    const int status = head.StatusCode();
    if (!head.AddLine(line)) break;
    if (head.StatusCode() != status && !(headMayBegin && line.starts_with("HTTP/"))) __builtin_trap();
    headMayBegin = line.front() == '\r' || line.front() == '\n';
    if (head.Ended() && !ended) ended = head;
    start = end;
  }
  if (head.StatusCode() != 0 && (head.StatusCode() < 100 || head.StatusCode() > 599)) __builtin_trap();
  if (head.Fields().size() > rtl::THttpAnswerHead::kMaxFields) __builtin_trap();
  for (const rtl::THttpField& field : head.Fields())
    if (field.Name.empty()) __builtin_trap();
  if (ended && (ended->StatusCode() != head.StatusCode() || ended->Fields() != head.Fields() ||
                ended->SendsOn() != head.SendsOn()))
    __builtin_trap();
  // The answer's end gives an answer only where a final head began.
  if (head.EndAnswer() != (head.StatusCode() >= 200)) __builtin_trap();
  return 0;
}
