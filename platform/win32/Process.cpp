#include "platform/win32/Process.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "platform/win32/CommandLine.h"
#include "rtl/ChildProcess.h"

namespace win32 {

ConsoleProcess::~ConsoleProcess() {
  // Close the reader first: a child blocked on a full pipe then fails its write and ends.
  if (FOutput >= 0) close(FOutput);
  WaitForExit();
}

int ConsoleProcess::Start(const std::string& commandLine, const std::string& folder) {
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return errno;
  const int error = rtl::SpawnProcess(SplitCommandLine(commandLine), folder, pipeEnds[1], FChild);
  close(pipeEnds[1]);  // only the child writes; the reader sees the end once the child ends
  if (error) {
    FChild = -1;
    close(pipeEnds[0]);
    return error;
  }
  FOutput = pipeEnds[0];
  return 0;
}

std::size_t ConsoleProcess::ReadOutput(char* buffer, std::size_t count) {
  if (FOutput < 0) return 0;
  for (;;) {
    const ssize_t read = ::read(FOutput, buffer, count);
    if (read >= 0) return static_cast<std::size_t>(read);
    if (errno != EINTR) return 0;
  }
}

void ConsoleProcess::WaitForExit() {
  if (FChild < 0) return;
  rtl::WaitForProcess(FChild);
  FChild = -1;
}

std::string SystemErrorMessage(int error) {
  char buffer[256];
  return strerror_r(error, buffer, sizeof buffer);
}

}  // namespace win32
