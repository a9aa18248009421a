// Character classes of the Windows build: the system's Unicode tables.

#include "rtl/Characters.h"

#include <windows.h>

namespace rtl {
namespace {

WORD TypeOf(Char c) {
  const wchar_t unit = wchar_t(c);
  WORD type = 0;
  return ::GetStringTypeW(CT_CTYPE1, &unit, 1, &type) ? type : 0;
}

}  // namespace

bool IsLetter(Char c) { return (TypeOf(c) & C1_ALPHA) != 0; }

bool IsNumber(Char c) { return (TypeOf(c) & C1_DIGIT) != 0; }

}  // namespace rtl
