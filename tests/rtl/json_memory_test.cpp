// The memory kept between parses: the chunks of freed documents and each thread's parser.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "rtl/Json.h"
#include "rtl/JsonChunkCache.h"
#include "rtl/Utf8.h"

namespace rtl {
namespace {

// Many blocks of memory: strings, numbers and names enough for a few chunks.
std::string Records(int ACount, int ASeed) {
  std::string text = "[";
  for (int i = 0; i < ACount; ++i) {
    const std::string n = std::to_string(i * ASeed);
    text += (i > 0 ? ",{\"id\":" : "{\"id\":") + n + ",\"name\":\"record " + n + " \\u00E9\",\"x\":" + n + ".5}";
  }
  return text + "]";
}

std::unique_ptr<TJSONValue> ParseUtf8(const std::string& AText) { return ParseJSONValue(std::string_view(AText)); }

TEST(JSONMemory, ChunksOfFreedDocumentsServeTheNextParse) {
  TJSONChunkCache* cache = TJSONChunkCache::OfThread();
  ASSERT_NE(cache, nullptr);
  const std::string first = Records(20000, 1);
  ParseUtf8(first).reset();
  const std::size_t kept = cache->KeptBytes();
  EXPECT_GT(kept, 0u);
  const std::string second = Records(20000, 7);
  std::unique_ptr<TJSONValue> document = ParseUtf8(second);
  EXPECT_LT(cache->KeptBytes(), kept);
  EXPECT_EQ(StringToUtf8(document->ToJSON()), second);
}

TEST(JSONMemory, TreesFreedOnAnotherThreadStayWholeAndAreNotKept) {
  const std::string text = Records(20000, 3);
  std::unique_ptr<TJSONValue> madeHere = ParseUtf8(text);
  std::unique_ptr<TJSONValue> madeThere;
  std::thread([&] {
    madeThere = ParseUtf8(text);
    EXPECT_EQ(StringToUtf8(madeHere->ToJSON()), text);
    madeHere.reset();
    // Only the thread that took the chunks keeps them.
    EXPECT_EQ(TJSONChunkCache::OfThread()->KeptBytes(), 0u);
  }).join();
  const std::size_t kept = TJSONChunkCache::OfThread()->KeptBytes();
  EXPECT_EQ(StringToUtf8(madeThere->ToJSON()), text);
  madeThere.reset();
  EXPECT_EQ(TJSONChunkCache::OfThread()->KeptBytes(), kept);
}

TEST(JSONMemory, ACacheKeepsNoMoreThanItsBound) {
  TJSONChunkCache cache;
  std::vector<TJSONChunk> chunks;
  for (std::size_t taken = 0; taken <= TJSONChunkCache::kMaxKeptBytes; taken += TJSONChunkCache::kMaxSize)
    chunks.push_back(cache.Take(TJSONChunkCache::kMaxSize));
  chunks.push_back(cache.Take(TJSONChunkCache::kMinSize));
  for (const TJSONChunk& chunk : chunks) cache.Give(chunk);
  EXPECT_EQ(cache.KeptBytes(), TJSONChunkCache::kMaxKeptBytes);
  // A kept chunk comes back for a chunk of its size, not for another size.
  const TJSONChunk small = cache.Take(TJSONChunkCache::kMinSize);
  EXPECT_EQ(cache.KeptBytes(), TJSONChunkCache::kMaxKeptBytes);
  const TJSONChunk large = cache.Take(TJSONChunkCache::kMaxSize);
  EXPECT_EQ(large.Memory, chunks[TJSONChunkCache::kMaxKeptBytes / TJSONChunkCache::kMaxSize - 1].Memory);
  EXPECT_EQ(cache.KeptBytes(), TJSONChunkCache::kMaxKeptBytes - TJSONChunkCache::kMaxSize);
  TJSONChunkCache::Free(small);
  TJSONChunkCache::Free(large);
}

// The thread's parser and copy of the text carry nothing from one parse to the next.
TEST(JSONMemory, AParseAfterAFailedOrLongerOneReadsOnlyItsOwnText) {
  EXPECT_EQ(ParseUtf8(Records(5000, 2) + ",]"), nullptr);
  EXPECT_THROW(ParseJSONValue(std::string_view("[1,2,"), true), EJSONParseException);
  const std::string text = Records(3000, 5);
  EXPECT_EQ(StringToUtf8(ParseUtf8(text)->ToJSON()), text);
  EXPECT_EQ(ParseUtf8("[\"abcdefghijklmnopqrstuvwxyz\",12345678901234567890]")->ToString(),
            u"[\"abcdefghijklmnopqrstuvwxyz\",12345678901234567890]");
  EXPECT_EQ(ParseUtf8("[\"ab\",1"), nullptr);
}

}  // namespace
}  // namespace rtl
