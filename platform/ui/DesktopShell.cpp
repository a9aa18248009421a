#include "platform/ui/DesktopShell.h"

#include <thread>

#include "rtl/ChildProcess.h"
#include "rtl/Utf8.h"

namespace fmx::detail {
namespace {

// Starts AProgram with ATarget as its one argument; the system error number when it did not
// start.
int StartWithTarget(const char* AProgram, const rtl::String& ATarget, pid_t& AChild) {
  return rtl::SpawnProcess({AProgram, rtl::StringToUtf8(ATarget)}, "", -1, AChild);
}

}  // namespace

void ShellOpen(const rtl::String& ATarget) {
  pid_t child = -1;
  if (StartWithTarget("xdg-open", ATarget, child) != 0) return;
  // The opener may run as long as the program it starts; it is reaped aside so none is left
  // behind as a zombie.
  std::thread(rtl::WaitForProcess, child).detach();
}

bool ShellComposeMail(const rtl::String& ALink) {
  pid_t child = -1;
  if (StartWithTarget("xdg-email", ALink, child) != 0 && StartWithTarget("xdg-open", ALink, child) != 0) return false;
  return rtl::WaitForProcess(child) == 0;
}

}  // namespace fmx::detail
