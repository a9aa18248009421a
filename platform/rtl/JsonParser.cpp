// Reads JSON text straight into our document model, so member order, duplicate names and
// the text of every number (also beyond the double range, and "-0") survive.
#include <string>
#include <string_view>

#include "platform/rtl/HexDigits.h"
#include "platform/rtl/Json.h"
#include "platform/rtl/Utf8.h"

namespace rtl {
namespace {

// Reads the UTF-8 form of the text, so that error offsets count its bytes. Every error
// raises EJSONParseException at the offset of the first byte that does not fit.
class TReader {
 public:
  explicit TReader(std::string_view text) : FText(text) {}

  std::unique_ptr<TJSONValue> Document() {
    if (FText.starts_with(kByteOrderMark)) FPos = kByteOrderMark.size();
    std::unique_ptr<TJSONValue> value = Value(0);
    SkipBlanks();
    if (FPos < FText.size()) Expected("the end of the text");
    return value;
  }

 private:
  static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

  [[noreturn]] static void FailAt(size_t offset, const std::string& message) {
    throw EJSONParseException(Utf8ToString("JSON parser: " + message), static_cast<Integer>(offset));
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
    while (FPos < FText.size() &&
           (FText[FPos] == ' ' || FText[FPos] == '\t' || FText[FPos] == '\n' || FText[FPos] == '\r'))
      ++FPos;
  }

  // The character after blanks, or -1 at the end.
  int Next() {
    SkipBlanks();
    return FPos < FText.size() ? static_cast<unsigned char>(FText[FPos]) : -1;
  }

  std::unique_ptr<TJSONValue> Value(int depth) {
    const int c = Next();
    switch (c) {
      case '{': return Object(depth + 1);
      case '[': return Array(depth + 1);
      case '"': return std::make_unique<TJSONString>(StringText());
      case 't': return Literal("true", std::make_unique<TJSONTrue>());
      case 'f': return Literal("false", std::make_unique<TJSONFalse>());
      case 'n': return Literal("null", std::make_unique<TJSONNull>());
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

  std::unique_ptr<TJSONValue> Object(int depth) {
    auto object = std::make_unique<TJSONObject>();
    if (!Open(depth, '}')) return object;
    do {
      if (Next() != '"') Expected("a member name");
      const String name = StringText();
      if (Next() != ':') Expected("':'");
      ++FPos;
      object->AddPair(name, Value(depth));
    } while (MoreItems('}'));
    return object;
  }

  std::unique_ptr<TJSONValue> Array(int depth) {
    auto array = std::make_unique<TJSONArray>();
    if (!Open(depth, ']')) return array;
    do {
      array->Add(Value(depth));
    } while (MoreItems(']'));
    return array;
  }

  std::unique_ptr<TJSONValue> Literal(std::string_view word, std::unique_ptr<TJSONValue> value) {
    if (FText.substr(FPos, word.size()) != word) FailAt(FPos, "invalid literal, expected " + std::string(word));
    FPos += word.size();
    return value;
  }

  // No valid text has a number character right after a number, so the whole run of them
  // is the number; its grammar is the model's.
  std::unique_ptr<TJSONValue> Number() {
    const size_t start = FPos;
    const auto inNumber = [](char c) {
      return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    };
    while (FPos < FText.size() && inNumber(FText[FPos])) ++FPos;
    const std::string_view text = FText.substr(start, FPos - start);
    try {
      return TJSONNumber::FromText(Utf8ToString(text));
    } catch (const EConvertError&) {
      FailAt(start, "invalid number '" + std::string(text) + "'");
    }
  }

  // The string whose opening quote is at the position.
  String StringText() {
    String out;
    size_t run = ++FPos;  // start of the characters taken as they are
    for (;;) {
      if (FPos >= FText.size()) FailAt(FPos, "unterminated string");
      const unsigned char c = FText[FPos];
      if (c == '"' || c == '\\') {
        out += Utf8ToString(FText.substr(run, FPos - run));
        if (c == '"') {
          ++FPos;
          return out;
        }
        Escape(out);
        run = FPos;
      } else if (c < 0x20) {
        FailAt(FPos, "control character in a string (it must be escaped)");
      } else {
        ++FPos;
      }
    }
  }

  // The escape whose reverse solidus is at the position.
  void Escape(String& out) {
    const size_t start = FPos;
    const char kind = FPos + 1 < FText.size() ? FText[FPos + 1] : '\0';
    FPos += 2;
    switch (kind) {
      case '"': out += u'"'; return;
      case '\\': out += u'\\'; return;
      case '/': out += u'/'; return;
      case 'b': out += u'\b'; return;
      case 'f': out += u'\f'; return;
      case 'n': out += u'\n'; return;
      case 'r': out += u'\r'; return;
      case 't': out += u'\t'; return;
      case 'u': break;
      default: FailAt(start, "invalid escape in a string");
    }
    const Char unit = HexUnit(start);
    // The model's strings hold Unicode text: a surrogate counts only as a whole pair.
    if (unit >= 0xDC00 && unit <= 0xDFFF) FailAt(start, "low surrogate without a high one");
    out += unit;
    if (unit < 0xD800 || unit > 0xDBFF) return;
    if (FText.substr(FPos, 2) != "\\u") FailAt(start, "high surrogate without a low one");
    FPos += 2;
    const Char low = HexUnit(start);
    if (low < 0xDC00 || low > 0xDFFF) FailAt(start, "high surrogate without a low one");
    out += low;
  }

  // The four hexadecimal digits at the position, of the escape that starts at start.
  Char HexUnit(size_t start) {
    if (FText.size() - FPos < 4) FailAt(start, "\\u needs four hexadecimal digits");
    int value = 0;
    for (size_t i = 0; i < 4; ++i) {
      const int digit = HexDigitValue(static_cast<unsigned char>(FText[FPos + i]));
      if (digit < 0) FailAt(start, "\\u needs four hexadecimal digits");
      value = value * 16 + digit;
    }
    FPos += 4;
    return static_cast<Char>(value);
  }

  std::string_view FText;
  size_t FPos = 0;
};

}  // namespace

std::unique_ptr<TJSONValue> ParseJSONValue(const String& text, bool raiseOnError) {
  const std::string utf8 = StringToUtf8(text);
  try {
    return TReader(utf8).Document();
  } catch (const EJSONParseException&) {
    if (raiseOnError) throw;
    return nullptr;
  }
}

}  // namespace rtl
