// The one seam to simdjson: its first stage finds the structure of the text (the position
// of every brace, bracket, colon, comma, string and scalar, and whether the text is valid
// UTF-8), our walker checks the grammar over those positions, and the builder reads each
// string, number and name by our rules.
#include <simdjson.h>

#include <cstring>
#include <memory>

#include "rtl/JsonBuilder.h"
#include "rtl/JsonReaders.h"

namespace rtl {
namespace {

// simdjson reported a fault or our rules refused a piece: our reader takes over.
struct TTakeOver {};

// Walks the tokens of a document, each a position in the text.
class TTokenWalker {
 public:
  // ATokens holds ACount tokens and two more at the end of the text.
  TTokenWalker(TJSONBuilder& ABuild, const char* AText, const std::uint32_t* ATokens, std::size_t ACount)
      : FBuild(ABuild), FText(AText), FTokens(ATokens), FCount(ACount) {}

  // The root, an object or an array, and nothing after it.
  TJSONValue* Document() {
    const char first = Peek();
    TJSONValue* root = first == '{' ? Object(1) : first == '[' ? Array(1) : throw TTakeOver();
    if (FNext != FCount) throw TTakeOver();
    return root;
  }

 private:
  // Where token AIndex starts; the end of the text for the two tokens past the last, as
  // far as the walker looks.
  const char* At(std::size_t AIndex) const { return FText + FTokens[AIndex]; }
  // The first character of the next token; the padding's 0 past the last.
  char Peek() const { return *At(FNext); }

  TJSONValue* Value(int ADepth) {
    switch (Peek()) {
      case '{': return Object(ADepth + 1);
      case '[': return Array(ADepth + 1);
      case '"': return StringValue();
      default: return Scalar();
    }
  }

  TJSONValue* Array(int ADepth) {
    if (ADepth > kMaxJSONDepth) throw TTakeOver();
    const std::size_t mark = FBuild.ItemsMark();
    ++FNext;
    if (Peek() != ']') {
      do FBuild.AddItem(Value(ADepth));
      while (Separator(']'));
    } else {
      ++FNext;
    }
    return FBuild.Array(mark);
  }

  TJSONValue* Object(int ADepth) {
    if (ADepth > kMaxJSONDepth) throw TTakeOver();
    const std::size_t mark = FBuild.MembersMark();
    ++FNext;
    if (Peek() != '}') {
      std::size_t member = 0;
      do {
        if (Peek() != '"') throw TTakeOver();
        const char* from = At(FNext++) + 1;
        if (Peek() != ':') throw TTakeOver();
        TJSONStringDecoded decoded;
        const String* name = FBuild.MemberName(from, ClosingQuote(from), ADepth, member++, decoded);
        if (name == nullptr) throw TTakeOver();
        ++FNext;
        FBuild.AddMember(name, Value(ADepth));
      } while (Separator('}'));
    } else {
      ++FNext;
    }
    return FBuild.Object(mark);
  }

  // Takes a comma (true) or AClose (false) after a member or item.
  bool Separator(char AClose) {
    const char next = Peek();
    ++FNext;
    if (next == ',') return true;
    if (next != AClose) throw TTakeOver();
    return false;
  }

  // The quote that closes the string whose characters start at AFrom, before the next
  // token and the blanks in between: simdjson makes a token of anything else there.
  const char* ClosingQuote(const char* AFrom) const {
    const char* at = At(FNext) - 1;
    while (at >= AFrom && IsJSONBlank(*at)) --at;
    if (at < AFrom || *at != '"') throw TTakeOver();
    return at;
  }

  TJSONValue* StringValue() {
    const char* from = At(FNext++) + 1;
    TJSONStringDecoded decoded;
    TJSONValue* value = FBuild.StringValue(from, ClosingQuote(from), decoded);
    if (value == nullptr) throw TTakeOver();
    return value;
  }

  // A literal or a number: the token up to the blanks before the next one.
  TJSONValue* Scalar() {
    const char* from = At(FNext++);
    const char* end = At(FNext);
    while (end > from && IsJSONBlank(end[-1])) --end;
    const std::string_view token(from, static_cast<std::size_t>(end - from));
    TJSONValue* value = nullptr;
    switch (*from) {
      case 't': value = token == "true" ? FBuild.Literal<TJSONTrue>() : nullptr; break;
      case 'f': value = token == "false" ? FBuild.Literal<TJSONFalse>() : nullptr; break;
      case 'n': value = token == "null" ? FBuild.Literal<TJSONNull>() : nullptr; break;
      default: value = FBuild.Number(token);
    }
    if (value == nullptr) throw TTakeOver();
    return value;
  }

  TJSONBuilder& FBuild;
  const char* FText;
  const std::uint32_t* FTokens;
  std::size_t FCount;
  std::size_t FNext = 0;
};

// simdjson reads a little past the end of the text it is given: it gets a padded copy. A
// thread keeps its first stage and copy for texts up to kKeptBytes, and so their memory.
class TStructureFinder {
 public:
  static constexpr std::size_t kKeptBytes = 64 << 20;

  std::unique_ptr<TJSONValue> Read(std::string_view AUtf8) {
    const std::size_t room = AUtf8.size() + simdjson::SIMDJSON_PADDING;
    if (room > FRoom) {
      FText = std::make_unique_for_overwrite<char[]>(room);
      FRoom = room;
    }
    std::memcpy(FText.get(), AUtf8.data(), AUtf8.size());
    std::memset(FText.get() + AUtf8.size(), 0, simdjson::SIMDJSON_PADDING);
    if (!FStage || FStage->capacity() < AUtf8.size()) {
      FStage.reset();
      if (simdjson::get_active_implementation()->create_dom_parser_implementation(
              AUtf8.size(), simdjson::DEFAULT_MAX_DEPTH, FStage) != simdjson::SUCCESS)
        return nullptr;
    }
    const auto* text = reinterpret_cast<const std::uint8_t*>(FText.get());
    if (FStage->stage1(text, AUtf8.size(), simdjson::stage1_mode::regular) != simdjson::SUCCESS) return nullptr;
    // The first stage leaves room for two more tokens.
    std::uint32_t* const tokens = FStage->structural_indexes.get();
    const std::size_t count = FStage->n_structural_indexes;
    tokens[count] = tokens[count + 1] = static_cast<std::uint32_t>(AUtf8.size());
    TJSONBuilder build(TJSONSource::CheckedAndPadded);
    TTokenWalker walker(build, FText.get(), tokens, count);
    try {
      return build.Finish(walker.Document());
    } catch (const TTakeOver&) {
      return nullptr;
    }
  }

 private:
  std::unique_ptr<simdjson::internal::dom_parser_implementation> FStage;
  std::unique_ptr<char[]> FText;
  std::size_t FRoom = 0;
};

}  // namespace

std::unique_ptr<TJSONValue> ReadJSONWithSimdjson(std::string_view AUtf8) {
  if (AUtf8.starts_with(kJSONByteOrderMark)) AUtf8.remove_prefix(kJSONByteOrderMark.size());
  const std::size_t first = AUtf8.find_first_not_of(" \t\n\r");
  if (first == std::string_view::npos || (AUtf8[first] != '[' && AUtf8[first] != '{')) return nullptr;
  if (AUtf8.size() > TStructureFinder::kKeptBytes) return TStructureFinder().Read(AUtf8);
  thread_local TStructureFinder kept;
  return kept.Read(AUtf8);
}

}  // namespace rtl
