/*
 * Gives each native back-end test a fresh 100 x 100 ARGB32 cairo image surface, a cairo context on
 * it and a native context made through GetNativeContextClass, plus helpers to bind them, read
 * stored pixels and build solid fills and strokes. Bind hands the cairo context to the back end
 * with SetNativeContext, and FillAll and other drawing go through BackEnd, so a test binds before
 * it draws. Teardown releases the back end first, then the context, then the surface, so the back
 * end is gone before the cairo objects it may hold.
 */
#pragma once
// A native back end bound to a 100 x 100 cairo image surface, with pixel reading.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <memory>

#include "family/backends/FMX.VKOZRLGraphics.Native.h"

namespace vkozrl::native_testing {

class NativeFixture : public ::testing::Test {
 protected:
  static constexpr int kSize = 100;

  // Members are initialised in declaration order, which matches what they need: cairo_create takes
  // the surface made just before it. The static_cast relies on the native class creating a
  // TVKOZRLGraphicsContextNative.
  NativeFixture()
      : FSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize)),
        FCairo(cairo_create(FSurface)),
        FBackEnd(static_cast<TVKOZRLGraphicsContextNative*>(GetNativeContextClass().Create(nullptr))) {}
  ~NativeFixture() override {
    FBackEnd.reset();
    cairo_destroy(FCairo);
    cairo_surface_destroy(FSurface);
  }

  TVKOZRLGraphicsContextNative& BackEnd() { return *FBackEnd; }
  cairo_t* Cairo() { return FCairo; }
  void Bind() { FBackEnd->SetNativeContext(FCairo); }

  // The stored pixel, $AARRGGBB premultiplied (opaque colours read as they were drawn).
  std::uint32_t Pixel(int X, int Y) {
    // Flushing makes pending cairo drawing reach the image data before it is read.
    cairo_surface_flush(FSurface);
    // Rows are stride bytes apart, and the stride may exceed 4 x kSize. X then indexes 32-bit
    // pixels in native byte order, so the value reads as $AARRGGBB.
    const unsigned char* row = cairo_image_surface_get_data(FSurface) + Y * cairo_image_surface_get_stride(FSurface);
    return reinterpret_cast<const std::uint32_t*>(row)[X];
  }

  // A solid fill or stroke of AColor.
  std::unique_ptr<TVKOZRLGraphicsFill> SolidFill(TAlphaColor AColor) {
    std::unique_ptr<TVKOZRLGraphicsFill> fill(rtl::New<TVKOZRLGraphicsFill>());
    fill->SetColor(AColor);
    return fill;
  }
  std::unique_ptr<TVKOZRLGraphicsStroke> SolidStroke(TAlphaColor AColor, rtl::Single AWidth) {
    std::unique_ptr<TVKOZRLGraphicsStroke> stroke(rtl::New<TVKOZRLGraphicsStroke>());
    stroke->SetColor(AColor);
    stroke->SetWidth(AWidth);
    return stroke;
  }
  // The temporary fill from SolidFill lives until FillRect returns, and the rectangle covers every
  // pixel of the surface.
  void FillAll(TAlphaColor AColor) { BackEnd().FillRect(SolidFill(AColor).get(), TRectF(0, 0, kSize, kSize), gcrmNone); }

 private:
  cairo_surface_t* FSurface;
  cairo_t* FCairo;
  std::unique_ptr<TVKOZRLGraphicsContextNative> FBackEnd;
};

// These are in the same $AARRGGBB form that Pixel returns. kClear is what an untouched pixel
// holds, because cairo creates image surfaces cleared to zero.
inline constexpr std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00, kClear = 0;

}  // namespace vkozrl::native_testing
