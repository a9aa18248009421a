// The desktop of the Windows build: the shell's "open" verb, which finds the program
// registered for the target's kind (the mailto handler for a link).

#include "platform/ui/DesktopShell.h"

#include <windows.h>

namespace fmx::detail {
namespace {

// The shell's answer: above 32 when a program took the target.
bool ShellExecuteOpen(const rtl::String& ATarget) {
  const auto result = reinterpret_cast<INT_PTR>(::ShellExecuteW(::GetActiveWindow(), L"open",
                                                                reinterpret_cast<const wchar_t*>(ATarget.c_str()),
                                                                nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}

}  // namespace

void ShellOpen(const rtl::String& ATarget) { ShellExecuteOpen(ATarget); }

bool ShellComposeMail(const rtl::String& ALink) { return ShellExecuteOpen(ALink); }

}  // namespace fmx::detail
