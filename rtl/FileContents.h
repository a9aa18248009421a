#pragma once
// A whole file's bytes, read with the system's own calls.
#include <optional>
#include <string>

namespace rtl {

// The file's bytes, or nothing when it cannot be opened or a read fails (a folder, a /proc
// file of a process that ended meanwhile). Never throws for the file's sake.
std::optional<std::string> ReadFileContents(const std::string& APath);

}  // namespace rtl
