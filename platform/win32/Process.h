#pragma once
// A console program run as a child process with its standard output and standard error
// joined in one pipe that the caller reads. The child's standard input is at end of file
// (/dev/null, NUL on Windows), so a program that asks for input cannot wait for it.
// On Windows (windows/Process.Windows.cpp) the command line goes to CreateProcess as it stands, and
// the system's error codes take the place of the error numbers.
#include <cstddef>
#include <string>

#if !defined(_WIN32)
#include <sys/types.h>
#endif

namespace win32 {

class ConsoleProcess {
 public:
  ConsoleProcess() = default;
  // Stops reading and waits for a started child that was not waited for, so none is left
  // behind.
  ~ConsoleProcess();
  ConsoleProcess(const ConsoleProcess&) = delete;
  ConsoleProcess& operator=(const ConsoleProcess&) = delete;

  // Starts the program of commandLine (split by SplitCommandLine, never through a shell)
  // with folder as its current folder ("" keeps this process's) and this process's
  // environment. A program name without "/" is looked up on PATH; a relative path is taken
  // from this process's current folder. Returns 0 when the child started, else the system
  // error number (for SystemErrorMessage) why not; texts holding a zero byte give EINVAL.
  // Call once per object.
  int Start(const std::string& commandLine, const std::string& folder);

  // Reads up to count bytes of the child's output; returns 0 once every writer has closed
  // the pipe (the child and any process it left running have ended) or reading fails.
  std::size_t ReadOutput(char* buffer, std::size_t count);

  // Waits without a time limit for the child to end.
  void WaitForExit();

 private:
#if defined(_WIN32)
  void* FChild = nullptr;  // the process and pipe handles
  void* FOutput = nullptr;
#else
  pid_t FChild = -1;
  int FOutput = -1;
#endif
};

// The system's message text for an error number.
std::string SystemErrorMessage(int error);

}  // namespace win32
