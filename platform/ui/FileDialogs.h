#pragma once
// The framework's open and save dialogs. Nothing shows on this headless system: Execute asks
// the innermost TFileDialogDriverScope to play the user, who picks names (Files, FileName)
// and a filter (FilterIndex) and answers true, or cancels with false. Without a driver
// nobody answers and Execute returns false, as a dismissed dialog does.
//
//   TFileDialogDriverScope user([](TCommonFileDialog& D) { D.SetFileName(u"/tmp/a.png"); return true; });
#include <functional>
#include <vector>

#include "rtl/Component.h"
#include "rtl/ServiceSlot.h"
#include "rtl/Set.h"

namespace fmx {

enum TOpenOption { ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofAllowMultiSelect, ofFileMustExist };
using TOpenOptions = rtl::TSet<TOpenOption>;

class TCommonFileDialog;
using TFileDialogDriver = std::function<bool(TCommonFileDialog& ADialog)>;

// Installs ADriver (empty: none) as what Execute runs and returns the one it replaces; the
// scope restores that one when it ends, so scopes nest.
TFileDialogDriver SetFileDialogDriver(TFileDialogDriver ADriver);
using TFileDialogDriverScope = rtl::TInstallScope<TFileDialogDriver, SetFileDialogDriver>;

class TCommonFileDialog : public rtl::TComponent {
  RTL_CLASS(TCommonFileDialog, rtl::TComponent)

 public:
  // True when the user picked; then FileName and Files hold the names.
  bool Execute();
  // "Text|*.a;*.b|Other|*.c": pairs of a description and its patterns.
  const rtl::String& Filter() const { return FFilter; }
  void SetFilter(const rtl::String& Value) { FFilter = Value; }
  // 1-based: the filter the user picked.
  rtl::Integer FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(rtl::Integer Value) { FFilterIndex = Value; }
  // The first picked name; setting it makes it the only one.
  const rtl::String& FileName() const { return FFileName; }
  void SetFileName(const rtl::String& Value);
  const std::vector<rtl::String>& Files() const { return FFiles; }
  void SetFiles(std::vector<rtl::String> Value);
  // Without a dot.
  const rtl::String& DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const rtl::String& Value) { FDefaultExt = Value; }
  TOpenOptions Options() const { return FOptions; }
  void SetOptions(TOpenOptions Value) { FOptions = Value; }

 protected:
  TCommonFileDialog() = default;

 private:
  rtl::String FFilter;
  rtl::Integer FFilterIndex = 1;
  rtl::String FFileName;
  std::vector<rtl::String> FFiles;
  rtl::String FDefaultExt;
  TOpenOptions FOptions{ofHideReadOnly};
};

class TOpenDialog : public TCommonFileDialog {
  RTL_CLASS(TOpenDialog, TCommonFileDialog)

 protected:
  TOpenDialog() = default;
};

class TSaveDialog : public TOpenDialog {
  RTL_CLASS(TSaveDialog, TOpenDialog)

 protected:
  TSaveDialog() = default;
};

}  // namespace fmx
