#pragma once
// Start-up of the drawing back ends: installs the general and the native back-end classes
// in the drawing object's service slots (FMX.VKOZRLGraphics.h). The module starts itself
// when the program starts (one initialization, never undone), so drawing objects need no
// call; callers may still call the pair, which only counts. The first initialization
// installs the classes; the finalization that brings the count back to 0 removes them.
namespace vkozrl {

void InitializeVKOZRLGraphicsBackends();
void FinalizeVKOZRLGraphicsBackends();

}  // namespace vkozrl
