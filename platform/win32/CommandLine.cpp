/*
 * Splits a command line with one cursor that each reader advances in turn. The program word is
 * read by its own simpler rule, in which quotes only delimit and backslashes are literal. The
 * arguments then follow one by one, with the blanks between them skipped.
 */
#include "platform/win32/CommandLine.h"

namespace win32 {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

void SkipBlanks(std::string_view text, std::size_t& at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
}

std::string ReadProgram(std::string_view text, std::size_t& at) {
  std::string program;
  if (text[at] == '"') {
    const std::size_t close = text.find('"', at + 1);
    const std::size_t end = close == std::string_view::npos ? text.size() : close;
    program = text.substr(at + 1, end - at - 1);
    // An unclosed quote takes the rest of the line; otherwise the cursor moves past the closing
    // quote.
    at = close == std::string_view::npos ? end : end + 1;
  } else {
    while (at < text.size() && !IsBlank(text[at])) program += text[at++];
  }
  return program;
}

std::string ReadArgument(std::string_view text, std::size_t& at) {
  std::string argument;
  bool quoted = false;
  while (at < text.size() && (quoted || !IsBlank(text[at]))) {
    std::size_t backslashes = 0;
    while (at < text.size() && text[at] == '\\') ++backslashes, ++at;
    if (at < text.size() && text[at] == '"') {
      argument.append(backslashes / 2, '\\');
      // For example, three backslashes then a quote give one backslash and a literal quote, while
      // two give one backslash and toggle quoting.
      if (backslashes % 2 == 1) {
        argument += '"';
      } else if (quoted && at + 1 < text.size() && text[at + 1] == '"') {
        argument += '"';
        ++at;
      } else {
        quoted = !quoted;
      }
      ++at;
    } else {
      argument.append(backslashes, '\\');
      // Tests again for a blank because a run of backslashes may end at one, which must end the
      // argument.
      if (at < text.size() && (quoted || !IsBlank(text[at]))) argument += text[at++];
    }
  }
  return argument;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> words;
  std::size_t at = 0;
  SkipBlanks(commandLine, at);
  if (at == commandLine.size()) return words;
  words.push_back(ReadProgram(commandLine, at));
  for (;;) {
    SkipBlanks(commandLine, at);
    if (at == commandLine.size()) return words;
    words.push_back(ReadArgument(commandLine, at));
  }
}

}  // namespace win32
