#pragma once
// The styles editor played by a scripted user: the dark built-in style applied to a form with
// an editor button and a scroll bar, then the default and the dark style combined into a new
// style file; and the form painted once in each built-in style. Needs the drawing back ends
// installed (InitializeVKOZRLGraphicsBackends).
#include <filesystem>
#include <memory>

#include "platform/ui/Bitmap.h"

namespace vkozrl::gallery {

inline constexpr int kStylesDemoFormWidth = 300, kStylesDemoFormHeight = 120;
// The built-in styles' picture holds this many forms in a row.
inline constexpr int kBuiltInStylesColumns = 3;

struct TStylesDemoOutput {
  std::filesystem::path CombinedFile;    // AFolder/combined.style
  std::unique_ptr<fmx::TBitmap> Dialog;  // the editor with both styles selected, 600 x 400
  std::unique_ptr<fmx::TBitmap> Form;    // the styled form
  // The form in each built-in style, in the order the editor lists them, kBuiltInStylesColumns
  // to a row.
  std::unique_ptr<fmx::TBitmap> BuiltInStyles;
};

// Replaces AFolder/combined.style (AFolder must exist). Raises what the styles manager and
// the file writing raise.
TStylesDemoOutput RunStylesDemo(const std::filesystem::path& AFolder);

}  // namespace vkozrl::gallery
