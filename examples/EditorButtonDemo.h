#pragma once
// The editor button in each of its states, each brought about by the form's own input and
// painted through the control tree on a white picture. Needs the drawing back ends installed
// (InitializeVKOZRLGraphicsBackends).
#include <memory>
#include <span>

#include "editors/FMX.VKOZRLEditorButton.h"
#include "platform/ui/Bitmap.h"

namespace vkozrl::gallery {

struct TEditorButtonDemoState {
  const char* Name;  // the picture's file name part: editor-button-<Name>.png
  bool Hover, Down, Selected, Enabled, SelectionLine, ShowAccelerators;
};

// The button ("&Open", 80 x 25) sits at this place on each picture.
inline constexpr int kEditorButtonDemoWidth = 100, kEditorButtonDemoHeight = 45;
inline constexpr rtl::Single kEditorButtonDemoLeft = 10, kEditorButtonDemoTop = 10;

// Normal, hovered, pressed, selected, disabled, with a selection line, with accelerators
// shown.
std::span<const TEditorButtonDemoState> EditorButtonDemoStates();

std::unique_ptr<fmx::TBitmap> DrawEditorButtonDemo(const TEditorButtonDemoState& AState);

}  // namespace vkozrl::gallery
