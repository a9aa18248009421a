/*
 * Test canvases for the HTML engine. TBitmapHTMLCanvas paints the engine's fill, text and bitmap
 * calls onto a bitmap whose scene opens in the constructor and must be ended, by EndPainting or
 * the destructor, before its pixels are read. TRecordingHTMLCanvas stores each call as a
 * THTMLCanvasCall. Both get their text font from THTMLCanvasFont. HTMLDraw turns
 * THTMLDrawArguments into one HTMLDrawEx call and gathers its outputs into a THTMLDrawResult.
 * THTMLBitmaps answers the engine's bitmap lookups by name.
 */
#pragma once
// Canvases for the HTML engine's tests: one that paints on a bitmap through the framework's
// canvas, and one that records the calls.
#include <memory>
#include <string>
#include <vector>

#include "graphics/html/FMX.VKOZRLHTMLEngine.h"
#include "platform/ui/Canvas.h"

namespace testsupport {

// The engine's text font, owned.
class THTMLCanvasFont {
 public:
  // The font is set up once here, and both canvases' TextFont returns this same object for as long
  // as the canvas lives.
  THTMLCanvasFont() : FFont(rtl::New<vkozrl::TVKOZRLGraphicsFont>()) {
    FFont->SetFamily(u"DejaVu Sans");
    FFont->SetSize(16);
  }
  vkozrl::TVKOZRLGraphicsFont& Font() const { return *FFont; }

 private:
  std::unique_ptr<vkozrl::TVKOZRLGraphicsFont> FFont;
};

// Paints on a bitmap, inside a scene it keeps open.
class TBitmapHTMLCanvas : public vkozrl::TVKOZRLHTMLCanvas, public THTMLCanvasFont {
 public:
  TBitmapHTMLCanvas(int AWidth, int AHeight, fmx::TAlphaColor ABackground = fmx::TAlphaColors::White)
      : FBitmap(AWidth, AHeight) {
    FBitmap.Clear(ABackground);
    FBitmap.Canvas()->BeginScene();
  }
  ~TBitmapHTMLCanvas() override { EndPainting(); }

  // Ends the scene, so the pixels can be read.
  fmx::TBitmap& EndPainting() {
    // The InScene check lets a test call EndPainting to read pixels and still leaves the
    // destructor's second call harmless, because the scene ends only once.
    if (FBitmap.Canvas()->InScene()) FBitmap.Canvas()->EndScene();
    return FBitmap;
  }

  const vkozrl::TVKOZRLGraphicsFont& TextFont() const override { return Font(); }
  void FillRect(const rtl::TRectF& ARect, fmx::TAlphaColor AColor) override {
    fmx::TCanvas& canvas = *FBitmap.Canvas();
    canvas.Fill.Kind = fmx::TBrushKind::Solid;
    canvas.Fill.Color = AColor;
    // The corner radii are 0, so the rectangle is filled square at full opacity with the colour
    // set just above.
    canvas.FillRect(ARect, 0, 0, {}, 1);
  }
  void DrawTextRun(const rtl::String& AText, const fmx::TFont& AFont, const rtl::TPointF& AOrigin,
                   fmx::TAlphaColor AColor) override {
    fmx::TCanvas& canvas = *FBitmap.Canvas();
    canvas.Font.SetFamily(AFont.Family());
    canvas.Font.SetSize(AFont.Size());
    canvas.Font.SetStyle(AFont.Style());
    canvas.Fill.Kind = fmx::TBrushKind::Solid;
    canvas.Fill.Color = AColor;
    // The rectangle has no width or height; only its top-left carries the origin. The recording
    // canvas stores text the same way.
    canvas.FillText(rtl::TRectF(AOrigin.X, AOrigin.Y, AOrigin.X, AOrigin.Y), AText, {}, 1);
  }
  void DrawBitmap(const fmx::TBitmap& ABitmap, const rtl::TRectF& ARect) override {
    // The source is the whole picture, so it is scaled to fit ARect.
    const rtl::TRectF source(0, 0, rtl::Single(ABitmap.Width()), rtl::Single(ABitmap.Height()));
    FBitmap.Canvas()->DrawBitmap(ABitmap, source, ARect, 1);
  }

 private:
  fmx::TBitmap FBitmap;
};

// One call the engine made.
struct THTMLCanvasCall {
  enum TKind { kFillRect, kText, kBitmap };
  TKind Kind = kFillRect;
  rtl::TRectF Rect{};  // the filled rectangle or the bitmap's; a text's origin as Left and Top
  fmx::TAlphaColor Color = 0;
  rtl::String Text{};
  rtl::String Family{};
  rtl::Single Size = 0;
  fmx::TFontStyles Style{};
  // This points at the engine's bitmap and does not own it, so it is valid only while that bitmap
  // lives.
  const fmx::TBitmap* Picture = nullptr;
};

class TRecordingHTMLCanvas : public vkozrl::TVKOZRLHTMLCanvas, public THTMLCanvasFont {
 public:
  std::vector<THTMLCanvasCall> Calls;

  const vkozrl::TVKOZRLGraphicsFont& TextFont() const override { return Font(); }
  void FillRect(const rtl::TRectF& ARect, fmx::TAlphaColor AColor) override {
    Calls.push_back({.Kind = THTMLCanvasCall::kFillRect, .Rect = ARect, .Color = AColor});
  }
  void DrawTextRun(const rtl::String& AText, const fmx::TFont& AFont, const rtl::TPointF& AOrigin,
                   fmx::TAlphaColor AColor) override {
    Calls.push_back({.Kind = THTMLCanvasCall::kText,
                     .Rect = rtl::TRectF(AOrigin.X, AOrigin.Y, AOrigin.X, AOrigin.Y),
                     .Color = AColor,
                     .Text = AText,
                     .Family = AFont.Family(),
                     .Size = AFont.Size(),
                     .Style = AFont.Style()});
  }
  void DrawBitmap(const fmx::TBitmap& ABitmap, const rtl::TRectF& ARect) override {
    Calls.push_back({.Kind = THTMLCanvasCall::kBitmap, .Rect = ARect, .Picture = &ABitmap});
  }
};

// Bitmaps by name, not owned.
class THTMLBitmaps : public vkozrl::TVKOZRLHTMLBitmapLookup {
 public:
  std::vector<std::pair<rtl::String, const fmx::TBitmap*>> Entries;

  const fmx::TBitmap* FindBitmap(const rtl::String& AName) const override {
    // This is a linear search. With duplicate names the first entry wins, and an unknown name
    // gives nullptr.
    for (const auto& [name, bitmap] : Entries)
      if (name == AName) return bitmap;
    return nullptr;
  }
};

// The engine's arguments as the drawing object passes them: a measuring call (hit point 0, 0,
// no hit test) unless Measure is false.
struct THTMLDrawArguments {
  rtl::TRectF Rect{0, 0, 10000, 10000};
  bool Measure = true;
  bool WordWrap = false;
  bool TestAnchor = false;
  // X and Y reach the engine only when Measure is false. A measuring call always passes 0 and 0.
  rtl::Integer X = 0;
  rtl::Integer Y = 0;
  fmx::TAlphaColor URLColor = 0;
  bool URLUnderline = false;
  fmx::TAlphaColor HighlightColor = 0;
  fmx::TAlphaColor HighlightTextColor = 0;
  fmx::TFontStyles HighlightFontStyle{};
  const vkozrl::TVKOZRLHTMLBitmapLookup* Bitmaps = nullptr;
};

struct THTMLDrawResult {
  bool Hit = false;
  rtl::String Anchor{};
  rtl::String Strip{};
  // These starting values (-1 and "?") stay in place wherever the engine writes nothing, so a test
  // can tell a written zero or empty string from one that was never set.
  rtl::Single Width = -1;
  rtl::Single Height = -1;
  rtl::Integer Lines = -1;
  rtl::String ControlID = u"?", ControlValue = u"?", ControlType = u"?";
};

inline THTMLDrawResult HTMLDraw(vkozrl::TVKOZRLHTMLCanvas& ACanvas, const rtl::String& AText,
                                const THTMLDrawArguments& A = {}) {
  THTMLDrawResult r;
  rtl::String focusAnchor;
  rtl::Integer links = 0, mouseLink = 0;
  rtl::TRectF hoverRect, controlRect;
  // When Measure is false and TestAnchor is true with X=5 and Y=7, HTMLDrawEx gets 5, 7 and an
  // anchor test. When Measure is true, it gets 0, 0 and no test, whatever the other fields hold.
  // The focus anchor, link counts, hover rectangle and control rectangle are collected and then
  // dropped.
  r.Hit =
      vkozrl::HTMLDrawEx(ACanvas, AText, A.Rect, A.Measure ? 0 : A.X, A.Measure ? 0 : A.Y, -1, -1, 0,
                         !A.Measure && A.TestAnchor, A.Measure, false, false, false, false, A.WordWrap, false, u"", 1.0,
                         A.URLColor, 0, 0, 0, r.Anchor, r.Strip, focusAnchor, r.Width, r.Height, links, mouseLink,
                         hoverRect, controlRect, r.ControlID, r.ControlValue, r.ControlType, r.Lines, 0, A.Bitmaps,
                         1.0f, A.URLUnderline, A.HighlightColor, A.HighlightTextColor, A.HighlightFontStyle);
  return r;
}

}  // namespace testsupport
