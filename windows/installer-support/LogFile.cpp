/*
 * Appends text lines to a file opened in binary append mode, so each line's bytes and its CR LF
 * pair reach the file untranslated.
 */
#include "windows/installer-support/LogFile.h"

#include <cstdio>

namespace brantel {

bool AppendLines(std::string_view fileName, const std::vector<std::string>& lines) {
  if (fileName.find('\0') != std::string_view::npos) return false;
  std::FILE* file = std::fopen(std::string(fileName).c_str(), "ab");
  if (!file) return false;
  bool written = true;
  for (const std::string& line : lines) {
    // Once a write fails, the && short-circuits and no later line is written.
    written = written && std::fwrite(line.data(), 1, line.size(), file) == line.size() && std::fputs("\r\n", file) >= 0;
  }
  return std::fclose(file) == 0 && written;
}

}  // namespace brantel
