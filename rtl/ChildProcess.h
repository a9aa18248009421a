#pragma once
// Child processes started from an argument vector, never through a shell.
#include <string>
#include <vector>

#include <sys/types.h>

namespace rtl {

// Starts the program AArguments[0] with the other words as its arguments, in AFolder ("" keeps
// this process's current folder) and with this process's environment. Its standard input is at
// end of file (/dev/null); standard output and standard error both go to the descriptor
// AOutput, or to /dev/null when AOutput is -1. A program name without "/" is looked up on PATH;
// a relative path is taken from this process's current folder. Returns 0 with AChild set when
// the child started, else the system error number why not: ENOENT for no or an empty program
// name, EINVAL for a word or folder holding a zero byte.
int SpawnProcess(std::vector<std::string> AArguments, const std::string& AFolder, int AOutput, pid_t& AChild);

// Waits without a time limit for a started child to end. Its exit code; -1 when a signal
// ended it or it cannot be waited for.
int WaitForProcess(pid_t AChild);

}  // namespace rtl
