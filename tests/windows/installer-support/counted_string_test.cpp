/*
 * Tests CountedString, which reads and builds text laid out behind an 8-byte header: a 32-bit
 * reference count at offset -8 and a 32-bit length at -4, counted from the text pointer. Read
 * takes the length from in front of the text, so zero bytes inside the text are kept, and a null
 * pointer or a negative length gives empty text. Assign builds such a block with reference count
 * -1, the length and a trailing zero byte, and returns a pointer to the text, or null for empty
 * text.
 */
#include "windows/installer-support/CountedString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace brantel {
namespace {

// memcpy reads the field even where the address is not aligned for a 32-bit load.
std::int32_t HeaderField(const char* text, int offset) {
  std::int32_t value;
  std::memcpy(&value, text + offset, sizeof value);
  return value;
}

TEST(CountedStringRead, TakesTheLengthInFrontOfTheText) {
  // Reference count 7, length 3, then the text with a zero byte inside and one after it.
  const char bytes[] = "\x07\0\0\0\x03\0\0\0a\0b";
  // The pointer passed is the text itself, eight bytes past the header; all three bytes come back,
  // the inner zero too.
  EXPECT_EQ(CountedString::Read(bytes + 8), std::string_view("a\0b", 3));
  EXPECT_EQ(CountedString::Read(nullptr), "");
  const char negative[] = "\x01\0\0\0\xff\xff\xff\xffz";
  // A length of -1 gives empty text rather than a huge read.
  EXPECT_EQ(CountedString::Read(negative + 8), "");
}

TEST(CountedStringAssign, LaysOutAConstantCountedString) {
  CountedString string;
  const char* text = string.Assign(std::string_view("x\0yz", 4));
  ASSERT_NE(text, nullptr);
  // Count -1 marks the block as a constant that callers must not free or count.
  EXPECT_EQ(HeaderField(text, -8), -1);
  EXPECT_EQ(HeaderField(text, -4), 4);
  // Five bytes are compared so that the trailing zero after the text is checked as well.
  EXPECT_EQ(std::string_view(text, 5), std::string_view("x\0yz\0", 5));
  EXPECT_EQ(CountedString::Read(text), std::string_view("x\0yz", 4));
  // Empty text gives a null pointer, not an empty block.
  EXPECT_EQ(string.Assign(""), nullptr);
}

}  // namespace
}  // namespace brantel
