#pragma once
// A SQLite table bound to a few controls and a grid-like control: the demo creates the
// database file, binds it, types a new name into the name editor on the second record as a
// user would, posts it, and paints the controls.
#include <filesystem>
#include <memory>

#include "platform/ui/Bitmap.h"
#include "rtl/BaseTypes.h"

namespace vkozrl::gallery {

inline constexpr int kBindingDemoWidth = 360, kBindingDemoHeight = 220;
// The name the demo types into the editor for the second record.
inline constexpr const char16_t* kBindingDemoEditedName = u"Bea Edited";

struct TBindingDemoOutput {
  std::filesystem::path DatabaseFile;  // AFolder/people.sqlite, table people(name, age, color)
  std::unique_ptr<fmx::TBitmap> Picture;
};

// Replaces AFolder/people.sqlite (AFolder must exist). Raises db::EDatabaseError when the
// database cannot be written.
TBindingDemoOutput RunBindingDemo(const std::filesystem::path& AFolder);

}  // namespace vkozrl::gallery
