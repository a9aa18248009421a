// The one seam to simdjson: its on-demand parser finds the structure of the text, and the
// builder reads each string, number and name by our rules.
#include <simdjson.h>

#include <cstring>
#include <memory>

#include "rtl/JsonBuilder.h"
#include "rtl/JsonReaders.h"

namespace rtl {
namespace {

namespace od = simdjson::ondemand;

// simdjson reported a fault or our rules refused a piece: our reader takes over.
struct TTakeOver {};

template <class T>
T Get(simdjson::simdjson_result<T>&& AResult) {
  T value;
  if (std::move(AResult).get(value) != simdjson::SUCCESS) throw TTakeOver();
  return value;
}

// Read in place: copying simdjson's fields and values stalls the walk.
template <class T>
T& Checked(simdjson::simdjson_result<T>& AResult) {
  if (AResult.error() != simdjson::SUCCESS) throw TTakeOver();
  return AResult.value_unsafe();
}

class TWalker {
 public:
  explicit TWalker(TJSONBuilder& ABuild) : FBuild(ABuild) {}

  TJSONValue* Array(od::array AArray, int ADepth) {
    if (ADepth > kMaxJSONDepth) throw TTakeOver();
    const std::size_t mark = FBuild.ItemsMark();
    for (auto item : AArray) FBuild.AddItem(Value(Checked(item), ADepth));
    return FBuild.Array(mark);
  }

  TJSONValue* Object(od::object AObject, int ADepth) {
    if (ADepth > kMaxJSONDepth) throw TTakeOver();
    const std::size_t mark = FBuild.MembersMark();
    for (auto member : AObject) {
      od::field& field = Checked(member);
      od::value& value = field.value();
      const char* from = field.key().raw();
      const char* end = NameEnd(value.raw_json_token().data());
      TJSONStringDecoded decoded;
      const String* name = end >= from ? FBuild.Name(from, end, decoded) : nullptr;
      if (name == nullptr) throw TTakeOver();
      FBuild.AddMember(name, Value(value, ADepth));
    }
    return FBuild.Object(mark);
  }

 private:
  // The quote that closes a member's name, found back from the start of its value over
  // the colon and blanks.
  static const char* NameEnd(const char* AValue) {
    const char* at = AValue - 1;
    while (IsJSONBlank(*at)) --at;
    if (*at-- != ':') throw TTakeOver();
    while (IsJSONBlank(*at)) --at;
    if (*at != '"') throw TTakeOver();
    return at;
  }

  TJSONValue* Value(od::value& AValue, int ADepth) {
    switch (Get(AValue.type())) {
      case od::json_type::array: return Array(Get(AValue.get_array()), ADepth + 1);
      case od::json_type::object: return Object(Get(AValue.get_object()), ADepth + 1);
      case od::json_type::string: return StringValue(AValue);
      default: return Scalar(Token(AValue));
    }
  }

  // A token runs to the next piece of structure, blanks included.
  static std::string_view Token(od::value& AValue) {
    std::string_view token = AValue.raw_json_token();
    while (!token.empty() && IsJSONBlank(token.back())) token.remove_suffix(1);
    return token;
  }

  // Read through simdjson too: a string it skips unread may pass for a member name before
  // a colon.
  TJSONValue* StringValue(od::value& AValue) {
    const std::string_view token = Token(AValue);
    Get(AValue.get_raw_json_string());
    TJSONStringDecoded decoded;
    TJSONValue* value = token.size() >= 2 && token.back() == '"'
                            ? FBuild.StringValue(token.data() + 1, token.data() + token.size() - 1, decoded)
                            : nullptr;
    if (value == nullptr) throw TTakeOver();
    return value;
  }

  // A literal or a number: one token, which simdjson skips as one.
  TJSONValue* Scalar(std::string_view AToken) {
    TJSONValue* value = AToken == "true"    ? FBuild.Literal<TJSONTrue>()
                        : AToken == "false" ? FBuild.Literal<TJSONFalse>()
                        : AToken == "null"  ? FBuild.Literal<TJSONNull>()
                                            : FBuild.Number(AToken);
    if (value == nullptr) throw TTakeOver();
    return value;
  }

  TJSONBuilder& FBuild;
};

// simdjson reads a little past the end of the text it is given: it gets a padded copy.
// A thread keeps its parser and copy for texts up to kKeptBytes, and so their memory.
class TPaddedReader {
 public:
  static constexpr std::size_t kKeptBytes = 64 << 20;

  simdjson::simdjson_result<od::document> Iterate(std::string_view AUtf8) {
    const std::size_t room = AUtf8.size() + simdjson::SIMDJSON_PADDING;
    if (room > FRoom) {
      FText = std::make_unique_for_overwrite<char[]>(room);
      FRoom = room;
    }
    std::memcpy(FText.get(), AUtf8.data(), AUtf8.size());
    std::memset(FText.get() + AUtf8.size(), 0, simdjson::SIMDJSON_PADDING);
    return FParser.iterate(FText.get(), AUtf8.size(), FRoom);
  }

 private:
  od::parser FParser;
  std::unique_ptr<char[]> FText;
  std::size_t FRoom = 0;
};

std::unique_ptr<TJSONValue> Read(TPaddedReader& AReader, std::string_view AUtf8, bool AArray) {
  od::document document;
  if (AReader.Iterate(AUtf8).get(document) != simdjson::SUCCESS) return nullptr;
  TJSONBuilder build(true);
  TWalker walker(build);
  try {
    TJSONValue* root =
        AArray ? walker.Array(Get(document.get_array()), 1) : walker.Object(Get(document.get_object()), 1);
    // Anything after the root is left over.
    const char* rest = nullptr;
    if (document.current_location().get(rest) == simdjson::SUCCESS) return nullptr;
    return build.Finish(root);
  } catch (const TTakeOver&) {
    return nullptr;
  }
}

}  // namespace

std::unique_ptr<TJSONValue> ReadJSONWithSimdjson(std::string_view AUtf8) {
  if (AUtf8.starts_with(kJSONByteOrderMark)) AUtf8.remove_prefix(kJSONByteOrderMark.size());
  const std::size_t first = AUtf8.find_first_not_of(" \t\n\r");
  if (first == std::string_view::npos || (AUtf8[first] != '[' && AUtf8[first] != '{')) return nullptr;
  if (AUtf8.size() > TPaddedReader::kKeptBytes) {
    TPaddedReader once;
    return Read(once, AUtf8, AUtf8[first] == '[');
  }
  thread_local TPaddedReader kept;
  return Read(kept, AUtf8, AUtf8[first] == '[');
}

}  // namespace rtl
