#pragma once
// Where a system log entry goes when no sink is installed; callers use SystemLog.h. On
// Linux syslog (SystemLogEntry.cpp), in the Windows build the application event log
// (windows/SystemLogEntry.Windows.cpp).
#include "rtl/BaseTypes.h"

namespace rtl::detail {

void WriteSystemLogEntry(const String& AMessage);

}  // namespace rtl::detail
