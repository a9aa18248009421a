// The drawing object's built-in glyphs (check box, buttons, radio button, progress bar), the
// default colour set and the preview picture.
#include <algorithm>
#include <memory>
#include <span>

#include "foundation/FMX.VKOZRLTypes.h"
#include "graphics/drawing/FMX.VKOZRLGraphics.h"
#include "rtl/Format.h"
#include "rtl/Numbers.h"

// The module holding the unit's images (made by vkozrl_add_resources); calling it keeps the
// image table in programs that link the library.
rtl::HMODULE vkozrl_graphics_resources();

namespace vkozrl {

using rtl::Integer;
using rtl::Single;

namespace {

// Fixed colours shared by the glyphs that do not follow the style defaults.
constexpr TAlphaColor kBlack = 0xFF000000, kSteelBlue = 0xFF4682B4, kDarkGray = 0xFFA9A9A9, kLightGray = 0xFFD3D3D3;

// A line of a symbol, in pixels of a 16 x 16 symbol (7 x 7 for the drop-down arrow) at scale 1.
struct TSymbolLine {
  // Start and end of one stroke, in units of the symbol grid; LinedSymbol multiplies them by the
  // scale.
  Single X1, Y1, X2, Y2;
};
using TSymbolLines = std::span<const TSymbolLine>;

// Two diagonals corner to corner of the 16-unit grid, inset by 3, forming the cross.
constexpr TSymbolLine kCloseLines[] = {{3, 3, 12, 12}, {3, 12, 12, 3}};
constexpr TSymbolLine kDownLines[] = {{5, 6, 8, 9}, {8, 9, 11, 6}};
constexpr TSymbolLine kUpLines[] = {{5, 9, 8, 6}, {8, 6, 11, 9}};
constexpr TSymbolLine kRightLines[] = {{6, 5, 9, 8}, {9, 8, 6, 11}};
constexpr TSymbolLine kLeftLines[] = {{9, 5, 6, 8}, {6, 8, 9, 11}};
// Five horizontal rows on the 7-unit grid, each shorter than the one above, narrowing to a single
// point at row 5.
constexpr TSymbolLine kDropDownLines[] = {{0, 1, 6, 1}, {0, 2, 6, 2}, {1, 3, 5, 3}, {2, 4, 4, 4}, {3, 5, 3, 5}};

// A symbol of a button glyph: its lines for the adapted style, its image otherwise.
struct TSymbol {
  // Used when the style is adapted, drawn as 2-unit strokes on a 16-unit grid (the drop-down
  // button draws its own at 7 units and width 1).
  TSymbolLines Lines;
  // Resource name looked up in the module returned by vkozrl_graphics_resources when the style is
  // not adapted.
  const char16_t* Resource;
};

// Each pairing keeps a symbol's line drawing and its image together, so both styles show the same
// shape.
constexpr TSymbol kCloseSymbol{kCloseLines, u"VKOZRLGRAPHICSCLOSESVG"};
constexpr TSymbol kExpandedSymbol{kDownLines, u"VKOZRLGRAPHICSDOWNSVG"};
constexpr TSymbol kCollapsedSymbol{kUpLines, u"VKOZRLGRAPHICSUPSVG"};
constexpr TSymbol kCompactExpandedSymbol{kRightLines, u"VKOZRLGRAPHICSRIGHTSVG"};
constexpr TSymbol kCompactCollapsedSymbol{kLeftLines, u"VKOZRLGRAPHICSLEFTSVG"};
constexpr TSymbol kDropDownSymbol{kDropDownLines, u"VKOZRLGRAPHICSEXPANDSVG"};

// Takes the rectangle by value so callers get an inset or outset copy; a negative ADelta shrinks
// it on every side.
TRectF Inflated(TRectF ARect, Single ADelta) {
  InflateRectEx(ARect, ADelta, ADelta);
  return ARect;
}

// The border of check boxes and radio buttons.
TAlphaColor MarkColor(bool AFocused, bool AEnabled) {
  // Disabled wins over focused, so a focused disabled mark is still grey.
  if (!AEnabled) return kDarkGray;
  return AFocused ? kSteelBlue : kBlack;
}

// The face and border of check boxes and radio buttons; returns the inner rectangle of the mark.
TRectF PrepareMarkBox(TVKOZRLGraphics& G, const TRectF& ARect, TAlphaColor ABorder, bool AEnabled) {
  // Leaves solid fill, a 1-pixel solid stroke and ABorder as G's current state; the callers draw
  // with it and do not restore it.
  G.SetFillKind(gfkSolid);
  G.SetFillColor(AEnabled ? Lighter(kLightGray, 85) : kLightGray);
  G.SetStrokeKind(gskSolid);
  G.SetStrokeWidth(1);
  G.SetStrokeColor(ABorder);
  // The face is drawn 1 pixel inside ARect so the 1-pixel border stays within the caller's
  // rectangle.
  return Inflated(ARect, -1);
}

TRectF MarkRect(const TRectF& ABox) {
  TRectF mark = ABox;
  // Insets each side by a fifth of the box size. A 20 × 20 box loses 4 on each side and leaves a
  // 12 × 12 mark.
  InflateRectEx(mark, -(ABox.Width() / 5), -(ABox.Height() / 5));
  return mark;
}

void SetSolidStroke(TVKOZRLGraphics& G, TAlphaColor AColor, Single AWidth) {
  G.SetStrokeKind(gskSolid);
  G.SetStrokeColor(AColor);
  G.SetStrokeWidth(AWidth);
}

// The symbol's lines at scale AScale on an n x n bitmap, n = ASize·AScale rounded; nil when
// that leaves no pixel.
std::unique_ptr<TVKOZRLBitmap> LinedSymbol(TSymbolLines ALines, Single ASize, Single AWidth, Single AScale) {
  // The symbol grid times the scale, rounded and clamped to an Integer. For example, 16 at scale
  // 1.5 gives a 24 × 24 bitmap.
  const Integer size = rtl::ClampToInteger(rtl::Round(double(ASize) * AScale));
  // A size that rounds below 1 leaves no pixel, so callers must handle the null result.
  if (size < 1) return nullptr;
  fmx::TBitmap bitmap(size, size);
  {
    // The painter lives in its own block, so its scene is ended and the painter destroyed before
    // the bitmap is copied out.
    const std::unique_ptr<TVKOZRLGraphics> painter(
        TVKOZRLGraphicsClass(TVKOZRLGraphics::Class()).Create(bitmap.Canvas(), false));
    painter->BeginScene();
    // Lines take DefaultSelectionFillColor, so changing that default recolours every adapted-style
    // symbol.
    SetSolidStroke(*painter, TVKOZRLGraphics::DefaultSelectionFillColor, AWidth);
    for (const TSymbolLine& line : ALines)
      painter->DrawLine(TPointF(line.X1 * AScale, line.Y1 * AScale), TPointF(line.X2 * AScale, line.Y2 * AScale),
                        gcpmRightDown, gcpmRightDown);
    painter->EndScene();
  }
  // The framework bitmap is copied into a library bitmap the caller owns; the local bitmap is
  // destroyed on return.
  auto symbol = std::make_unique<TVKOZRLBitmap>();
  symbol->Assign(&bitmap);
  return symbol;
}

void DrawSymbolBitmap(TVKOZRLGraphics& G, const TRectF& ARect, fmx::TBitmap* ASymbol) {
  // A null symbol (nothing to draw, or an image not found) is skipped. Going by the parameter
  // names of the Double overload, the flags keep the aspect ratio, do not stretch, centre the
  // image and do not crop it.
  if (ASymbol) G.DrawBitmap(ARect, ASymbol, true, false, true, false);
}

// The symbol in lines into ARect (adapted style) or its image into AImageRect.
void DrawSymbol(TVKOZRLGraphics& G, const TSymbol& ASymbol, bool AAdaptToStyle, const TRectF& ARect,
                const TRectF& AImageRect, Single AScale) {
  // In both branches the temporary bitmap lives until the end of the full expression, so it stays
  // valid while DrawBitmap uses it.
  if (AAdaptToStyle)
    DrawSymbolBitmap(G, ARect, LinedSymbol(ASymbol.Lines, 16, 2, AScale).get());
  else
    DrawSymbolBitmap(G, AImageRect,
                     TVKOZRLBitmapHelper::CreateFromResource(ASymbol.Resource, vkozrl_graphics_resources()).get());
}

// Border and face colour of a button in one of its three looks.
struct TButtonColors {
  TAlphaColor Stroke, Fill;
};

// Disabled is tested before focused, so it takes priority. The fixed colours for the non-adapted
// style equal what SetDefaultGraphicColors assigns: 0xFF3C7FB1 is (60,127,177), 0xFFE5F1FB is
// (229,241,251) and 0xFFE1E1E1 is (225,225,225).
TButtonColors ButtonColors(bool AFocused, bool AEnabled, bool AAdaptToStyle) {
  using G = TVKOZRLGraphics;
  if (!AEnabled)
    return AAdaptToStyle ? TButtonColors{G::DefaultButtonStrokeColorDisabled, G::DefaultButtonFillColorDisabled}
                         : TButtonColors{kDarkGray, kLightGray};
  if (AFocused)
    return AAdaptToStyle ? TButtonColors{G::DefaultButtonStrokeColorFocused, G::DefaultButtonFillColorFocused}
                         : TButtonColors{0xFF3C7FB1, 0xFFE5F1FB};
  return AAdaptToStyle ? TButtonColors{G::DefaultButtonStrokeColor, G::DefaultButtonFillColor}
                       : TButtonColors{kDarkGray, 0xFFE1E1E1};
}

}  // namespace

// --- Check box and radio button

void TVKOZRLGraphics::DrawCheckBox(const TRectF& ARect, bool AChecked, bool AFocused, bool AEnabled, Single) {
  // The scale factor is unused; the mark scales only with ARect.
  const TAlphaColor border = MarkColor(AFocused, AEnabled);
  const TRectF box = PrepareMarkBox(*this, ARect, border, AEnabled);
  // Drawn with the fill and stroke state set by PrepareMarkBox.
  DrawRectangle(box, gcrmExpandAll);
  const TRectF r = MarkRect(box);
  // Set before the unchecked return, so a 2-pixel stroke width is left in place whether or not the
  // cross is drawn.
  SetStrokeWidth(2);
  if (!AChecked) return;
  // The two cross strokes run corner to corner of the mark rectangle, inset 1 pixel so the ends
  // stay off its edge.
  DrawLine(TPointF(r.Left + 1, r.Top + 1), TPointF(r.Right - 1, r.Bottom - 1), gcpmRightDown, gcpmRightDown);
  DrawLine(TPointF(r.Right - 1, r.Top + 1), TPointF(r.Left + 1, r.Bottom - 1), gcpmRightDown, gcpmRightDown);
}

void TVKOZRLGraphics::DrawCheckBox(const TRect& ARect, bool AChecked, bool AFocused, bool AEnabled,
                                   Single AScaleFactor) {
  DrawCheckBox(ConvertToRectF(ARect), AChecked, AFocused, AEnabled, AScaleFactor);
}

void TVKOZRLGraphics::DrawRadioButton(const TRectF& ARect, bool AChecked, bool AFocused, bool AEnabled, Single) {
  // Same colour rules and face as the check box.
  const TAlphaColor border = MarkColor(AFocused, AEnabled);
  const TRectF box = PrepareMarkBox(*this, ARect, border, AEnabled);
  DrawEllipse(box, gcrmExpandAll);
  // The dot is filled in the border colour. This fill colour stays set after the call even when no
  // dot is drawn.
  SetFillColor(border);
  if (AChecked) DrawEllipse(MarkRect(box), gcrmExpandAll);
}

void TVKOZRLGraphics::DrawRadioButton(const TRect& ARect, bool AChecked, bool AFocused, bool AEnabled,
                                      Single AScaleFactor) {
  DrawRadioButton(ConvertToRectF(ARect), AChecked, AFocused, AEnabled, AScaleFactor);
}

// --- Buttons

void TVKOZRLGraphics::DrawButton(const TRectF& ARect, bool ADown, bool AFocused, bool AEnabled, bool AAdaptToStyle,
                                 Single) {
  // Draws the face and outer border with the colours for the current state, then an unfilled inner
  // border 1 pixel inside.
  const TButtonColors colors = ButtonColors(AFocused, AEnabled, AAdaptToStyle);
  SetFillKind(gfkSolid);
  SetFillColor(colors.Fill);
  // Stroke width 1 keeps the outer and inner borders on adjacent pixel rows.
  SetSolidStroke(*this, colors.Stroke, 1);
  DrawRectangle(ARect, gcrmExpandAll);
  // The inner border lightens when pressed and blends with the face otherwise.
  SetFillKind(gfkNone);
  // The button is left with no fill. Symbol drawers that follow draw bitmaps, so they do not
  // depend on the fill.
  SetStrokeColor(ADown ? Lighter(colors.Stroke, 40) : colors.Fill);
  DrawRectangle(Inflated(ARect, -1), gcrmExpandAll);
}

void TVKOZRLGraphics::DrawButton(const TRect& ARect, bool ADown, bool AFocused, bool AEnabled, bool AAdaptToStyle,
                                 Single AScaleFactor) {
  DrawButton(ConvertToRectF(ARect), ADown, AFocused, AEnabled, AAdaptToStyle, AScaleFactor);
}

void TVKOZRLGraphics::DrawCloseButton(const TRectF& ARect, bool ADown, bool AFocused, bool AEnabled, bool AAdaptToStyle,
                                      Single AScaleFactor) {
  DrawButton(ARect, ADown, AFocused, AEnabled, AAdaptToStyle, AScaleFactor);
  // In adapted style the lines fill the whole button. The image goes into a rectangle inset by 6 ×
  // scale, e.g. a 24-pixel button at scale 1 leaves a 12-pixel image.
  DrawSymbol(*this, kCloseSymbol, AAdaptToStyle, ARect, Inflated(ARect, -6 * AScaleFactor), AScaleFactor);
}

void TVKOZRLGraphics::DrawCloseButton(const TRect& ARect, bool ADown, bool AFocused, bool AEnabled, bool AAdaptToStyle,
                                      Single AScaleFactor) {
  DrawCloseButton(ConvertToRectF(ARect), ADown, AFocused, AEnabled, AAdaptToStyle, AScaleFactor);
}

void TVKOZRLGraphics::DrawExpanderButton(const TRectF& ARect, TVKOZRLGraphicsExpanderState AState, bool ADown,
                                         bool AFocused, bool AEnabled, bool AAdaptToStyle, Single AScaleFactor) {
  DrawButton(ARect, ADown, AFocused, AEnabled, AAdaptToStyle, AScaleFactor);
  // Any state other than expanded or collapsed leaves a plain button with no symbol.
  if (AState != gesExpanded && AState != gesCollapsed) return;
  // Expanded shows the downward arrow and collapsed the upward one; the image rectangle is inset
  // by 4 × scale.
  DrawSymbol(*this, AState == gesExpanded ? kExpandedSymbol : kCollapsedSymbol, AAdaptToStyle, ARect,
             Inflated(ARect, -4 * AScaleFactor), AScaleFactor);
}

void TVKOZRLGraphics::DrawExpanderButton(const TRect& ARect, TVKOZRLGraphicsExpanderState AState, bool ADown,
                                         bool AFocused, bool AEnabled, bool AAdaptToStyle, Single AScaleFactor) {
  DrawExpanderButton(ConvertToRectF(ARect), AState, ADown, AFocused, AEnabled, AAdaptToStyle, AScaleFactor);
}

void TVKOZRLGraphics::DrawCompactButton(const TRectF& ARect, TVKOZRLGraphicsCompactState AState, bool ADown,
                                        bool AFocused, bool AEnabled, bool AAdaptToStyle, Single AScaleFactor) {
  DrawButton(ARect, ADown, AFocused, AEnabled, AAdaptToStyle, AScaleFactor);
  // The compact button follows the same rule with right and left arrows.
  if (AState != gcsExpanded && AState != gcsCollapsed) return;
  DrawSymbol(*this, AState == gcsExpanded ? kCompactExpandedSymbol : kCompactCollapsedSymbol, AAdaptToStyle, ARect,
             Inflated(ARect, -4 * AScaleFactor), AScaleFactor);
}

void TVKOZRLGraphics::DrawCompactButton(const TRect& ARect, TVKOZRLGraphicsCompactState AState, bool ADown,
                                        bool AFocused, bool AEnabled, bool AAdaptToStyle, Single AScaleFactor) {
  DrawCompactButton(ConvertToRectF(ARect), AState, ADown, AFocused, AEnabled, AAdaptToStyle, AScaleFactor);
}

void TVKOZRLGraphics::DrawDropDownButton(const TRectF& ARect, bool ADown, bool AFocused, bool AEnabled, bool ACenter,
                                         bool AAdaptToStyle, Single AScaleFactor) {
  DrawButton(ARect, ADown, AFocused, AEnabled, AAdaptToStyle, AScaleFactor);
  const Single s = AScaleFactor;
  if (AAdaptToStyle) {
    // The adapted arrow is 7 grid units with 1-unit strokes, not the 16-unit, 2-unit form that
    // DrawSymbol uses.
    const std::unique_ptr<TVKOZRLBitmap> arrow = LinedSymbol(kDropDownSymbol.Lines, 7, 1, s);
    // An arrow that rounds to no pixel leaves only the button.
    if (!arrow) return;
    // The arrow is placed 10 × scale from the right edge. For a rect from 0 to 100 at scale 1, the
    // 7-pixel arrow gives left = 100 − 7 − 10 = 83.
    const Single left = ARect.Right - Single(arrow->Width()) - 10 * s;
    // A centred request, or an arrow that would reach past the left edge, uses the whole button
    // rectangle.
    const bool fits = !ACenter && left > ARect.Left;
    DrawSymbolBitmap(*this, fits ? TRectF(left, ARect.Top, ARect.Right, ARect.Bottom) : ARect, arrow.get());
    return;
  }
  // The centred image is inset 4 × scale. Otherwise a strip from Right − 16·s to Right − 2·s is
  // inset 2·s. At s = 1 and Right = 100 that is 84..98, shrunk to 86..96.
  const TRectF target =
      ACenter ? Inflated(ARect, -4 * s)
              : Inflated(TRectF(ARect.Right - 16 * s, ARect.Top, ARect.Right - 2 * s, ARect.Bottom), -2 * s);
  DrawSymbol(*this, kDropDownSymbol, false, ARect, target, s);
}

void TVKOZRLGraphics::DrawDropDownButton(const TRect& ARect, bool ADown, bool AFocused, bool AEnabled, bool ACenter,
                                         bool AAdaptToStyle, Single AScaleFactor) {
  DrawDropDownButton(ConvertToRectF(ARect), ADown, AFocused, AEnabled, ACenter, AAdaptToStyle, AScaleFactor);
}

// --- Progress bar

void TVKOZRLGraphics::DrawProgressBar(const TRectF& ARect, Single AValue, const rtl::String& AFormat, Single AMax,
                                      TAlphaColor AColor, TAlphaColor ATextColor, bool AShowText, bool AEnabled,
                                      Single) {
  // The caller's fill colour is saved here and put back at the end. The stroke and fill kind set
  // below are not restored.
  const TAlphaColor fillColor = Fill()->Color();
  SetFillColor(AEnabled ? Lighter(kLightGray, 75) : kLightGray);
  SetFillKind(gfkSolid);
  SetStrokeKind(gskSolid);
  SetStrokeColor(kDarkGray);
  DrawRectangle(ARect, gcrmExpandAll);
  // Clamps the value into [0, AMax]. When AMax ≤ 0 the test below fails, so only the empty frame
  // is drawn.
  const Single v = std::max(0.0f, std::min(AValue, AMax));
  if (v >= 0 && v <= AMax && AMax > 0) {
    TRectF bar = Inflated(ARect, -1);
    // The bar grows from the inner left edge in proportion to v / AMax. For ARect 0..101 (inner
    // 1..100) at half value, Right = 1 + 100 × 0.5 = 51.
    bar.Right = bar.Left + (bar.Right - ARect.Left) * v / AMax;
    SetFillColor(AColor);
    SetStrokeColor(AColor);
    DrawRectangle(bar, gcrmExpandAll);
    if (AShowText) {
      // The font colour is swapped only around the label and restored right after it.
      const TAlphaColor fontColor = Font()->Color();
      SetFontColor(ATextColor);
      // AFormat receives the percentage as a double, e.g. value 30 of 60 gives 50. The label is
      // centred on the whole bar, not only the filled part.
      DrawText(ARect, rtl::Format(AFormat, {double(v) / AMax * 100}), false, gtaCenter, gtaCenter, gttNone, 0, -1, -1,
               true, false, -1, -1);
      SetFontColor(fontColor);
    }
  }
  SetFillColor(fillColor);
}

void TVKOZRLGraphics::DrawProgressBar(const TRect& ARect, Single AValue, const rtl::String& AFormat, Single AMax,
                                      TAlphaColor AColor, TAlphaColor ATextColor, bool AShowText, bool AEnabled,
                                      Single AScaleFactor) {
  DrawProgressBar(ConvertToRectF(ARect), AValue, AFormat, AMax, AColor, ATextColor, AShowText, AEnabled, AScaleFactor);
}

// --- Class operations

void TVKOZRLGraphics::DrawSample(fmx::TCanvas* ACanvas, const TRectF& ARect) const {
  // A temporary object of the same runtime class draws on ACanvas with fixed settings. It is
  // destroyed on return, so this object's own state is never touched.
  const std::unique_ptr<TVKOZRLGraphics> sample(TVKOZRLGraphicsClass(ClassType()).Create(ACanvas, false));
  sample->Font()->SetName(u"Courier New");
  sample->Font()->SetSize(20);
  sample->Font()->SetColor(0xFFFFFFFF);
  // A gradient from a fixed colour to kSteelBlue, under white 20-point text.
  sample->Fill()->SetKind(gfkGradient);
  sample->Fill()->SetColor(0xFFFF8C00);
  sample->Fill()->SetColorTo(kSteelBlue);
  sample->Stroke()->SetColor(0xFF00008B);
  sample->DrawRectangle(ARect, gcrmExpandAll);
  sample->DrawText(ARect, u"Sample", false, gtaCenter, gtaCenter, gttNone, 0, -1, -1, true, false, -1, -1);
}

void TVKOZRLGraphics::SetDefaultGraphicColors() const {
  // The method is const yet assigns these defaults. ButtonColors reads them through the class, so
  // they are shared by all drawing objects rather than held per object.
  DefaultPopupFillColor = 0xFFFFFFFF;
  DefaultPopupStrokeColor = 0xFFC0C0C0;
  DefaultButtonFillColor = MakeGraphicsColor(225, 225, 225);
  DefaultButtonStrokeColor = kDarkGray;
  DefaultTextFontColor = kBlack;
  // This default is also the stroke colour of every adapted-style symbol drawn by LinedSymbol.
  DefaultSelectionFillColor = kBlack;
  DefaultButtonFillColorFocused = MakeGraphicsColor(229, 241, 251);
  DefaultButtonStrokeColorFocused = MakeGraphicsColor(60, 127, 177);
  DefaultButtonStrokeColorDisabled = kDarkGray;
  DefaultButtonFillColorDisabled = kLightGray;
}

}  // namespace vkozrl
