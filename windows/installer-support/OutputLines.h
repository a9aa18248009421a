#pragma once
// Cuts a child process's output, arriving in pieces of any size, into lines.
#include <string>
#include <string_view>
#include <vector>

namespace brantel {

class OutputLineSplitter {
 public:
  // Adds the complete lines of piece to lines. A carriage return, a line feed, or both in
  // that order end a line (an empty line too); zero bytes are dropped. Text after the last
  // line end waits for the next piece.
  void Feed(std::string_view piece, std::vector<std::string>& lines);

  // Adds the text that waits after the last line end, if any, as the last line.
  void Finish(std::vector<std::string>& lines);

 private:
  std::string FPending;
  bool FAfterCarriageReturn = false;  // a line feed right after it ends no second line
};

}  // namespace brantel
