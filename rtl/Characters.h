#pragma once
// Unicode character classes of single UTF-16 units (ICU behind the scenes).
#include "rtl/BaseTypes.h"

namespace rtl {

// General category L (Lu, Ll, Lt, Lm, Lo).
bool IsLetter(Char c);
// General category N (Nd, Nl, No): decimal digits and other number characters.
bool IsNumber(Char c);

}  // namespace rtl
