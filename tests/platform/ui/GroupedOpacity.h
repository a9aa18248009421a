#pragma once
// Opacity as a group of the whole surface applies it: the drawing at full opacity on a
// transparent layer, composited over the background with cairo's paint_with_alpha. Drawings
// with an opacity are compared against it.
#include <cairo.h>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "platform/ui/Bitmap.h"
#include "platform/ui/PixelHelpers.h"
#include "support/Colours.h"

namespace fmx::uitest {

// Draws on the bitmap with the opacity.
using TOpacityDrawing = std::function<void(TBitmap&, rtl::Single)>;

// Cells of opaque, translucent and transparent pixels, so that blending over each shows.
inline void PaintOpacityBackground(TBitmap& ABitmap) {
  constexpr int kCell = 8;
  const double colours[][4] = {{0.5, 0.5, 0.5, 1}, {0, 0, 1, 0.5}, {0, 0, 0, 0}, {1, 1, 0, 1}};
  cairo_t* cr = cairo_create(ABitmap.Surface());
  for (int y = 0; y < ABitmap.Height(); y += kCell)
    for (int x = 0; x < ABitmap.Width(); x += kCell) {
      const double* c = colours[(x / kCell + 2 * (y / kCell)) % 4];
      cairo_set_source_rgba(cr, c[0], c[1], c[2], c[3]);
      cairo_rectangle(cr, x, y, kCell, kCell);
      cairo_fill(cr);
    }
  cairo_destroy(cr);
  ABitmap.SurfaceChanged();
}

// A 4 x 4 brush texture with opaque, translucent and transparent pixels.
inline void PaintOpacityTexture(TBitmap& ATexture) {
  ATexture.SetSize(4, 4);
  ATexture.Clear(0xFF00C000);
  SetPixels(ATexture, {{0, 0, 0xFFFF0000}, {3, 0, 0x800000FF}, {1, 2, 0}, {3, 3, 0xFFFFFFFF}});
}

// ADraw at AOpacity over the background against the grouped reference, every channel of
// the stored (premultiplied) pixels within ATolerance. Fails as well when the drawing
// paints nothing at full opacity, which would make the comparison empty.
inline ::testing::AssertionResult MatchesGroupedOpacity(int ASize, const TOpacityDrawing& ADraw, rtl::Single AOpacity,
                                                        int ATolerance) {
  TBitmap actual(ASize, ASize), expected(ASize, ASize), layer(ASize, ASize);
  PaintOpacityBackground(actual);
  PaintOpacityBackground(expected);
  ADraw(actual, AOpacity);
  ADraw(layer, 1);
  cairo_t* cr = cairo_create(expected.Surface());
  cairo_set_source_surface(cr, layer.Surface(), 0, 0);
  cairo_paint_with_alpha(cr, AOpacity);
  cairo_destroy(cr);
  expected.SurfaceChanged();
  const std::vector<std::uint32_t> layerWords = RawPixels(layer);
  if (std::all_of(layerWords.begin(), layerWords.end(), [](std::uint32_t W) { return W == 0; }))
    return ::testing::AssertionFailure() << "the drawing paints nothing";
  const std::vector<std::uint32_t> got = RawPixels(actual), want = RawPixels(expected);
  for (std::size_t i = 0; i < got.size(); ++i)
    if (ColourDistance(got[i], want[i]) > ATolerance)
      return ::testing::AssertionFailure()
             << "pixel (" << i % ASize << ", " << i / ASize << ") is " << testsupport::HexColour{got[i]}
             << ", the grouped drawing gives " << testsupport::HexColour{want[i]} << " (premultiplied)";
  return ::testing::AssertionSuccess();
}

}  // namespace fmx::uitest
