#pragma once
// Stand-in for the platform's print dialog. Nothing shows on this headless system: a
// presented dialog records the job (its data and options) and returns at once; the job
// waits until someone plays the user (CompletePrintJob, CancelPrintJob, FailPrintJob), as
// tests and the example program do, which calls the job's completion handler.
#include <functional>
#include <memory>
#include <vector>

#include "platform/native/UIKit.h"
#include "rtl/BaseTypes.h"
#include "rtl/Geometry.h"

namespace ios {

using NSInteger = rtl::Integer;

enum UIPrintInfoOrientation : NSInteger { UIPrintInfoOrientationPortrait = 0, UIPrintInfoOrientationLandscape = 1 };
enum UIPrintInfoOutputType : NSInteger {
  UIPrintInfoOutputGeneral = 0,
  UIPrintInfoOutputPhoto = 1,
  UIPrintInfoOutputGrayscale = 2,
  UIPrintInfoOutputPhotoGrayscale = 3,
};

// Why a job failed.
struct NSError {
  NSInteger code = 0;
  rtl::String localizedDescription;
};

// The options of a print job.
class UIPrintInfo {
 public:
  // New options: no job name, general output, portrait, no printer chosen.
  static std::shared_ptr<UIPrintInfo> printInfo();

  const rtl::String& jobName() const { return FJobName; }
  void setJobName(const rtl::String& Value) { FJobName = Value; }
  UIPrintInfoOrientation orientation() const { return FOrientation; }
  void setOrientation(UIPrintInfoOrientation Value) { FOrientation = Value; }
  UIPrintInfoOutputType outputType() const { return FOutputType; }
  void setOutputType(UIPrintInfoOutputType Value) { FOutputType = Value; }
  const rtl::String& printerID() const { return FPrinterID; }
  void setPrinterID(const rtl::String& Value) { FPrinterID = Value; }

 private:
  rtl::String FJobName;
  UIPrintInfoOrientation FOrientation = UIPrintInfoOrientationPortrait;
  UIPrintInfoOutputType FOutputType = UIPrintInfoOutputGeneral;
  rtl::String FPrinterID;
};
using UIPrintInfoPtr = std::shared_ptr<UIPrintInfo>;

class UIPrintInteractionController;
// ACompleted is true when the user printed; AError is nil unless the job failed.
using UIPrintInteractionCompletionHandler =
    std::function<void(UIPrintInteractionController* AController, bool ACompleted, const NSError* AError)>;

class UIPrintInteractionController {
 public:
  // The one controller of the process; never nil.
  static UIPrintInteractionController* sharedPrintController();

  // The options handed to the next presented job (nil: the default options).
  UIPrintInfoPtr printInfo() const { return FPrintInfo; }
  void setPrintInfo(UIPrintInfoPtr Value) { FPrintInfo = std::move(Value); }
  // The document to print, a PDF file's bytes; nil prints nothing.
  const NSRef<NSData>& printingItem() const { return FPrintingItem; }
  void setPrintingItem(NSRef<NSData> Value) { FPrintingItem = std::move(Value); }
  bool showsPageRange() const { return FShowsPageRange; }
  void setShowsPageRange(bool Value) { FShowsPageRange = Value; }

  // Records a job of a copy of the printing item with the current options and returns true
  // at once; ACompletion is called when the job is answered.
  bool presentFromRect(const rtl::TRectF& ARect, const UIView& AView, bool AAnimated,
                       UIPrintInteractionCompletionHandler ACompletion);

 private:
  UIPrintInteractionController() = default;

  UIPrintInfoPtr FPrintInfo;
  NSRef<NSData> FPrintingItem;
  bool FShowsPageRange = false;
};

// A job as the dialog received it.
struct TPrintJob {
  rtl::Integer Id = 0;  // unique in the process
  rtl::String JobName;
  UIPrintInfoOrientation Orientation = UIPrintInfoOrientationPortrait;
  UIPrintInfoOutputType OutputType = UIPrintInfoOutputGeneral;
  rtl::String PrinterID;
  rtl::TBytes Data;  // the printing item's bytes when presented
  bool ShowsPageRange = false;
  rtl::TRectF Rect;
  bool Animated = false;
};

// The jobs presented and not answered yet, oldest first.
std::vector<TPrintJob> PendingPrintJobs();
// The user's answers to the pending job AId: each removes the job, then calls its handler
// with (controller, true, nil), (controller, false, nil) or (controller, false, the error).
// Raise rtl::EInvalidOperation when no such job is pending.
void CompletePrintJob(rtl::Integer AId);
void CancelPrintJob(rtl::Integer AId);
void FailPrintJob(rtl::Integer AId, const NSError& AError);
// Drops every pending job without calling its handler.
void DiscardPrintJobs();

}  // namespace ios
