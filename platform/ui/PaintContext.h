#pragma once
// TPaintContext: painting on a cairo surface. It keeps the save levels, refuses a
// transformation that cannot be inverted, and paints paths, bitmaps and text with the
// framework's brushes. The canvas opens one for each scene; the native graphics context of
// platform/native is one that several holders share.
//
// Non-finite values (NaN, infinities) paint nothing, never a shape from a clamped 0: a path
// with such a point (the path builders carry a non-finite coordinate, size, radius or angle
// into the points), a stroke width, opacity, clear rectangle or bitmap rectangle that is
// not finite, a text layout whose rectangle or angle is not finite. A transformation with
// such an entry is refused like a singular one. A clip path with such a point hides
// everything until the level before it is restored, as an empty one does: drawing where
// the clip's extent is unknown would show what it might have hidden.
#include <cstdint>
#include <vector>

#include "platform/ui/Brush.h"
#include "platform/ui/Matrix.h"
#include "platform/ui/PathData.h"
#include "platform/ui/Pixels.h"
#include "rtl/Geometry.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace fmx {

class TBitmap;
class TTextLayout;

// A saved state that RestoreTo returns to. Levels are unique in the process: a level of
// another context, of an earlier scene or one restored already is never found again.
struct TPaintLevel {
  std::uint64_t Id = 0;
};

class TPaintContext {
 public:
  // Paints on ASurface (a reference is held).
  explicit TPaintContext(cairo_surface_t* ASurface);
  // Undoes the levels still saved and releases the surface.
  ~TPaintContext();
  TPaintContext(const TPaintContext&) = delete;
  TPaintContext& operator=(const TPaintContext&) = delete;

  // Records clip, transformation and anti-aliasing.
  TPaintLevel Save();
  // Returns to the state ALevel recorded, dropping the levels saved after it; a level
  // that is not open on this context changes nothing.
  void RestoreTo(TPaintLevel ALevel);

  // The whole transformation from drawing units to the surface's (row vectors). One that
  // cannot be inverted or is not finite is refused: nothing is painted until a usable one
  // is set.
  void SetTransform(const TMatrix& AMatrix);
  const TMatrix& Transform() const { return FTransform; }
  // Painting needs a transformation that can be inverted.
  bool CanDraw() const { return FTransformValid; }
  void SetAntialias(bool AAntialias);

  // Narrows the clip to APath (non-zero winding) until the level before it is restored; a
  // path that is empty or not finite hides everything.
  void IntersectClip(const TPathData& APath);
  void ResetClip();

  // Every pixel inside the clip becomes AColor (no blending; the transformation is not used).
  void Clear(TAlphaColor AColor);
  // The same inside ARect only.
  void ClearRect(const rtl::TRectF& ARect, TAlphaColor AColor);
  // Fill (non-zero winding) or stroke APath, the whole result multiplied by AOpacity (0..1).
  void FillPath(const TPathData& APath, const TBrush& ABrush, rtl::Single AOpacity);
  void StrokePath(const TPathData& APath, const TStrokeBrush& APen, rtl::Single AOpacity);
  // The part ASrcRect (in the bitmap's pixels) of ABitmap into ADstRect, scaled smoothly
  // or, with AHighSpeed, to the nearest pixel; empty rectangles or bitmaps paint nothing.
  void DrawBitmap(const TBitmap& ABitmap, const rtl::TRectF& ASrcRect, const rtl::TRectF& ADstRect,
                  rtl::Single AOpacity, bool AHighSpeed);
  void DrawText(const TTextLayout& ALayout, TAlphaColor AColor, rtl::Single AOpacity);

  // Whether cairo refused a call and stopped drawing on this context for good: nothing
  // painted since reached the surface.
  bool Failed() const;
  // Finishes pending drawing on the surface.
  void Flush();
  // Ends the current page of a paged surface (PDF) and starts the next.
  void ShowPage();

 private:
  // Painting with AOpacity: a usable transformation and a finite opacity.
  bool CanPaint(rtl::Single AOpacity) const;

  struct TLevel {
    std::uint64_t Id;
    TMatrix Transform;
    bool TransformValid;
  };

  cairo_t* FCairo;
  std::vector<TLevel> FLevels;
  TMatrix FTransform;
  bool FTransformValid = true;
};

}  // namespace fmx
