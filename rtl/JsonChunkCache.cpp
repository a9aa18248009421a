#include "rtl/JsonChunkCache.h"

#include <bit>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace rtl {
namespace {

// Trivially destructible, so that it can be asked after the thread's cache is gone.
struct TThreadSlot {
  TJSONChunkCache* Cache = nullptr;
  bool Ended = false;
};
thread_local TThreadSlot tSlot;

struct TThreadCacheOwner {
  ~TThreadCacheOwner() {
    delete tSlot.Cache;
    tSlot = {nullptr, true};
  }
};

}  // namespace

TJSONChunkCache::~TJSONChunkCache() {
  for (std::size_t i = 0; i < kSizes; ++i)
    for (void* memory : FKept[i]) Free({memory, kMinSize << i});
}

TJSONChunkCache* TJSONChunkCache::OfThread() {
  if (tSlot.Cache == nullptr && !tSlot.Ended) {
    thread_local TThreadCacheOwner owner;
    tSlot.Cache = new TJSONChunkCache;
  }
  return tSlot.Cache;
}

bool TJSONChunkCache::IsOfThread(const TJSONChunkCache* ACache) { return ACache != nullptr && ACache == tSlot.Cache; }

std::size_t TJSONChunkCache::SizeClass(std::size_t ASize) {
  return static_cast<std::size_t>(std::countr_zero(ASize / kMinSize));
}

TJSONChunk TJSONChunkCache::Take(std::size_t ASize) {
  std::vector<void*>& kept = FKept[SizeClass(ASize)];
  if (!kept.empty()) {
    void* memory = kept.back();
    kept.pop_back();
    FKeptBytes -= ASize;
    return {memory, ASize};
  }
  return New(ASize);
}

void TJSONChunkCache::Give(TJSONChunk AChunk) {
  if (FKeptBytes + AChunk.Size > kMaxKeptBytes) return Free(AChunk);
  std::vector<void*>& kept = FKept[SizeClass(AChunk.Size)];
  try {
    kept.push_back(AChunk.Memory);
  } catch (const std::bad_alloc&) {
    return Free(AChunk);
  }
  FKeptBytes += AChunk.Size;
}

TJSONChunk TJSONChunkCache::New(std::size_t ASize) {
  void* memory = std::aligned_alloc(kMinSize, ASize);
  if (memory == nullptr) throw std::bad_alloc();
#if defined(MADV_POPULATE_WRITE)
  // A document fills most of a large chunk: one call maps its pages for a fraction of
  // what a fault per page costs. A kernel without the call leaves them to the faults.
  if (ASize >= kPopulatedSize) madvise(memory, ASize, MADV_POPULATE_WRITE);
#endif
  return {memory, ASize};
}

void TJSONChunkCache::Free(TJSONChunk AChunk) { std::free(AChunk.Memory); }

}  // namespace rtl
