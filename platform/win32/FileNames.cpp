// File names here are bytes: an 8-bit name is the path as it stands.
#include "platform/win32/FileNames.h"

namespace win32 {

std::filesystem::path PathFromAnsi(std::string_view AName) { return std::filesystem::path(std::string(AName)); }

std::string AnsiFromPath(const std::filesystem::path& APath) { return APath.native(); }

}  // namespace win32
