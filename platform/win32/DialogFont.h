#pragma once
// The font of dialogs on both systems: MS Sans Serif of 8 points, 11 pixels high.
#include "rtl/BaseTypes.h"

namespace win32 {

inline constexpr char16_t kDialogFontFamily[] = u"MS Sans Serif";
inline constexpr int kDialogFontPoints = 8;
inline constexpr rtl::Single kDialogFontSize = 11;  // in pixels

}  // namespace win32
