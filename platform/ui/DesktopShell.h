#pragma once
// What the desktop does with a target when no opener or composer is installed
// (DesktopOpener.h); callers use DesktopOpener.h. DesktopShell.cpp asks the freedesktop tools; the Windows
// build's windows/DesktopShell.Windows.cpp asks the shell.
#include "rtl/BaseTypes.h"

namespace fmx::detail {

// Opens ATarget with the desktop's program for it; does not wait and reports nothing.
void ShellOpen(const rtl::String& ATarget);
// Hands a "mailto:" link to the desktop's mail program; true when it took the link.
bool ShellComposeMail(const rtl::String& ALink);

}  // namespace fmx::detail
