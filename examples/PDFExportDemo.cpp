/*
 * Exports the gallery to PDF and prints the same pages. Each page is a TGalleryPage component that
 * draws itself through IVKOZRLGraphicsExport: either one scene, or an SVG bitmap of the shapes
 * scene. MakePages builds the pages in gallery order. Export hands them to the PDF export
 * component, and Print hands them to the print component, whose pending dialog job is then
 * completed. ExportGalleryToPDF registers the SVG engine and the native PDF back end around the
 * whole run. It finalizes both in reverse order, whether it returns or throws.
 */
#include "examples/PDFExportDemo.h"

#include <memory>
#include <vector>

#include "examples/Gallery.h"
#include "examples/GallerySVG.h"
#include "examples/OwnedObject.h"
#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"
#include "pdf/FMX.VKOZRLGraphicsPDFEngine.h"
#include "platform/print/UIKitPrint.h"
#include "rtl/Utf8.h"

namespace vkozrl::gallery {

namespace {

// One gallery picture that exports itself: the scene (or an SVG bitmap of one) scaled to the
// rectangle's width, with its name beneath. It lends the gallery's bitmaps to the drawing.
class TGalleryPage : public rtl::TComponent, public IVKOZRLGraphicsExport, public IVKOZRLBitmapContainer {
  RTL_CLASS(TGalleryPage, rtl::TComponent)
  RTL_INTERFACES(rtl::TComponent, IVKOZRLGraphicsExport, IVKOZRLBitmapContainer)

 public:
  void Export(TVKOZRLGraphics* AGraphics, const TRectF& ARect) override {
    // Maps the scene's width onto the rectangle's. A 400-wide rectangle gives a scale of 2, so the
    // 200 by 150 scene fills 400 by 300.
    const rtl::Single scale = ARect.Width() / kSceneWidth;
    const std::unique_ptr<TVKOZRLGraphicsSaveState> state = AGraphics->SaveState(false);
    // Scaling, then translation to the rectangle's top-left, are composed with the matrix already
    // in place. The clip and the drawing that follow therefore work in scene units.
    AGraphics->SetMatrix(MatrixMultiply(
        MatrixMultiply(MatrixCreateScaling(scale, scale), MatrixCreateTranslation(ARect.Left, ARect.Top)),
        AGraphics->GetMatrix()));
    // Keeps the scene's drawing inside its own 200 by 150 box.
    AGraphics->ClipRect(TRectF(0, 0, kSceneWidth, kSceneHeight));
    if (SVG)
      AGraphics->DrawBitmap(TRectF(0, 0, kSceneWidth, kSceneHeight), SVG.get(), true, true, false, false);
    else
      Scene->Draw(*AGraphics);
    // Restoring the saved state undoes the matrix and the clip, so the caption below is placed in
    // the rectangle's own units.
    AGraphics->RestoreState(state.get(), false);
    AGraphics->Font()->SetSize(18);
    AGraphics->SetFontColor(0xFF000000);
    // The caption sits 10 units below the scaled scene. With ARect.Top 50 and scale 2, top is 50 +
    // 300 + 10 = 360, and the caption box is 30 high.
    const rtl::Single top = ARect.Top + kSceneHeight * scale + 10;
    AGraphics->DrawText(TRectF(ARect.Left, top, ARect.Right, top + 30), Caption, false, gtaCenter, gtaCenter, gttNone,
                        0, -1, -1, false, false, -1, -1);
  }
  // Through this the drawing object finds the named bitmaps that the HTML and bitmap scenes use.
  // MakePages leaves it null on the SVG page.
  TVKOZRLBitmapContainer* GetBitmapContainer() override { return Bitmaps; }
  void SetBitmapContainer(TVKOZRLBitmapContainer* Value) override { Bitmaps = Value; }

  // Set only on scene pages. Export checks SVG first, so the SVG page needs no scene.
  const TGalleryScene* Scene = nullptr;
  std::unique_ptr<TVKOZRLBitmap> SVG;
  rtl::String Caption;
  TVKOZRLBitmapContainer* Bitmaps = nullptr;
};

// The pages in gallery order, the SVG page last.
std::vector<std::unique_ptr<TGalleryPage>> MakePages(TVKOZRLBitmapContainer* ABitmaps) {
  std::vector<std::unique_ptr<TGalleryPage>> pages;
  for (const TGalleryScene& scene : GalleryScenes()) {
    pages.push_back(Make<TGalleryPage>());
    pages.back()->Scene = &scene;
    pages.back()->Caption = u"Scene \"" + rtl::Utf8ToString(scene.Name) + u"\"";
    pages.back()->Bitmaps = ABitmaps;
  }
  // The extra page shows the first scene, shapes, as a bitmap loaded from that scene's SVG text.
  pages.push_back(Make<TGalleryPage>());
  pages.back()->SVG.reset(rtl::New<TVKOZRLBitmap>());
  pages.back()->SVG->LoadFromSVG(SceneAsSVG(GalleryScenes().front()));
  pages.back()->Caption = u"The shapes scene as an SVG bitmap";
  return pages;
}

rtl::TBytes Export(const TVKOZRLPDFIOExportObjectArray& AObjects) {
  const auto pdfExport = Make<TVKOZRLGraphicsPDFIO>();
  pdfExport->Options()->SetHeader(u"<b>Gallery</b> exported to PDF");
  pdfExport->Options()->SetPageNumber(TVKOZRLPDFLibPageNumber::pnFooter);
  pdfExport->Options()->SetPageNumberFormat(u"Page %d");
  pdfExport->Information()->SetTitle(u"Gallery");
  rtl::TMemoryStream stream;
  pdfExport->Save(stream, AObjects);
  // Copies the bytes out of the stream before the stream is destroyed at return.
  return rtl::TBytes(stream.Memory(), stream.Memory() + stream.Size());
}

void Print(TPDFExportDemoResult& AResult, const TVKOZRLPrintIOExportObjectArray& AObjects) {
  const auto print = Make<TVKOZRLGraphicsPrintIO>();
  print->Options()->SetHeader(u"<b>Gallery</b> printed");
  print->Options()->SetPageNumber(pnFooter);
  print->Options()->SetPageNumberFormat(u"Page %d");
  print->Print(AObjects);
  AResult.PrintedPages = VKOZRLPrinter()->PageNumber();
  // With no pending job, only PrintedPages is set; Printed stays empty and PrintResult stays
  // prPending.
  const std::vector<ios::TPrintJob> jobs = ios::PendingPrintJobs();
  if (jobs.empty()) return;
  AResult.Printed = jobs.back().Data;
  ios::CompletePrintJob(jobs.back().Id);  // the user prints
  AResult.PrintResult = VKOZRLPrinter()->PrintResult();
}

}  // namespace

// One page per scene plus the SVG page: six scenes give 7.
rtl::Integer PDFExportDemoPages() { return rtl::Integer(GalleryScenes().size()) + 1; }

TPDFExportDemoResult ExportGalleryToPDF() {
  InitializeVKOZRLGraphicsSVGEngine();
  InitializeVKOZRLPDFLib();  // registers the native back end
  TPDFExportDemoResult result;
  try {
    const std::unique_ptr<TVKOZRLBitmapContainer> bitmaps = GalleryBitmaps();
    const std::vector<std::unique_ptr<TGalleryPage>> pages = MakePages(bitmaps.get());
    std::vector<rtl::TComponent*> objects;
    // The components get plain pointers; the vector keeps ownership of the pages until the try
    // block ends.
    for (const auto& page : pages) objects.push_back(page.get());
    result.Exported = Export(objects);
    Print(result, objects);
  } catch (...) {
    // Finalizes in the reverse order of initializing and then rethrows, so a failure tears the
    // back ends down just as success does.
    FinalizeVKOZRLPDFLib();
    FinalizeVKOZRLGraphicsSVGEngine();
    throw;
  }
  FinalizeVKOZRLPDFLib();
  FinalizeVKOZRLGraphicsSVGEngine();
  return result;
}

}  // namespace vkozrl::gallery
