/*
 * Keeps one process-wide printer whose open document is marked by FGraphics being set: BeginDoc
 * creates the drawing object and a fresh PDF data buffer, opens a PDF context writing into it,
 * starts page 1 and runs OnDrawContent. NewPage starts each later page and points the drawing
 * object at that page's native context. EndDoc closes the context through CloseDocument and gives
 * the PDF bytes to the shared platform print controller. The controller's completion block reaches
 * the printer through a weak pointer to FSelf and fills in PrintCompleted, PrintResult and
 * PrintError.
 */
#include "pdf/FMX.VKOZRLPrinters.h"

#include "graphics/backends/FMX.VKOZRLGraphics.Native.h"
#include "platform/native/Foundation.h"
#include "platform/pdf/UIKitPDF.h"
#include "rtl/Exceptions.h"

namespace vkozrl {

namespace {

// A function-local static, so it is created on first use and stays empty until VKOZRLPrinter fills
// it; FinalizeVKOZRLPrinters empties it again.
std::unique_ptr<TVKOZRLPrinter>& GlobalPrinter() {
  static std::unique_ptr<TVKOZRLPrinter> printer;
  return printer;
}

// Binds AGraphics's native back end to AContext (nil unbinds).
void BindNativeContext(TVKOZRLGraphics& AGraphics, ios::CGContextRef AContext) {
  rtl::As<TVKOZRLGraphicsContextNative>(AGraphics.GetContext())->SetNativeContext(AContext);
}

}  // namespace

void TVKOZRLPrinter::Create() {
  inherited::Create();
  // EndDoc's completion block holds only a weak pointer to this shared pointer, so once the
  // printer and this member are destroyed, lock() fails and the late answer goes nowhere.
  FSelf = std::make_shared<TVKOZRLPrinter*>(this);
  FPrintInfo = ios::UIPrintInfo::printInfo();
  FPrintInfo->setJobName(u"VKOPrinterJob");
  FPrintInfo->setOutputType(ios::UIPrintInfoOutputGeneral);
  FPrintInfo->setOrientation(ios::UIPrintInfoOrientationPortrait);
}

void TVKOZRLPrinter::BeginDoc() {
  // A second document inside the first would free the drawing object its caller draws with.
  if (FGraphics) throw rtl::EInvalidOperation(u"TVKOZRLPrinter: BeginDoc while a document is open");
  FPrintCompleted = false;
  FPrintResult = prPending;
  FPrintError.clear();
  // From here FGraphics is set, which RequireOpenDocument and the guard above treat as an open
  // document.
  FGraphics.reset(TVKOZRLGraphicsClass(TVKOZRLGraphics::Class()).Create(nullptr, true));
  FPrintInteractionController = ios::UIPrintInteractionController::sharedPrintController();
  FPrintInteractionController->setPrintInfo(FPrintInfo);
  // Each document gets a new buffer; reset releases the previous document's data through
  // TCFRelease.
  FPDFData.reset(ios::CFDataCreateMutable());
  // Uses the current page size, so orientation must be set before BeginDoc: after switching to
  // landscape the pages are 842 x 595 points.
  ios::UIGraphicsBeginPDFContextToData(FPDFData.get(), ios::CGRectMake(0, 0, FPageWidth, FPageHeight), nullptr);
  try {
    // Set to 0 here so the NewPage below makes it 1.
    FPageNumber = 0;
    NewPage();
    FGraphics->BeginPrinting();
    if (FOnDrawContent) FOnDrawContent();
  } catch (...) {
    // The failed document is dropped, so the next one starts from a closed context.
    if (FGraphics) CloseDocument();
    throw;
  }
}

void TVKOZRLPrinter::NewPage() {
  RequireOpenDocument(u"NewPage");
  const std::unique_ptr<ios::CFDictionary, TCFRelease> info(ios::CFDictionaryCreateMutable());
  ios::UIGraphicsBeginPDFPageWithInfo(ios::CGRectMake(0, 0, FPageWidth, FPageHeight), info.get());
  // Unbinds before binding, so the drawing object lets go of the previous page's context before it
  // takes the new one.
  BindNativeContext(*FGraphics, nullptr);
  BindNativeContext(*FGraphics, ios::UIGraphicsGetCurrentContext());
  // Counted after the page is open, so PageNumber is the page now being drawn.
  ++FPageNumber;
}

void TVKOZRLPrinter::EndDoc() {
  RequireOpenDocument(u"EndDoc");
  // Must run before CloseDocument, which frees FGraphics.
  FGraphics->EndPrinting();
  // A document that could not be completed is not handed on as if it were one.
  if (!CloseDocument()) throw rtl::Exception(u"TVKOZRLPrinter: the print document could not be completed");
  FPrintInteractionController->setPrintingItem(std::make_shared<ios::NSData>(FPDFData->Bytes));
  FPrintInteractionController->setShowsPageRange(true);
  // Presented from a plain view: its bounds are empty.
  const ios::UIView view;
  std::weak_ptr<TVKOZRLPrinter*> self = FSelf;
  FPrintInteractionController->presentFromRect(
      rtl::TRectF(0, 0, view.frame().size.width, view.frame().size.height), view, true,
      [self](ios::UIPrintInteractionController* AController, bool ACompleted, const ios::NSError* AError) {
        if (const std::shared_ptr<TVKOZRLPrinter*> printer = self.lock())
          (*printer)->PrintCompletedHandler(AController, ACompleted, AError);
      });
}

// FGraphics is freed whatever UIGraphicsEndPDFContext returns, so the document counts as closed
// even when it failed. The drawing object is unbound before it is freed.
bool TVKOZRLPrinter::CloseDocument() {
  BindNativeContext(*FGraphics, nullptr);
  FGraphics.reset();
  return ios::UIGraphicsEndPDFContext();
}

void TVKOZRLPrinter::RequireOpenDocument(const char16_t* AOperation) const {
  // For example, NewPage with no open document raises "TVKOZRLPrinter: NewPage without BeginDoc".
  if (!FGraphics) throw rtl::EInvalidOperation(u"TVKOZRLPrinter: " + rtl::String(AOperation) + u" without BeginDoc");
}

rtl::String TVKOZRLPrinter::GetDevice() const { return u"iOS Print"; }

rtl::Integer TVKOZRLPrinter::GetDPI() const {
  const rtl::Integer dpi = fmx::Printer()->ActivePrinter()->ActiveDPI().Y;
  // A resolution of 0 or less falls back to 72.
  return dpi >= 1 ? dpi : 72;
}

void TVKOZRLPrinter::SetOrientation(TPrinterOrientation AValue) {
  // Returns early so that setting the same orientation twice does not swap the sides back:
  // portrait 595 x 842 becomes landscape 842 x 595 only once.
  if (AValue == FOrientation) return;
  FOrientation = AValue;
  FPrintInfo->setOrientation(AValue == fmx::poLandscape ? ios::UIPrintInfoOrientationLandscape
                                                   : ios::UIPrintInfoOrientationPortrait);
  std::swap(FPageWidth, FPageHeight);
}

void TVKOZRLPrinter::PrintCompletedHandler(ios::UIPrintInteractionController*, bool ACompleted,
                                           const ios::NSError* AError) {
  FPrintCompleted = true;
  // An error outranks ACompleted: with AError set the result is prFailed even when ACompleted is
  // true.
  FPrintResult = AError ? prFailed : (ACompleted ? prCompleted : prCancelled);
  FPrintError = AError ? AError->localizedDescription : rtl::String();
}

TVKOZRLPrinter* VKOZRLPrinter() {
  std::unique_ptr<TVKOZRLPrinter>& printer = GlobalPrinter();
  if (!printer) printer.reset(rtl::New<TVKOZRLPrinter>());
  return printer.get();
}

void FinalizeVKOZRLPrinters() { GlobalPrinter().reset(); }

}  // namespace vkozrl
