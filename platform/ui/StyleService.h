#pragma once
// The platform style service: the colours of the current platform style that controls
// may take over, registered in the platform services (PlatformServices.h).
//
//   TPlatformServiceScope style(IFMXStyleService::IID,
//                               new TStyleColors({{TStyleColor::Background, TAlphaColors::Navy}}));
//   TAlphaColor c = 0;
//   if (GetStyleColor(TStyleColor::Background, c)) ...   // the style's Navy
#include <initializer_list>
#include <map>
#include <utility>

#include "platform/ui/Pixels.h"
#include "rtl/Interfaces.h"

namespace fmx {

enum class TStyleColor {
  Background,  // the face of controls
  Line,        // borders and lines
  Selection,   // what is selected, hovered or pressed
};

struct IFMXStyleService : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{626ECB8B-EC50-40FF-BE4F-1C4D08C6FFCF}");
  // True, with AColor set, when the current style has a colour for AKind; false leaves
  // AColor as it was.
  virtual bool GetStyleColor(TStyleColor AKind, TAlphaColor& AColor) = 0;
};

// A style given by its colours; kinds it does not list are not provided.
class TStyleColors : public rtl::TInterfacedObject, public IFMXStyleService {
  RTL_INTERFACES(rtl::TInterfacedObject, IFMXStyleService)

 public:
  explicit TStyleColors(std::initializer_list<std::pair<const TStyleColor, TAlphaColor>> AColors) : FColors(AColors) {}
  bool GetStyleColor(TStyleColor AKind, TAlphaColor& AColor) override;

 private:
  std::map<TStyleColor, TAlphaColor> FColors;
};

// The registered style's colour for AKind: false, with AColor unchanged, when no style
// service is registered (the default: a headless platform has no style) or it has none.
bool GetStyleColor(TStyleColor AKind, TAlphaColor& AColor);

}  // namespace fmx
