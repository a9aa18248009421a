#pragma once
// The fill, stroke and bitmap editors opened on a sample fill, stroke and picture and painted
// while they run; the user then cancels, so the samples stay as they were. Needs the drawing
// back ends installed (InitializeVKOZRLGraphicsBackends).
#include <memory>
#include <vector>

#include "platform/ui/Bitmap.h"

namespace vkozrl::gallery {

struct TEditorDialogShot {
  const char* Name;                       // the picture's file name: <Name>.png
  std::unique_ptr<fmx::TBitmap> Picture;  // the whole dialog at its size
};

// "fill-editor" (a vertical gradient from blue to yellow), "stroke-editor" (a blue dash-dot line, 3 wide) and
// "bitmap-editor" (a small drawn picture).
std::vector<TEditorDialogShot> DrawEditorDialogs();

}  // namespace vkozrl::gallery
