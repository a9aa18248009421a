#include "graphics/backends/FMX.VKOZRLGraphics.Backends.h"

#include "graphics/backends/FMX.VKOZRLGraphics.General.h"
#include "graphics/backends/FMX.VKOZRLGraphics.Native.h"
#include "rtl/ModuleStartup.h"

namespace vkozrl {

namespace {

// Start-up and shut-down run on the main thread, so the count needs no lock.
int InitCount = 0;

}  // namespace

void InitializeVKOZRLGraphicsBackends() {
  if (InitCount++ > 0) return;
  SetGeneralContextClass(TVKOZRLGraphicsContextGeneral::Class());
  SetNativeContextClass(TVKOZRLGraphicsContextNative::Class());
}

void FinalizeVKOZRLGraphicsBackends() {
  if (InitCount == 0 || --InitCount > 0) return;
  SetGeneralContextClass(nullptr);
  SetNativeContextClass(nullptr);
}

RTL_MODULE_STARTUP(backends, InitializeVKOZRLGraphicsBackends)

}  // namespace vkozrl
