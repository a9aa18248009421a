// Markup for the HTML engine, as UTF-8 and as raw UTF-16, after one option byte (bit 0: word
// wrapping), the hit point (two signed bytes) and where in the text the two characters start
// that are marked as search hits (one byte). The engine documents no exception for
// markup. It reports room that is finite and never negative, the same in both modes;
// measuring draws nothing and drawing only at finite places; a hit names a non-empty anchor;
// and marking search hits never changes the text the markup shows.
#include <cmath>
#include <memory>

#include "FuzzSupport.h"
#include "graphics/html/FMX.VKOZRLHTMLEngine.h"

namespace {

using rtl::Single;
using rtl::String;
using rtl::TRectF;

bool IsFinite(const TRectF& ARect) {
  return std::isfinite(ARect.Left) && std::isfinite(ARect.Top) && std::isfinite(ARect.Right) &&
         std::isfinite(ARect.Bottom);
}

// Counts the calls and checks that each one lands somewhere.
class TCheckingCanvas : public vkozrl::TVKOZRLHTMLCanvas {
 public:
  int Calls = 0;

  const vkozrl::TVKOZRLGraphicsFont& TextFont() const override {
    static const std::unique_ptr<vkozrl::TVKOZRLGraphicsFont> font(rtl::New<vkozrl::TVKOZRLGraphicsFont>());
    return *font;
  }
  void FillRect(const TRectF& ARect, fmx::TAlphaColor) override { Check(ARect); }
  void DrawTextRun(const String& AText, const fmx::TFont&, const rtl::TPointF& AOrigin, fmx::TAlphaColor) override {
    if (AText.empty()) fuzzing::Finding();
    Check(TRectF(AOrigin.X, AOrigin.Y, AOrigin.X, AOrigin.Y));
  }
  void DrawBitmap(const fmx::TBitmap&, const TRectF& ARect) override { Check(ARect); }

 private:
  void Check(const TRectF& ARect) {
    if (!IsFinite(ARect)) fuzzing::Finding();
    ++Calls;
  }
};

class TOneBitmap : public vkozrl::TVKOZRLHTMLBitmapLookup {
 public:
  const fmx::TBitmap* FindBitmap(const String& AName) const override {
    static const fmx::TBitmap bitmap(7, 3);
    return AName == u"p" ? &bitmap : nullptr;
  }
};

struct TReport {
  bool Hit = false;
  String Anchor, Strip;
  Single Width = 0, Height = 0;
  rtl::Integer Lines = 0;
};

TReport Run(TCheckingCanvas& ACanvas, const String& AText, bool AMeasure, bool AWrap, rtl::Integer AX,
            rtl::Integer AY) {
  static const TOneBitmap bitmaps;
  TReport r;
  String unused;
  rtl::Integer links = 0, link = 0;
  TRectF hover, control;
  String id, value, type;
  r.Hit = vkozrl::HTMLDrawEx(ACanvas, AText, TRectF(2, 3, 120, 1000), AX, AY, -1, -1, 0, !AMeasure, AMeasure, false,
                             false, false, false, AWrap, false, u"", 1.0, 0xFF0000FF, 0, 0, 0, r.Anchor, r.Strip,
                             unused, r.Width, r.Height, links, link, hover, control, id, value, type, r.Lines, 0,
                             &bitmaps, 1.0f, true, 0xFFFFFF00, 0xFF800000, {fmx::fsBold});
  return r;
}

void CheckMarkup(const String& AText, bool AWrap, rtl::Integer AX, rtl::Integer AY, std::uint8_t ASearch) {
  TCheckingCanvas canvas;
  const TReport measured = Run(canvas, AText, true, AWrap, AX, AY);
  if (canvas.Calls != 0) fuzzing::Finding();
  const TReport drawn = Run(canvas, AText, false, AWrap, AX, AY);
  if (!(measured.Width >= 0 && std::isfinite(measured.Width)) ||
      !(measured.Height >= 0 && std::isfinite(measured.Height)) || measured.Lines < 0)
    fuzzing::Finding();
  if (drawn.Width != measured.Width || drawn.Height != measured.Height || drawn.Lines != measured.Lines ||
      drawn.Strip != measured.Strip)
    fuzzing::Finding();
  if (drawn.Hit == drawn.Anchor.empty()) fuzzing::Finding();
  const String search = AText.empty() ? String(u"e") : AText.substr(ASearch % AText.size(), 2);
  const String marked = vkozrl::HiLight(AText, search, u"hi", ASearch & 1, false);
  if (Run(canvas, marked, true, AWrap, 0, 0).Strip != measured.Strip) fuzzing::Finding();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  fuzzing::TInputReader input(AData, ASize);
  const bool wrap = input.Byte() & 1;
  const rtl::Integer x = input.Value<std::int8_t>() + 20;
  const rtl::Integer y = input.Value<std::int8_t>() + 20;
  const std::uint8_t search = input.Byte();
  CheckMarkup(input.RestAsUtf8(), wrap, x, y, search);
  CheckMarkup(input.RestAsUtf16(), wrap, x, y, search);
  return 0;
}
