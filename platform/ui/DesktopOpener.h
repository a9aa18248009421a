#pragma once
// Opening a URL or a file with the program the desktop has for it.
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

}  // namespace fmx
