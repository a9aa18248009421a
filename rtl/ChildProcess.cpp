/*
 * Starts child programs with posix_spawn and waits for them to end. SpawnProcess checks the words,
 * makes a relative program path absolute, then gathers the stream redirections and the optional
 * folder change in a TFileActions before spawning, with a PATH search or without one.
 * WaitForProcess collects the child afterwards.
 */
#include "rtl/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <filesystem>

extern char** environ;

namespace rtl {
namespace {

// posix_spawn file actions that are released however SpawnProcess leaves.
class TFileActions {
 public:
  TFileActions() { posix_spawn_file_actions_init(&FActions); }
  ~TFileActions() { posix_spawn_file_actions_destroy(&FActions); }
  TFileActions(const TFileActions&) = delete;
  TFileActions& operator=(const TFileActions&) = delete;
  posix_spawn_file_actions_t* Get() { return &FActions; }

 private:
  posix_spawn_file_actions_t FActions;
};

bool HoldsZeroByte(const std::string& AText) { return AText.find('\0') != std::string::npos; }

int AddStandardStreams(TFileActions& AActions, int AOutput) {
  // Standard input always reads /dev/null. With AOutput -1, standard output opens /dev/null and
  // standard error duplicates it; otherwise both duplicate AOutput. The first failing action's
  // error number is returned, and the actions after it are not added.
  int error = posix_spawn_file_actions_addopen(AActions.Get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (AOutput < 0) {
    if (!error) error = posix_spawn_file_actions_addopen(AActions.Get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (!error) error = posix_spawn_file_actions_adddup2(AActions.Get(), STDOUT_FILENO, STDERR_FILENO);
    return error;
  }
  if (!error) error = posix_spawn_file_actions_adddup2(AActions.Get(), AOutput, STDOUT_FILENO);
  if (!error) error = posix_spawn_file_actions_adddup2(AActions.Get(), AOutput, STDERR_FILENO);
  return error;
}

}  // namespace

int SpawnProcess(std::vector<std::string> AArguments, const std::string& AFolder, int AOutput, pid_t& AChild) {
  // A zero byte would silently cut the text the system sees.
  if (HoldsZeroByte(AFolder) || std::ranges::any_of(AArguments, HoldsZeroByte)) return EINVAL;
  if (AArguments.empty() || AArguments.front().empty()) return ENOENT;
  std::string& program = AArguments.front();
  const bool searchPath = program.find('/') == std::string::npos;
  // The path is made absolute here because the folder change runs in the child before exec, and a
  // relative path would then be looked up from AFolder.
  if (!searchPath) {
    std::error_code ignored;  // an unreadable current folder leaves the path as given
    const auto absolute = std::filesystem::absolute(program, ignored);
    if (!absolute.empty()) program = absolute.string();
  }

  TFileActions actions;
  int error = AddStandardStreams(actions, AOutput);
  if (!error && !AFolder.empty()) error = posix_spawn_file_actions_addchdir_np(actions.Get(), AFolder.c_str());
  if (error) return error;

  std::vector<char*> argv;
  // argv points into the words of AArguments, so they must stay unchanged until the spawn call
  // returns; the final nullptr ends the list as exec requires.
  for (std::string& word : AArguments) argv.push_back(word.data());
  argv.push_back(nullptr);
  return searchPath ? posix_spawnp(&AChild, argv[0], actions.Get(), nullptr, argv.data(), environ)
                    : posix_spawn(&AChild, argv[0], actions.Get(), nullptr, argv.data(), environ);
}

int WaitForProcess(pid_t AChild) {
  int status = 0;
  // A wait cut short by a signal (EINTR) is retried; any other failure answers -1.
  while (waitpid(AChild, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace rtl
