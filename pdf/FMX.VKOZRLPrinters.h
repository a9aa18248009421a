#pragma once
// The process-wide printer: pages drawn with a drawing object on the native back end go into
// an in-memory PDF document, which is handed to the platform's print dialog.
//
// Use from the main thread: BeginDoc opens the document and its first page and calls
// OnDrawContent, which draws every page (NewPage starts the next one) and ends the document
// with EndDoc. The dialog then runs on its own; its answer sets PrintCompleted (the dialog
// has finished, whatever the answer) and PrintResult (printed, cancelled or failed).
#include <functional>
#include <memory>

#include "foundation/FMX.VKOZRLTypes.h"
#include "graphics/drawing/FMX.VKOZRLGraphics.h"
#include "platform/native/CoreFoundation.h"
#include "platform/print/UIKitPrint.h"
#include "platform/ui/Printer.h"

namespace vkozrl {

// Its values are fmx::poPortrait and fmx::poLandscape: the web browser names its own print
// orientation poPortrait in this namespace.
using fmx::TPrinterOrientation;

using TVKOZRLPrinterDrawContentCallBack = std::function<void()>;

// How the last document's dialog ended; prPending until it has.
enum TVKOZRLPrintResult : rtl::Byte { prPending, prCompleted, prCancelled, prFailed };

class TVKOZRLPrinter : public rtl::TObject, public TVKOZRLJSONMembers<TVKOZRLPrinter> {
  RTL_CLASS(TVKOZRLPrinter, rtl::TObject)

 public:
  static constexpr rtl::Integer kDefaultPageWidth = 595;  // A4 portrait, in points
  static constexpr rtl::Integer kDefaultPageHeight = 842;

  // Opens the document and its first page, binds a new native drawing object to it and
  // calls OnDrawContent. Raises rtl::EInvalidOperation while a document is open. What
  // OnDrawContent raises passes to the caller after the document is dropped (no dialog).
  void BeginDoc();
  // Starts the next page (the printer's page size) and binds the drawing object to it.
  // Raises rtl::EInvalidOperation when no document is open.
  void NewPage();
  // Completes the document, hands it to the print dialog (which answers later) and frees
  // the drawing object. Raises rtl::EInvalidOperation when no document is open, and
  // rtl::Exception (no dialog) when the document could not be completed.
  void EndDoc();

  // "iOS Print".
  rtl::String GetDevice() const;
  // The active platform printer's vertical resolution when at least 1, else 72.
  rtl::Integer GetDPI() const;
  // Changing it swaps the page width and height and sets the print options' orientation.
  TPrinterOrientation GetOrientation() const { return FOrientation; }
  void SetOrientation(TPrinterOrientation AValue);
  rtl::Integer GetPageHeight() const { return FPageHeight; }
  rtl::Integer GetPageWidth() const { return FPageWidth; }
  // Pages started in the current (or last) document; the page being drawn.
  rtl::Integer GetPageNumber() const { return FPageNumber; }

  rtl::String Device() const { return GetDevice(); }
  rtl::Integer DPI() const { return GetDPI(); }
  // The drawing object of the open document; nil outside BeginDoc..EndDoc.
  TVKOZRLGraphics* Graphics() const { return FGraphics.get(); }
  TPrinterOrientation Orientation() const { return GetOrientation(); }
  rtl::Integer PageHeight() const { return FPageHeight; }
  rtl::Integer PageNumber() const { return FPageNumber; }
  rtl::Integer PageWidth() const { return FPageWidth; }
  bool PrintCompleted() const { return FPrintCompleted; }
  void SetPrintCompleted(bool Value) { FPrintCompleted = Value; }
  TVKOZRLPrintResult PrintResult() const { return FPrintResult; }
  // The failure the dialog reported; empty unless PrintResult is prFailed.
  const rtl::String& PrintError() const { return FPrintError; }
  // The print options handed to the dialog.
  const ios::UIPrintInfoPtr& PrintInfo() const { return FPrintInfo; }
  const TVKOZRLPrinterDrawContentCallBack& OnDrawContent() const { return FOnDrawContent; }
  void SetOnDrawContent(TVKOZRLPrinterDrawContentCallBack Value) { FOnDrawContent = std::move(Value); }

  // The dialog's answer: PrintCompleted becomes true; PrintResult says how it ended.
  virtual void PrintCompletedHandler(ios::UIPrintInteractionController* AController, bool ACompleted,
                                     const ios::NSError* AError);

 protected:
  TVKOZRLPrinter() = default;
  using inherited::Create;
  // A4 portrait, 72 DPI, print options with the job name "VKOPrinterJob".
  void Create() override;

 private:
  void RequireOpenDocument(const char16_t* AOperation) const;
  // Unbinds and frees the drawing object and ends the PDF context; false when the document
  // could not be completed.
  bool CloseDocument();

  TPrinterOrientation FOrientation = fmx::poPortrait;
  rtl::Integer FPageHeight = kDefaultPageHeight;
  rtl::Integer FPageNumber = 0;
  rtl::Integer FPageWidth = kDefaultPageWidth;
  struct TCFRelease {
    void operator()(const ios::CFType* AObject) const { ios::CFRelease(AObject); }
  };
  std::unique_ptr<ios::CFData, TCFRelease> FPDFData;
  bool FPrintCompleted = false;
  TVKOZRLPrintResult FPrintResult = prPending;
  rtl::String FPrintError;
  ios::UIPrintInfoPtr FPrintInfo;
  ios::UIPrintInteractionController* FPrintInteractionController = nullptr;
  std::unique_ptr<TVKOZRLGraphics> FGraphics;
  TVKOZRLPrinterDrawContentCallBack FOnDrawContent;
  // Lets a dialog answering after the printer was freed reach nobody.
  std::shared_ptr<TVKOZRLPrinter*> FSelf;
};

// The process-wide printer, made on first call.
TVKOZRLPrinter* VKOZRLPrinter();
// Frees the process-wide printer when it exists (the unit's finalization); the next
// VKOZRLPrinter() makes a new one.
void FinalizeVKOZRLPrinters();

}  // namespace vkozrl
