#pragma once
// A Windows dialog window as a headless form: the form's bounds are the window's outer
// bounds, with a caption bar of GetSystemMetrics(SM_CYCAPTION) pixels and a fixed frame
// around a client area. The dialog's controls are placed on Client(), in client
// coordinates, as a Windows program places them.
//
//   auto* dialog = fmx::TCommonCustomForm::CreateNew<win32::TDialogForm>(nullptr);
//   dialog->SetBounds(0, 0, 300, 200);
//   auto* ok = rtl::New<win32::TButton>(dialog);
//   ok->SetParent(dialog->Client());
#include <functional>

#include "platform/ui/Forms.h"
#include "platform/win32/DialogFont.h"

namespace win32 {

class TButton;

using TCloseQueryEvent = std::function<void(rtl::TObject* Sender, bool& CanClose)>;

class TDialogForm : public fmx::TForm {
  RTL_CLASS(TDialogForm, TForm)

 public:
  // The area the dialog's controls are placed on; it follows the form's size.
  fmx::TControl* Client() const { return FClient; }
  rtl::Single ClientWidth() const;
  rtl::Single ClientHeight() const;

  // The caption bar's system menu with its close box; without it the caption shows
  // only the text.
  bool SystemMenu() const { return FSystemMenu; }
  void SetSystemMenu(bool Value);
  // The window stays above the application's other windows.
  bool StayOnTop() const { return FStayOnTop; }
  void SetStayOnTop(bool Value) { FStayOnTop = Value; }
  // Above every window of the desktop (SetWindowPos with HWND_TOPMOST).
  bool Topmost() const { return FTopmost; }
  void SetTopmost(bool Value) { FTopmost = Value; }

  // Places the window in the middle of the screen (GetSystemMetrics).
  void CenterOnScreen();

  // The user closes the window (its close box, Alt+F4): OnCloseQuery decides, then the
  // form closes. True when it did.
  bool UserClose();
  const TCloseQueryEvent& OnCloseQuery() const { return FOnCloseQuery; }
  void SetOnCloseQuery(TCloseQueryEvent Value) { FOnCloseQuery = std::move(Value); }

 protected:
  TDialogForm() = default;
  using inherited::Create;
  // Button face, centred on the screen, with the system menu.
  void Create(rtl::TComponent* AOwner, rtl::NativeInt Dummy) override;
  // Return clicks the default button, Escape the cancel button (the first visible and
  // enabled one of the client area).
  void DoKeyDown(rtl::Word& Key, rtl::Char& KeyChar, fmx::TShiftState Shift) override;
  void DoResize() override;

 private:
  TButton* FindButton(bool ADefault) const;

  fmx::TControl* FCaptionBar = nullptr;  // owned as children
  fmx::TControl* FClient = nullptr;
  bool FSystemMenu = true;
  bool FStayOnTop = false;
  bool FTopmost = false;
  TCloseQueryEvent FOnCloseQuery;
};

}  // namespace win32
