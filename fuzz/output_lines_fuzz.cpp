// Output-line splitting: a count byte and that many piece lengths (one byte each), then the
// output, fed in pieces of those lengths in turn (all at once when there are none or all
// are 0), each piece in a heap block of its own size. Splitting never fails and reads no piece past
// its end, and the lines do not depend on where the output was cut: they are those of the
// output read as a whole with zero bytes dropped and CR LF, CR and LF each ending a line.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "windows/installer-support/OutputLines.h"

namespace {

std::vector<std::string> ReferenceLines(std::string_view AOutput) {
  std::string text;
  for (const char c : AOutput)
    if (c != '\0') text += c;
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') {
      line += text[i];
      continue;
    }
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  fuzzing::TInputReader input(AData, ASize);
  std::vector<std::size_t> lengths(input.Byte() % 8);
  for (std::size_t& length : lengths) length = input.Byte();
  const std::size_t start = std::min(ASize, 1 + lengths.size());
  const std::string_view output(reinterpret_cast<const char*>(AData) + start, ASize - start);

  brantel::OutputLineSplitter splitter;
  std::vector<std::string> lines;
  const auto feed = [&](std::string_view APiece) {
    const fuzzing::TExactBytes piece(APiece);
    splitter.Feed(piece.View(), lines);
  };
  std::size_t cycle = 0, at = 0;
  for (const std::size_t length : lengths) cycle += length;
  // Empty pieces are fed too; after a round of empty pieces only, the rest goes at once.
  for (std::size_t piece = 0; at < output.size() && !(cycle == 0 && piece == lengths.size()); ++piece) {
    const std::size_t length = std::min(lengths[piece % lengths.size()], output.size() - at);
    feed(output.substr(at, length));
    at += length;
  }
  if (at < output.size()) feed(output.substr(at));
  splitter.Finish(lines);
  if (lines != ReferenceLines(output)) fuzzing::Finding();
  return 0;
}
