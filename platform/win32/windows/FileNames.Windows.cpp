// File names on Windows are UTF-16: an 8-bit name is text of the ANSI code page.
#include "platform/win32/FileNames.h"

#include <limits>

// The system's headers come after ours: they make macros of the names ours declare.
#include <windows.h>

namespace win32 {

std::filesystem::path PathFromAnsi(std::string_view AName) {
  // Longer names than the system's lengths count name no file.
  if (AName.empty() || AName.size() > std::size_t(std::numeric_limits<int>::max())) return {};
  const int length = int(AName.size());
  std::wstring name(std::size_t(::MultiByteToWideChar(CP_ACP, 0, AName.data(), length, nullptr, 0)), L'\0');
  name.resize(std::size_t(::MultiByteToWideChar(CP_ACP, 0, AName.data(), length, name.data(), int(name.size()))));
  return std::filesystem::path(name);
}

std::string AnsiFromPath(const std::filesystem::path& APath) {
  const std::wstring& name = APath.native();
  if (name.empty() || name.size() > std::size_t(std::numeric_limits<int>::max())) return {};
  const int length = int(name.size());
  // No best fit: a look-alike letter would match a mask that the name does not.
  const DWORD flags = WC_NO_BEST_FIT_CHARS;
  std::string text(std::size_t(::WideCharToMultiByte(CP_ACP, flags, name.data(), length, nullptr, 0, nullptr, nullptr)),
                   '\0');
  text.resize(std::size_t(
      ::WideCharToMultiByte(CP_ACP, flags, name.data(), length, text.data(), int(text.size()), nullptr, nullptr)));
  return text;
}

}  // namespace win32
