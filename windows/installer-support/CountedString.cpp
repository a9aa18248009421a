/*
 * Reads and builds the run-time library's counted strings by copying the 32-bit fields in front of
 * the text byte by byte. Assign reuses one buffer per object, so each call replaces the bytes that
 * the pointer from the previous call addressed.
 */
#include "windows/installer-support/CountedString.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace brantel {
namespace {

constexpr std::size_t kHeaderSize = 2 * sizeof(std::int32_t);  // reference count, length
constexpr std::int32_t kConstantReferenceCount = -1;

}  // namespace

std::string_view CountedString::Read(const char* text) noexcept {
  if (!text) return {};
  std::int32_t length;
  // The length is read with memcpy, so an unaligned pointer is not dereferenced as an int32.
  std::memcpy(&length, text - sizeof length, sizeof length);
  // A length of 0 or below gives the empty view.
  return length > 0 ? std::string_view(text, static_cast<std::size_t>(length)) : std::string_view();
}

char* CountedString::Assign(std::string_view text) {
  // The limit keeps the length within the 32-bit field.
  if (text.size() > static_cast<std::size_t>(INT32_MAX))
    throw std::length_error("counted string: text longer than 2 GiB");
  // The buffer is replaced even for an empty text. Example: "abc" takes 8 + 3 + 1 = 12 bytes, with
  // the final zero coming from the fill.
  FBytes.assign(kHeaderSize + text.size() + 1, '\0');
  if (text.empty()) return nullptr;
  const std::int32_t length = static_cast<std::int32_t>(text.size());
  std::memcpy(FBytes.data(), &kConstantReferenceCount, sizeof kConstantReferenceCount);
  std::memcpy(FBytes.data() + sizeof kConstantReferenceCount, &length, sizeof length);
  std::memcpy(FBytes.data() + kHeaderSize, text.data(), text.size());
  return FBytes.data() + kHeaderSize;
}

}  // namespace brantel
