#include "platform/win32/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/win32/CommandLine.h"

extern char** environ;

namespace win32 {
namespace {

// posix_spawn file actions that are released however Start leaves.
class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&FActions); }
  ~FileActions() { posix_spawn_file_actions_destroy(&FActions); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  posix_spawn_file_actions_t* get() { return &FActions; }

 private:
  posix_spawn_file_actions_t FActions;
};

int SpawnChild(pid_t& child, std::vector<std::string>& words, const std::string& folder, int outputWriter) {
  FileActions actions;
  int error = posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (!error) error = posix_spawn_file_actions_adddup2(actions.get(), outputWriter, STDOUT_FILENO);
  if (!error) error = posix_spawn_file_actions_adddup2(actions.get(), outputWriter, STDERR_FILENO);
  if (!error && !folder.empty()) error = posix_spawn_file_actions_addchdir_np(actions.get(), folder.c_str());
  if (error) return error;

  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const bool searchPath = words.front().find('/') == std::string::npos;
  return searchPath ? posix_spawnp(&child, argv[0], actions.get(), nullptr, argv.data(), environ)
                    : posix_spawn(&child, argv[0], actions.get(), nullptr, argv.data(), environ);
}

}  // namespace

ConsoleProcess::~ConsoleProcess() {
  // Close the reader first: a child blocked on a full pipe then fails its write and ends.
  if (FOutput >= 0) close(FOutput);
  WaitForExit();
}

int ConsoleProcess::Start(const std::string& commandLine, const std::string& folder) {
  // A zero byte would silently cut the text the system sees.
  if (commandLine.find('\0') != std::string::npos || folder.find('\0') != std::string::npos) return EINVAL;
  std::vector<std::string> words = SplitCommandLine(commandLine);
  if (words.empty() || words.front().empty()) return ENOENT;
  if (words.front().find('/') != std::string::npos) {
    std::error_code ignored;  // an unreadable current folder leaves the path as given
    const auto absolute = std::filesystem::absolute(words.front(), ignored);
    if (!absolute.empty()) words.front() = absolute.string();
  }

  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return errno;
  const int error = SpawnChild(FChild, words, folder, pipeEnds[1]);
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
  while (waitpid(FChild, nullptr, 0) < 0 && errno == EINTR) {
  }
  FChild = -1;
}

std::string SystemErrorMessage(int error) {
  char buffer[256];
  return strerror_r(error, buffer, sizeof buffer);
}

}  // namespace win32
