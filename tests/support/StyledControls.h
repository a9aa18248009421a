#pragma once
// Controls for the style tests: one with every kind of style property (colour, fill,
// stroke, font, image) beside properties a style must not touch (caption, link), and a
// second class that the styles leave alone unless they name it.
#include "components/FMX.VKOZRLCustomControl.h"
#include "foundation/FMX.VKOZRLTypes.h"
#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"
#include "rtl/ClassRegistry.h"

namespace vkozrl::styletest {

class TStyledControl : public TVKOZRLCustomControl {
  RTL_CLASS(TStyledControl, TVKOZRLCustomControl)

 public:
  static void PublishProperties(rtl::TPublisher<TStyledControl>& P) {
    using T = TStyledControl;
    P.Property(u"Caption", &T::FCaption, &T::FCaption);
    P.Property(u"Color", &T::FColor, &T::FColor, AlphaColorTypeInfo());
    P.Property(u"Fill", &T::Fill, &T::SetFill);
    P.Property(u"Stroke", &T::Stroke, &T::SetStroke);
    P.Property(u"Font", &T::Font, &T::SetFont);
    P.Property(u"Icon", &T::Icon, &T::SetIcon);
    P.Property(u"Buddy", &T::FBuddy, &T::FBuddy);
  }

  using TVKOZRLCustomControl::Fill;
  using TVKOZRLCustomControl::SetFill;
  using TVKOZRLCustomControl::SetStroke;
  using TVKOZRLCustomControl::Stroke;
  TVKOZRLGraphicsFont* Font() const { return FFont.get(); }
  void SetFont(TVKOZRLGraphicsFont* Value) { FFont->Assign(Value); }
  TVKOZRLBitmap* Icon() const { return FIcon.get(); }
  void SetIcon(TVKOZRLBitmap* Value) { FIcon->Assign(Value); }

  rtl::String FCaption = u"caption";
  TAlphaColor FColor = 0xFF000000;
  rtl::TComponent* FBuddy = nullptr;

 protected:
  TStyledControl() = default;

 private:
  std::unique_ptr<TVKOZRLGraphicsFont> FFont{rtl::New<TVKOZRLGraphicsFont>()};
  std::unique_ptr<TVKOZRLBitmap> FIcon = std::make_unique<TVKOZRLBitmap>();
};

class TOtherControl : public TStyledControl {
  RTL_CLASS(TOtherControl, TStyledControl)

 protected:
  TOtherControl() = default;
};

}  // namespace vkozrl::styletest
