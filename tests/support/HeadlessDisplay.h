#pragma once
// A display of the test process's own for the web engine: one Xvfb server, started on the
// first call and stopped when the process ends, named in DISPLAY. The engine's sandbox
// cannot start as root in a container, so it is switched off here, for the tests only; so is
// GTK's accessibility bridge, which would look for a session bus that is not there.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace testsupport {

class THeadlessDisplay {
 public:
  // Empty when the display runs; else why it cannot.
  static const std::string& Start() {
    static THeadlessDisplay display;
    return display.FFailure;
  }

  ~THeadlessDisplay() {
    if (FPid <= 0) return;
    kill(FPid, SIGTERM);
    waitpid(FPid, nullptr, 0);
  }

 private:
  THeadlessDisplay() {
    int fds[2];
    if (pipe(fds) != 0) {
      FFailure = "no pipe for Xvfb";
      return;
    }
    // Xvfb writes its display number to the descriptor once it accepts clients.
    const std::string fd = std::to_string(fds[1]);
    // -terminate: the server ends with its last client, also when the tests end abnormally.
    const char* argv[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen",    "0",
                          "1024x768x24", "-nolisten",  "tcp",      "-terminate", nullptr};
    if (posix_spawnp(&FPid, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
      FPid = 0;
      FFailure = "Xvfb cannot be started (package xvfb)";
    }
    close(fds[1]);
    std::string number;
    char c;
    while (FPid > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (FPid > 0 && number.empty()) FFailure = "Xvfb named no display";
    if (!FFailure.empty()) return;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "1", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
  }

  pid_t FPid = 0;
  std::string FFailure;
};

}  // namespace testsupport
