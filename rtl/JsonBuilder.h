#pragma once
// Internal to rtl/: builds a parsed document in a new arena from the pieces of its
// UTF-8 text that a reader has found. Strings and numbers are checked here; a reader
// names the fault where a call gives nil.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "rtl/JsonArena.h"
#include "rtl/JsonText.h"
#include "rtl/TextBlocks.h"

namespace rtl {

// A name's raw text in a few words: its first and last eight bytes, or all of a shorter
// one, and its length.
struct TJSONNameKey {
  std::uint64_t Head;
  std::uint64_t Tail;
  std::size_t Size;
  bool operator==(const TJSONNameKey&) const = default;
};

class TJSONBuilder {
 public:
  // ASource: what is known of the text (see DecodeJSONString).
  explicit TJSONBuilder(TJSONSource ASource);
  TJSONBuilder(const TJSONBuilder&) = delete;
  TJSONBuilder& operator=(const TJSONBuilder&) = delete;
  ~TJSONBuilder();

  template <class T>
  TJSONValue* Literal() {
    return FArena->NewLiteral<T>();
  }
  // Nil when the text is no JSON number.
  TJSONValue* Number(std::string_view AText);
  // The string whose characters start at AFrom, up to its closing quote AEnd; nil when
  // ADecoded has a fault or stops at a quote before AEnd.
  TJSONValue* StringValue(const char* AFrom, const char* AEnd, TJSONStringDecoded& ADecoded);
  // A member name, as StringValue; equal names share one String.
  const String* Name(const char* AFrom, const char* AEnd, TJSONStringDecoded& ADecoded);
  // The same for member AMember of an object ADepth deep in a checked and padded text:
  // objects of one kind name their members alike, so most often the name is the one the
  // member had in the object before at that depth.
  const String* MemberName(const char* AFrom, const char* AEnd, int ADepth, std::size_t AMember,
                           TJSONStringDecoded& ADecoded) {
    TNameGuess& guess = FNameGuesses[static_cast<std::size_t>(ADepth) % kGuessedDepths][AMember % kGuessedMembers];
    const std::size_t size = static_cast<std::size_t>(AEnd - AFrom);
    if (guess.Name != nullptr && guess.Size == size && SameBlockBytes(guess.Raw, AFrom, size)) return guess.Name;
    const String* name = Name(AFrom, AEnd, ADecoded);
    guess = {AFrom, size, name};
    return name;
  }

  // An array gets the items added since its mark, an object the members.
  std::size_t ItemsMark() const { return FItems.size(); }
  void AddItem(TJSONValue* AItem) { FItems.push_back(AItem); }
  TJSONValue* Array(std::size_t AMark);
  std::size_t MembersMark() const { return FMembers.size(); }
  void AddMember(const String* AName, TJSONValue* AValue) { FMembers.push_back({AName, AValue}); }
  TJSONValue* Object(std::size_t AMark);

  // The document with its root; the builder is spent.
  std::unique_ptr<TJSONValue> Finish(TJSONValue* ARoot);

 private:
  // A direct-mapped cache from a name's raw text to its String.
  struct TNameSlot {
    TJSONNameKey Key{};
    std::string_view Raw;
    const String* Name = nullptr;
  };
  static constexpr int kNameSlotBits = 8;
  // A member's name the last time, in the text.
  struct TNameGuess {
    const char* Raw = nullptr;
    std::size_t Size = 0;
    const String* Name = nullptr;
  };
  static constexpr std::size_t kGuessedDepths = 8;
  static constexpr std::size_t kGuessedMembers = 32;

  // Characters a string's decoding may write past its own.
  std::size_t RoomAfter() const { return FSource == TJSONSource::CheckedAndPadded ? kTextBlock : 0; }

  TJSONSource FSource;
  std::vector<TJSONValue*> FItems;
  std::vector<TJSONMember> FMembers;
  std::vector<TNameSlot> FNameSlots;
  TNameGuess FNameGuesses[kGuessedDepths][kGuessedMembers];
  std::vector<Char> FNameChars;
  TJSONArena* FArena;  // last, so that nothing raises once it exists
};

}  // namespace rtl
