// Draws through the general back end, encodes the picture and reads a JSON value: one call
// into each layer of the library. Prints "ok" and returns 0 when all of them answer.
#include <iostream>
#include <memory>

#include <vkozrl/foundation/FMX.VKOZRLUtils.h>
#include <vkozrl/graphics/backends/FMX.VKOZRLGraphics.Backends.h>
#include <vkozrl/graphics/drawing/FMX.VKOZRLGraphics.h>
#include <vkozrl/platform/ui/Canvas.h>

int main() {
  using namespace vkozrl;
  InitializeVKOZRLGraphicsBackends();
  fmx::TBitmap bitmap(8, 8);
  fmx::TCanvas canvas(bitmap);
  std::unique_ptr<TVKOZRLGraphics> graphics(rtl::New<TVKOZRLGraphics>(&canvas, false));
  std::unique_ptr<TVKOZRLGraphicsContext> context(GetGeneralContextClass().Create(graphics.get()));
  context->BeginScene();
  context->SetFillColor(0xFF0000FF);
  context->FillRect(nullptr, TRectF(0, 0, 8, 8), gcrmNone);
  context->EndScene();

  const bool encoded = !TVKOZRLUtils::SaveBitmapToBase64(bitmap, false).empty();
  const auto json = TVKOZRLUtils::ParseJSON(u"{\"answer\":42}");
  const bool parsed = TVKOZRLUtils::GetJSONIntegerValue(json.get(), u"answer") == 42;
  FinalizeVKOZRLGraphicsBackends();
  std::cout << (encoded && parsed ? "ok" : "failed") << '\n';
  return encoded && parsed ? 0 : 1;
}
