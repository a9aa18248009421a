#pragma once
// Opening a URL or a file, and a "mailto:" link, with the program the desktop has for it.
// In the Windows build the shell's "open" verb takes the place of xdg-open and xdg-email
// (windows/DesktopShell.Windows.cpp); it returns once the program for the target was started.
#include <functional>

#include "rtl/BaseTypes.h"
#include "rtl/ServiceSlot.h"

namespace fmx {

// Opens one URL or file.
using TDesktopOpener = std::function<void(const rtl::String& ATarget)>;

// Hands ATarget to the installed opener; without one, starts xdg-open with ATarget as its one
// argument (an argument vector, never a shell) and returns without waiting for it. Nothing
// is reported: when xdg-open is missing or fails, nothing opens.
void OpenWithDesktop(const rtl::String& ATarget);

// Installs an opener (empty: xdg-open again) and returns the one it replaced.
TDesktopOpener SetDesktopOpener(TDesktopOpener AOpener);
using TDesktopOpenerScope = rtl::TInstallScope<TDesktopOpener, SetDesktopOpener>;

// Opens a "mailto:" link in the desktop's mail program; true when the program took it.
using TMailComposer = std::function<bool(const rtl::String& ALink)>;

// Hands ALink to the installed composer; without one, starts xdg-email with ALink as its one
// argument (xdg-open when xdg-email cannot be started; an argument vector, never a shell)
// and waits for it: true when it ended with success. Where no desktop environment is known,
// xdg-email runs the mail program itself, so the call returns once that program ends.
bool ComposeMailWithDesktop(const rtl::String& ALink);

// Installs a composer (empty: xdg-email again) and returns the one it replaced.
TMailComposer SetMailComposer(TMailComposer AComposer);
using TMailComposerScope = rtl::TInstallScope<TMailComposer, SetMailComposer>;

}  // namespace fmx
