/*
 * Looks up style colours, either in a fixed colour map or through whichever style service is
 * registered.
 */
#include "platform/ui/StyleService.h"

#include "platform/ui/PlatformServices.h"

namespace fmx {

bool TStyleColors::GetStyleColor(TStyleColor AKind, TAlphaColor& AColor) {
  const auto found = FColors.find(AKind);
  if (found == FColors.end()) return false;
  AColor = found->second;
  return true;
}

bool GetStyleColor(TStyleColor AKind, TAlphaColor& AColor) {
  rtl::TIntfPtr<IFMXStyleService> style;
  // Without a registered service the lookup is skipped and AColor stays unchanged.
  return TPlatformServices::Current().SupportsPlatformService(style) && style->GetStyleColor(AKind, AColor);
}

}  // namespace fmx
