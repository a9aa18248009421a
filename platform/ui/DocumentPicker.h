#pragma once
// The system's document picker. Nothing shows on this headless system: a presented picker
// waits until someone plays the user (PickDocuments or Cancel), as tests do.
#include <functional>
#include <memory>
#include <vector>

#include "rtl/BaseTypes.h"

namespace fmx {

enum TDocumentPickerMode { dpmImport = 0, dpmExportToService = 2 };

// Whoever presented a picker hears the outcome through its delegate. A picker holds its
// delegate weakly: once the delegate is gone, the picker's answers reach nobody.
struct TDocumentPickerDelegate {
  std::function<void(const std::vector<rtl::String>& APaths)> OnPicked;
  std::function<void()> OnCancelled;
};

class TDocumentPicker {
 public:
  // A picker for opening a document of one of ADocumentTypes (uniform type identifiers).
  static std::shared_ptr<TDocumentPicker> CreateForOpening(std::vector<rtl::String> ADocumentTypes,
                                                           std::weak_ptr<TDocumentPickerDelegate> ADelegate);
  // A picker for exporting the file AFileName to a place the user picks.
  static std::shared_ptr<TDocumentPicker> CreateForExporting(rtl::String AFileName,
                                                             std::weak_ptr<TDocumentPickerDelegate> ADelegate);

  TDocumentPickerMode Mode() const { return FMode; }
  const std::vector<rtl::String>& DocumentTypes() const { return FDocumentTypes; }
  const rtl::String& FileName() const { return FFileName; }

  // The user's answers: each dismisses the picker, then tells the delegate.
  void PickDocuments(const std::vector<rtl::String>& APaths);
  void Cancel();

 private:
  TDocumentPicker(TDocumentPickerMode AMode, std::vector<rtl::String> ADocumentTypes, rtl::String AFileName,
                  std::weak_ptr<TDocumentPickerDelegate> ADelegate);
  void Dismiss();

  TDocumentPickerMode FMode;
  std::vector<rtl::String> FDocumentTypes;
  rtl::String FFileName;
  std::weak_ptr<TDocumentPickerDelegate> FDelegate;
};

// Presents APicker modally, in place of one still presented.
void PresentDocumentPicker(std::shared_ptr<TDocumentPicker> APicker);
// The picker presented now; nil when none.
std::shared_ptr<TDocumentPicker> PresentedDocumentPicker();

}  // namespace fmx
