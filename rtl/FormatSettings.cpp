/*
 * Keeps the single process-wide settings object, created on first use.
 */
#include "rtl/FormatSettings.h"

namespace rtl {

TFormatSettings& FormatSettings() {
  static TFormatSettings settings;
  return settings;
}

}  // namespace rtl
