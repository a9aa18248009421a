#pragma once
// Texts in the system's ANSI code page (win32::GetACP), the 8-bit texts the mail interfaces
// take.
#include <optional>
#include <string>
#include <string_view>

#include "rtl/BaseTypes.h"

namespace vkoemail {

// AText in the ANSI code page; nullopt when a character has no byte there, so a text is
// never sent with characters swapped for "?".
std::optional<std::string> ToAnsiCodePage(const rtl::String& AText);

// An ANSI text as UTF-16: every byte has its character.
rtl::String FromAnsiCodePage(std::string_view AText);

}  // namespace vkoemail
