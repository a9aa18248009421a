#include "rtl/SystemLog.h"

#include <syslog.h>

#include "rtl/Utf8.h"

namespace rtl {
namespace {

TServiceSlot<TSystemLogSink>& InstalledSink() {
  static TServiceSlot<TSystemLogSink> sink;
  return sink;
}

}  // namespace

void WriteSystemLog(const String& AMessage) {
  if (const TSystemLogSink sink = InstalledSink().Get()) {
    sink(AMessage);
    return;
  }
  syslog(LOG_INFO, "%s", StringToUtf8(AMessage).c_str());
}

TSystemLogSink SetSystemLogSink(TSystemLogSink ASink) { return InstalledSink().Exchange(std::move(ASink)); }

}  // namespace rtl
