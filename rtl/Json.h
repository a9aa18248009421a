#pragma once
// JSON document model: values, objects that keep member order and duplicate names,
// arrays, and a parser with a nesting limit.
//
// Ownership follows the run-time library: a tree owns its children (values handed to
// AddPair/Add are adopted), a value returned by a lookup belongs to its tree, and a
// parse result belongs to the caller. A parsed tree keeps its nodes in one arena, so
// freeing it costs a few large frees; a node taken out of it (Remove, RemovePair) keeps
// the arena alive until that node is freed too.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "rtl/BaseTypes.h"
#include "rtl/Exceptions.h"
#include "rtl/Object.h"

namespace rtl {

class EJSONParseException : public Exception {
 public:
  EJSONParseException(String message, Integer offset) : Exception(std::move(message)), FOffset(offset) {}
  // Zero-based offset in the UTF-8 form of the text where parsing stopped.
  Integer Offset() const { return FOffset; }

 private:
  Integer FOffset;
};

class TJSONArena;

// Values and pairs: each lives on the heap or in the arena of a parsed document, and
// delete does what fits either. Each class keeps where its nodes live in spare bits of a
// field, so that no word of a node is padding.
class TJSONNode : public TObject {
 public:
  static void* operator new(std::size_t size);
  // Frees a heap node whose constructor raised.
  static void operator delete(void* memory);

 protected:
  friend class TJSONArena;
  // An arena node is freed with its arena; an owner also holds one reference to that
  // arena (the root of a parse, and every node taken out of its tree).
  enum class TMemory : std::uint8_t { Heap, Arena, ArenaOwner };
};

class TJSONValue : public TJSONNode {
 public:
  using TJSONNode::operator delete;
  static void operator delete(TJSONValue* value, std::destroying_delete_t);

  // The plain text of the value: a string without quotes or escapes, a number's text,
  // "true", "false", "null"; empty for objects and arrays.
  virtual String Value() const { return String(); }
  // Compact JSON text; non-ASCII characters are written as they are.
  String ToString() const;
  // Compact JSON text with every character above 127 written as \uXXXX.
  String ToJSON() const;
  // Deep copy, owned by the caller.
  virtual std::unique_ptr<TJSONValue> Clone() const = 0;
  // Path lookup: member names joined by ".", array positions in brackets
  // ("a.b[0]", "[1].c", "a['x.y']"); nil when any step is missing.
  TJSONValue* FindValue(const String& path);
  const TJSONValue* FindValue(const String& path) const;

  virtual void WriteTo(String& out, bool asciiOnly) const = 0;

 protected:
  bool InArena() const { return Memory() != TMemory::Heap; }
  // A length a descendant keeps in the word that says where the value lives.
  std::size_t Extent() const { return static_cast<std::size_t>(FBits >> kMemoryBits); }
  void SetExtent(std::size_t extent) { FBits = (FBits & kMemoryMask) | std::uint64_t{extent} << kMemoryBits; }
  // Copies a text of up to eight bytes, which a descendant keeps in a word of its own, by
  // loads and stores of fixed size.
  static void CopyShort(char* to, std::string_view text) {
    const std::size_t size = text.size();
    if (size >= 4) {
      std::memcpy(to, text.data(), 4);
      std::memcpy(to + size - 4, text.data() + size - 4, 4);
    } else if (size > 0) {
      to[0] = text[0];
      to[size / 2] = text[size / 2];
      to[size - 1] = text[size - 1];
    }
  }

 private:
  friend class TJSONArena;
  static constexpr int kMemoryBits = 8;
  static constexpr std::uint64_t kMemoryMask = (std::uint64_t{1} << kMemoryBits) - 1;
  TMemory Memory() const { return static_cast<TMemory>(FBits & kMemoryMask); }
  void SetMemory(TMemory memory) { FBits = (FBits & ~kMemoryMask) | static_cast<std::uint64_t>(memory); }
  std::uint64_t FBits = 0;  // the memory, then the extent
};

class TJSONString : public TJSONValue {
 public:
  explicit TJSONString(std::u16string_view value = {});
  ~TJSONString() override;
  String Value() const override;
  std::unique_ptr<TJSONValue> Clone() const override;
  void WriteTo(String& out, bool asciiOnly) const override;

 private:
  friend class TJSONArena;
  struct ArenaTag {};
  // UTF-8 of up to eight bytes lies in the node itself.
  static constexpr std::size_t kShortBytes = sizeof(const void*);
  // Characters in an arena: UTF-16 units, or the UTF-8 bytes of a checked text (copied
  // into the node when they are short).
  TJSONString(std::u16string_view units, ArenaTag) : FChars(units.data()) { SetExtent(units.size() << 1); }
  TJSONString(std::string_view utf8, ArenaTag) {
    SetExtent(utf8.size() << 1 | 1);
    if (utf8.size() > kShortBytes) {
      FChars = utf8.data();
    } else {
      CopyShort(FShortBytes, utf8);
    }
  }
  // The extent is the length, then (in its last bit) whether the characters are UTF-8.
  bool IsUtf8() const { return (Extent() & 1) != 0; }
  std::u16string_view Units() const { return {static_cast<const Char*>(FChars), Extent() >> 1}; }
  std::string_view Utf8() const {
    const std::size_t size = Extent() >> 1;
    return {size > kShortBytes ? static_cast<const char*>(FChars) : FShortBytes, size};
  }
  union {
    const void* FChars = nullptr;  // owned (UTF-16 units) unless in an arena
    char FShortBytes[kShortBytes];
  };
};

// Keeps the number's text as written, so reading and writing do not change it: "-0",
// "1.50" and numbers beyond the double range ("1e999") are written back as they came.
// Integers that fit an Int64 are held as one, their text being their decimal form.
class TJSONNumber : public TJSONValue {
 public:
  explicit TJSONNumber(Int64 value) : FInteger(value) {}
  explicit TJSONNumber(double value);
  ~TJSONNumber() override;
  // Text in JSON number syntax; raises EConvertError for anything else.
  static std::unique_ptr<TJSONNumber> FromText(const String& text);

  String Value() const override;
  // The nearest double ("-0" gives -0.0, numbers too small for a double give zero).
  // Infinity is no JSON value, so a number beyond the double range raises EConvertError
  // "'<text>' is not a valid floating point value", as StrToFloat does.
  double AsDouble() const;
  // Whole numbers exactly; other numbers truncated toward zero; both clamped to the range
  // (also numbers beyond the double range).
  Int64 AsInt64() const;
  Integer AsInt() const;
  std::unique_ptr<TJSONValue> Clone() const override;
  void WriteTo(String& out, bool asciiOnly) const override;

 private:
  friend class TJSONArena;
  struct ArenaTag {};
  // Text of up to eight characters lies in the node itself.
  static constexpr std::size_t kShortText = sizeof(const char*);
  // Text already checked against the grammar: copied onto the heap, or held in an arena
  // (both unless it is short).
  explicit TJSONNumber(std::string_view text);
  TJSONNumber(std::string_view text, ArenaTag) { Hold(text); }
  // Keeps an integer that fits as one, other text as a heap copy.
  void SetText(std::string_view text);
  // Points to the text, or copies it into the node when it is short.
  void Hold(std::string_view text) {
    SetExtent(text.size());
    if (text.size() > kShortText) {
      FText = text.data();
    } else {
      CopyShort(FShortText, text);
    }
  }
  // The extent is the length of the text, 0 for a number held as FInteger.
  bool IsText() const { return Extent() != 0; }
  std::string_view Text() const { return {Extent() > kShortText ? FText : FShortText, Extent()}; }
  union {
    Int64 FInteger = 0;
    const char* FText;  // ASCII, owned unless in an arena
    char FShortText[kShortText];
  };
};

class TJSONBool : public TJSONValue {
 public:
  explicit TJSONBool(bool value) { SetExtent(value); }
  bool AsBoolean() const { return Extent() != 0; }
  String Value() const override { return AsBoolean() ? u"true" : u"false"; }
  std::unique_ptr<TJSONValue> Clone() const override;
  void WriteTo(String& out, bool asciiOnly) const override;
};

class TJSONTrue : public TJSONBool {
 public:
  TJSONTrue() : TJSONBool(true) {}
};

class TJSONFalse : public TJSONBool {
 public:
  TJSONFalse() : TJSONBool(false) {}
};

class TJSONNull : public TJSONValue {
 public:
  String Value() const override { return u"null"; }
  std::unique_ptr<TJSONValue> Clone() const override;
  void WriteTo(String& out, bool asciiOnly) const override;
};

class TJSONPair : public TJSONNode {
 public:
  TJSONPair(String name, std::unique_ptr<TJSONValue> value);
  ~TJSONPair() override;
  using TJSONNode::operator delete;
  static void operator delete(TJSONPair* pair, std::destroying_delete_t);
  const String& Name() const { return *reinterpret_cast<const String*>(FName & ~kMemoryMask); }
  TJSONValue* JsonValue() const { return FValue; }
  // Replaces the value; the old one is freed.
  void SetJsonValue(std::unique_ptr<TJSONValue> value);

 private:
  friend class TJSONArena;
  // The name is shared by the arena's pairs of that name.
  TJSONPair(const String* name, TJSONValue* value) : FName(reinterpret_cast<std::uintptr_t>(name)), FValue(value) {}
  // The memory takes the low bits of the name's address, which are 0.
  static constexpr std::uintptr_t kMemoryMask = 3;
  static_assert(alignof(String) > kMemoryMask);
  TMemory Memory() const { return static_cast<TMemory>(FName & kMemoryMask); }
  void SetMemory(TMemory memory) { FName = (FName & ~kMemoryMask) | static_cast<std::uintptr_t>(memory); }
  bool InArena() const { return Memory() != TMemory::Heap; }
  std::uintptr_t FName;  // owned unless in an arena
  TJSONValue* FValue;    // owned
};

// The owned children of an object or array, in order. A parsed document keeps them in its
// arena: an array's as a list, an object's pairs side by side. They move to a list on the
// heap when the children change.
template <class T>
class TJSONChildren {
 public:
  TJSONChildren() = default;
  TJSONChildren(T** arenaList, std::size_t count) : FItems(arenaList), FCount(count) {}
  TJSONChildren(T* arenaRow, std::size_t count) : FItems(arenaRow), FCount(count), FInRow(true) {}
  TJSONChildren(const TJSONChildren&) = delete;
  TJSONChildren& operator=(const TJSONChildren&) = delete;
  ~TJSONChildren();

  std::size_t Count() const { return FCount; }
  T* operator[](std::size_t index) const {
    return FInRow ? static_cast<T*>(FItems) + index : static_cast<T* const*>(FItems)[index];
  }
  void Append(std::unique_ptr<T> item);
  // Detaches the child; the caller owns it.
  std::unique_ptr<T> Take(std::size_t index);

 private:
  // The room of a heap list with count children: lists grow by doubling, from four.
  static std::size_t Room(std::size_t count);
  // Moves the children to a new heap list with room for roomFor.
  void Relist(std::size_t roomFor);

  void* FItems = nullptr;
  std::size_t FCount : 62 = 0;
  std::size_t FOnHeap : 1 = false;  // a list of its own, Room(FCount) long at least
  std::size_t FInRow : 1 = false;   // the children side by side
};

extern template class TJSONChildren<TJSONValue>;
extern template class TJSONChildren<TJSONPair>;

class TJSONObject : public TJSONValue {
 public:
  TJSONObject() = default;

  // Appends a member (duplicates are kept) and adopts the value; returns this object.
  TJSONObject* AddPair(const String& name, TJSONValue* value);
  TJSONObject* AddPair(const String& name, std::unique_ptr<TJSONValue> value);
  TJSONObject* AddPair(const String& name, const String& value);

  Integer Count() const { return static_cast<Integer>(FPairs.Count()); }
  // Raises EListError for an index out of range.
  TJSONPair* Pairs(Integer index) const;
  // The first member with exactly this name, or nil.
  TJSONPair* Get(const String& name) const;
  TJSONValue* GetValue(const String& name) const;
  // Detaches the first member with this name; the caller owns it (nil when absent).
  std::unique_ptr<TJSONPair> RemovePair(const String& name);

  std::unique_ptr<TJSONValue> Clone() const override;
  void WriteTo(String& out, bool asciiOnly) const override;

 private:
  friend class TJSONArena;
  TJSONObject(TJSONPair** pairs, std::size_t count) : FPairs(pairs, count) {}
  TJSONObject(TJSONPair* pairs, std::size_t count) : FPairs(pairs, count) {}
  TJSONChildren<TJSONPair> FPairs;
};

class TJSONArray : public TJSONValue {
 public:
  TJSONArray() = default;

  // Appends and adopts the value; returns this array.
  TJSONArray* Add(TJSONValue* value);
  TJSONArray* Add(std::unique_ptr<TJSONValue> value);

  Integer Count() const { return static_cast<Integer>(FItems.Count()); }
  // Raises EListError for an index out of range.
  TJSONValue* Items(Integer index) const;
  // Detaches the element; the caller owns it. Raises EListError for a bad index.
  std::unique_ptr<TJSONValue> Remove(Integer index);

  std::unique_ptr<TJSONValue> Clone() const override;
  void WriteTo(String& out, bool asciiOnly) const override;

 private:
  friend class TJSONArena;
  TJSONArray(TJSONValue** items, std::size_t count) : FItems(items, count) {}
  TJSONChildren<TJSONValue> FItems;
};

// Deepest nesting of objects and arrays the parser accepts.
inline constexpr int kMaxJSONDepth = 512;

// Parses a whole JSON text (surrounding white space and a leading byte order mark
// allowed). Malformed text, text nested deeper than kMaxJSONDepth or trailing characters
// give nil, or raise EJSONParseException naming the problem when raiseOnError is set.
// Escaped surrogates must come in pairs; numbers of any size are kept as text.
std::unique_ptr<TJSONValue> ParseJSONValue(const String& text, bool raiseOnError = false);
// The same for UTF-8 text, such as a file's bytes, without converting it first; invalid
// UTF-8 inside strings becomes U+FFFD, one per bad sequence, as at every edge.
std::unique_ptr<TJSONValue> ParseJSONValue(std::string_view utf8, bool raiseOnError = false);

}  // namespace rtl
