// Start-up and shut-down of the utility module.
#include "foundation/FMX.VKOZRLUtils.h"

#include "foundation/FMX.VKOZRLUtils.Mime.h"

namespace vkozrl {

namespace {

// Start-up and shut-down run on the main thread before and after any other use of the
// module, so the count needs no lock.
int InitCount = 0;

}  // namespace

void InitializeVKOZRLUtils() {
  if (InitCount++ == 0) mime::CreateMimeTypes();
}

void FinalizeVKOZRLUtils() {
  if (InitCount == 0) return;
  if (--InitCount == 0) mime::FreeMimeTypes();
}

}  // namespace vkozrl
