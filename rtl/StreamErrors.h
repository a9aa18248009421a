#pragma once
// Internal to rtl: the errors every stream raises for a position or size it cannot take.

namespace rtl::streams {

// EStreamError "Invalid stream position".
[[noreturn]] void InvalidPosition();
// EStreamError "Invalid stream size".
[[noreturn]] void InvalidSize();

}  // namespace rtl::streams
