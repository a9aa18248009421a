/*
 * Reads the current platform style's background, line and selection colours from the framework's
 * style service.
 */
#include "components/FMX.VKOZRLStyles.h"

#include "platform/ui/StyleService.h"

namespace vkozrl {
namespace {

bool StyleColor(fmx::TStyleColor AKind, TAlphaColor& AColor) {
  // Cleared first, so a False answer always leaves AColor at 0, whatever the service does on
  // failure.
  AColor = 0;
  return fmx::GetStyleColor(AKind, AColor);
}

}  // namespace

bool TVKOZRLStyles::GetStyleBackgroundFillColor(TAlphaColor& AColor) {
  return StyleColor(fmx::TStyleColor::Background, AColor);
}

bool TVKOZRLStyles::GetStyleLineFillColor(TAlphaColor& AColor) { return StyleColor(fmx::TStyleColor::Line, AColor); }

bool TVKOZRLStyles::GetStyleSelectionFillColor(TAlphaColor& AColor) {
  return StyleColor(fmx::TStyleColor::Selection, AColor);
}

}  // namespace vkozrl
