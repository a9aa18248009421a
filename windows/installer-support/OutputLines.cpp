/*
 * Splits streamed output into lines; a pending partial line and a carriage-return flag carry over
 * between Feed calls, so a CR LF split across two pieces still ends only one line.
 */
#include "windows/installer-support/OutputLines.h"

namespace brantel {

void OutputLineSplitter::Feed(std::string_view piece, std::vector<std::string>& lines) {
  for (char c : piece) {
    if (c == '\0') continue;
    const bool lineFeedOfPair = c == '\n' && FAfterCarriageReturn;
    FAfterCarriageReturn = c == '\r';
    if (lineFeedOfPair) continue;
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(FPending));
      FPending.clear();
    } else {
      FPending += c;
    }
  }
}

void OutputLineSplitter::Finish(std::vector<std::string>& lines) {
  if (!FPending.empty()) lines.push_back(std::move(FPending));
  // Resets both, so the splitter can take a new stream.
  FPending.clear();
  FAfterCarriageReturn = false;
}

}  // namespace brantel
