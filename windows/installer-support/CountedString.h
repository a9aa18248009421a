#pragma once
// The run-time library's counted 8-bit string, the form in which text crosses the library's
// boundary: the pointer addresses the first character, the 32-bit length is stored in the
// four bytes before it and a 32-bit reference count in the four bytes before those, and a
// zero byte follows the text. A null pointer is the empty string.
#include <string_view>
#include <vector>

namespace brantel {

class CountedString {
 public:
  // The text of a caller's counted string. Only the length and the text are read: the
  // reference count and the text are never changed, the string is never kept or freed.
  // A negative length reads as the empty string.
  static std::string_view Read(const char* text) noexcept;

  // Lays text out as a counted string owned by this object, with the reference count -1.
  // The caller's run-time library takes a string with that count for a constant: it never
  // frees it and copies it before any change, so the caller may keep the pointer in its
  // string variables while this object lives and leaves it alone.
  // Returns the pointer to hand out: nullptr for an empty text.
  char* Assign(std::string_view text);

 private:
  std::vector<char> FBytes;
};

}  // namespace brantel
