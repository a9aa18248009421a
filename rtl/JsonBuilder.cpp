/*
 * Turns the pieces a reader finds into arena nodes. Items and members gather on shared stacks, and
 * Array or Object takes those past a mark, so nested containers are built from the inside out.
 * Names are decoded once and cached under a key of their raw bytes. Finish hands the arena's
 * reference to the root; otherwise the destructor releases it.
 */
#include "rtl/JsonBuilder.h"

#include <algorithm>
#include <cstring>

namespace rtl {
namespace {

template <class T>
T Load(const char* AFrom) {
  T value;
  // memcpy reads bytes at any alignment without breaking aliasing rules.
  std::memcpy(&value, AFrom, sizeof value);
  return value;
}

// Overlapping loads hold every byte of a short name, whose length tells them apart.
TJSONNameKey NameKey(std::string_view ARaw) {
  const char* const from = ARaw.data();
  const std::size_t size = ARaw.size();
  TJSONNameKey key{0, 0, size};
  // For 8 to 16 bytes the two loads overlap; longer names keep only their ends, so Name also
  // compares their raw text.
  if (size >= sizeof key.Head) {
    key.Head = Load<std::uint64_t>(from);
    key.Tail = Load<std::uint64_t>(from + size - sizeof key.Tail);
  } else if (size >= 4) {
    // Five bytes "abcde" load "abcd" and "bcde".
    key.Head = Load<std::uint32_t>(from) | std::uint64_t{Load<std::uint32_t>(from + size - 4)} << 32;
  } else if (size > 0) {
    // The first, middle and last byte: for "ab" these are a, b and b.
    key.Head = Load<std::uint8_t>(from) | Load<std::uint8_t>(from + size / 2) << 8 |
               std::uint64_t{Load<std::uint8_t>(from + size - 1)} << 16;
  }
  return key;
}

}  // namespace

TJSONBuilder::TJSONBuilder(TJSONSource ASource)
    : FSource(ASource), FNameSlots(std::size_t{1} << kNameSlotBits), FArena(new TJSONArena) {}

TJSONBuilder::~TJSONBuilder() {
  // Null once Finish has handed the reference to the root.
  if (FArena != nullptr) FArena->Release();
}

TJSONValue* TJSONBuilder::Number(std::string_view AText) {
  const TJSONNumberText number = ScanJSONNumber(AText);
  if (!number.Valid) return nullptr;
  // Integers keep their value; other numbers keep their text.
  return number.Integer ? FArena->NewNumber(number.Value) : FArena->NewNumber(AText);
}

TJSONValue* TJSONBuilder::StringValue(const char* AFrom, const char* AEnd, TJSONStringDecoded& ADecoded) {
  const std::size_t size = static_cast<std::size_t>(AEnd - AFrom);
  // A checked text's strings keep its UTF-8, which is shorter and needs no decoding.
  if (FSource == TJSONSource::CheckedAndPadded) {
    // Extra room for what the decoder writes past the string; NewString gives back the unused end.
    const std::size_t room = size + kTextBlock;
    char* bytes = static_cast<char*>(FArena->Allocate(room, 1));
    const char* end = DecodeJSONStringToUtf8(AFrom, AEnd, bytes, ADecoded);
    if (ADecoded.Stop != AEnd) return nullptr;
    return FArena->NewString(bytes, room, static_cast<std::size_t>(end - bytes));
  }
  // Decoding gives at most one UTF-16 unit per raw byte, escapes included, so size units suffice.
  const std::size_t room = size * sizeof(Char);
  Char* chars = static_cast<Char*>(FArena->Allocate(room, alignof(Char)));
  const Char* end = DecodeJSONString(AFrom, AEnd, chars, FSource, ADecoded);
  if (ADecoded.Stop != AEnd) return nullptr;
  const std::size_t length = static_cast<std::size_t>(end - chars);
  FArena->Shrink(chars, room, length * sizeof(Char));
  return FArena->NewString(std::u16string_view(chars, length));
}

const String* TJSONBuilder::Name(const char* AFrom, const char* AEnd, TJSONStringDecoded& ADecoded) {
  const std::string_view raw(AFrom, static_cast<std::size_t>(AEnd - AFrom));
  const TJSONNameKey key = NameKey(raw);
  const std::uint64_t hash = ((key.Head * 0x9E3779B97F4A7C15u) ^ key.Tail ^ key.Size) * 0xBF58476D1CE4E5B9u;
  // Two slots a name may sit in, so that two frequent names rarely push each other out.
  const std::size_t index = hash >> (64 - kNameSlotBits);
  TNameSlot* const pair[] = {&FNameSlots[index], &FNameSlots[index ^ 1]};
  for (const TNameSlot* slot : pair) {
    // The key holds names of up to 16 bytes whole.
    if (slot->Name != nullptr && slot->Key == key && (raw.size() <= 2 * sizeof key.Head || slot->Raw == raw))
      return slot->Name;
  }
  // Decoded into a reused buffer, then copied into a String that the arena keeps.
  FNameChars.resize(raw.size() + RoomAfter());
  Char* end = DecodeJSONString(AFrom, AEnd, FNameChars.data(), FSource, ADecoded);
  if (ADecoded.Stop != AEnd) return nullptr;
  // An empty first slot is filled; otherwise the second slot is replaced.
  TNameSlot& slot = pair[0]->Name == nullptr ? *pair[0] : *pair[1];
  slot = {key, raw, FArena->KeepName(String(FNameChars.data(), end))};
  return slot.Name;
}

TJSONValue* TJSONBuilder::Array(std::size_t AMark) {
  // With mark 3 and seven items, the array takes the last four, and FItems drops back to the
  // enclosing array's three.
  const std::size_t count = FItems.size() - AMark;
  auto** list = static_cast<TJSONValue**>(FArena->Allocate(count * sizeof(TJSONValue*), alignof(TJSONValue*)));
  std::copy(FItems.begin() + static_cast<std::ptrdiff_t>(AMark), FItems.end(), list);
  FItems.resize(AMark);
  return FArena->NewArray(list, count);
}

TJSONValue* TJSONBuilder::Object(std::size_t AMark) {
  TJSONValue* object = FArena->NewObject(FMembers.data() + AMark, FMembers.size() - AMark);
  FMembers.resize(AMark);
  return object;
}

std::unique_ptr<TJSONValue> TJSONBuilder::Finish(TJSONValue* ARoot) {
  std::unique_ptr<TJSONValue> document = FArena->Own(ARoot);
  // Cleared so that the destructor does not release the reference the root now holds.
  FArena = nullptr;
  return document;
}

}  // namespace rtl
