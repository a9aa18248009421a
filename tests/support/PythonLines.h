#pragma once
// A python3 judge that answers text by text: one text per line in, one answer per line out.
#include <sstream>
#include <string>
#include <vector>

#include "rtl/Utf8.h"
#include "support/Python.h"

namespace testsupport {

// Runs AScript with ATexts as UTF-8 lines on standard input (no text may hold a line feed)
// and returns the lines it writes, read as UTF-8.
inline std::vector<std::u16string> RunPythonPerLine(const std::string& AScript,
                                                    const std::vector<std::u16string>& ATexts) {
  std::string input;
  for (const std::u16string& text : ATexts) input += rtl::StringToUtf8(text) + "\n";
  std::istringstream output(RunPython(AScript, input));
  std::vector<std::u16string> result;
  for (std::string line; std::getline(output, line);) result.push_back(rtl::Utf8ToString(line));
  return result;
}

}  // namespace testsupport
