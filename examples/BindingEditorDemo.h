#pragma once
// The data binder's editor over a SQLite table bound to a text, a list, a table and a grid:
// the demo writes the database file, binds the controls and opens the editor through the
// binder's StartEditor on each bound control in turn, painting the window as the user sees it;
// the list's binding once more in the edit mode.
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/ui/Bitmap.h"

namespace vkozrl::gallery {

inline constexpr int kBindingEditorDemoWidth = 1000, kBindingEditorDemoHeight = 600;

struct TBindingEditorDemoShot {
  const char* Name;  // the picture's file name part: binding-editor-<Name>.png
  std::unique_ptr<fmx::TBitmap> Picture;
};

// Single value, list, column list, grid, then the list in the edit mode. Replaces
// AFolder/binding-editor.sqlite (AFolder must exist); raises db::EDatabaseError when the
// database cannot be written.
std::vector<TBindingEditorDemoShot> RunBindingEditorDemo(const std::filesystem::path& AFolder);

}  // namespace vkozrl::gallery
