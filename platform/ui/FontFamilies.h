#pragma once
// The font families installed on the system.
#include <vector>

#include "rtl/BaseTypes.h"

namespace fmx {

// Every family name fontconfig knows (each font's first family name), once each, sorted
// ignoring case; empty when fontconfig cannot list its fonts.
std::vector<rtl::String> FontFamilyNames();

}  // namespace fmx
