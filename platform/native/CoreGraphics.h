#pragma once
// Stand-in for the native graphics context of the platform's drawing framework: a counted
// handle over a paint context (save levels, transformation, clip, painting paths, bitmaps
// and text layouts). Whoever creates or retains a context releases it; the last release
// frees it. Contexts draw into a bitmap's pixels or onto the pages of a PDF file.
#include <atomic>

#include "platform/ui/Matrix.h"
#include "platform/ui/PaintContext.h"
#include "rtl/BaseTypes.h"
#include "rtl/Geometry.h"

namespace fmx {
class TBitmap;
}

namespace ios {

class CGContext : public fmx::TPaintContext {
 public:
  using fmx::TPaintContext::TPaintContext;
  virtual ~CGContext() = default;

 private:
  friend CGContext* CGContextRetain(CGContext* AContext);
  friend void CGContextRelease(CGContext* AContext);
  std::atomic<int> FReferences{1};
};
using CGContextRef = CGContext*;

// One more holder of AContext; returns it (nil stays nil).
CGContextRef CGContextRetain(CGContextRef AContext);
// Drops one hold; the last frees the context (nil is ignored).
void CGContextRelease(CGContextRef AContext);

// The current transformation, and changes of it that apply before it (to the drawing's
// own coordinates), as the framework's context functions do.
fmx::TMatrix CGContextGetCTM(CGContextRef AContext);
void CGContextScaleCTM(CGContextRef AContext, double ASX, double ASY);
void CGContextTranslateCTM(CGContextRef AContext, double ADX, double ADY);

// A context that draws into ABitmap's pixels (the bitmap must outlive it and keep its
// size; it reports no change of its own). Nil for an empty bitmap.
CGContextRef CGBitmapContextCreate(fmx::TBitmap& ABitmap);

// A context that writes a PDF file whose pages measure AMediaBox's size in points. Nil
// when the file cannot be created. Drawing between CGPDFContextBeginPage and
// CGPDFContextEndPage makes one page; CGPDFContextClose finishes the file (the last
// release does too).
CGContextRef CGPDFContextCreate(const rtl::String& AFileName, const rtl::TRectF& AMediaBox);
void CGPDFContextBeginPage(CGContextRef AContext);
void CGPDFContextEndPage(CGContextRef AContext);
void CGPDFContextClose(CGContextRef AContext);

}  // namespace ios
