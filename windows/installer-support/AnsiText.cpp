/*
 * ASCII-only text helpers: only 'a' to 'z' are uppercased, and other bytes are left as they are.
 */
#include "windows/installer-support/AnsiText.h"

#include <algorithm>

namespace brantel {
namespace {

char UpperChar(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// Every byte up to 0x20 (space and the control characters) counts as blank; 0x7F and higher do
// not.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 0x20; }

}  // namespace

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(), UpperChar);
  return upper;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
  return text;
}

bool SameTextAscii(std::string_view a, std::string_view b) {
  // Texts of unequal length compare false.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return UpperChar(x) == UpperChar(y); });
}

}  // namespace brantel
