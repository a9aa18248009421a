#pragma once
// The framework's font: family, size and style, with a change notification. Fonts are
// resolved through fontconfig when text is laid out (TextLayout.h): a family that is
// not installed falls back to the system's default sans-serif face.
#include "rtl/Object.h"
#include "rtl/Rtti.h"
#include "rtl/Set.h"

namespace fmx {

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = rtl::TSet<TFontStyle>;

const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TFontStyle>);
const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TFontStyles>);

class TFont : public rtl::TPersistent {
  RTL_CLASS(TFont, TPersistent)

 public:
  static constexpr rtl::Single DefaultSize = 12;
  // The largest size the text engine renders: its font rasteriser keeps the em in 16 bits
  // of pixels. Above it the engine cannot make the font: it writes warnings to stderr and
  // draws nothing, and from about 2e6 text measures 0 wide. The size on the surface counts
  // too (TTextLayout::Render).
  static constexpr rtl::Single MaxSize = 65535;
  static constexpr char16_t DefaultFamily[] = u"Segoe UI";  // constant: safe in static init

  // Publishes Family, Size and Style (in this order) and OnChanged.
  static void PublishProperties(rtl::TPublisher<TFont>& P);

  // Copies family, size and style of another TFont and fires OnChanged once when anything
  // differed; other sources go to TPersistent (EConvertError unless they know fonts).
  void Assign(rtl::TPersistent* Source) override;
  // Same family (exactly), size and style.
  bool Equals(const TFont& Other) const;

  const rtl::String& Family() const { return FFamily; }
  // The em size in device-independent pixels (1/96 inch): size 12 is a 9-point font.
  rtl::Single Size() const { return FSize; }
  TFontStyles Style() const { return FStyle; }
  // Each setter fires OnChanged only when the value differs from the stored one.
  void SetFamily(const rtl::String& Value);
  // Sizes above 0 up to MaxSize are taken (tiny ones measure in steps of 1/1024 pixel);
  // any other, NaN and infinities too, raises EArgumentOutOfRangeException naming the
  // class and the value, and the size stays. Refused rather than clamped: a size out of
  // range is a mistake of the caller, and a clamped one would draw something else.
  void SetSize(rtl::Single Value);
  void SetStyle(TFontStyles Value);

  const rtl::TNotifyEvent& OnChanged() const { return FOnChanged; }
  void SetOnChanged(rtl::TNotifyEvent Value) { FOnChanged = std::move(Value); }

 protected:
  // Fires OnChanged with this font as Sender; descendants that bracket updates override it.
  virtual void DoChange();

 private:
  rtl::String FFamily = DefaultFamily;
  rtl::Single FSize = DefaultSize;
  TFontStyles FStyle;
  rtl::TNotifyEvent FOnChanged;
};

}  // namespace fmx
