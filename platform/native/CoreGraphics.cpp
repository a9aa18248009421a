/*
 * Gives counted graphics contexts over paint contexts. A bitmap context draws into the bitmap's
 * own surface. A PDF context owns a cairo PDF surface, emits a page on each end-page call, and
 * finishes the file when it is closed or destroyed. Transform changes multiply onto the left of
 * the current matrix, so they act in the drawing's own coordinates.
 */
#include "platform/native/CoreGraphics.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include "platform/ui/Bitmap.h"
#include "rtl/Utf8.h"

namespace ios {

namespace {

// A context on a PDF surface it owns; closing finishes the file.
class TPDFContext : public CGContext {
 public:
  explicit TPDFContext(cairo_surface_t* ASurface) : CGContext(ASurface), FSurface(ASurface) {}
  ~TPDFContext() override {
    // Finishing in the destructor completes the file even when CGPDFContextClose was never called.
    Close();
    cairo_surface_destroy(FSurface);
  }
  void Close() { cairo_surface_finish(FSurface); }

 private:
  cairo_surface_t* FSurface;
};

}  // namespace

CGContextRef CGContextRetain(CGContextRef AContext) {
  if (AContext) AContext->FReferences.fetch_add(1, std::memory_order_relaxed);
  return AContext;
}

void CGContextRelease(CGContextRef AContext) {
  if (AContext && AContext->FReferences.fetch_sub(1, std::memory_order_acq_rel) == 1) delete AContext;
}

fmx::TMatrix CGContextGetCTM(CGContextRef AContext) { return AContext->Transform(); }

void CGContextScaleCTM(CGContextRef AContext, double ASX, double ASY) {
  // Example: with the current transform translating by (10,0), scaling by 2 maps the drawing point
  // (1,0) first to (2,0) and then to (12,0).
  AContext->SetTransform(fmx::TMatrix::CreateScaling(rtl::Single(ASX), rtl::Single(ASY)) * AContext->Transform());
}

void CGContextTranslateCTM(CGContextRef AContext, double ADX, double ADY) {
  AContext->SetTransform(fmx::TMatrix::CreateTranslation(rtl::Single(ADX), rtl::Single(ADY)) * AContext->Transform());
}

CGContextRef CGBitmapContextCreate(fmx::TBitmap& ABitmap) {
  // An empty bitmap has no surface worth drawing into, so the result is nil.
  return ABitmap.IsEmpty() ? nullptr : new CGContext(ABitmap.Surface());
}

CGContextRef CGPDFContextCreate(const rtl::String& AFileName, const rtl::TRectF& AMediaBox) {
  // Only the media box's width and height are used as the page size in points; its origin is
  // ignored.
  cairo_surface_t* surface =
      cairo_pdf_surface_create(rtl::StringToUtf8(AFileName).c_str(), AMediaBox.Width(), AMediaBox.Height());
  // On failure cairo returns an error surface rather than null, and that surface must still be
  // destroyed.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  return new TPDFContext(surface);
}

// Nothing to do here: cairo starts the next page on its own after a page is shown.
void CGPDFContextBeginPage(CGContextRef) {}

void CGPDFContextEndPage(CGContextRef AContext) { AContext->ShowPage(); }

void CGPDFContextClose(CGContextRef AContext) {
  // Only PDF contexts are finished; for a bitmap context this call does nothing.
  if (auto* pdf = dynamic_cast<TPDFContext*>(AContext)) pdf->Close();
}

}  // namespace ios
