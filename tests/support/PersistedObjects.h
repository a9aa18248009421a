#pragma once
// A component with every kind of value the JSON persistence writes, for its tests and fuzz
// target: the streamed part's values plus sets, Singles, characters, 64-bit numbers,
// colours, string lists, generic lists of values and of objects, and an event.
#include <memory>

#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"
#include "platform/ui/Font.h"
#include "rtl/Collections.h"
#include "rtl/StringList.h"
#include "tests/support/StreamedComponents.h"

namespace vkozrl::persistencetest {

using rtl::streamtest::TStreamFont;
using rtl::streamtest::TStreamPart;

class TJSONShape : public TStreamPart {
  RTL_CLASS(TJSONShape, TStreamPart)

 public:
  static void PublishProperties(rtl::TPublisher<TJSONShape>& P) {
    using T = TJSONShape;
    P.Property(u"Styles", &T::FStyles, &T::FStyles);
    P.Property(u"Scale", &T::FScale, &T::FScale);
    P.Property(u"Mark", &T::FMark, &T::FMark);
    P.Property(u"Big", &T::FBig, &T::FBig);
    P.Property(u"Color", &T::FColor, &T::FColor, AlphaColorTypeInfo());
    P.Property(u"Lines", &T::Lines, nullptr);
    P.Property(u"Numbers", &T::Numbers, nullptr);
    P.Property(u"Fonts", &T::Fonts, nullptr);
    P.Property(u"Fill", &T::Fill, nullptr);
    P.Property(u"OnChange", rtl::TypeInfo<rtl::TNotifyEvent>());
  }

  rtl::TStringList* Lines() const { return FLines.get(); }
  rtl::TList<rtl::Integer>* Numbers() const { return FNumbers.get(); }
  rtl::TObjectList<TStreamFont>* Fonts() const { return FFonts.get(); }
  TVKOZRLGraphicsFill* Fill() const { return FFill.get(); }

  fmx::TFontStyles FStyles;
  rtl::Single FScale = 1;
  rtl::Char FMark = u'x';
  rtl::Int64 FBig = 0;
  fmx::TAlphaColor FColor = 0xFF000000;

 protected:
  TJSONShape() = default;
  using inherited::Create;
  void Create(rtl::TComponent* AOwner) override {
    inherited::Create(AOwner);
    FFill.reset(rtl::New<TVKOZRLGraphicsFill>());
  }

 private:
  std::unique_ptr<rtl::TStringList> FLines = std::make_unique<rtl::TStringList>();
  std::unique_ptr<rtl::TList<rtl::Integer>> FNumbers = std::make_unique<rtl::TList<rtl::Integer>>();
  std::unique_ptr<rtl::TObjectList<TStreamFont>> FFonts = std::make_unique<rtl::TObjectList<TStreamFont>>();
  std::unique_ptr<TVKOZRLGraphicsFill> FFill;
};

// The classes a document may name.
inline void RegisterJSONClasses() {
  rtl::RegisterClasses({TJSONShape::Class(), TStreamFont::Class(), rtl::streamtest::TStreamItem::Class()});
}

// A shape with a value in every property, its sibling Buddy as a reference and two items.
inline TJSONShape* MakeFilledShape(rtl::TComponent* AOwner) {
  auto* buddy = rtl::New<TStreamPart>(AOwner);
  buddy->SetName(u"Buddy1");
  auto* shape = rtl::New<TJSONShape>(AOwner);
  shape->SetName(u"Shape1");
  shape->FCount = -42;
  shape->FShade = rtl::streamtest::shDark;
  shape->FRatio = 0.1;
  shape->FCaption = u"Grüße \"quoted\"\n€";
  shape->FHidden = true;
  shape->FBuddy = buddy;
  shape->Font()->FFamily = u"Serif";
  shape->Font()->FSize = 9.5;
  shape->AddItem(u"first", buddy);
  shape->AddItem(u"second", nullptr);
  shape->FNote = u"a note";
  shape->FBlob = {0, 1, 2, 255};
  shape->FStyles = fmx::TFontStyles{fmx::fsBold, fmx::fsStrikeOut};
  shape->FScale = 0.3f;
  shape->FMark = u'\u00e9';
  shape->FBig = -9007199254740993;  // not exact as a double
  shape->FColor = 0x80FF8000;
  shape->Lines()->Add(u"one");
  shape->Lines()->Add(u"");
  shape->Numbers()->Add(7);
  shape->Numbers()->Add(-2147483647 - 1);
  auto* font = rtl::New<TStreamFont>();
  font->FFamily = u"Mono";
  shape->Fonts()->Add(font);
  shape->Fill()->SetColor(0xFF336699);
  shape->Fill()->SetKind(gfkGradient);
  return shape;
}

}  // namespace vkozrl::persistencetest
