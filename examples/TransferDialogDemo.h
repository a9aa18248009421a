#pragma once
// The installer library's transfer dialogs in each of their states, painted as their windows
// look: the progress dialog during a download with and without a known size, during an
// upload, finished with its Open buttons and finished after a cancel, and the login dialog
// with a name typed in. No network is involved: the dialogs are driven as the transfer
// component drives them, on a clock of the demo's own.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Bitmap.h"

namespace vkozrl::gallery {

struct TTransferDialogPicture {
  std::string Name;                       // "download", "unknown-size", "upload", "finished", "cancelled", "login"
  std::unique_ptr<fmx::TBitmap> Picture;  // the window's size
};

// Each state in the order above.
std::vector<TTransferDialogPicture> DrawTransferDialogDemo();

}  // namespace vkozrl::gallery
