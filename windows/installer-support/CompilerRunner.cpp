/*
 * Runs a compiler as a console process, keeps every line it prints, logs those lines and turns
 * their text into a result code; the exit code is never read. RunAndCapture feeds the raw output
 * pieces through a line splitter into one vector of lines. Compile hands that vector to
 * AppendLines and then to ClassifyCompilerOutput. CompilerAnswers uses the same capture but looks
 * only at the length of the lines joined as comma text.
 */
#include "windows/installer-support/CompilerRunner.h"

#include "platform/win32/Process.h"
#include "windows/installer-support/AnsiText.h"
#include "windows/installer-support/LogFile.h"
#include "windows/installer-support/OutputLines.h"

namespace brantel {
namespace {

// Each read takes at most this many bytes and may stop inside a line, so lines come only from the
// splitter, never from single pieces.
constexpr std::size_t kReadPiece = 255;
// CompilerAnswers compares the length of the comma text with this. The two header lines contain
// blanks, so they are quoted, and their prefixes alone already supply 2 × 34 characters.
constexpr std::size_t kAnsweringLength = 256;

// This is a plain byte search with case. Callers that want case ignored pass an upper-cased line.
bool ContainsAny(std::string_view line, std::initializer_list<std::string_view> texts) {
  for (std::string_view text : texts)
    if (line.find(text) != std::string_view::npos) return true;
  return false;
}

// Bytes up to 0x20 cover the blank and the control characters. An empty line needs no quotes, so
// it is written bare.
bool NeedsQuotes(std::string_view line) {
  for (char c : line)
    if (static_cast<unsigned char>(c) <= 0x20 || c == ',' || c == '"') return true;
  return false;
}

// Example: the lines {"a b", "x"} join to "a b",x, which is 7 characters.
std::string CommaText(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += ',';
    if (!NeedsQuotes(lines[i])) {
      text += lines[i];
      continue;
    }
    text += '"';
    // Each inner quote is doubled, so x"y becomes "x""y".
    for (char c : lines[i]) text += c == '"' ? std::string("\"\"") : std::string(1, c);
    text += '"';
  }
  return text;
}

}  // namespace

int RunAndCapture(const std::string& commandLine, const std::string& folder, std::vector<std::string>& lines) {
  // The header lines go in before the start, so a run that never started still logs both of them,
  // and the system's reason becomes the third line.
  lines.push_back("starting command line compiler  : " + commandLine);
  lines.push_back("starting command in working dir : " + folder);
  win32::ConsoleProcess process;
  // A nonzero result is the system error code, which is turned into its message text.
  if (const int error = process.Start(commandLine, folder)) {
    lines.push_back(win32::SystemErrorMessage(error));
    return 1;
  }
  OutputLineSplitter splitter;
  char piece[kReadPiece];
  // The loop ends when a read returns 0 bytes.
  while (const std::size_t count = process.ReadOutput(piece, sizeof piece))
    splitter.Feed(std::string_view(piece, count), lines);
  // Finish is called after the last piece, so the splitter sees the end of the output.
  splitter.Finish(lines);
  // The process is waited for only after its output has been fully read.
  process.WaitForExit();
  return 0;
}

// Every line is scanned without stopping early; the order of priority is applied only after the
// loop.
CompileCode ClassifyCompilerOutput(const std::vector<std::string>& lines, CompileCode runCode) {
  bool refused = false, fatal = false, failed = false;
  for (const std::string& line : lines) {
    const std::string upper = UpperAscii(line);
    fatal = fatal || upper.find("FATAL:") != std::string::npos;
    // The French text is matched from its second letter on, so an accented first letter, which
    // UpperAscii leaves as it is, does not stop the match.
    failed = failed || ContainsAny(upper, {"BUILD FAILED", "CHEC DE LA BUILD", "FEHLER BEIM BUILDVORGANG"});
    // The refusal texts are searched in the original line, so they match only with exactly this
    // letter case.
    refused = refused || ContainsAny(line, {"Command line tools are not supported",
                                            "This version of the product does not support "
                                            "command line compiling"});
  }
  // Example: output that holds both "Fatal: x" and "Build failed" gives 6.
  if (failed) return kBuildFailed;
  if (refused) return kRefused;
  if (fatal) return kFatal;
  return runCode;
}

// Example: C:\My Tools\dcc.exe becomes "C:\My Tools\dcc.exe", and the already quoted "a" stays
// "a". A lone quote character, being shorter than 2, is wrapped again into three quotes.
std::string QuotedProgram(std::string_view program) {
  if (program.size() >= 2 && program.front() == '"' && program.back() == '"')
    program = program.substr(1, program.size() - 2);
  return '"' + std::string(program) + '"';
}

CompileCode Compile(std::string_view compiler, std::string_view arguments, std::string_view folder,
                    std::string_view logFile) {
  std::vector<std::string> lines;
  // The arguments go in unquoted, as given. The separating blank is added even when there are no
  // arguments.
  const std::string commandLine = QuotedProgram(compiler) + ' ' + std::string(arguments);
  CompileCode runCode = RunAndCapture(commandLine, std::string(folder), lines) == 0 ? kCompiled : kNotStarted;
  // A failed log replaces the run code, but a code found in the printed text still wins over it in
  // ClassifyCompilerOutput.
  if (!AppendLines(logFile, lines)) runCode = kLogNotWritten;
  return ClassifyCompilerOutput(lines, runCode);
}

bool CompilerAnswers(std::string_view compiler, std::string_view folder) {
  // Without "DCC" in the command, the command is reported as answering and is never run.
  if (UpperAscii(compiler).find("DCC") == std::string::npos) return true;
  std::vector<std::string> lines;
  // The start result is ignored: an error line still counts toward the length.
  RunAndCapture(QuotedProgram(compiler), std::string(folder), lines);
  return CommaText(lines).size() >= kAnsweringLength;
}

}  // namespace brantel
