#pragma once
// Internal to windows/installer-support: the transfer dialogs of this build, which the
// component drives through the same operations on both systems: headless forms on Linux,
// the system's windows in the Windows build.
#if defined(_WIN32)
#include "windows/installer-support/windows/TransferDialogs.Windows.h"
#else
#include "windows/installer-support/TransferDialogs.h"
#endif
