/*
 * Sends each system log entry to the sink held in one shared slot, or to the platform writer when
 * no sink is installed.
 */
#include "rtl/SystemLog.h"

#include "rtl/SystemLogEntry.h"

namespace rtl {
namespace {

TServiceSlot<TSystemLogSink>& InstalledSink() {
  // A function-local static, so the slot is built on first use whatever the order of static
  // initialization.
  static TServiceSlot<TSystemLogSink> sink;
  return sink;
}

}  // namespace

void WriteSystemLog(const String& AMessage) {
  if (const TSystemLogSink sink = InstalledSink().Get()) {
    sink(AMessage);
    return;
  }
  detail::WriteSystemLogEntry(AMessage);
}

TSystemLogSink SetSystemLogSink(TSystemLogSink ASink) { return InstalledSink().Exchange(std::move(ASink)); }

}  // namespace rtl
