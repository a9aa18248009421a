#pragma once
// Internal to rtl/: the memory chunks of parsed JSON documents. A thread keeps the
// chunks of the documents it freed, up to a bound, for its next parses: their pages are
// then already mapped and need not be faulted in and cleared again.
#include <array>
#include <bit>
#include <cstddef>
#include <vector>

namespace rtl {

struct TJSONChunk {
  void* Memory = nullptr;
  std::size_t Size = 0;
};

class TJSONChunkCache {
 public:
  // Chunk sizes are powers of two from kMinSize to kMaxSize, aligned to kMinSize.
  static constexpr std::size_t kMinSize = 16 * 1024;
  static constexpr std::size_t kMaxSize = 256 * kMinSize;
  // The most a thread keeps.
  static constexpr std::size_t kMaxKeptBytes = 256 << 20;
  // New chunks from this size on have their pages mapped at once, where the system can.
  static constexpr std::size_t kPopulatedSize = 16 * kMinSize;

  TJSONChunkCache() = default;
  TJSONChunkCache(const TJSONChunkCache&) = delete;
  TJSONChunkCache& operator=(const TJSONChunkCache&) = delete;
  ~TJSONChunkCache();

  // The calling thread's cache, made on first use; nil while the thread ends.
  static TJSONChunkCache* OfThread();
  // Whether ACache, which may be gone, is the calling thread's.
  static bool IsOfThread(const TJSONChunkCache* ACache);

  // A kept chunk of ASize bytes, else a new one.
  TJSONChunk Take(std::size_t ASize);
  // Keeps AChunk when there is room, else frees it.
  void Give(TJSONChunk AChunk);
  std::size_t KeptBytes() const { return FKeptBytes; }

  // A chunk outside any cache, and its end.
  static TJSONChunk New(std::size_t ASize);
  static void Free(TJSONChunk AChunk);

 private:
  static constexpr std::size_t kSizes = std::countr_zero(kMaxSize / kMinSize) + 1;
  static std::size_t SizeClass(std::size_t ASize);

  std::array<std::vector<void*>, kSizes> FKept;
  std::size_t FKeptBytes = 0;
};

}  // namespace rtl
