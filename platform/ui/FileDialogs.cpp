#include "platform/ui/FileDialogs.h"

#include <utility>

namespace fmx {

namespace {

rtl::TServiceSlot<TFileDialogDriver>& FileDialogDriver() {
  static rtl::TServiceSlot<TFileDialogDriver> driver;
  return driver;
}

}  // namespace

TFileDialogDriver SetFileDialogDriver(TFileDialogDriver ADriver) {
  return FileDialogDriver().Exchange(std::move(ADriver));
}

bool TCommonFileDialog::Execute() {
  // A copy: the driver may install another one for a dialog of its own.
  const TFileDialogDriver driver = FileDialogDriver().Get();
  return driver && driver(*this);
}

void TCommonFileDialog::SetFileName(const rtl::String& Value) {
  FFileName = Value;
  FFiles = {Value};
}

void TCommonFileDialog::SetFiles(std::vector<rtl::String> Value) {
  FFiles = std::move(Value);
  FFileName = FFiles.empty() ? rtl::String() : FFiles.front();
}

}  // namespace fmx
