// Start-up and shut-down of the utility module.
#include "foundation/FMX.VKOZRLUtils.h"

#include "foundation/FMX.VKOZRLUtils.Mime.h"
#include "foundation/FMX.VKOZRLUtils.Picker.h"

namespace vkozrl {

namespace {

// Start-up and shut-down run on the main thread, so the count needs no lock; the tables
// guard their own building, which a lookup on any thread may start.
int UtilsInitCount = 0;

}  // namespace

void InitializeVKOZRLUtils() {
  if (UtilsInitCount++ == 0) mime::MimeTypes();
}

void FinalizeVKOZRLUtils() {
  if (UtilsInitCount == 0) return;
  if (--UtilsInitCount > 0) return;
  mime::FreeMimeTypes();
  picker::FreePickerState();
}

}  // namespace vkozrl
