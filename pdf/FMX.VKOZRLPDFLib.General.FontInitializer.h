#pragma once
// What the two variants of the general PDF writer's font initializer (.General.Unix and
// .General.Default) share: the metrics record and the font's character tables.
#include <memory>

#include "pdf/FMX.VKOZRLPDFCoreLibBase.h"
#include "rtl/BaseTypes.h"
#include "rtl/Geometry.h"

namespace vkozrl {

// Font-wide values in font units (y up from the baseline).
struct TVKOZRLGeneralPDFLibFontMetrics {
  rtl::Integer CapHeight = 0;
  rtl::Integer Ascent = 0;
  rtl::Integer Descent = 0;
  // The box around every glyph in the order of a PDF font box: Left and Top hold the
  // lower-left corner, Right and Bottom the upper-right one.
  rtl::TRect FontBox;
  rtl::Integer ItalicAngle = 0;
  bool Fixed = false;
  bool TrueType = false;
};

// The requested font, the variant's main initializer (not owned) and the tables the
// content-stream writer reads, parallel to each other: the character codes, and for each its
// width and glyph.
template <class TMainInitializer>
class TVKOZRLGeneralPDFLibFontInitializerBase {
 public:
  TMainInitializer* MainInitializer() const { return FMainInitializer; }
  // A copy.
  TVKOZRLPDFGraphicsLibFontCharArray GetCharArray() const { return FCharArray; }
  const TVKOZRLPDFGraphicsLibFontCharWidths& GetCharWidths() const { return FCharWidths; }
  // The characters written with this font; the caller does not own the list.
  TVKOZRLPDFGraphicsLibUsedFontCharArray* GetUsedCharArray() const { return FUsedCharArray.get(); }
  bool IsFixedWidth() const { return FIsFixedWidth; }

 protected:
  TVKOZRLGeneralPDFLibFontInitializerBase(TMainInitializer* AMainInitializer, const rtl::String& ABase,
                                          rtl::Single ASize)
      : FBase(ABase),
        FSize(ASize),
        FUsedCharArray(std::make_unique<TVKOZRLPDFGraphicsLibUsedFontCharArray>()),
        FMainInitializer(AMainInitializer) {}

  rtl::String FBase;
  rtl::Single FSize;
  std::unique_ptr<TVKOZRLPDFGraphicsLibUsedFontCharArray> FUsedCharArray;
  TVKOZRLPDFGraphicsLibFontCharArray FCharArray;
  TVKOZRLPDFGraphicsLibFontCharWidths FCharWidths;
  TMainInitializer* FMainInitializer;
  bool FIsFixedWidth = false;
};

}  // namespace vkozrl
