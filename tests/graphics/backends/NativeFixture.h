/*
 * A gtest fixture that creates a 100 x 100 bitmap, a native graphics context over it and a native
 * back end created with no general graphics object. The back end and the context stay unbound
 * until a test calls Bind. Helpers build solid fills and strokes, paint the whole bitmap and read
 * single pixels back for assertions.
 */
#pragma once
// A native back end bound to a native graphics context on a 100 x 100 bitmap, with pixel
// reading.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "graphics/backends/FMX.VKOZRLGraphics.Native.h"
#include "platform/native/CoreGraphics.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/PixelHelpers.h"
#include "support/Colours.h"

namespace vkozrl::native_testing {

class NativeFixture : public ::testing::Test {
 protected:
  static constexpr int kSize = 100;

  // FBitmap is declared before FContext and members are initialised in declaration order, so the
  // bitmap exists before the context is created over it.
  NativeFixture()
      : FContext(ios::CGBitmapContextCreate(FBitmap)),
        FBackEnd(rtl::As<TVKOZRLGraphicsContextNative>(
            TVKOZRLGraphicsContextClass(TVKOZRLGraphicsContextNative::Class()).Create(nullptr))) {}
  // The back end is destroyed first, while the native context it may have been bound to is still
  // alive; only then is the context released.
  ~NativeFixture() override {
    FBackEnd.reset();
    ios::CGContextRelease(FContext);
  }

  TVKOZRLGraphicsContextNative& BackEnd() { return *FBackEnd; }
  ios::CGContextRef Context() { return FContext; }
  void Bind() { FBackEnd->SetNativeContext(FContext); }

  // The pixel as $AARRGGBB.
  std::uint32_t Pixel(int X, int Y) { return fmx::uitest::PixelAt(FBitmap, X, Y); }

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
  // Covers the full kSize square with no rectangle modification; the temporary fill is destroyed
  // after the call.
  void FillAll(TAlphaColor AColor) {
    BackEnd().FillRect(SolidFill(AColor).get(), TRectF(0, 0, kSize, kSize), gcrmNone);
  }

 private:
  fmx::TBitmap FBitmap{kSize, kSize};
  ios::CGContextRef FContext;
  std::unique_ptr<TVKOZRLGraphicsContextNative> FBackEnd;
};

using testsupport::kBlue, testsupport::kClear, testsupport::kGreen, testsupport::kRed;

}  // namespace vkozrl::native_testing
