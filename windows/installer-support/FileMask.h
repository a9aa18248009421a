#pragma once
// File masks as Win32 file searches take them: a path whose last part may hold the wildcards
// * (any run of characters) and ? (any one character).
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace brantel {

// True when name matches pattern. Letters A-Z compare without case, as in Win32 searches,
// and "*.*" matches every name, also one without a dot.
bool MatchesMask(std::string_view name, std::string_view pattern) noexcept;

// The files (not folders) in the folder of mask whose names match its last part; a relative
// mask starts in the current folder. The mask, and the names it is matched with, are file
// names as the ANSI file functions take and list them (platform/win32/FileNames.h). A folder that does not exist gives
// no files; nullopt when the folder exists but cannot be listed.
std::optional<std::vector<std::filesystem::path>> FindMatchingFiles(std::string_view mask);

}  // namespace brantel
