// Parsing one large JSON document of mixed objects, arrays, strings and numbers: ours from
// UTF-8 against simdjson's DOM, repeated and with every tree kept, and ours from UTF-16.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rtl/Json.h"
#include "rtl/Utf8.h"

namespace {

constexpr int64_t kDocumentBytes = 32 << 20;
// 16.8 MB, parsed as often as there are trees kept.
constexpr int64_t kKeptTreeBytes = 16 << 20;
constexpr int kKeptTrees = 8;

// Records of integers, 64-bit integers, prices, decimal and exponent numbers, flags, texts
// with escapes and non-ASCII characters, arrays and nested objects, up to at least ABytes.
std::string MixedDocument(size_t ABytes) {
  std::string text = "[";
  uint64_t state = 12345;
  const auto random = [&] {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return state >> 1;
  };
  const auto next = [&] { return std::to_string(random() >> 39); };
  const auto price = [&] {
    const uint64_t cents = random() % 1000000;
    return std::to_string(cents / 100) + (cents % 100 < 10 ? ".0" : ".") + std::to_string(cents % 100);
  };
  for (size_t i = 0; text.size() < ABytes; ++i) {
    if (i > 0) text += ',';
    const std::string n = std::to_string(i);
    text += "{\"id\":" + n + ",\"serial\":" + std::to_string(random()) + ",\"guid\":\"" + next() + "-" + next() +
            "\",\"name\":\"Record number " + n + "\",\"active\":" + (i % 3 ? "true" : "false") +
            ",\"price\":" + price() + ",\"score\":-" + next() + ".25e+2,\"ratio\":0." + next() + next() +
            ",\"tags\":[\"alpha\",\"beta\",\"gamma" + n + "\"],\"address\":{\"street\":\"Bahnhofstrasse " + next() +
            "\",\"city\":\"Z\u00fcrich\",\"zip\":\"8001\",\"geo\":[47.3769,8.5417]}," +
            "\"description\":\"Line one\\nLine \\\"two\\\" with \u65e5\u672c\u8a9e and \\ud83d\\ude00 " + next() +
            "\",\"parent\":null,\"counts\":[1,2,3,4,5,-6,0]}";
  }
  return text + "]";
}

const std::string& Document(size_t ABytes) {
  static std::map<size_t, std::string> documents;
  std::string& text = documents[ABytes];
  if (text.empty()) text = MixedDocument(ABytes);
  return text;
}

// Whether our tree holds what simdjson's DOM holds, in the same order.
bool SameValues(const rtl::TJSONValue* AOurs, simdjson::dom::element APeer) {
  switch (APeer.type()) {
    case simdjson::dom::element_type::OBJECT: {
      const auto* object = dynamic_cast<const rtl::TJSONObject*>(AOurs);
      if (object == nullptr) return false;
      rtl::Integer i = 0;
      for (const simdjson::dom::key_value_pair member : simdjson::dom::object(APeer)) {
        if (i >= object->Count() || object->Pairs(i)->Name() != rtl::Utf8ToString(member.key) ||
            !SameValues(object->Pairs(i)->JsonValue(), member.value))
          return false;
        ++i;
      }
      return i == object->Count();
    }
    case simdjson::dom::element_type::ARRAY: {
      const auto* array = dynamic_cast<const rtl::TJSONArray*>(AOurs);
      if (array == nullptr) return false;
      rtl::Integer i = 0;
      for (const simdjson::dom::element item : simdjson::dom::array(APeer)) {
        if (i >= array->Count() || !SameValues(array->Items(i), item)) return false;
        ++i;
      }
      return i == array->Count();
    }
    case simdjson::dom::element_type::STRING:
      return dynamic_cast<const rtl::TJSONString*>(AOurs) && AOurs->Value() == rtl::Utf8ToString(APeer.get_string());
    case simdjson::dom::element_type::INT64: {
      const auto* number = dynamic_cast<const rtl::TJSONNumber*>(AOurs);
      return number && number->AsInt64() == int64_t(APeer.get_int64());
    }
    case simdjson::dom::element_type::DOUBLE: {
      const auto* number = dynamic_cast<const rtl::TJSONNumber*>(AOurs);
      return number && number->AsDouble() == double(APeer.get_double());
    }
    case simdjson::dom::element_type::BOOL: {
      const auto* boolean = dynamic_cast<const rtl::TJSONBool*>(AOurs);
      return boolean && boolean->AsBoolean() == bool(APeer.get_bool());
    }
    case simdjson::dom::element_type::NULL_VALUE: return dynamic_cast<const rtl::TJSONNull*>(AOurs) != nullptr;
    default: return false;  // the document has no integers beyond the Int64 range
  }
}

void BM_JsonParse_Ours(benchmark::State& state) {
  const std::string& text = Document(size_t(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(rtl::ParseJSONValue(std::string_view(text)));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_JsonParse_Ours)->Arg(kDocumentBytes)->Unit(benchmark::kMillisecond);

// simdjson's DOM with one parser for all runs, as simdjson is meant to be used.
void BM_JsonParse_Peer(benchmark::State& state) {
  state.SetLabel("simdjson DOM");
  const std::string& text = Document(size_t(state.range(0)));
  const simdjson::padded_string padded(text);
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  const std::unique_ptr<rtl::TJSONValue> ours = rtl::ParseJSONValue(std::string_view(text));
  if (parser.parse(padded).get(root) != simdjson::SUCCESS || !ours || !SameValues(ours.get(), root)) {
    state.SkipWithError("ours and simdjson read the document differently");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(parser.parse(padded).get(root));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_JsonParse_Peer)->Arg(kDocumentBytes)->Unit(benchmark::kMillisecond);

// simdjson's DOM with a new parser for each run: like ours, each parse then owns fresh
// memory.
void BM_JsonParseDomNewParser(benchmark::State& state) {
  state.SetLabel("simdjson DOM");
  const simdjson::padded_string padded(Document(size_t(state.range(0))));
  for (auto _ : state) {
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    benchmark::DoNotOptimize(parser.parse(padded).get(root));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(padded.size()));
}
BENCHMARK(BM_JsonParseDomNewParser)->Arg(kDocumentBytes)->Unit(benchmark::kMillisecond);

// The same document handed over as UTF-16 text, which is converted to UTF-8 first.
void BM_JsonParseUtf16(benchmark::State& state) {
  const rtl::String text = rtl::Utf8ToString(Document(size_t(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(rtl::ParseJSONValue(text));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size() * sizeof(rtl::Char)));
}
BENCHMARK(BM_JsonParseUtf16)->Arg(kDocumentBytes)->Unit(benchmark::kMillisecond);

// Parses whose trees are all kept until the end of the run: the memory of each comes
// fresh, and simdjson gets a parser per document, which holds its tree.
template <class T, class Parse>
std::vector<T> KeptTrees(benchmark::State& state, Parse AParse) {
  std::vector<T> kept;
  kept.reserve(kKeptTrees);
  for (auto _ : state) kept.push_back(AParse());
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(state.range(0)));
  return kept;
}

struct TPeerTree {
  std::unique_ptr<simdjson::dom::parser> Parser;
  simdjson::dom::element Root;
};

TPeerTree PeerTree(const simdjson::padded_string& AText) {
  TPeerTree tree{std::make_unique<simdjson::dom::parser>(), {}};
  if (tree.Parser->parse(AText).get(tree.Root) != simdjson::SUCCESS) tree.Parser.reset();
  return tree;
}

void BM_JsonKeptTrees_Ours(benchmark::State& state) {
  const std::string& text = Document(size_t(state.range(0)));
  const auto kept =
      KeptTrees<std::unique_ptr<rtl::TJSONValue>>(state, [&] { return rtl::ParseJSONValue(std::string_view(text)); });
  const TPeerTree peer = PeerTree(simdjson::padded_string(text));
  if (!peer.Parser || !kept.back() || !SameValues(kept.back().get(), peer.Root))
    state.SkipWithError("ours and simdjson read the document differently");
}
BENCHMARK(BM_JsonKeptTrees_Ours)->Arg(kKeptTreeBytes)->Iterations(kKeptTrees)->Unit(benchmark::kMillisecond);

void BM_JsonKeptTrees_Peer(benchmark::State& state) {
  state.SetLabel("simdjson DOM, a parser per document");
  const std::string& text = Document(size_t(state.range(0)));
  const simdjson::padded_string padded(text);
  const auto kept = KeptTrees<TPeerTree>(state, [&] { return PeerTree(padded); });
  const std::unique_ptr<rtl::TJSONValue> ours = rtl::ParseJSONValue(std::string_view(text));
  if (!kept.back().Parser || !ours || !SameValues(ours.get(), kept.back().Root))
    state.SkipWithError("ours and simdjson read the document differently");
}
BENCHMARK(BM_JsonKeptTrees_Peer)->Arg(kKeptTreeBytes)->Iterations(kKeptTrees)->Unit(benchmark::kMillisecond);

}  // namespace
