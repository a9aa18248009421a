#pragma once
// Internal to the utility module: the document picker's pending operation, released by the
// module's shut-down.

namespace vkozrl::picker {

// Drops the pending callback, the picker and its delegate.
void FreePickerState();

}  // namespace vkozrl::picker
