#pragma once
// Appending to a caller's log file.
#include <string>
#include <string_view>
#include <vector>

namespace brantel {

// Appends each line followed by a carriage return and a line feed. An existing file is
// never truncated; a missing one is created (its folder is not). Returns false when the file
// cannot be opened or created (nothing is then written or created), when the name holds a
// zero byte, or when writing fails.
bool AppendLines(std::string_view fileName, const std::vector<std::string>& lines);

}  // namespace brantel
