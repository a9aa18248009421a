#pragma once
// Internal to rtl/: the characters of JSON strings and the text of JSON numbers,
// read by the same rules wherever they occur.
#include <cstdint>
#include <string_view>

#include "rtl/BaseTypes.h"

namespace rtl {

// The byte order mark a text may start with, and the blanks between tokens.
inline constexpr std::string_view kJSONByteOrderMark = "\xEF\xBB\xBF";
constexpr bool IsJSONBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// What stops the characters of a string before their end, in the order of the readers'
// messages.
enum class TJSONStringFault : std::uint8_t {
  None,
  ControlCharacter,    // a raw character below U+0020
  InvalidEscape,       // a reverse solidus before anything but "\/bfnrtu
  ShortHex,            // \u without four hexadecimal digits
  LowSurrogateFirst,   // an escaped low surrogate without a high one before it
  HighSurrogateAlone,  // an escaped high surrogate without an escaped low one after it
};

// Where the characters of a string stopped, and why.
struct TJSONStringDecoded {
  const char* Stop;  // the end of the input, an unescaped quote, or where the fault starts
  TJSONStringFault Fault;
};

// What a reader knows of its text: nothing, or (as simdjson's first stage leaves it) that
// it is valid UTF-8 and that a string can be read a block (kTextBlock bytes) past its
// closing quote.
enum class TJSONSource : std::uint8_t { Plain, CheckedAndPadded };

// Decodes the characters of a string, from after its opening quote up to the first
// unescaped quote or AEnd, into AOut, which has room for AEnd - AFrom characters (and a
// block more from a padded source, where AEnd is the closing quote). Non-ASCII bytes of a
// plain source go through Utf8ToString, which replaces invalid sequences. Returns the end
// of the characters written; ADecoded gets the outcome field by field: callers read it
// sooner than a returned copy.
Char* DecodeJSONString(const char* AFrom, const char* AEnd, Char* AOut, TJSONSource ASource,
                       TJSONStringDecoded& ADecoded);

// The same for a checked and padded source, into UTF-8 at AOut (AEnd - AFrom bytes and a
// block more): the bytes stay as they are, escapes become the bytes of their character.
char* DecodeJSONStringToUtf8(const char* AFrom, const char* AEnd, char* AOut, TJSONStringDecoded& ADecoded);

// The unescaped quote that closes the string whose characters start at AFrom, or AEnd.
const char* FindJSONStringEnd(const char* AFrom, const char* AEnd);

struct TJSONNumberText {
  bool Valid = false;
  // An integer that fits an Int64 and whose text is the decimal form of Value ("-0" is not).
  bool Integer = false;
  Int64 Value = 0;
};

// Checks the JSON number grammar: -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
TJSONNumberText ScanJSONNumber(std::string_view AText);

}  // namespace rtl
