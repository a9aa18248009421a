/*
 * Returns one process-wide printer, created on the first call to Printer.
 */
#include "platform/ui/Printer.h"

namespace fmx {

TPrinter* Printer() {
  static TPrinter printer;
  return &printer;
}

}  // namespace fmx
