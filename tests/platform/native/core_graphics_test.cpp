// The native graphics context stand-in: counted handles, bitmap and PDF contexts.
#include "platform/native/CoreGraphics.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/Bitmap.h"
#include "platform/ui/PixelHelpers.h"
#include "rtl/Utf8.h"
#include "support/Colours.h"
#include "support/TempDir.h"

namespace ios {
namespace {

// Retain answers the same handle and adds a hold. After the first release the context is still
// held once, so FillPath draws into the bitmap, and the second release drops it.
TEST(CoreGraphics, ARetainedContextOutlivesItsCreatorsRelease) {
  fmx::TBitmap bitmap(4, 4);
  CGContextRef context = CGBitmapContextCreate(bitmap);
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(CGContextRetain(context), context);
  CGContextRelease(context);
  fmx::TBrush red;
  red.Color = 0xFFFF0000;
  fmx::TPathData all;
  all.AddRectangle(rtl::TRectF(0, 0, 4, 4), 0, 0);
  context->FillPath(all, red, 1);  // still held once
  CGContextRelease(context);
  EXPECT_COLOUR_EQ(fmx::uitest::PixelAt(bitmap, 1, 1), 0xFFFF0000u);
  // Retain and release on nullptr do nothing, and retain answers nullptr.
  EXPECT_EQ(CGContextRetain(nullptr), nullptr);
  CGContextRelease(nullptr);
}

TEST(CoreGraphics, TransformationChangesApplyBeforeTheCurrentOne) {
  fmx::TBitmap bitmap(4, 4);
  CGContextRef context = CGBitmapContextCreate(bitmap);
  CGContextScaleCTM(context, 2, 2);
  CGContextTranslateCTM(context, 3, 0);  // in the scaled units: 6 on the surface
  // Trace: (1, 1) is first moved by 3 in scaled units to (4, 1), then scaled by 2 to (8, 2) on the
  // surface.
  EXPECT_EQ(CGContextGetCTM(context).Transform(rtl::TPointF(1, 1)), rtl::TPointF(8, 2));
  CGContextRelease(context);
}

// A bitmap without pixels and a PDF path in a missing folder both give nullptr.
TEST(CoreGraphics, ContextsThatCannotBeMadeAreNil) {
  fmx::TBitmap empty;
  EXPECT_EQ(CGBitmapContextCreate(empty), nullptr);
  EXPECT_EQ(CGPDFContextCreate(u"/nonexistent-folder/out.pdf", rtl::TRectF(0, 0, 100, 100)), nullptr);
}

TEST(CoreGraphics, PDFContextWritesItsFileWhenClosed) {
  const testsupport::TempDir dir;
  const std::string file = dir.File("pages.pdf");
  CGContextRef context = CGPDFContextCreate(rtl::Utf8ToString(file), rtl::TRectF(0, 0, 200, 100));
  ASSERT_NE(context, nullptr);
  // The file size is checked only after Close, and the context is released last.
  CGPDFContextBeginPage(context);
  CGPDFContextEndPage(context);
  CGPDFContextClose(context);
  EXPECT_GT(std::filesystem::file_size(file), 0u);
  CGContextRelease(context);
}

}  // namespace
}  // namespace ios
