#pragma once
// GUIDs and their text form: braced, upper case, 38 characters.
#include <array>

#include "rtl/BaseTypes.h"

namespace rtl {

struct TGUID {
  Cardinal D1 = 0;
  Word D2 = 0;
  Word D3 = 0;
  std::array<Byte, 8> D4{};

  bool operator==(const TGUID&) const = default;
  auto operator<=>(const TGUID&) const = default;
};

// A new random (version 4) GUID.
TGUID CreateGUID();
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
String GUIDToString(const TGUID& guid);
// Accepts the braced form in either case; raises EConvertError otherwise.
TGUID StringToGUID(const String& text);

}  // namespace rtl
