#include "windows/email-sender/AnsiCodePage.h"

#include <limits>

#include "platform/win32/CodePage.h"

namespace vkoemail {

std::optional<std::string> ToAnsiCodePage(const rtl::String& AText) {
  // The platform refuses an empty text, and longer ones than its lengths can count.
  if (AText.empty()) return std::string();
  if (AText.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
  std::string ansi(AText.size(), '\0');
  win32::BOOL usedDefault = 0;
  const int written = win32::WideCharToMultiByte(win32::CP_ACP, win32::WC_NO_BEST_FIT_CHARS, AText.data(),
                                                 static_cast<int>(AText.size()), ansi.data(),
                                                 static_cast<int>(ansi.size()), nullptr, &usedDefault);
  if (written != static_cast<int>(ansi.size()) || usedDefault) return std::nullopt;
  return ansi;
}

rtl::String FromAnsiCodePage(std::string_view AText) {
  // Texts come from ToAnsiCodePage, so none is too long for the platform's lengths.
  if (AText.empty() || AText.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return rtl::String();
  rtl::String text(AText.size(), u'\0');
  const int written = win32::MultiByteToWideChar(win32::CP_ACP, 0, AText.data(), static_cast<int>(AText.size()),
                                                 text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(written));
  return text;
}

}  // namespace vkoemail
