// Dialogs on the system's windows (the Windows build): a dialog box made from a template in
// memory, its controls created in pixels, pictures painted with GDI.

#include "platform/win32/DialogWindow.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "platform/win32/DialogFont.h"

// The system's headers come after ours: they make macros of the names ours declare.
#include <windows.h>

// This one needs windows.h before it.
#include <commctrl.h>

namespace win32 {
namespace {

// Window class of the picture controls; RegisterClasses registers it and AddControl creates
// controls of it.
constexpr wchar_t kPictureClass[] = L"VKOZRLDialogPicture";
// Timer id of a clip on a picture control. PlayClip and StopClip kill the timer by this id, and
// PictureProcedure ignores other ids.
constexpr UINT_PTR kClipTimer = 1;

::HWND Native(HWND AWindow) { return reinterpret_cast<::HWND>(AWindow); }
// The layer's HWND carries the same bits as the system's, so handles cross between them by
// reinterpret_cast alone.
HWND Ours(::HWND AWindow) { return reinterpret_cast<HWND>(AWindow); }
// Relies on rtl::String holding 16-bit units with a terminating zero, matching wchar_t on Windows.
const wchar_t* Wide(const rtl::String& AText) { return reinterpret_cast<const wchar_t*>(AText.c_str()); }

// The module this code is in (the DLL of a library, or the program): its classes and dialogs.
HINSTANCE ThisModule() {
  // Looks up the module that holds this function's address without adding a reference, so nothing
  // has to be freed; classes and dialogs then belong to that module.
  HMODULE module = nullptr;
  ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &module);
  return module;
}

rtl::String WindowText(::HWND AWindow) {
  // Asks for the length first and adds room for the zero byte, then trims to the count
  // GetWindowTextW actually copied.
  rtl::String text(std::size_t(::GetWindowTextLengthW(AWindow)) + 1, u'\0');
  text.resize(std::size_t(::GetWindowTextW(AWindow, reinterpret_cast<wchar_t*>(text.data()), int(text.size()))));
  return text;
}

// ---- Pictures

// What a picture control shows: its picture, or the current frame of a clip.
struct TPictureState {
  TPicture Still;
  // Not owned; when set it is painted instead of Still, and it must outlive its playing.
  const TAnimationClip* Clip = nullptr;
  // Index of the frame shown; the timer advances it modulo the clip's FrameCount.
  rtl::Integer Frame = 0;
};

// Our colours are 0xRRGGBB, while COLORREF keeps red in the lowest byte, so the parts are taken
// apart and rebuilt: 0x336699 gives RGB(0x33, 0x66, 0x99).
COLORREF Rgb(std::uint32_t AColor) { return RGB(AColor >> 16 & 0xFF, AColor >> 8 & 0xFF, AColor & 0xFF); }

int Pixel(float AValue) { return int(std::lround(AValue)); }

void PaintShape(HDC ADC, const TShape& AShape) {
  // A stroke colour of 0 means no outline and takes the stock null pen; a width below one pixel
  // still draws one pixel wide.
  const HPEN pen = AShape.Stroke ? ::CreatePen(PS_SOLID, std::max(1, Pixel(AShape.StrokeWidth)), Rgb(AShape.Stroke))
                                 : static_cast<HPEN>(::GetStockObject(NULL_PEN));
  const HBRUSH brush =
      AShape.Fill ? ::CreateSolidBrush(Rgb(AShape.Fill)) : static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
  // The previous objects are kept so that the pen and brush can be selected out again before they
  // are deleted.
  const HGDIOBJ oldPen = ::SelectObject(ADC, pen), oldBrush = ::SelectObject(ADC, brush);
  const int left = Pixel(AShape.Left), top = Pixel(AShape.Top), right = Pixel(AShape.Right),
            bottom = Pixel(AShape.Bottom);
  switch (AShape.Kind) {
    case TShape::TKind::Rectangle: {
      // RoundRect takes the size of the corner ellipse, which is twice the radius.
      const int corner = 2 * Pixel(AShape.Radius);
      ::RoundRect(ADC, left, top, right, bottom, corner, corner);
      break;
    }
    case TShape::TKind::Ellipse: ::Ellipse(ADC, left, top, right, bottom); break;
    case TShape::TKind::Line:
      ::MoveToEx(ADC, left, top, nullptr);
      ::LineTo(ADC, right, bottom);
      break;
    case TShape::TKind::Arc: {
      // In short straight steps: GDI's arcs run counter-clockwise between two points.
      const double cx = (AShape.Left + AShape.Right) / 2.0, cy = (AShape.Top + AShape.Bottom) / 2.0;
      const double rx = (AShape.Right - AShape.Left) / 2.0, ry = (AShape.Bottom - AShape.Top) / 2.0;
      constexpr int kSteps = 32;
      std::vector<POINT> points;
      for (int i = 0; i <= kSteps; ++i) {
        // Angles are in degrees. i runs up to kSteps inclusive, so 33 points reach the end of the
        // sweep; a 90-degree sweep moves 2.8125 degrees per step.
        const double angle = (AShape.StartAngle + AShape.SweepAngle * i / kSteps) * std::numbers::pi / 180;
        points.push_back({LONG(std::lround(cx + rx * std::cos(angle))), LONG(std::lround(cy + ry * std::sin(angle)))});
      }
      ::Polyline(ADC, points.data(), int(points.size()));
      break;
    }
  }
  ::SelectObject(ADC, oldPen);
  ::SelectObject(ADC, oldBrush);
  // Stock objects must not be deleted, so only the pen and brush created above are.
  if (AShape.Stroke) ::DeleteObject(pen);
  if (AShape.Fill) ::DeleteObject(brush);
}

::LRESULT CALLBACK PictureProcedure(::HWND AWindow, ::UINT AMessage, ::WPARAM AWParam, ::LPARAM ALParam) {
  // AddControl stores the state only after the window exists, so earlier messages see nullptr and
  // paint just the background.
  auto* state = reinterpret_cast<TPictureState*>(::GetWindowLongPtrW(AWindow, GWLP_USERDATA));
  switch (AMessage) {
    // Erasing is skipped because WM_PAINT fills the whole client area itself, so nothing is drawn
    // twice.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = ::BeginPaint(AWindow, &paint);
      RECT client;
      ::GetClientRect(AWindow, &client);
      ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
      if (state) {
        for (const TShape& shape : state->Clip ? state->Clip->Frame(state->Frame) : state->Still) PaintShape(dc, shape);
      }
      ::EndPaint(AWindow, &paint);
      return 0;
    }
    case WM_TIMER:
      if (state && state->Clip && AWParam == kClipTimer) {
        // Frames loop: with FrameCount 4 they run 0, 1, 2, 3, 0. PlayClip makes sure FrameCount is
        // above zero.
        state->Frame = (state->Frame + 1) % state->Clip->FrameCount;
        ::InvalidateRect(AWindow, nullptr, FALSE);
      }
      return 0;
    default: return ::DefWindowProcW(AWindow, AMessage, AWParam, ALParam);
  }
}

// The classes the controls need, registered once per process.
void RegisterClasses() {
  // The lambda runs once per process even with several threads; a failed registration is not tried
  // again.
  static const bool registered = [] {
    // Loads the progress bar class of the common controls before any progress bar is created.
    INITCOMMONCONTROLSEX common{sizeof common, ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&common);
    WNDCLASSW picture{};
    picture.lpfnWndProc = PictureProcedure;
    picture.hInstance = ThisModule();
    picture.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    picture.lpszClassName = kPictureClass;
    return ::RegisterClassW(&picture) != 0;
  }();
  (void)registered;
}

// A dialog template without controls: the caption, the frame and the dialog font; the size
// is set in pixels once the window exists.
std::vector<DWORD> DialogTemplate(const TDialogDesign& ADesign) {
  // Collects 16-bit words first, then packs them into DWORDs, because the system wants the
  // template DWORD-aligned.
  std::vector<WORD> words;
  const auto add = [&words](std::initializer_list<DWORD> AWords) {
    for (const DWORD word : AWords) words.push_back(WORD(word));
  };
  const auto text = [&words](const rtl::String& AText) {
    for (const char16_t c : AText) words.push_back(WORD(c));
    words.push_back(0);
  };
  const DWORD style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT | (ADesign.SystemMenu ? WS_SYSMENU : 0);
  const DWORD extended = ADesign.StayOnTop ? WS_EX_TOPMOST : 0;
  // Style and extended style go in as low half then high half of each DWORD, in DLGTEMPLATE's
  // order.
  add({style & 0xFFFF, style >> 16, extended & 0xFFFF, extended >> 16});
  add({0, 0, 0, 100, 100});  // no controls, a place and size for now
  add({0, 0});               // no menu, the dialog class
  text(ADesign.Caption);
  // DS_SETFONT makes the system read a point size and a typeface after the caption.
  add({kDialogFontPoints});
  text(kDialogFontFamily);
  // Rounds up to whole DWORDs: 23 words take 12 DWORDs, and the last half stays zero from the
  // vector's initialisation.
  std::vector<DWORD> aligned((words.size() + 1) / 2);
  std::memcpy(aligned.data(), words.data(), words.size() * sizeof(WORD));
  return aligned;
}

}  // namespace

// Everything the window procedures need, found through DWLP_USER. TDialogWindow owns it through
// FState, so its address stays fixed while the window lives.
struct TDialogWindow::TState {
  TDialogWindow* Dialog = nullptr;
  ::HWND Window = nullptr;
  // unique_ptr keeps each TPictureState at one address, since the controls hold raw pointers to
  // them in GWLP_USERDATA.
  std::map<int, std::unique_ptr<TPictureState>> Pictures;
  std::function<void(int)> OnCommand;
  std::function<bool()> OnCloseQuery;
  bool Modal = false;
  // Set by EndModal; ShowModal's loop stops once it is true.
  bool ModalEnded = false;
  // IDCANCEL unless EndModal gives another result, e.g. when the message loop ends on WM_QUIT.
  int ModalResult = IDCANCEL;

  ::HWND Item(int AId) const { return Window ? ::GetDlgItem(Window, AId) : nullptr; }
  TPictureState* Picture(int AId) {
    const auto found = Pictures.find(AId);
    return found == Pictures.end() ? nullptr : found->second.get();
  }
  void Command(int AId) {
    const ::HWND control = Item(AId);
    // A command from a hidden or disabled control is dropped. Return and Escape arrive as IDOK and
    // IDCANCEL, and are dropped too when no usable control has that id.
    if (control && ::IsWindowVisible(control) && ::IsWindowEnabled(control) && OnCommand) OnCommand(AId);
  }
  void UserClose() {
    // With no handler, or with a handler that agrees, Close runs: it ends a modal loop with
    // IDCANCEL or else hides the window.
    if (!OnCloseQuery || OnCloseQuery()) Dialog->Close();
  }
};

namespace {

INT_PTR CALLBACK DialogProcedure(::HWND AWindow, ::UINT AMessage, ::WPARAM AWParam, ::LPARAM ALParam) {
  // WM_INITDIALOG carries the TState pointer passed to CreateDialogIndirectParamW; storing it
  // first lets every later message find it.
  if (AMessage == WM_INITDIALOG) {
    ::SetWindowLongPtrW(AWindow, DWLP_USER, ALParam);
    // FALSE asks the system not to set the default focus.
    return FALSE;
  }
  auto* state = reinterpret_cast<TDialogWindow::TState*>(::GetWindowLongPtrW(AWindow, DWLP_USER));
  // Messages that come before WM_INITDIALOG find no state and get the default handling.
  if (!state) return FALSE;
  switch (AMessage) {
    case WM_COMMAND:
      // Buttons, and Return and Escape as IDOK and IDCANCEL; edits tell of their changes too.
      if (HIWORD(AWParam) == BN_CLICKED) state->Command(LOWORD(AWParam));
      return TRUE;
    case WM_CLOSE: state->UserClose(); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

// Registers the classes first so that picture controls can be created. The template lacks
// WS_VISIBLE, so the dialog starts hidden. It is centred on the screen: 400 by 300 on 1024 by 768
// lands at (312, 234).
TDialogWindow::TDialogWindow(const TDialogDesign& ADesign) : FState(std::make_unique<TState>()) {
  RegisterClasses();
  FState->Dialog = this;
  const std::vector<DWORD> dialogTemplate = DialogTemplate(ADesign);
  FState->Window =
      ::CreateDialogIndirectParamW(ThisModule(), reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.data()), nullptr,
                                   DialogProcedure, reinterpret_cast<LPARAM>(FState.get()));
  // When creation fails, every method below checks Window and does nothing.
  if (!FState->Window) return;
  ::SetWindowPos(FState->Window, nullptr, (::GetSystemMetrics(SM_CXSCREEN) - ADesign.Width) / 2,
                 (::GetSystemMetrics(SM_CYSCREEN) - ADesign.Height) / 2, ADesign.Width, ADesign.Height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

TDialogWindow::~TDialogWindow() {
  // Destroying the dialog destroys its child controls with it. FState is destroyed only after this
  // body, so the procedures still find their state meanwhile.
  if (FState->Window) ::DestroyWindow(FState->Window);
}

HWND TDialogWindow::Handle() const { return Ours(FState->Window); }

void TDialogWindow::AddControl(int AId, TDialogControlKind AKind, const TDialogBounds& ABounds,
                               const rtl::String& AText) {
  if (!FState->Window) return;
  const wchar_t* className = L"STATIC";
  DWORD style = WS_CHILD | WS_VISIBLE, extended = 0;
  switch (AKind) {
    case TDialogControlKind::Label: style |= SS_LEFTNOWORDWRAP; break;
    case TDialogControlKind::Button: className = L"BUTTON", style |= WS_TABSTOP | BS_PUSHBUTTON; break;
    case TDialogControlKind::DefaultButton: className = L"BUTTON", style |= WS_TABSTOP | BS_DEFPUSHBUTTON; break;
    case TDialogControlKind::Edit:
    case TDialogControlKind::PasswordEdit:
      className = L"EDIT";
      style |= WS_TABSTOP | ES_AUTOHSCROLL | (AKind == TDialogControlKind::PasswordEdit ? ES_PASSWORD : 0);
      extended = WS_EX_CLIENTEDGE;
      break;
    case TDialogControlKind::ProgressBar: className = PROGRESS_CLASSW; break;
    case TDialogControlKind::Picture: className = kPictureClass; break;
  }
  const ::HWND control =
      ::CreateWindowExW(extended, className, Wide(AText), style, ABounds.Left, ABounds.Top, ABounds.Width,
                        ABounds.Height, FState->Window, reinterpret_cast<HMENU>(INT_PTR(AId)), ThisModule(), nullptr);
  if (!control) return;
  ::SendMessageW(control, WM_SETFONT, ::SendMessageW(FState->Window, WM_GETFONT, 0, 0), FALSE);
  if (AKind == TDialogControlKind::PasswordEdit) ::SendMessageW(control, EM_SETPASSWORDCHAR, L'*', 0);
  // Range 0 to 100, matching the clamp in SetProgress.
  if (AKind == TDialogControlKind::ProgressBar) ::SendMessageW(control, PBM_SETRANGE32, 0, 100);
  // Makes Return press this button.
  if (AKind == TDialogControlKind::DefaultButton) ::SendMessageW(FState->Window, DM_SETDEFID, WPARAM(AId), 0);
  if (AKind == TDialogControlKind::Picture) {
    // operator[] creates the slot; a second picture with the same id replaces the earlier state.
    auto& picture = FState->Pictures[AId];
    picture = std::make_unique<TPictureState>();
    ::SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(picture.get()));
  }
}

HWND TDialogWindow::Control(int AId) const { return Ours(FState->Item(AId)); }

rtl::String TDialogWindow::Text(int AId) const {
  const ::HWND control = FState->Item(AId);
  return control ? WindowText(control) : rtl::String();
}

void TDialogWindow::SetText(int AId, const rtl::String& AText) {
  if (const ::HWND control = FState->Item(AId)) ::SetWindowTextW(control, Wide(AText));
}

void TDialogWindow::SetBounds(int AId, const TDialogBounds& ABounds) {
  if (const ::HWND control = FState->Item(AId))
    ::SetWindowPos(control, nullptr, ABounds.Left, ABounds.Top, ABounds.Width, ABounds.Height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void TDialogWindow::SetVisible(int AId, bool AVisible) {
  if (const ::HWND control = FState->Item(AId)) ::ShowWindow(control, AVisible ? SW_SHOWNA : SW_HIDE);
}

void TDialogWindow::SetEnabled(int AId, bool AEnabled) {
  if (const ::HWND control = FState->Item(AId)) ::EnableWindow(control, AEnabled);
}

void TDialogWindow::SetFocus(int AId) {
  if (const ::HWND control = FState->Item(AId))
    ::SendMessageW(FState->Window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

void TDialogWindow::SetProgress(int AId, int APosition) {
  // Positions outside 0 to 100 are clamped, e.g. 130 shows as 100.
  if (const ::HWND control = FState->Item(AId)) ::SendMessageW(control, PBM_SETPOS, std::clamp(APosition, 0, 100), 0);
}

void TDialogWindow::SetPicture(int AId, TPicture APicture) {
  TPictureState* picture = FState->Picture(AId);
  if (!picture) return;
  picture->Still = std::move(APicture);
  ::InvalidateRect(FState->Item(AId), nullptr, FALSE);
}

void TDialogWindow::PlayClip(int AId, const TAnimationClip* AClip) {
  TPictureState* picture = FState->Picture(AId);
  if (!picture) return;
  const ::HWND control = FState->Item(AId);
  ::KillTimer(control, kClipTimer);
  // A clip without frames or without a Frame function counts as none, and the control falls back
  // to Still. The timer and frame are reset in either case.
  picture->Clip = AClip && AClip->FrameCount > 0 && AClip->Frame ? AClip : nullptr;
  picture->Frame = 0;
  if (picture->Clip)
    ::SetTimer(control, kClipTimer, UINT(1000 / std::max<rtl::Integer>(AClip->FramesPerSecond, 1)), nullptr);
  ::InvalidateRect(control, nullptr, FALSE);
}

void TDialogWindow::StopClip(int AId) {
  // Only the timer stops; Clip and Frame stay, so the current frame remains painted.
  if (const ::HWND control = FState->Item(AId)) ::KillTimer(control, kClipTimer);
}

TDialogBounds TDialogWindow::MeasureText(const rtl::String& AText) const {
  if (!FState->Window) return {};
  const HDC dc = ::GetDC(FState->Window);
  // Measures with the dialog's font selected into the window's DC; the old object is put back
  // before the DC is released.
  const HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(FState->Window, WM_GETFONT, 0, 0)));
  RECT bounds{};
  // Without DT_NOPREFIX an "&" is measured as the underline it becomes.
  ::DrawTextW(dc, Wide(AText), int(AText.size()), &bounds, DT_CALCRECT | DT_SINGLELINE);
  ::SelectObject(dc, old);
  ::ReleaseDC(FState->Window, dc);
  return {0, 0, int(bounds.right - bounds.left), int(bounds.bottom - bounds.top)};
}

rtl::String TDialogWindow::Caption() const { return FState->Window ? WindowText(FState->Window) : rtl::String(); }

void TDialogWindow::SetCaption(const rtl::String& AValue) {
  if (FState->Window) ::SetWindowTextW(FState->Window, Wide(AValue));
}

bool TDialogWindow::Visible() const { return FState->Window && ::IsWindowVisible(FState->Window); }

void TDialogWindow::Show() {
  if (FState->Window) ::ShowWindow(FState->Window, SW_SHOWNORMAL);
}

void TDialogWindow::Close() {
  // A modal dialog is not hidden here; ShowModal hides it once its loop returns.
  if (FState->Modal) return EndModal(IDCANCEL);
  if (FState->Window) ::ShowWindow(FState->Window, SW_HIDE);
}

void TDialogWindow::SetTopmost(bool AValue) {
  if (FState->Window)
    ::SetWindowPos(FState->Window, Native(AValue ? HWND_TOPMOST : HWND_NOTOPMOST), 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

namespace {

// The enabled top-level windows of the thread but one, which a modal dialog disables.
struct TOtherWindows {
  ::HWND Dialog;
  // Windows that were visible and enabled when the modal loop began; ShowModal re-enables only
  // these.
  std::vector<::HWND> Enabled;
};

::BOOL CALLBACK AddOtherWindow(::HWND AWindow, ::LPARAM AOthers) {
  auto& others = *reinterpret_cast<TOtherWindows*>(AOthers);
  // Windows that are already disabled are not collected, so they stay disabled afterwards.
  if (AWindow != others.Dialog && ::IsWindowVisible(AWindow) && ::IsWindowEnabled(AWindow))
    others.Enabled.push_back(AWindow);
  return TRUE;
}

std::vector<::HWND> OtherEnabledWindows(::HWND ADialog) {
  TOtherWindows others{ADialog, {}};
  ::EnumThreadWindows(::GetCurrentThreadId(), AddOtherWindow, reinterpret_cast<LPARAM>(&others));
  return others.Enabled;
}

}  // namespace

int TDialogWindow::ShowModal() {
  if (!FState->Window) return IDCANCEL;
  // Kept so activation can go back to it afterwards, if that window still exists.
  const ::HWND active = ::GetActiveWindow();
  const std::vector<::HWND> disabled = OtherEnabledWindows(FState->Window);
  for (const ::HWND window : disabled) ::EnableWindow(window, FALSE);
  FState->Modal = true;
  FState->ModalEnded = false;
  FState->ModalResult = IDCANCEL;
  ::ShowWindow(FState->Window, SW_SHOWNORMAL);
  MSG message;
  // The flag is tested again after every message, so an EndModal from any handler ends the loop.
  while (!FState->ModalEnded) {
    const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
    // GetMessageW gives -1 on error and 0 on WM_QUIT; either case stops the modal loop.
    if (got <= 0) {
      // The quit message is the program's own loop's, after this one.
      if (got == 0) ::PostQuitMessage(int(message.wParam));
      break;
    }
    // IsDialogMessageW handles Tab, Return and Escape for the dialog's controls.
    if (!::IsDialogMessageW(FState->Window, &message)) {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
  }
  FState->Modal = false;
  // Re-enables exactly the windows it disabled, before hiding the dialog.
  for (const ::HWND window : disabled) ::EnableWindow(window, TRUE);
  ::ShowWindow(FState->Window, SW_HIDE);
  if (active && ::IsWindow(active)) ::SetActiveWindow(active);
  return FState->ModalResult;
}

void TDialogWindow::EndModal(int AResult) {
  // Only sets the flags, so it can be called from a handler inside the modal loop. ShowModal does
  // the cleanup once the loop returns.
  FState->ModalResult = AResult;
  FState->ModalEnded = true;
  // Wakes the loop when nothing else is waiting.
  if (FState->Window) ::PostMessageW(FState->Window, WM_NULL, 0, 0);
}

void TDialogWindow::SetOnCommand(std::function<void(int AId)> AValue) { FState->OnCommand = std::move(AValue); }

// Replaces any earlier handler. An empty function lets every close go ahead.
void TDialogWindow::SetOnCloseQuery(std::function<bool()> AValue) { FState->OnCloseQuery = std::move(AValue); }

}  // namespace win32
