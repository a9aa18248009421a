// Reads JSON text straight into our document model, so member order, duplicate names and
// the text of every number (also beyond the double range, and "-0") survive.
#include <string>
#include <string_view>

#include "rtl/JsonBuilder.h"
#include "rtl/JsonReaders.h"
#include "rtl/Utf8.h"

namespace rtl {
namespace {

// The messages of TJSONStringFault, in its order (None has none).
constexpr std::string_view kStringFaults[] = {
    "",
    "control character in a string (it must be escaped)",
    "invalid escape in a string",
    "\\u needs four hexadecimal digits",
    "low surrogate without a high one",
    "high surrogate without a low one",
};

// Reads the UTF-8 form of the text, so that error offsets count its bytes. Every error
// raises EJSONParseException at the offset of the first byte that does not fit.
class TJSONTextReader {
 public:
  explicit TJSONTextReader(std::string_view text) : FText(text), FBuild(TJSONSource::Plain) {}

  std::unique_ptr<TJSONValue> Document() {
    if (FText.starts_with(kJSONByteOrderMark)) FPos = kJSONByteOrderMark.size();
    TJSONValue* value = Value(0);
    SkipBlanks();
    if (FPos < FText.size()) Expected("the end of the text");
    return FBuild.Finish(value);
  }

 private:
  [[noreturn]] static void FailAt(size_t offset, std::string_view message) {
    throw EJSONParseException(Utf8ToString("JSON parser: " + std::string(message)), static_cast<Integer>(offset));
  }

  [[noreturn]] void Expected(const std::string& what) const {
    std::string found = "the end of the text";
    if (FPos < FText.size()) {
      const unsigned char c = FText[FPos];
      found = c >= 0x20 && c < 0x7F ? "'" + std::string(1, char(c)) + "'"
              : c < 0x80            ? "a control character"
                                    : "a non-ASCII character";
    }
    FailAt(FPos, "expected " + what + ", found " + found);
  }

  void SkipBlanks() {
    while (FPos < FText.size() && IsJSONBlank(FText[FPos])) ++FPos;
  }

  // The character after blanks, or -1 at the end.
  int Next() {
    SkipBlanks();
    return FPos < FText.size() ? static_cast<unsigned char>(FText[FPos]) : -1;
  }

  TJSONValue* Value(int depth) {
    const int c = Next();
    switch (c) {
      case '{': return Object(depth + 1);
      case '[': return Array(depth + 1);
      case '"': return StringAt(&TJSONBuilder::StringValue);
      case 't': return Literal<TJSONTrue>("true");
      case 'f': return Literal<TJSONFalse>("false");
      case 'n': return Literal<TJSONNull>("null");
      default:
        if (c == '-' || (c >= '0' && c <= '9')) return Number();
        Expected("a value");
    }
  }

  // Enters the object or array whose bracket is at the position; false when it closes
  // right away.
  bool Open(int depth, char close) {
    if (depth > kMaxJSONDepth) FailAt(FPos, "nesting deeper than " + std::to_string(kMaxJSONDepth) + " levels");
    ++FPos;
    if (Next() != close) return true;
    ++FPos;
    return false;
  }

  // After a member or an element: true for ",", false for the closing bracket.
  bool MoreItems(char close) {
    const int c = Next();
    if (c != ',' && c != close) Expected(std::string("',' or '") + close + "'");
    ++FPos;
    return c == ',';
  }

  TJSONValue* Object(int depth) {
    const size_t mark = FBuild.MembersMark();
    if (Open(depth, '}')) {
      do {
        if (Next() != '"') Expected("a member name");
        const String* name = StringAt(&TJSONBuilder::Name);
        if (Next() != ':') Expected("':'");
        ++FPos;
        TJSONValue* value = Value(depth);
        FBuild.AddMember(name, value);
      } while (MoreItems('}'));
    }
    return FBuild.Object(mark);
  }

  TJSONValue* Array(int depth) {
    const size_t mark = FBuild.ItemsMark();
    if (Open(depth, ']')) {
      do {
        FBuild.AddItem(Value(depth));
      } while (MoreItems(']'));
    }
    return FBuild.Array(mark);
  }

  template <class T>
  TJSONValue* Literal(std::string_view word) {
    if (FText.substr(FPos, word.size()) != word) FailAt(FPos, "invalid literal, expected " + std::string(word));
    FPos += word.size();
    return FBuild.Literal<T>();
  }

  // No valid text has a number character right after a number, so the whole run of them
  // is the number; its grammar is the model's.
  TJSONValue* Number() {
    const size_t start = FPos;
    const auto inNumber = [](char c) {
      return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    };
    while (FPos < FText.size() && inNumber(FText[FPos])) ++FPos;
    const std::string_view text = FText.substr(start, FPos - start);
    if (TJSONValue* number = FBuild.Number(text)) return number;
    FailAt(start, "invalid number '" + std::string(text) + "'");
  }

  // The string whose opening quote is at the position, made by the builder's AMake. Its
  // characters are read to the end of the text when it is not closed, so that a fault
  // inside comes before the missing quote.
  template <class T>
  T* StringAt(T* (TJSONBuilder::*AMake)(const char*, const char*, TJSONStringDecoded&)) {
    const char* from = FText.data() + FPos + 1;
    const char* end = FText.data() + FText.size();
    const char* quote = FindJSONStringEnd(from, end);
    TJSONStringDecoded decoded;
    T* made = (FBuild.*AMake)(from, quote, decoded);
    if (made == nullptr) FailAt(decoded.Stop - FText.data(), kStringFaults[static_cast<size_t>(decoded.Fault)]);
    if (quote == end) FailAt(FText.size(), "unterminated string");
    FPos = static_cast<size_t>(quote + 1 - FText.data());
    return made;
  }

  std::string_view FText;
  size_t FPos = 0;
  TJSONBuilder FBuild;
};

}  // namespace

std::unique_ptr<TJSONValue> ReadJSON(std::string_view AUtf8) { return TJSONTextReader(AUtf8).Document(); }

std::unique_ptr<TJSONValue> ParseJSONValue(std::string_view utf8, bool raiseOnError) {
  if (std::unique_ptr<TJSONValue> document = ReadJSONWithSimdjson(utf8)) return document;
  try {
    return ReadJSON(utf8);
  } catch (const EJSONParseException&) {
    if (raiseOnError) throw;
    return nullptr;
  }
}

std::unique_ptr<TJSONValue> ParseJSONValue(const String& text, bool raiseOnError) {
  return ParseJSONValue(std::string_view(StringToUtf8(text)), raiseOnError);
}

}  // namespace rtl
