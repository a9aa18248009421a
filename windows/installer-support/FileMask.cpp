/*
 * Lists the regular files of one folder whose names match a wildcard pattern. FindMatchingFiles
 * splits the mask into its folder and its last part and lists the folder through error codes, not
 * exceptions. Each file name is converted back to ANSI and given to MatchesMask.
 */
#include "windows/installer-support/FileMask.h"

#include <string>
#include <system_error>

#include "platform/win32/FileNames.h"

namespace brantel {
namespace {

// Only a to z are folded; bytes above 0x7F compare exactly.
char FoldCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool MatchesMask(std::string_view name, std::string_view pattern) noexcept {
  // "*.*" is turned into "*", so a name without a dot such as README also matches.
  if (pattern == "*.*") pattern = "*";
  // Greedy match that backtracks only to the last star: linear in practice, never exponential.
  std::size_t n = 0, p = 0;
  // npos means no star has been seen yet. starName is where the name stood when the last star was
  // reached, advanced on each retry.
  std::size_t starPattern = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    // The star comes first: a star in the name is a letter and must not use up the pattern's.
    if (p < pattern.size() && pattern[p] == '*') {
      starPattern = p++;
      starName = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
      ++n;
      ++p;
    } else if (starPattern != std::string_view::npos) {
      p = starPattern + 1;
      // On a mismatch the last star absorbs one more character. Example: "abcb" against "*b" first
      // matches b at index 1, fails at c, then retries until the final b matches.
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Trailing stars match the empty rest. An empty name matches "" and "*" but not "?".
  return p == pattern.size();
}

std::optional<std::vector<std::filesystem::path>> FindMatchingFiles(std::string_view mask) {
  namespace fs = std::filesystem;
  const fs::path maskPath = win32::PathFromAnsi(mask);
  // "*.txt" has no parent and so searches "."; "C:\x\*.txt" searches C:\x.
  const fs::path folder = maskPath.has_parent_path() ? maskPath.parent_path() : fs::path(".");
  const std::string pattern = win32::AnsiFromPath(maskPath.filename());

  std::vector<fs::path> files;
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) {
    // A missing folder gives an empty list, which callers count as success.
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) return files;
    return std::nullopt;
  }
  for (; entries != fs::directory_iterator(); entries.increment(error)) {
    if (error) return std::nullopt;
    std::error_code typeError;
    // An entry whose type cannot be read counts as no regular file.
    if (entries->is_regular_file(typeError) && MatchesMask(win32::AnsiFromPath(entries->path().filename()), pattern))
      files.push_back(entries->path());
  }
  // A failed increment turns the iterator into the end iterator and leaves the loop, so its error
  // has to be checked after the loop as well.
  if (error) return std::nullopt;
  return files;
}

}  // namespace brantel
