#pragma once
// Stand-in for the exported constants of the platform's CoreText framework, found by symbol
// name as the dynamic loader would.
#include <string_view>

#include "platform/native/Foundation.h"

namespace ios {

// The address of the exported symbol AName (a variable holding the constant's NSString*),
// nil when the framework exports no such symbol.
const void* CoreTextSymbol(std::string_view AName);

}  // namespace ios
