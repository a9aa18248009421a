#pragma once
// Runs the development environment's command-line compiler and judges the outcome from
// the text it prints alone (its exit code is never read).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brantel {

// Runs commandLine (program and arguments, split as a Windows program splits its command
// line, never through a shell) as a console process in folder ("" = the current folder) and
// adds to lines: "starting command line compiler  : " with the command line, "starting
// command in working dir : " with the folder, then every line the process printed on
// standard output and standard error, in the order written. Returns 0 when the process
// started, whatever it then did, and 1 when it did not; the system's reason is then the
// third line.
int RunAndCapture(const std::string& commandLine, const std::string& folder, std::vector<std::string>& lines);

// Results of Compile (5 is unused).
enum CompileCode : std::int32_t {
  kCompiled = 0,       // ran and printed none of the texts below; the log was written
  kNotStarted = 1,     // the log holds the system's reason
  kFatal = 2,          // a line holds "FATAL:" in any letter case
  kLogNotWritten = 3,  // the log could not be opened, created or written
  kRefused = 4,        // the compiler's edition does not build from the command line
  kBuildFailed = 6,    // a line reports a failed build (English, French or German)
};

// The code for the printed lines, given the code of the run and the log (kCompiled,
// kNotStarted or kLogNotWritten): a failed build wins over everything, then a refusal,
// then a fatal error, then the given code.
CompileCode ClassifyCompilerOutput(const std::vector<std::string>& lines, CompileCode runCode);

// The program path as one quoted word; enclosing quotes the caller already gave are kept,
// not doubled. A path with blanks thus cannot start another program.
std::string QuotedProgram(std::string_view program);

// Runs compiler with arguments in folder, appends every line of RunAndCapture to logFile
// (each ended by a carriage return and a line feed) and returns the code for the outcome.
CompileCode Compile(std::string_view compiler, std::string_view arguments, std::string_view folder,
                    std::string_view logFile);

// Whether a compiler command answers. A command without "DCC" (in any letter case) is not
// run and counts as answering. Otherwise it is run without arguments in folder, and it
// answers when its lines, the two header lines and any error line included, joined as
// comma text (lines holding a blank, control character, comma or quote are quoted with
// inner quotes doubled) make 256 characters or more.
bool CompilerAnswers(std::string_view compiler, std::string_view folder);

}  // namespace brantel
