#pragma once
// Internal to rtl/: the memory of a parsed JSON document. Nodes, texts and child
// lists are cut from large chunks, given back together when the last owner goes: the root
// of the parse, or a node taken out of its tree.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string_view>
#include <utility>
#include <vector>

#include "rtl/Json.h"
#include "rtl/JsonChunkCache.h"

namespace rtl {

// A member of an object being built: its name, kept by the arena, and its value.
struct TJSONMember {
  const String* Name;
  TJSONValue* Value;
};

class TJSONArena {
 public:
  // A new arena with one reference, which the caller releases or hands to a root (Own).
  TJSONArena() = default;
  TJSONArena(const TJSONArena&) = delete;
  TJSONArena& operator=(const TJSONArena&) = delete;

  // Uninitialised memory that lives as long as the arena.
  void* Allocate(std::size_t ASize, std::size_t AAlign) {
    const std::uintptr_t at = (FNext + AAlign - 1) & ~std::uintptr_t(AAlign - 1);
    if (ASize > kLargeSize || at + ASize > FBlockEnd) return AllocateElsewhere(ASize, AAlign);
    FNext = at + ASize;
    return reinterpret_cast<void*>(at);
  }
  // Gives back the end of the latest allocation, which keeps its first ANewSize bytes.
  void Shrink(void* ALatest, std::size_t ASize, std::size_t ANewSize) {
    if (reinterpret_cast<std::uintptr_t>(ALatest) + ASize == FNext) FNext -= ASize - ANewSize;
  }
  // A name kept as long as the arena, for the members that carry it.
  const String* KeepName(String AName);

  template <class T>
  T* NewLiteral() {
    return Construct<T>();
  }
  TJSONNumber* NewNumber(Int64 AValue) { return Construct<TJSONNumber>(AValue); }
  // Text checked against the grammar, copied into this arena unless the node holds it.
  TJSONNumber* NewNumber(std::string_view AText);
  // The characters lie in this arena.
  TJSONString* NewString(std::u16string_view AUnits) { return Construct<TJSONString>(AUnits, TJSONString::ArenaTag()); }
  // UTF-8 at ALatest, the latest allocation (ARoom bytes, eight at least), its first
  // ALength bytes: a short string moves into its node and gives back the room.
  TJSONString* NewString(char* ALatest, std::size_t ARoom, std::size_t ALength) {
    if (ALength > TJSONString::kShortBytes) {
      Shrink(ALatest, ARoom, ALength);
      return Construct<TJSONString>(std::string_view(ALatest, ALength), TJSONString::ArenaTag());
    }
    // Copied out first: the node takes the room's place.
    char bytes[TJSONString::kShortBytes];
    std::memcpy(bytes, ALatest, sizeof bytes);
    Shrink(ALatest, ARoom, 0);
    return Construct<TJSONString>(std::string_view(bytes, ALength), TJSONString::ArenaTag());
  }
  // The list lies in this arena.
  TJSONArray* NewArray(TJSONValue** AItems, std::size_t ACount) { return Construct<TJSONArray>(AItems, ACount); }
  // An object with a pair for each member, their values in this arena.
  TJSONObject* NewObject(const TJSONMember* AMembers, std::size_t ACount);

  // Hands the caller's reference to ARoot, a node of this arena, which the result owns.
  std::unique_ptr<TJSONValue> Own(TJSONValue* ARoot);
  void Release();

  // A node of an arena that leaves its tree holds a reference from then on.
  template <class T>
  static void Detach(T* ANode) {
    if (ANode->Memory() != TJSONNode::TMemory::Arena) return;
    Of(ANode)->FReferences.fetch_add(1, std::memory_order_relaxed);
    ANode->SetMemory(TJSONNode::TMemory::ArenaOwner);
  }
  // ANode, when in an arena, is about to hold a part made outside it: from then on the
  // arena's nodes are destroyed one by one, so that such parts are freed.
  template <class T>
  static void Mix(const T* ANode) {
    if (ANode->InArena()) Of(ANode)->FMixed.store(true, std::memory_order_relaxed);
  }
  // The delete of values and pairs: frees a heap node, or releases the reference an
  // owner holds.
  template <class T>
  static void Delete(T* ANode) {
    const TJSONNode::TMemory memory = ANode->Memory();
    if (memory == TJSONNode::TMemory::Heap) {
      ANode->~T();
      TJSONNode::operator delete(ANode);
      return;
    }
    // An arena's nodes own nothing outside it until it is mixed, so their destructors may
    // be skipped: the arena frees them all at once.
    TJSONArena* arena = Of(ANode);
    if (arena->FMixed.load(std::memory_order_relaxed)) ANode->~T();
    if (memory == TJSONNode::TMemory::ArenaOwner) arena->Release();
  }

 private:
  // Every block of kBlockSize bytes starts with its arena, so a node finds its own. Small
  // blocks keep a small document's chunk on the heap rather than in a mapping of its own.
  static constexpr std::size_t kBlockSize = TJSONChunkCache::kMinSize;
  // Larger pieces get their own allocation and never hold a node.
  static constexpr std::size_t kLargeSize = kBlockSize / 4;

  ~TJSONArena();
  static TJSONArena* Of(const TJSONNode* ANode);
  // A large piece, or a small one at the start of the next block.
  void* AllocateElsewhere(std::size_t ASize, std::size_t AAlign);

  template <class T, class... A>
  T* Construct(A&&... AArgs) {
    return Place<T>(Allocate(sizeof(T), alignof(T)), std::forward<A>(AArgs)...);
  }
  template <class T, class... A>
  T* Place(void* AAt, A&&... AArgs) {
    T* node = ::new (AAt) T(std::forward<A>(AArgs)...);
    node->SetMemory(TJSONNode::TMemory::Arena);
    return node;
  }

  std::atomic<std::size_t> FReferences{1};
  std::atomic<bool> FMixed{false};
  std::uintptr_t FNext = 0;
  std::uintptr_t FBlockEnd = 0;
  std::uintptr_t FChunkEnd = 0;
  TJSONChunkCache* FCache = nullptr;  // of the thread that took the chunks
  std::vector<TJSONChunk> FChunks;
  std::vector<void*> FLarge;
  std::deque<String> FNames;
};

}  // namespace rtl
