#pragma once
// Drawing one function through either back end the slots hold, onto a bitmap: the general
// one on the bitmap's canvas (in a scene), the native one on a native context over it. The
// suites that use it install the back ends (InitializeVKOZRLGraphicsBackends).
#include <functional>
#include <memory>
#include <ostream>

#include "graphics/backends/FMX.VKOZRLGraphics.Native.h"
#include "platform/native/CoreGraphics.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"

namespace vkozrl::backend_testing {

enum class TBackEnd { General, Native };

inline void PrintTo(TBackEnd ABackEnd, std::ostream* AOut) {
  *AOut << (ABackEnd == TBackEnd::General ? "General" : "Native");
}

using TContextDrawing = std::function<void(TVKOZRLGraphicsContext&)>;

inline void DrawGeneral(fmx::TBitmap& ABitmap, const TContextDrawing& ADraw) {
  fmx::TCanvas canvas(ABitmap);
  std::unique_ptr<TVKOZRLGraphics> graphics(rtl::New<TVKOZRLGraphics>(&canvas, false));
  std::unique_ptr<TVKOZRLGraphicsContext> context(GetGeneralContextClass().Create(graphics.get()));
  context->BeginScene();
  ADraw(*context);
  context->EndScene();
}

inline void DrawNative(fmx::TBitmap& ABitmap, const TContextDrawing& ADraw) {
  ios::CGContextRef native = ios::CGBitmapContextCreate(ABitmap);
  std::unique_ptr<TVKOZRLGraphicsContext> context(GetNativeContextClass().Create(nullptr));
  rtl::As<TVKOZRLGraphicsContextNative>(context.get())->SetNativeContext(native);
  ADraw(*context);
  context.reset();
  ios::CGContextRelease(native);
}

inline void DrawThrough(TBackEnd ABackEnd, fmx::TBitmap& ABitmap, const TContextDrawing& ADraw) {
  if (ABackEnd == TBackEnd::General)
    DrawGeneral(ABitmap, ADraw);
  else
    DrawNative(ABitmap, ADraw);
}

}  // namespace vkozrl::backend_testing
