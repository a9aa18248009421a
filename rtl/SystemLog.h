#pragma once
// The system log (syslog, read by journald where it runs), behind a replaceable sink.
#include <functional>

#include "rtl/BaseTypes.h"
#include "rtl/ServiceSlot.h"

namespace rtl {

// Receives one log entry.
using TSystemLogSink = std::function<void(const String& AMessage)>;

// Writes AMessage as one entry through the installed sink; without one, to syslog at the
// informational level, verbatim (a "%" in it is text, not a format).
void WriteSystemLog(const String& AMessage);

// Installs a sink (empty: syslog again) and returns the one it replaced.
TSystemLogSink SetSystemLogSink(TSystemLogSink ASink);
using TSystemLogSinkScope = TInstallScope<TSystemLogSink, SetSystemLogSink>;

}  // namespace rtl
