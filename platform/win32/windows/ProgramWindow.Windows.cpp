// The program window on the system's windows (the Windows build).

#include "platform/win32/ProgramWindow.h"

// The system's headers come after ours: they make macros of names ours use.
#include <windows.h>

// These need windows.h before them.
#include <objbase.h>
#include <shellapi.h>

namespace win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"VKOZRLProgramWindow";
// A popup with a caption and a system menu has no sizing border and no minimize or maximize boxes.
// The extended style adds a dialog frame and a taskbar button.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_APPWINDOW;

// This reinterprets the String's 16-bit characters as wchar_t, which is also 16 bits on Windows.
const wchar_t* Wide(const rtl::String& AText) { return reinterpret_cast<const wchar_t*>(AText.c_str()); }

// OnShow points at the caller's function until that function has run once. Result stays -1 if it
// never runs.
struct TRunningWindow {
  const std::function<int()>* OnShow = nullptr;
  int Result = -1;
};

LRESULT CALLBACK WindowProcedure(HWND AWindow, UINT AMessage, WPARAM AWParam, LPARAM ALParam) {
  auto* running = reinterpret_cast<TRunningWindow*>(::GetWindowLongPtrW(AWindow, GWLP_USERDATA));
  switch (AMessage) {
    // WM_NCCREATE comes before the other messages handled below. It stores lpCreateParams (the
    // TRunningWindow passed to CreateWindowExW) in GWLP_USERDATA; before this, running is null.
    case WM_NCCREATE:
      ::SetWindowLongPtrW(AWindow, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(ALParam)->lpCreateParams));
      break;
    case WM_SHOWWINDOW:
      // On being shown (AWParam nonzero) OnShow runs once and is cleared so a second show does not
      // rerun it. The posted WM_CLOSE reaches DefWindowProcW, which destroys the window.
      // WM_DESTROY then posts the quit that ends the loop in RunProgramWindow.
      if (AWParam && running && running->OnShow) {
        running->Result = (*running->OnShow)();
        running->OnShow = nullptr;
        ::PostMessageW(AWindow, WM_CLOSE, 0, 0);
      }
      return 0;
    case WM_DESTROY: ::PostQuitMessage(0); return 0;
    default: break;
  }
  return ::DefWindowProcW(AWindow, AMessage, AWParam, ALParam);
}

HWND CreateProgramWindow(const TProgramWindowDesign& ADesign, TRunningWindow& ARunning, HFONT& ALabelFont) {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  // COLOR_BTNFACE + 1 is the system's convention for naming a system colour as a class brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kWindowClass;
  if (!::RegisterClassW(&windowClass)) return nullptr;
  RECT bounds{0, 0, ADesign.ClientWidth, ADesign.ClientHeight};
  ::AdjustWindowRectEx(&bounds, kStyle, FALSE, kExStyle);
  // AdjustWindowRectEx has grown the client size to the outer size for this style. The window is
  // then centred, at (screen width - width) / 2 and the same for height.
  const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
  const HWND window = ::CreateWindowExW(
      kExStyle, kWindowClass, Wide(ADesign.Caption), kStyle, (::GetSystemMetrics(SM_CXSCREEN) - width) / 2,
      (::GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr, nullptr, instance, &ARunning);
  if (!window) return nullptr;
  const HWND label =
      ::CreateWindowExW(0, L"STATIC", Wide(ADesign.LabelText), WS_CHILD | WS_VISIBLE, ADesign.LabelLeft,
                        ADesign.LabelTop, ADesign.LabelWidth, ADesign.LabelHeight, window, nullptr, instance, nullptr);
  // The font goes back to the caller, who deletes it after the message loop. WM_SETFONT does not
  // hand ownership to the label.
  ALabelFont = ::CreateFontW(ADesign.LabelFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                             Wide(ADesign.LabelFontFamily));
  if (label && ALabelFont) ::SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(ALabelFont), FALSE);
  return window;
}

}  // namespace

std::vector<rtl::String> ProgramArguments() {
  int count = 0;
  wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<rtl::String> result;
  // Index 0 is the program itself and is skipped. A failed CommandLineToArgvW leaves the result
  // empty.
  for (int i = 1; arguments && i < count; ++i) result.emplace_back(reinterpret_cast<const char16_t*>(arguments[i]));
  ::LocalFree(arguments);
  return result;
}

int RunProgramWindow(const TProgramWindowDesign& ADesign, const std::function<int()>& AOnShow) {
  // CoUninitialize is called later only when this call succeeded, so the two stay paired.
  const bool comEntered = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  TRunningWindow running{&AOnShow};
  HFONT labelFont = nullptr;
  if (const HWND window = CreateProgramWindow(ADesign, running, labelFont)) {
    ::ShowWindow(window, SW_SHOWNORMAL);
    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 on error, and both end the loop.
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
  }
  if (labelFont) ::DeleteObject(labelFont);
  if (comEntered) ::CoUninitialize();
  // -1 when the window could not be made or OnShow never ran.
  return running.Result;
}

}  // namespace win32
