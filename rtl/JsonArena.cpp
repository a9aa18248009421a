/*
 * Cuts parsed JSON nodes from chunks in blocks of kBlockSize bytes, each headed by its arena's
 * address, so Of finds a node's arena by masking. A value's or pair's delete goes to Delete. The
 * last Release destroys the arena, which gives its chunks back to the taking thread's cache or
 * frees them.
 */
#include "rtl/JsonArena.h"

#include <algorithm>
#include <new>

namespace rtl {

void* TJSONNode::operator new(std::size_t size) { return ::operator new(size); }

void TJSONNode::operator delete(void* memory) { ::operator delete(memory); }

// The destroying delete never reaches a plain operator delete: Delete chooses between freeing and
// releasing from the node's memory kind.
void TJSONValue::operator delete(TJSONValue* value, std::destroying_delete_t) { TJSONArena::Delete(value); }

void TJSONPair::operator delete(TJSONPair* pair, std::destroying_delete_t) { TJSONArena::Delete(pair); }

TJSONArena::~TJSONArena() {
  // Only the thread that took the chunks keeps them, for its next parses.
  const bool keep = TJSONChunkCache::IsOfThread(FCache);
  for (const TJSONChunk& chunk : FChunks) keep ? FCache->Give(chunk) : TJSONChunkCache::Free(chunk);
  for (void* piece : FLarge) ::operator delete(piece);
}

void* TJSONArena::AllocateElsewhere(std::size_t ASize, std::size_t AAlign) {
  if (ASize > kLargeSize) {
    // Reserved first, so that push_back cannot throw and lose the piece just allocated.
    FLarge.reserve(FLarge.size() + 1);
    FLarge.push_back(::operator new(ASize));
    return FLarge.back();
  }
  if (FBlockEnd == FChunkEnd) {
    // Chunks double from one block up to kMaxSize: 16 KiB, then 32 KiB, then 64 KiB, and so on.
    const std::size_t size =
        FChunks.empty() ? kBlockSize : std::min(TJSONChunkCache::kMaxSize, 2 * FChunks.back().Size);
    // Reserved before the chunk is taken, so that pushing it cannot throw and leak it.
    FChunks.reserve(FChunks.size() + 1);
    if (FChunks.empty()) FCache = TJSONChunkCache::OfThread();
    const TJSONChunk chunk = FCache != nullptr ? FCache->Take(size) : TJSONChunkCache::New(size);
    FChunks.push_back(chunk);
    FBlockEnd = reinterpret_cast<std::uintptr_t>(chunk.Memory);
    FChunkEnd = FBlockEnd + chunk.Size;
  }
  *reinterpret_cast<TJSONArena**>(FBlockEnd) = this;
  FNext = FBlockEnd + sizeof(TJSONArena*);
  FBlockEnd += kBlockSize;
  return Allocate(ASize, AAlign);
}

TJSONNumber* TJSONArena::NewNumber(std::string_view AText) {
  if (AText.size() > TJSONNumber::kShortText) {
    char* text = static_cast<char*>(Allocate(AText.size(), 1));
    std::copy(AText.begin(), AText.end(), text);
    AText = std::string_view(text, AText.size());
  }
  return Construct<TJSONNumber>(AText, TJSONNumber::ArenaTag());
}

TJSONObject* TJSONArena::NewObject(const TJSONMember* AMembers, std::size_t ACount) {
  // Pairs side by side need no list, but each must lie in a block to find its arena.
  const std::size_t rowSize = ACount * sizeof(TJSONPair);
  if (rowSize <= kLargeSize) {
    auto* row = static_cast<TJSONPair*>(Allocate(rowSize, alignof(TJSONPair)));
    for (std::size_t i = 0; i < ACount; ++i) Place<TJSONPair>(row + i, AMembers[i].Name, AMembers[i].Value);
    return Construct<TJSONObject>(row, ACount);
  }
  auto** list = static_cast<TJSONPair**>(Allocate(ACount * sizeof(TJSONPair*), alignof(TJSONPair*)));
  for (std::size_t i = 0; i < ACount; ++i) list[i] = Construct<TJSONPair>(AMembers[i].Name, AMembers[i].Value);
  return Construct<TJSONObject>(list, ACount);
}

const String* TJSONArena::KeepName(String AName) { return &FNames.emplace_back(std::move(AName)); }

std::unique_ptr<TJSONValue> TJSONArena::Own(TJSONValue* ARoot) {
  // As an owner, the root's delete releases the caller's reference.
  ARoot->SetMemory(TJSONNode::TMemory::ArenaOwner);
  return std::unique_ptr<TJSONValue>(ARoot);
}

void TJSONArena::Release() {
  // acq_rel orders every owner's last use of the arena before its deletion.
  if (FReferences.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

TJSONArena* TJSONArena::Of(const TJSONNode* ANode) {
  // Chunks are aligned to kMinSize, which equals kBlockSize, so masking gives the block start:
  // with 16 KiB blocks, a node at 0x10004A30 reads its arena at 0x10004000.
  return *reinterpret_cast<TJSONArena* const*>(reinterpret_cast<std::uintptr_t>(ANode) & ~(kBlockSize - 1));
}

}  // namespace rtl
