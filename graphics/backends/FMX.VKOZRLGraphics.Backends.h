#pragma once
// Start-up of the drawing back ends: installs the general and the native back-end classes
// in the drawing object's service slots (FMX.VKOZRLGraphics.h). The first initialization
// installs them, later ones only count; the finalization that brings the count back to 0
// removes them.
namespace vkozrl {

void InitializeVKOZRLGraphicsBackends();
void FinalizeVKOZRLGraphicsBackends();

}  // namespace vkozrl
