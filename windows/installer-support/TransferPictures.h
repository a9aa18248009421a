#pragma once
// Internal to windows/installer-support: the pictures the library carries for its
// dialogs, drawn in code (the animation clips are TransferClip in TransferDialogs.h).
#include <memory>

#include "platform/ui/Bitmap.h"

namespace brantel {

// The login dialog's banner, 320 x 60.
std::unique_ptr<fmx::TBitmap> MakeLoginBanner();

}  // namespace brantel
