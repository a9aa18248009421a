#pragma once
// A display of the test process's own for the web engine: one Xvfb server, started on the
// first call and stopped when the process ends, named in DISPLAY. The engine's sandbox
// cannot start as root in a container, so it is switched off here, for the tests only; so is
// GTK's accessibility bridge, which would look for a session bus that is not there. The
// process gets a home of its own too (HOME, with the XDG folders under it): the engine keeps
// its cookies and caches there, apart from other test runs, and a file it should never save
// would show there. A GLib critical in the process (an object given back once too often, say)
// ends it, so that such a fault fails its test.
#include <glib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/TempDir.h"

extern char** environ;

namespace testsupport {

class THeadlessDisplay {
 public:
  // Empty when the display runs; else why it cannot.
  static const std::string& Start() { return Instance().FFailure; }
  // The process's home; set by Start before the engine first runs.
  static const std::string& Home() { return Instance().FHome.Path(); }

  ~THeadlessDisplay() {
    if (FPid <= 0) return;
    kill(FPid, SIGTERM);
    waitpid(FPid, nullptr, 0);
  }

 private:
  static THeadlessDisplay& Instance() {
    static THeadlessDisplay display;
    return display;
  }

  THeadlessDisplay() {
    g_log_set_always_fatal(GLogLevelFlags(G_LOG_FATAL_MASK | G_LOG_LEVEL_CRITICAL));
    setenv("HOME", FHome.Path().c_str(), 1);
    for (const char* folder : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
      unsetenv(folder);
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

  TempDir FHome;
  pid_t FPid = 0;
  std::string FFailure;
};

}  // namespace testsupport
