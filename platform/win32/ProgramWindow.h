#pragma once
// The one window of a small Windows program that does its work as the window is shown and
// then ends, on the system's own windows. The Windows build alone has it
// (windows/ProgramWindow.Windows.cpp); the Linux build's programs use the UI stand-in's forms.
#include <functional>
#include <vector>

#include "rtl/BaseTypes.h"

namespace win32 {

// The window: a caption, a client area, and one label with its font (height in pixels,
// negative for the character height as a Windows program gives it).
struct TProgramWindowDesign {
  rtl::String Caption;
  int ClientWidth = 0;
  int ClientHeight = 0;
  rtl::String LabelText;
  int LabelLeft = 0;
  int LabelTop = 0;
  int LabelWidth = 0;
  int LabelHeight = 0;
  rtl::String LabelFontFamily;
  int LabelFontHeight = 0;
};

// The program's arguments from the system's command line, without the program's name.
std::vector<rtl::String> ProgramArguments();

// Creates the window as designed (dialog border, the button face's colour, centred on the
// screen) and shows it; as it is shown, before its content is painted, AOnShow runs and the
// window closes. Returns AOnShow's result once the message loop has ended, or -1 when no
// window can be made. The thread is in COM's single-threaded apartment meanwhile, where
// automation objects live.
int RunProgramWindow(const TProgramWindowDesign& ADesign, const std::function<int()>& AOnShow);

}  // namespace win32
