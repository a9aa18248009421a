// Parsing goes through nlohmann-json's SAX interface straight into our document model,
// so member order and duplicate names survive and no intermediate tree is built.
#include <nlohmann/json.hpp>

#include "platform/rtl/Json.h"
#include "platform/rtl/Utf8.h"

namespace rtl {
namespace {

class TDocumentBuilder : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::unique_ptr<TJSONValue> root;
  std::string error;
  size_t errorOffset = 0;

  bool null() override { return Put(std::make_unique<TJSONNull>()); }
  bool boolean(bool value) override {
    if (value) return Put(std::make_unique<TJSONTrue>());
    return Put(std::make_unique<TJSONFalse>());
  }
  bool number_integer(number_integer_t value) override {
    return Put(std::make_unique<TJSONNumber>(static_cast<Int64>(value)));
  }
  bool number_unsigned(number_unsigned_t value) override {
    // Keeps the text of integers above the signed 64-bit range.
    return Put(TJSONNumber::FromText(Utf8ToString(std::to_string(value))));
  }
  bool number_float(number_float_t, const string_t& text) override {
    return Put(TJSONNumber::FromText(Utf8ToString(text)));
  }
  bool string(string_t& value) override { return Put(std::make_unique<TJSONString>(Utf8ToString(value))); }
  bool binary(binary_t&) override { return false; }  // not produced by the JSON format
  bool key(string_t& name) override {
    FKey = Utf8ToString(name);
    return true;
  }
  bool start_object(std::size_t) override { return Open(std::make_unique<TJSONObject>()); }
  bool start_array(std::size_t) override { return Open(std::make_unique<TJSONArray>()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
    std::string message = ex.what();
    // Drop the library's "[json.exception.parse_error.101] " tag.
    if (const auto tagEnd = message.find("] ");
        message.rfind("[json.exception", 0) == 0 && tagEnd != std::string::npos) {
      message.erase(0, tagEnd + 2);
    }
    Fail("JSON parser: " + message, position > 0 ? position - 1 : 0);
    return false;
  }

 private:
  std::vector<TJSONValue*> FOpen;  // containers being filled, innermost last
  String FKey;

  bool Put(std::unique_ptr<TJSONValue> value) {
    if (FOpen.empty()) {
      root = std::move(value);
    } else if (auto* object = dynamic_cast<TJSONObject*>(FOpen.back())) {
      object->AddPair(FKey, std::move(value));
    } else {
      static_cast<TJSONArray*>(FOpen.back())->Add(std::move(value));
    }
    return true;
  }

  bool Open(std::unique_ptr<TJSONValue> container) {
    if (FOpen.size() >= static_cast<size_t>(kMaxJSONDepth)) {
      Fail("JSON parser: nesting deeper than " + std::to_string(kMaxJSONDepth) + " levels", 0);
      return false;
    }
    TJSONValue* raw = container.get();
    Put(std::move(container));
    FOpen.push_back(raw);
    return true;
  }

  bool Close() {
    FOpen.pop_back();
    return true;
  }

  void Fail(std::string message, size_t offset) {
    if (error.empty()) {
      error = std::move(message);
      errorOffset = offset;
    }
  }
};

}  // namespace

std::unique_ptr<TJSONValue> ParseJSONValue(const String& text, bool raiseOnError) {
  const std::string utf8 = StringToUtf8(text);
  TDocumentBuilder builder;
  const bool ok = nlohmann::json::sax_parse(utf8, &builder, nlohmann::json::input_format_t::json, true);
  if (ok && builder.root) return std::move(builder.root);
  if (raiseOnError) {
    throw EJSONParseException(Utf8ToString(builder.error.empty() ? "JSON parser: invalid text" : builder.error),
                              static_cast<Integer>(builder.errorOffset));
  }
  return nullptr;
}

}  // namespace rtl
