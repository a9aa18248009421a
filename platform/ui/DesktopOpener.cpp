/*
 * Runs the installed opener or mail composer from a process-wide service slot; when none is
 * installed, it falls back to the desktop shell's helpers. Each setter exchanges its slot and
 * returns the handler it replaced, so an install scope can put that one back.
 */
#include "platform/ui/DesktopOpener.h"

#include "platform/ui/DesktopShell.h"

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

}  // namespace

void OpenWithDesktop(const rtl::String& ATarget) {
  // An empty function tests false, so an empty slot falls through to the shell. The handler runs
  // from this local object, so it stays alive even if it installs another opener while it runs.
  if (const TDesktopOpener opener = InstalledOpener().Get()) {
    opener(ATarget);
    return;
  }
  detail::ShellOpen(ATarget);
}

TDesktopOpener SetDesktopOpener(TDesktopOpener AOpener) { return InstalledOpener().Exchange(std::move(AOpener)); }

bool ComposeMailWithDesktop(const rtl::String& ALink) {
  if (const TMailComposer composer = InstalledComposer().Get()) return composer(ALink);
  return detail::ShellComposeMail(ALink);
}

TMailComposer SetMailComposer(TMailComposer AComposer) { return InstalledComposer().Exchange(std::move(AComposer)); }

}  // namespace fmx
