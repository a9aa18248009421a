/*
 * Tests a UTF-16 unit's Unicode general category through ICU's category masks.
 */
#include "rtl/Characters.h"

#include <unicode/uchar.h>

namespace rtl {

bool IsLetter(Char c) { return (U_GET_GC_MASK(c) & U_GC_L_MASK) != 0; }

bool IsNumber(Char c) { return (U_GET_GC_MASK(c) & U_GC_N_MASK) != 0; }

}  // namespace rtl
