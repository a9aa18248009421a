#pragma once
// The source tree the layout tests read.
#include <filesystem>

namespace layouttest {

inline const std::filesystem::path kSource = VKOZRL_SOURCE_DIR;

}  // namespace layouttest
