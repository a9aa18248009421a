// File masks: the input as a file name and a mask (bytes before and after the first zero
// byte), each in a heap block of its own size. Matching never fails and reads neither past
// its end; it agrees with a table of which name prefixes each mask prefix matches (for names
// and masks short enough to keep that table cheap).
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "windows/installer-support/FileMask.h"

namespace {

constexpr std::size_t kReferenceLength = 256;

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// The match worked out one mask character at a time: reached[j] tells whether the mask so
// far matches the first j characters of the name.
bool ReferenceMatch(std::string_view name, std::string_view mask) {
  if (mask == "*.*") mask = "*";
  std::vector<bool> reached(name.size() + 1, false);
  reached[0] = true;
  for (const char m : mask) {
    std::vector<bool> next(name.size() + 1, false);
    for (std::size_t j = 0; j <= name.size(); ++j) {
      if (m == '*') {
        next[j] = reached[j] || (j > 0 && next[j - 1]);
      } else if (j > 0) {
        next[j] = reached[j - 1] && (m == '?' || UpperAscii(m) == UpperAscii(name[j - 1]));
      }
    }
    reached.swap(next);
  }
  return reached[name.size()];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const auto [nameBytes, maskBytes] = fuzzing::SplitBytesAtNul(AData, ASize);
  const fuzzing::TExactBytes name(nameBytes), mask(maskBytes);
  const bool matches = brantel::MatchesMask(name.View(), mask.View());
  if (nameBytes.size() <= kReferenceLength && maskBytes.size() <= kReferenceLength &&
      matches != ReferenceMatch(nameBytes, maskBytes))
    fuzzing::Finding();
  return 0;
}
