// The drawing object's bitmaps: placing, parts, bitmaps by name and by scale, texture fills
// and SVG content.
#include "foundation/FMX.VKOZRLTypes.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "graphics/drawing/FMX.VKOZRLBitmapContainer.h"
#include "graphics/drawing/FMX.VKOZRLGraphics.Rects.h"
#include "graphics/drawing/FMX.VKOZRLGraphics.h"
#include "rtl/FloatText.h"
#include "rtl/Numbers.h"
#include "rtl/ValueScope.h"

namespace vkozrl {

using rtl::Integer;
using rtl::Single;

namespace {

// A scale of 0 or less means the screen's scale. For example, 2 stays 2, and 0 or -1 becomes
// whatever GetDPIScale reports for no object.
Single ScaleOrScreen(Single AScale) { return AScale > 0 ? AScale : TVKOZRLUtils::GetDPIScale(nullptr, -1); }

// This source rectangle covers every pixel of the bitmap, for draws that use the whole bitmap.
TRectF WholeBitmap(const fmx::TBitmap& ABitmap) {
  return TRectF(0, 0, Single(ABitmap.Width()), Single(ABitmap.Height()));
}

// Runs ADraw with the back end's clip narrowed by AClip; the clip comes back afterwards, also
// when ADraw raises.
template <class FClip, class FDraw>
void DrawClipped(TVKOZRLGraphicsContext& AContext, FClip AClip, FDraw ADraw) {
  TVKOZRLGraphicsSaveState state;
  AContext.SaveState(&state);
  // The restore scope is built before AClip runs, so the saved state comes back when ADraw
  // finishes and also when AClip or ADraw raises.
  const rtl::TRestoreScope restore([&] { AContext.RestoreState(&state); });
  AClip(AContext);
  ADraw();
}

// The item of ABitmaps for AScale (the screen's when 0 or less); nil when there is none.
TVKOZRLScaledBitmap* ScaledItem(const TVKOZRLScaledBitmaps* ABitmaps, Single AScale) {
  // A nil ABitmaps gives nil, so callers need only test the item.
  return ABitmaps ? ABitmaps->GetItemByScale(ScaleOrScreen(AScale)) : nullptr;
}

// The item's own bitmap, else the container's entry of its name with the scale suffix; nil
// when neither holds pixels.
fmx::TBitmap* ScaledItemBitmap(const TVKOZRLGraphics& AGraphics, TVKOZRLScaledBitmap& AItem, Single AScale,
                               const TVKOZRLBitmapContainer* AContainer) {
  // The item's own pixels win, and the container is asked only when the item holds none.
  if (!IsBitmapEmpty(AItem.Bitmap())) return AItem.Bitmap();
  // AApplyScale is true here, so the container lookup tries the name with the scale suffix first
  // and then the plain name.
  fmx::TBitmap* named = AGraphics.GetBitmapFromBitmapContainer(AContainer, AItem.BitmapName(), true, AScale);
  return IsBitmapEmpty(named) ? nullptr : named;
}

}  // namespace

// --- Placing

void TVKOZRLGraphics::GetAspectSize(Single& AWidth, Single& AHeight, Single AOriginalWidth, Single AOriginalHeight,
                                    Single ANewWidth, Single ANewHeight, bool AAspectRatio, bool AStretch,
                                    bool /*ACropping*/) const {
  // Without aspect ratio there is no clamping: stretching gives the target size, otherwise the
  // original size, even when it overhangs the target.
  if (!AAspectRatio) {
    AWidth = AStretch ? ANewWidth : AOriginalWidth;
    AHeight = AStretch ? ANewHeight : AOriginalHeight;
  } else if (AOriginalWidth <= 0 || AOriginalHeight <= 0 || ANewWidth <= 0 || ANewHeight <= 0) {
    AWidth = 0;
    AHeight = 0;
  } else if (AOriginalWidth < ANewWidth && AOriginalHeight < ANewHeight && !AStretch) {
    AWidth = AOriginalWidth;
    AHeight = AOriginalHeight;
  } else if (AOriginalWidth / AOriginalHeight < ANewWidth / ANewHeight) {
    AWidth = AOriginalWidth * ANewHeight / AOriginalHeight;
    AHeight = ANewHeight;
  } else {
    AWidth = ANewWidth;
    AHeight = AOriginalHeight * ANewWidth / AOriginalWidth;
  }
}

TRectF TVKOZRLGraphics::GetBitmapDrawRectangle(double ALeft, double ATop, double ARight, double ABottom,
                                               fmx::TBitmap* ABitmap, bool AAspectRatio, bool AStretch, bool ACenter,
                                               bool ACropping) {
  // A nil bitmap gives an empty rectangle at the origin.
  if (!ABitmap) return TRectF(0, 0, 0, 0);
  const double width = ARight - ALeft, height = ABottom - ATop;
  Single w = 0, h = 0;
  GetAspectSize(w, h, Single(ABitmap->Width()), Single(ABitmap->Height()), Single(width), Single(height), AAspectRatio,
                AStretch, ACropping);
  double x = 0, y = 0;
  // The offsets centre the size inside the target, rounded to whole pixels. For a width of 300 and
  // w of 150, x is 75. When the bitmap is larger, the offset is negative and the bitmap overhangs
  // both sides. ACropping alone also centres.
  if (ACenter || ACropping) {
    x = double(rtl::Round((width - w) / 2));
    y = double(rtl::Round((height - h) / 2));
  }
  return NarrowedRect(ALeft + x, ATop + y, ALeft + x + w, ATop + y + h);
}

TRectF TVKOZRLGraphics::GetBitmapDrawRectangle(const TRectF& ARect, fmx::TBitmap* ABitmap, bool AAspectRatio,
                                               bool AStretch, bool ACenter, bool ACropping) {
  return GetBitmapDrawRectangle(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom, ABitmap, AAspectRatio, AStretch,
                                ACenter, ACropping);
}

TRect TVKOZRLGraphics::GetBitmapDrawRectangle(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom,
                                              fmx::TBitmap* ABitmap, bool AAspectRatio, bool AStretch, bool ACenter,
                                              bool ACropping) {
  return GetBitmapDrawRectangle(TRect(ALeft, ATop, ARight, ABottom), ABitmap, AAspectRatio, AStretch, ACenter,
                                ACropping);
}

TRect TVKOZRLGraphics::GetBitmapDrawRectangle(const TRect& ARect, fmx::TBitmap* ABitmap, bool AAspectRatio,
                                              bool AStretch, bool ACenter, bool ACropping) {
  // The integer variants compute in floats and round back through ConvertToRect.
  return ConvertToRect(
      GetBitmapDrawRectangle(ConvertToRectF(ARect), ABitmap, AAspectRatio, AStretch, ACenter, ACropping));
}

// --- Whole bitmaps

void TVKOZRLGraphics::DrawBitmap(double ALeft, double ATop, double ARight, double ABottom, fmx::TBitmap* ABitmap,
                                 bool AAspectRatio, bool AStretch, bool ACenter, bool ACropping) {
  // A nil or empty bitmap draws nothing.
  if (IsBitmapEmpty(ABitmap)) return;
  const TRectF destination =
      GetBitmapDrawRectangle(ALeft, ATop, ARight, ABottom, ABitmap, AAspectRatio, AStretch, ACenter, ACropping);
  // SVG content is drawn as vectors into the placed rectangle, and the pixel draw below is
  // skipped.
  if (DrawSVG(ABitmap, destination)) return;
  GetContext()->DrawBitmap(BitmapToDrawBitmap(ABitmap), WholeBitmap(*ABitmap), destination, 1);
}

void TVKOZRLGraphics::DrawBitmap(const TRectF& ARect, fmx::TBitmap* ABitmap, bool AAspectRatio, bool AStretch,
                                 bool ACenter, bool ACropping) {
  DrawBitmap(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom, ABitmap, AAspectRatio, AStretch, ACenter, ACropping);
}

void TVKOZRLGraphics::DrawBitmap(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom, fmx::TBitmap* ABitmap,
                                 bool AAspectRatio, bool AStretch, bool ACenter, bool ACropping) {
  DrawBitmap(TRect(ALeft, ATop, ARight, ABottom), ABitmap, AAspectRatio, AStretch, ACenter, ACropping);
}

void TVKOZRLGraphics::DrawBitmap(const TRect& ARect, fmx::TBitmap* ABitmap, bool AAspectRatio, bool AStretch,
                                 bool ACenter, bool ACropping) {
  DrawBitmap(ConvertToRectF(ARect), ABitmap, AAspectRatio, AStretch, ACenter, ACropping);
}

void TVKOZRLGraphics::DrawBitmap(Integer ALeft, Integer ATop, fmx::TBitmap* ABitmap) {
  // The target is the bitmap's own size at (ALeft, ATop), so the placing flags leave it at its
  // natural size there.
  if (ABitmap)
    DrawBitmap(ALeft, ATop, ALeft + ABitmap->Width(), ATop + ABitmap->Height(), ABitmap, true, false, true, false);
}

void TVKOZRLGraphics::DrawBitmap(Single ALeft, Single ATop, fmx::TBitmap* ABitmap) {
  if (ABitmap)
    DrawBitmap(TRectF(ALeft, ATop, ALeft + Single(ABitmap->Width()), ATop + Single(ABitmap->Height())), ABitmap, true,
               false, true, false);
}

// --- Parts

std::unique_ptr<TVKOZRLBitmap> TVKOZRLGraphics::RenderBitmapPart(const TRectF& ASource, fmx::TBitmap* ABitmap) {
  // The part's size is rounded and clamped into the Integer range. A width that rounds to 0 gives
  // nil.
  const Integer width = rtl::ClampToInteger(rtl::Round(ASource.Width()));
  const Integer height = rtl::ClampToInteger(rtl::Round(ASource.Height()));
  // A part narrower than half a pixel has nothing to show.
  if (width <= 0 || height <= 0) return nullptr;
  // The part is drawn on an off-screen canvas of exactly the part's size, made with this object's
  // FNative.
  const std::unique_ptr<TVKOZRLGraphics> part(
      TVKOZRLGraphicsClass(TVKOZRLGraphics::Class()).CreateBitmapCanvas(width, height, FNative, true));
  const fmx::TBitmap& pixels = *part->Bitmap();
  part->BeginScene();
  // The whole bitmap is drawn at its own size with its origin at minus the source's top-left, so
  // the canvas keeps only the source area. For source (10,20,50,60), the canvas is 40x40 and shows
  // bitmap pixels 10 to 50 across and 20 to 60 down.
  part->DrawBitmap(-ASource.Left, -ASource.Top, -ASource.Left + Single(pixels.Width()),
                   -ASource.Top + Single(pixels.Height()), ABitmap, false, false, false, false);
  // EndScene comes before the copy, so the pixels are complete when the result takes them.
  part->EndScene();
  auto result = std::make_unique<TVKOZRLBitmap>();
  // The result is a copy, so it outlives the canvas freed on return.
  result->Assign(part->Bitmap());
  return result;
}

void TVKOZRLGraphics::DrawBitmapPart(double ASourceLeft, double ASourceTop, double ASourceRight, double ASourceBottom,
                                     double ADestinationLeft, double ADestinationTop, double ADestinationRight,
                                     double ADestinationBottom, fmx::TBitmap* ABitmap, bool AAspectRatio, bool AStretch,
                                     bool ACenter, bool ACropping) {
  const TRectF source = NarrowedRect(ASourceLeft, ASourceTop, ASourceRight, ASourceBottom);
  const TRectF destination = NarrowedRect(ADestinationLeft, ADestinationTop, ADestinationRight, ADestinationBottom);
  // An empty source or destination draws nothing, so RenderBitmapPart never gets a zero-sized area
  // here.
  if (IsBitmapEmpty(ABitmap) || RectIsEmpty(source) || RectIsEmpty(destination)) return;
  // SVG content ignores the source rectangle: the whole drawing fills the destination.
  if (DrawSVG(ABitmap, destination)) return;
  // The cut-out is placed with the caller's flags. A nil part draws nothing.
  if (const std::unique_ptr<TVKOZRLBitmap> part = RenderBitmapPart(source, ABitmap))
    DrawBitmap(destination, part.get(), AAspectRatio, AStretch, ACenter, ACropping);
}

void TVKOZRLGraphics::DrawBitmapPart(const TRectF& ASource, const TRectF& ADestination, fmx::TBitmap* ABitmap,
                                     bool AAspectRatio, bool AStretch, bool ACenter, bool ACropping) {
  DrawBitmapPart(ASource.Left, ASource.Top, ASource.Right, ASource.Bottom, ADestination.Left, ADestination.Top,
                 ADestination.Right, ADestination.Bottom, ABitmap, AAspectRatio, AStretch, ACenter, ACropping);
}

void TVKOZRLGraphics::DrawBitmapPart(Integer ASourceLeft, Integer ASourceTop, Integer ASourceRight,
                                     Integer ASourceBottom, Integer ADestinationLeft, Integer ADestinationTop,
                                     Integer ADestinationRight, Integer ADestinationBottom, fmx::TBitmap* ABitmap,
                                     bool AAspectRatio, bool AStretch, bool ACenter, bool ACropping) {
  DrawBitmapPart(TRect(ASourceLeft, ASourceTop, ASourceRight, ASourceBottom),
                 TRect(ADestinationLeft, ADestinationTop, ADestinationRight, ADestinationBottom), ABitmap, AAspectRatio,
                 AStretch, ACenter, ACropping);
}

void TVKOZRLGraphics::DrawBitmapPart(const TRect& ASource, const TRect& ADestination, fmx::TBitmap* ABitmap,
                                     bool AAspectRatio, bool AStretch, bool ACenter, bool ACropping) {
  DrawBitmapPart(ConvertToRectF(ASource), ConvertToRectF(ADestination), ABitmap, AAspectRatio, AStretch, ACenter,
                 ACropping);
}

std::unique_ptr<TVKOZRLBitmap> TVKOZRLGraphics::DrawBitmapPartSync(
    double ASourceLeft, double ASourceTop, double ASourceRight, double ASourceBottom, double ADestinationLeft,
    double ADestinationTop, double ADestinationRight, double ADestinationBottom, fmx::TBitmap* ABitmap,
    bool /*AAspectRatio*/, bool /*AStretch*/, bool /*ACenter*/, bool /*ACropping*/) {
  const TRectF source = NarrowedRect(ASourceLeft, ASourceTop, ASourceRight, ASourceBottom);
  const TRectF destination = NarrowedRect(ADestinationLeft, ADestinationTop, ADestinationRight, ADestinationBottom);
  // The part is returned instead of drawn. The destination serves only to test for emptiness, and
  // the placing flags are unused. SVG bitmaps give nil because they have no pixel part.
  if (IsBitmapEmpty(ABitmap) || RectIsEmpty(source) || RectIsEmpty(destination) || HasSVG(ABitmap)) return nullptr;
  return RenderBitmapPart(source, ABitmap);
}

// --- Bitmaps by name and by scale

fmx::TBitmap* TVKOZRLGraphics::GetBitmapFromBitmapContainer(const TVKOZRLBitmapContainer* ABitmapContainer,
                                                            const rtl::String& AName, bool AApplyScale,
                                                            Single AScale) const {
  // A nil container or an empty name gives nil before any lookup.
  if (!ABitmapContainer || AName.empty()) return nullptr;
  // For the name "logo" at scale 2, the entry "logo_2" is tried first. The suffix is whatever text
  // FloatToStr gives for the scale, so its decimal separator follows the RTL's format settings.
  fmx::TBitmap* scaled =
      AApplyScale ? ABitmapContainer->FindBitmap(AName + u"_" + rtl::FloatToStr(ScaleOrScreen(AScale))) : nullptr;
  // When no suffixed entry exists, or AApplyScale is false, the plain name is used.
  return scaled ? scaled : ABitmapContainer->FindBitmap(AName);
}

fmx::TBitmap* TVKOZRLGraphics::GetScaledBitmap(TVKOZRLScaledBitmaps* ABitmaps, Single AScale,
                                               const TVKOZRLBitmapContainer* ABitmapContainer) const {
  TVKOZRLScaledBitmap* item = ScaledItem(ABitmaps, AScale);
  if (!item) return nullptr;
  // The item's own bitmap or its suffixed container entry comes first.
  if (fmx::TBitmap* bitmap = ScaledItemBitmap(*this, *item, AScale, ABitmapContainer)) return bitmap;
  fmx::TBitmap* named = GetBitmapFromBitmapContainer(ABitmapContainer, item->BitmapName(), false, 0);
  return IsBitmapEmpty(named) ? nullptr : named;
}

void TVKOZRLGraphics::DrawBitmapWithName(double ALeft, double ATop, double ARight, double ABottom,
                                         const rtl::String& ABitmapName, bool AApplyScale, Single AScale,
                                         bool AAspectRatio, bool AStretch, bool ACenter, bool ACropping) {
  // The lookup uses this object's FBitmapContainer, and nothing is drawn when the name is not
  // found.
  if (fmx::TBitmap* bitmap = GetBitmapFromBitmapContainer(FBitmapContainer, ABitmapName, AApplyScale, AScale))
    DrawBitmap(ALeft, ATop, ARight, ABottom, bitmap, AAspectRatio, AStretch, ACenter, ACropping);
}

void TVKOZRLGraphics::DrawBitmapWithName(const TRectF& ARect, const rtl::String& ABitmapName, bool AApplyScale,
                                         Single AScale, bool AAspectRatio, bool AStretch, bool ACenter,
                                         bool ACropping) {
  if (fmx::TBitmap* bitmap = GetBitmapFromBitmapContainer(FBitmapContainer, ABitmapName, AApplyScale, AScale))
    DrawBitmap(ARect, bitmap, AAspectRatio, AStretch, ACenter, ACropping);
}

void TVKOZRLGraphics::DrawBitmapWithName(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom,
                                         const rtl::String& ABitmapName, bool AApplyScale, Single AScale,
                                         bool AAspectRatio, bool AStretch, bool ACenter, bool ACropping) {
  DrawBitmapWithName(TRect(ALeft, ATop, ARight, ABottom), ABitmapName, AApplyScale, AScale, AAspectRatio, AStretch,
                     ACenter, ACropping);
}

void TVKOZRLGraphics::DrawBitmapWithName(const TRect& ARect, const rtl::String& ABitmapName, bool AApplyScale,
                                         Single AScale, bool AAspectRatio, bool AStretch, bool ACenter,
                                         bool ACropping) {
  DrawBitmapWithName(ConvertToRectF(ARect), ABitmapName, AApplyScale, AScale, AAspectRatio, AStretch, ACenter,
                     ACropping);
}

void TVKOZRLGraphics::DrawScaledBitmap(const TRectF& ARect, TVKOZRLScaledBitmaps* ABitmaps, Single AScale,
                                       bool AAspectRatio, bool AStretch, bool ACenter, bool ACropping) {
  TVKOZRLScaledBitmap* item = ScaledItem(ABitmaps, AScale);
  if (!item) return;
  // When the item and the suffixed lookup give nothing, the item's name is drawn without a suffix.
  // The only bitmap that call can find is the plain entry, so that entry is still drawn even when
  // it is empty.
  if (fmx::TBitmap* bitmap = ScaledItemBitmap(*this, *item, AScale, FBitmapContainer))
    DrawBitmap(ARect, bitmap, AAspectRatio, AStretch, ACenter, ACropping);
  else
    DrawBitmapWithName(ARect, item->BitmapName(), false, item->Scale(), AAspectRatio, AStretch, ACenter, ACropping);
}

void TVKOZRLGraphics::DrawScaledBitmap(double ALeft, double ATop, double ARight, double ABottom,
                                       TVKOZRLScaledBitmaps* ABitmaps, Single AScale, bool AAspectRatio, bool AStretch,
                                       bool ACenter, bool ACropping) {
  TVKOZRLScaledBitmap* item = ScaledItem(ABitmaps, AScale);
  if (!item) return;
  // This is the same fallback as the rectangle variant, in double coordinates.
  if (fmx::TBitmap* bitmap = ScaledItemBitmap(*this, *item, AScale, FBitmapContainer))
    DrawBitmap(ALeft, ATop, ARight, ABottom, bitmap, AAspectRatio, AStretch, ACenter, ACropping);
  else
    DrawBitmapWithName(ALeft, ATop, ARight, ABottom, item->BitmapName(), false, item->Scale(), AAspectRatio, AStretch,
                       ACenter, ACropping);
}

void TVKOZRLGraphics::DrawScaledBitmap(const TRect& ARect, TVKOZRLScaledBitmaps* ABitmaps, Single AScale,
                                       bool AAspectRatio, bool AStretch, bool ACenter, bool ACropping) {
  DrawScaledBitmap(ConvertToRectF(ARect), ABitmaps, AScale, AAspectRatio, AStretch, ACenter, ACropping);
}

void TVKOZRLGraphics::DrawScaledBitmap(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom,
                                       TVKOZRLScaledBitmaps* ABitmaps, Single AScale, bool AAspectRatio, bool AStretch,
                                       bool ACenter, bool ACropping) {
  DrawScaledBitmap(TRect(ALeft, ATop, ARight, ABottom), ABitmaps, AScale, AAspectRatio, AStretch, ACenter, ACropping);
}

// --- Texture fills

namespace {

bool PaintsTexture(const TRectF& ARect, const fmx::TBitmap* ABitmap, TVKOZRLGraphicsTextureMode ATextureMode) {
  // Painting needs a non-empty bitmap and a finite rectangle. Any mode ordered after gtmTile
  // paints nothing.
  return !IsBitmapEmpty(ABitmap) && IsFinite(ARect) && ATextureMode <= gtmTile;
}

}  // namespace

void TVKOZRLGraphics::FillTexture(const TRectF& ABounds, const TVKOZRLGraphicsPath* AShape) {
  fmx::TBitmap* texture = FFill->Texture();
  const TVKOZRLGraphicsTextureMode mode = FFill->TextureMode();
  // Without a shape, the rectangle clip of DrawTexture bounds the fill.
  if (!AShape) {
    DrawTexture(ABounds, texture, mode);
    return;
  }
  // The shape lies inside ABounds, so its clip is the only one needed.
  if (PaintsTexture(ABounds, texture, mode))
    DrawClipped(
        *GetContext(), [AShape](TVKOZRLGraphicsContext& AContext) { AContext.ClipPath(AShape); },
        [&] { PaintTexture(ABounds, texture, mode); });
}

void TVKOZRLGraphics::DrawTexture(const TRectF& ARect, fmx::TBitmap* ABitmap, TVKOZRLGraphicsTextureMode ATextureMode) {
  // Centred bitmaps and tiles may reach past ARect: the clip keeps them inside.
  if (PaintsTexture(ARect, ABitmap, ATextureMode))
    DrawClipped(
        *GetContext(), [&ARect](TVKOZRLGraphicsContext& AContext) { AContext.ClipRect(ARect); },
        [&] { PaintTexture(ARect, ABitmap, ATextureMode); });
}

// The caller must pass a non-empty bitmap, since tiling divides by its width and height; both
// callers check it with PaintsTexture first.
void TVKOZRLGraphics::PaintTexture(const TRectF& ARect, fmx::TBitmap* ABitmap,
                                   TVKOZRLGraphicsTextureMode ATextureMode) {
  const Single width = Single(ABitmap->Width()), height = Single(ABitmap->Height());
  const TRectF whole = WholeBitmap(*ABitmap);
  switch (ATextureMode) {
    case gtmOriginal: {
      TRectF cut;
      // The bitmap is drawn at its own size from the top-left corner and cut to ARect. For ARect
      // (10,10,110,60) and an 80x80 bitmap, the cut is 80x50, giving source (0,0,80,50) and
      // destination (10,10,90,60).
      IntersectRectEx(cut, ARect, TRectF(ARect.Left, ARect.Top, ARect.Left + width, ARect.Top + height));
      DrawBitmapPart(TRectF(0, 0, cut.Width(), cut.Height()),
                     TRectF(ARect.Left, ARect.Top, ARect.Left + cut.Width(), ARect.Top + cut.Height()), ABitmap, false,
                     false, false, false);
      break;
    }
    case gtmFit:
      // The whole bitmap is fitted into ARect by RectFitIntoEx, snapped to pixels and stretched
      // into that rectangle.
      DrawBitmapPart(whole, RectSnapToPixelEx(RectFitIntoEx(whole, ARect), 1, false), ABitmap, false, true, false,
                     false);
      break;
    // The bitmap fills ARect exactly, with its proportions ignored.
    case gtmStretch: DrawBitmapPart(whole, ARect, ABitmap, false, true, false, false); break;
    case gtmCenter:
      // The bitmap keeps its own size around ARect's centre. Any overhang is cut by the clip the
      // callers set.
      DrawBitmapPart(whole, RectSnapToPixelEx(RectCenterAtEx(whole, ARect), 1, false), ABitmap, true, false, true,
                     false);
      break;
    case gtmTile: {
      // Counts are one more than the whole tiles that fit, and the loops run up to and including
      // them. For a width of 250 and tiles 100 wide, columns is 3, giving lefts at offsets 0, 100,
      // 200 and 300.
      const rtl::Int64 columns = rtl::Trunc(ARect.Width() / width) + 1;
      const rtl::Int64 rows = rtl::Trunc(ARect.Height() / height) + 1;
      for (rtl::Int64 i = 0; i <= columns; ++i)
        for (rtl::Int64 j = 0; j <= rows; ++j) {
          const Single left = ARect.Left + Single(i) * width, top = ARect.Top + Single(j) * height;
          TRectF cut;
          // Tiles lying wholly outside ARect, such as the one at offset 300 above, are skipped.
          if (IntersectRectEx(cut, ARect, TRectF(left, top, left + width, top + height)))
            DrawBitmap(TRectF(left, top, left + cut.Width(), top + cut.Height()), ABitmap, false, false, false, false);
        }
      break;
    }
  }
}

// --- SVG content

bool TVKOZRLGraphics::HasSVG(fmx::TBitmap* ABitmap) const {
  // The Is test comes first, so other bitmap classes give false instead of failing the As cast.
  return rtl::Is<TVKOZRLBitmap>(ABitmap) && rtl::As<TVKOZRLBitmap>(ABitmap)->HasSVG();
}

bool TVKOZRLGraphics::DrawSVG(fmx::TBitmap* ABitmap, const TRectF& ARect) {
  if (!HasSVG(ABitmap)) return false;
  // When Draw returns false, DrawBitmap goes on to draw the pixels.
  return rtl::As<TVKOZRLBitmap>(ABitmap)->SVG()->Draw(this, ARect, FNative, !FNative);
}

// --- Grey scale

void TVKOZRLGraphics::ConvertBitmapToGrayScale(TVKOZRLBitmap* ABitmap) {
  fmx::TBitmapData data;
  // If Map fails, the bitmap is left as it was and Unmap is not called.
  if (IsBitmapEmpty(ABitmap) || !ABitmap->Map(fmx::TMapAccess::ReadWrite, data)) return;
  for (Integer x = 0; x < ABitmap->Width(); ++x)
    for (Integer y = 0; y < ABitmap->Height(); ++y) {
      const TAlphaColor color = data.GetPixel(x, y);
      // The channels are read as red in bits 16 to 23, green in bits 8 to 15 and blue in bits 0 to
      // 7. The weights add up to 0.99, so grey stays within a byte: white gives round(252.45) =
      // 252.
      const auto grey = TAlphaColor(rtl::Round(0.21 * double((color >> 16) & 0xFF) +
                                               0.71 * double((color >> 8) & 0xFF) + 0.07 * double(color & 0xFF)));
      // Alpha is kept, and grey goes into all three colour channels.
      data.SetPixel(x, y, (color & 0xFF000000) | (grey << 16) | (grey << 8) | grey);
    }
  // Unmap ends the read-write mapping opened by Map.
  ABitmap->Unmap(data);
}

}  // namespace vkozrl
