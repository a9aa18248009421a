#pragma once
// A dialog on the system's own windows, in the Windows build alone (windows/DialogWindow.Windows.cpp;
// the Linux build's dialogs are headless forms, DialogForm.h): a window of a given outer
// size with a dialog frame, the dialog font (DialogForm.h) and the button face, centred on
// the screen. Its controls are the system's standard ones and pictures drawn in code
// (Pictures.h), placed in client pixels and named by identifiers, so another party finds
// them with GetDlgItem and drives them with window messages. While the thread's messages are
// pumped (PumpMessages, Messages.h) or the dialog runs modally, Return presses IDOK, Escape
// IDCANCEL and Tab moves the focus.
#include <functional>
#include <memory>

#include "platform/win32/Messages.h"
#include "platform/win32/Pictures.h"
#include "rtl/BaseTypes.h"

namespace win32 {

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

enum class TDialogControlKind {
  Label,          // one line of text, cut at the right edge; "&" marks an accelerator that
                  // focuses the control after it
  Button,         // a push button
  DefaultButton,  // the push button Return presses
  Edit,           // a one-line edit box
  PasswordEdit,   // an edit box that shows every character as "*"
  ProgressBar,    // from 0 to 100
  Picture,        // a picture (SetPicture) or a clip playing (PlayClip), on the button face
};

struct TDialogBounds {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

struct TDialogDesign {
  rtl::String Caption;
  int Width = 0;  // outer size, frame and caption included
  int Height = 0;
  bool SystemMenu = true;  // the caption's system menu and close box
  bool StayOnTop = false;  // above the windows of other programs
};

class TDialogWindow {
 public:
  // Makes the window, hidden. When the system refuses one, Handle() is nil and the other
  // operations do nothing.
  explicit TDialogWindow(const TDialogDesign& ADesign);
  ~TDialogWindow();
  TDialogWindow(const TDialogWindow&) = delete;
  TDialogWindow& operator=(const TDialogWindow&) = delete;

  HWND Handle() const;

  // Adds a control, visible and enabled, after the others in the tab order.
  void AddControl(int AId, TDialogControlKind AKind, const TDialogBounds& ABounds, const rtl::String& AText = {});
  HWND Control(int AId) const;
  rtl::String Text(int AId) const;
  void SetText(int AId, const rtl::String& AText);
  void SetBounds(int AId, const TDialogBounds& ABounds);
  void SetVisible(int AId, bool AVisible);
  void SetEnabled(int AId, bool AEnabled);
  void SetFocus(int AId);
  // A progress bar's position, kept inside 0..100.
  void SetProgress(int AId, int APosition);
  void SetPicture(int AId, TPicture APicture);
  // Plays AClip on a picture control from its first frame, looping, on a timer of the
  // thread (so frames move on while it pumps messages); nil shows nothing. The clip must
  // outlive its use here.
  void PlayClip(int AId, const TAnimationClip* AClip);
  void StopClip(int AId);
  // How wide and high AText is in the dialog's font, accelerator marks left out.
  TDialogBounds MeasureText(const rtl::String& AText) const;

  rtl::String Caption() const;
  void SetCaption(const rtl::String& AValue);
  bool Visible() const;
  // Shows the window without making it modal.
  void Show();
  // Hides the window; a modal one ends with IDCANCEL.
  void Close();
  // Above every window of the desktop (HWND_TOPMOST), or no longer.
  void SetTopmost(bool AValue);
  // Shows the window and handles the thread's messages until EndModal, the other windows of
  // the thread disabled meanwhile; returns EndModal's result (IDCANCEL when the user closed
  // the window or the thread is told to quit). Hidden afterwards.
  int ShowModal();
  void EndModal(int AResult);

  // A button was pressed (clicked, or Return for IDOK and Escape for IDCANCEL) while it is
  // visible and enabled.
  void SetOnCommand(std::function<void(int AId)> AValue);
  // The user closes the window (close box, Alt+F4, WM_CLOSE): false keeps it open. Without a
  // handler it closes.
  void SetOnCloseQuery(std::function<bool()> AValue);

  struct TState;

 private:
  std::unique_ptr<TState> FState;
};

}  // namespace win32
