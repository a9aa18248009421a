/*
 * Keeps the one document picker presented now in a process-wide slot, holding it as a shared
 * pointer. Pickers come only from the two factories. Presenting a picker replaces the one before
 * it. A user answer (PickDocuments or Cancel) first takes the picker out of the slot, then calls
 * the delegate if the delegate still exists.
 */
#include "platform/ui/DocumentPicker.h"

#include "rtl/ServiceSlot.h"

namespace fmx {
namespace {

rtl::TServiceSlot<std::shared_ptr<TDocumentPicker>>& Presented() {
  static rtl::TServiceSlot<std::shared_ptr<TDocumentPicker>> picker;
  return picker;
}

}  // namespace

// Opening pickers get an empty FileName, and exporting pickers get no document types.
TDocumentPicker::TDocumentPicker(TDocumentPickerMode AMode, std::vector<rtl::String> ADocumentTypes,
                                 rtl::String AFileName, std::weak_ptr<TDocumentPickerDelegate> ADelegate)
    : FMode(AMode),
      FDocumentTypes(std::move(ADocumentTypes)),
      FFileName(std::move(AFileName)),
      FDelegate(std::move(ADelegate)) {}

std::shared_ptr<TDocumentPicker> TDocumentPicker::CreateForOpening(std::vector<rtl::String> ADocumentTypes,
                                                                   std::weak_ptr<TDocumentPickerDelegate> ADelegate) {
  // Built with new rather than std::make_shared, because make_shared cannot reach the private
  // constructor.
  return std::shared_ptr<TDocumentPicker>(
      new TDocumentPicker(dpmImport, std::move(ADocumentTypes), u"", std::move(ADelegate)));
}

std::shared_ptr<TDocumentPicker> TDocumentPicker::CreateForExporting(rtl::String AFileName,
                                                                     std::weak_ptr<TDocumentPickerDelegate> ADelegate) {
  return std::shared_ptr<TDocumentPicker>(
      new TDocumentPicker(dpmExportToService, {}, std::move(AFileName), std::move(ADelegate)));
}

void TDocumentPicker::PickDocuments(const std::vector<rtl::String>& APaths) {
  // Dismissing before calling the delegate means the delegate already sees no picker presented. A
  // picker the delegate presents from its callback is not cleared afterwards.
  Dismiss();
  // Nothing is called when the delegate has been destroyed or the callback is unset.
  if (const std::shared_ptr<TDocumentPickerDelegate> delegate = FDelegate.lock(); delegate && delegate->OnPicked)
    delegate->OnPicked(APaths);
}

void TDocumentPicker::Cancel() {
  Dismiss();
  if (const std::shared_ptr<TDocumentPickerDelegate> delegate = FDelegate.lock(); delegate && delegate->OnCancelled)
    delegate->OnCancelled();
}

void TDocumentPicker::Dismiss() {
  // Only this picker leaves the screen; one presented after it stays.
  if (Presented().Get().get() == this) Presented().Exchange(nullptr);
}

// The replaced picker is dropped from the slot without telling its delegate. A later answer from
// it leaves this picker presented, because Dismiss checks identity.
void PresentDocumentPicker(std::shared_ptr<TDocumentPicker> APicker) { Presented().Exchange(std::move(APicker)); }

std::shared_ptr<TDocumentPicker> PresentedDocumentPicker() { return Presented().Get(); }

}  // namespace fmx
