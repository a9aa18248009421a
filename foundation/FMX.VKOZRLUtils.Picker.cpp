// The document picker of the utility class: SelectFile and SaveFile.
#include "foundation/FMX.VKOZRLUtils.Picker.h"

#include <filesystem>

#include "foundation/FMX.VKOZRLUtils.h"
#include "platform/ui/DocumentPicker.h"
#include "rtl/FilePaths.h"
#include "rtl/Streams.h"
#include "rtl/Utf8.h"

namespace vkozrl {

namespace {

// The one pending picker operation of the process (main thread only).
struct TPickerState {
  TVKOZRLUtilsFileMode FileMode = ufmOpen;
  TVKOZRLUtilsFileCallBackEvent CallBack;
  std::shared_ptr<fmx::TDocumentPicker> DocumentPicker;
  std::shared_ptr<fmx::TDocumentPickerDelegate> Delegate;
  String FileExt;  // the name and extension of the file being saved
};

TPickerState& State() {
  static TPickerState state;
  return state;
}

// The callback is taken out before it runs, so one that starts a new operation keeps it.
void Finish(const String& AFileName, bool ASuccess) {
  if (TVKOZRLUtilsFileCallBackEvent callBack = std::exchange(State().CallBack, nullptr)) callBack(AFileName, ASuccess);
}

void DocumentsPicked(const std::vector<String>& APaths) {
  if (APaths.empty()) return;
  String result = APaths.front();
  // A pick without an extension while saving is the folder to save in.
  if (State().FileMode == ufmSave && rtl::ExtractFileExt(result).empty())
    result = TVKOZRLUtils::AddBackslash(result) + State().FileExt;
  Finish(result, true);
}

// A new delegate for every operation: the previous picker then reaches nobody.
std::weak_ptr<fmx::TDocumentPickerDelegate> NewDelegate() {
  State().Delegate = std::make_shared<fmx::TDocumentPickerDelegate>(
      fmx::TDocumentPickerDelegate{DocumentsPicked, [] { Finish(u"", false); }});
  return State().Delegate;
}

void Present(std::shared_ptr<fmx::TDocumentPicker> APicker) {
  State().DocumentPicker = APicker;
  fmx::PresentDocumentPicker(std::move(APicker));
}

void CreateEmptyFileWhenMissing(const String& AFileName) {
  std::error_code error;
  if (std::filesystem::exists(rtl::StringToUtf8(AFileName), error)) return;
  const rtl::TFileStream created(AFileName, rtl::fmCreate);
}

}  // namespace

bool TVKOZRLUtils::SelectFile(String& /*AFileName*/, const String& /*ADefaultFolder*/, const String& /*AFilter*/,
                              TVKOZRLUtilsFileCallBackEvent ACallBack) {
  State().CallBack = std::move(ACallBack);
  State().FileMode = ufmOpen;
  Present(fmx::TDocumentPicker::CreateForOpening({u"public.content", u"public.data", u"public.item"}, NewDelegate()));
  return false;
}

bool TVKOZRLUtils::SaveFile(String& AFileName, const String& /*AFilter*/, TVKOZRLUtilsFileCallBackEvent ACallBack) {
  State().CallBack = std::move(ACallBack);
  String path = AFileName;
  if (rtl::ExtractFilePath(path).empty()) path = GetDocumentsPath() + u"/" + path;
  State().FileExt = rtl::ExtractFileName(AFileName);
  CreateEmptyFileWhenMissing(path);
  State().FileMode = ufmSave;
  Present(fmx::TDocumentPicker::CreateForExporting(path, NewDelegate()));
  return false;
}

namespace picker {

void FreePickerState() { State() = TPickerState(); }

}  // namespace picker

}  // namespace vkozrl
