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

void StartXdgOpen(const rtl::String& ATarget) {
  pid_t child = -1;
  if (rtl::SpawnProcess({"xdg-open", rtl::StringToUtf8(ATarget)}, "", -1, child) != 0) return;
  // The opener may run as long as the program it starts; it is reaped aside so none is left
  // behind as a zombie.
  std::thread(rtl::WaitForProcess, child).detach();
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

}  // namespace fmx
