/*
 * Builds parsed JSON values in an arena: numbers, strings, names, and arrays and objects gathered
 * from shared stacks. Finish hands the root to the caller and stops the destructor from releasing
 * the arena. Member names go through a small hash-indexed cache, so a name that repeats is usually
 * decoded once.
 */
#include "platform/rtl/JsonBuilder.h"

#include <algorithm>

namespace rtl {

TJSONBuilder::TJSONBuilder(bool AUtf8Checked)
    : FUtf8Checked(AUtf8Checked), FNameSlots(kNameSlots), FArena(new TJSONArena) {}

// Finish clears FArena, so after it the destructor releases nothing.
TJSONBuilder::~TJSONBuilder() {
  if (FArena != nullptr) FArena->Release();
}

TJSONValue* TJSONBuilder::Number(std::string_view AText) {
  const TJSONNumberText number = ScanJSONNumber(AText);
  if (!number.Valid) return nullptr;
  if (number.Integer) return FArena->NewNumber(number.Value);
  // Other valid numbers keep their exact text, copied into the arena with byte alignment.
  char* text = static_cast<char*>(FArena->Allocate(AText.size(), 1));
  std::copy(AText.begin(), AText.end(), text);
  return FArena->NewNumber(std::string_view(text, AText.size()));
}

TJSONValue* TJSONBuilder::StringValue(const char* AFrom, const char* AEnd, TJSONStringDecoded& ADecoded) {
  // The room is one Char per input byte, and Shrink gives back what decoding left unused. A stop
  // before AEnd means a bad string: the result is nil, and ADecoded tells where decoding stopped.
  const std::size_t room = static_cast<std::size_t>(AEnd - AFrom) * sizeof(Char);
  Char* chars = static_cast<Char*>(FArena->Allocate(room, alignof(Char)));
  ADecoded = DecodeJSONString(AFrom, AEnd, chars, FUtf8Checked);
  if (ADecoded.Stop != AEnd) return nullptr;
  const std::size_t length = static_cast<std::size_t>(ADecoded.End - chars);
  FArena->Shrink(chars, room, length * sizeof(Char));
  return FArena->NewString(std::u16string_view(chars, length));
}

const String* TJSONBuilder::Name(const char* AFrom, const char* AEnd, TJSONStringDecoded& ADecoded) {
  const std::string_view raw(AFrom, static_cast<std::size_t>(AEnd - AFrom));
  std::uint64_t hash = 14695981039346656037u;  // FNV-1a
  for (const char c : raw) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
  // There is one slot per hash and no chaining, so a different name landing in the same slot
  // replaces the cached one. A hit needs the same raw bytes, so escaped forms are compared
  // undecoded.
  TNameSlot& slot = FNameSlots[hash % kNameSlots];
  if (slot.Name != nullptr && slot.Raw == raw) return slot.Name;
  FNameChars.resize(raw.size());
  ADecoded = DecodeJSONString(AFrom, AEnd, FNameChars.data(), FUtf8Checked);
  if (ADecoded.Stop != AEnd) return nullptr;
  slot = {raw, FArena->KeepName(String(FNameChars.data(), ADecoded.End))};
  return slot.Name;
}

template <class T>
T** TJSONBuilder::KeepList(std::vector<T*>& AStack, std::size_t AMark) {
  const std::size_t count = AStack.size() - AMark;
  T** list = static_cast<T**>(FArena->Allocate(count * sizeof(T*), alignof(T*)));
  std::copy(AStack.begin() + static_cast<std::ptrdiff_t>(AMark), AStack.end(), list);
  AStack.resize(AMark);
  return list;
}

// The count is taken before KeepList cuts the stack back to AMark. With 7 items on the stack and a
// mark of 4, the last 3 items become the array.
TJSONValue* TJSONBuilder::Array(std::size_t AMark) {
  const std::size_t count = FItems.size() - AMark;
  return FArena->NewArray(KeepList(FItems, AMark), count);
}

TJSONValue* TJSONBuilder::Object(std::size_t AMark) {
  const std::size_t count = FMembers.size() - AMark;
  return FArena->NewObject(KeepList(FMembers, AMark), count);
}

std::unique_ptr<TJSONValue> TJSONBuilder::Finish(TJSONValue* ARoot) {
  std::unique_ptr<TJSONValue> document = FArena->Own(ARoot);
  FArena = nullptr;
  return document;
}

}  // namespace rtl
