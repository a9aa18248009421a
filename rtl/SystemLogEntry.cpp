#include "rtl/SystemLogEntry.h"

#include <syslog.h>

#include "rtl/Utf8.h"

namespace rtl::detail {

// Verbatim: a "%" in the message is text, not a format.
void WriteSystemLogEntry(const String& AMessage) { syslog(LOG_INFO, "%s", StringToUtf8(AMessage).c_str()); }

}  // namespace rtl::detail
