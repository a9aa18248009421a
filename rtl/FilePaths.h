#pragma once
// The platform's file-name functions on this system's paths ("/" separates folders).
#include "rtl/BaseTypes.h"

namespace rtl {

inline constexpr Char PathDelim = u'/';

// The part after the last "/" (all of FileName when it has none).
String ExtractFileName(const String& FileName);
// The part up to and including the last "/"; empty when there is none.
String ExtractFilePath(const String& FileName);
// From the last "." of the file-name part on, dot included ("a/b.tar.gz" -> ".gz");
// empty when the file-name part has no dot.
String ExtractFileExt(const String& FileName);

}  // namespace rtl
