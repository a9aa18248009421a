#include "platform/ui/DesktopOpener.h"

#include <thread>

#include "rtl/ChildProcess.h"
#include "rtl/Utf8.h"

namespace fmx {
namespace {

rtl::TServiceSlot<TDesktopOpener>& InstalledOpener() {
  static rtl::TServiceSlot<TDesktopOpener> opener;
  return opener;
}

rtl::TServiceSlot<TMailComposer>& InstalledComposer() {
  static rtl::TServiceSlot<TMailComposer> composer;
  return composer;
}

// Starts AProgram with ATarget as its one argument; the system error number when it did not
// start.
int StartWithTarget(const char* AProgram, const rtl::String& ATarget, pid_t& AChild) {
  return rtl::SpawnProcess({AProgram, rtl::StringToUtf8(ATarget)}, "", -1, AChild);
}

void StartXdgOpen(const rtl::String& ATarget) {
  pid_t child = -1;
  if (StartWithTarget("xdg-open", ATarget, child) != 0) return;
  // The opener may run as long as the program it starts; it is reaped aside so none is left
  // behind as a zombie.
  std::thread(rtl::WaitForProcess, child).detach();
}

bool RunXdgEmail(const rtl::String& ALink) {
  pid_t child = -1;
  if (StartWithTarget("xdg-email", ALink, child) != 0 && StartWithTarget("xdg-open", ALink, child) != 0) return false;
  return rtl::WaitForProcess(child) == 0;
}

}  // namespace

void OpenWithDesktop(const rtl::String& ATarget) {
  if (const TDesktopOpener opener = InstalledOpener().Get()) {
    opener(ATarget);
    return;
  }
  StartXdgOpen(ATarget);
}

TDesktopOpener SetDesktopOpener(TDesktopOpener AOpener) { return InstalledOpener().Exchange(std::move(AOpener)); }

bool ComposeMailWithDesktop(const rtl::String& ALink) {
  if (const TMailComposer composer = InstalledComposer().Get()) return composer(ALink);
  return RunXdgEmail(ALink);
}

TMailComposer SetMailComposer(TMailComposer AComposer) { return InstalledComposer().Exchange(std::move(AComposer)); }

}  // namespace fmx
