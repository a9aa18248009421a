#pragma once
// JSON document model: values, objects that keep member order and duplicate names,
// arrays, and a parser with a nesting limit.
//
// Ownership follows the run-time library: a tree owns its children (values handed to
// AddPair/Add are adopted), a value returned by a lookup belongs to its tree, and a
// parse result belongs to the caller.
#include <memory>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/Types.h"

namespace rtl {

class EJSONParseException : public Exception {
 public:
  EJSONParseException(String message, Integer offset) : Exception(std::move(message)), FOffset(offset) {}
  // Zero-based offset in the UTF-8 form of the text where parsing stopped.
  Integer Offset() const { return FOffset; }

 private:
  Integer FOffset;
};

class TJSONValue : public TObject {
 public:
  // The plain text of the value: a string without quotes or escapes, a number's text,
  // "true", "false", "null"; empty for objects and arrays.
  virtual String Value() const { return String(); }
  // Compact JSON text; non-ASCII characters are written as they are.
  String ToString() const;
  // Compact JSON text with every character above 127 written as \uXXXX.
  String ToJSON() const;
  // Deep copy, owned by the caller.
  virtual std::unique_ptr<TJSONValue> Clone() const = 0;
  // Path lookup: member names joined by ".", array positions in brackets
  // ("a.b[0]", "[1].c", "a['x.y']"); nil when any step is missing.
  TJSONValue* FindValue(const String& path);
  const TJSONValue* FindValue(const String& path) const;

  virtual void WriteTo(String& out, bool asciiOnly) const = 0;
};

class TJSONString : public TJSONValue {
 public:
  explicit TJSONString(String value = String()) : FValue(std::move(value)) {}
  String Value() const override { return FValue; }
  std::unique_ptr<TJSONValue> Clone() const override;
  void WriteTo(String& out, bool asciiOnly) const override;

 private:
  String FValue;
};

// Keeps the number's text as written, so reading and writing do not change it: "-0",
// "1.50" and numbers beyond the double range ("1e999") are written back as they came.
class TJSONNumber : public TJSONValue {
 public:
  explicit TJSONNumber(Int64 value);
  explicit TJSONNumber(double value);
  // Text in JSON number syntax; raises EConvertError for anything else.
  static std::unique_ptr<TJSONNumber> FromText(const String& text);

  String Value() const override { return FText; }
  // The nearest double ("-0" gives -0.0, numbers too small for a double give zero).
  // Infinity is no JSON value, so a number beyond the double range raises EConvertError
  // "'<text>' is not a valid floating point value", as StrToFloat does.
  double AsDouble() const;
  // Whole numbers exactly; other numbers truncated toward zero; both clamped to the range
  // (also numbers beyond the double range).
  Int64 AsInt64() const;
  Integer AsInt() const;
  std::unique_ptr<TJSONValue> Clone() const override;
  void WriteTo(String& out, bool asciiOnly) const override;

 private:
  struct TextTag {};
  TJSONNumber(String text, TextTag) : FText(std::move(text)) {}
  String FText;
};

class TJSONBool : public TJSONValue {
 public:
  explicit TJSONBool(bool value) : FValue(value) {}
  bool AsBoolean() const { return FValue; }
  String Value() const override { return FValue ? u"true" : u"false"; }
  std::unique_ptr<TJSONValue> Clone() const override;
  void WriteTo(String& out, bool asciiOnly) const override;

 private:
  bool FValue;
};

class TJSONTrue : public TJSONBool {
 public:
  TJSONTrue() : TJSONBool(true) {}
};

class TJSONFalse : public TJSONBool {
 public:
  TJSONFalse() : TJSONBool(false) {}
};

class TJSONNull : public TJSONValue {
 public:
  String Value() const override { return u"null"; }
  std::unique_ptr<TJSONValue> Clone() const override;
  void WriteTo(String& out, bool asciiOnly) const override;
};

class TJSONPair : public TObject {
 public:
  TJSONPair(String name, std::unique_ptr<TJSONValue> value);
  const String& Name() const { return FName; }
  TJSONValue* JsonValue() const { return FValue.get(); }
  // Replaces the value; the old one is freed.
  void SetJsonValue(std::unique_ptr<TJSONValue> value) { FValue = std::move(value); }

 private:
  String FName;
  std::unique_ptr<TJSONValue> FValue;
};

class TJSONObject : public TJSONValue {
 public:
  TJSONObject() = default;

  // Appends a member (duplicates are kept) and adopts the value; returns this object.
  TJSONObject* AddPair(const String& name, TJSONValue* value);
  TJSONObject* AddPair(const String& name, std::unique_ptr<TJSONValue> value);
  TJSONObject* AddPair(const String& name, const String& value);

  Integer Count() const { return static_cast<Integer>(FPairs.size()); }
  // Raises EListError for an index out of range.
  TJSONPair* Pairs(Integer index) const;
  // The first member with exactly this name, or nil.
  TJSONPair* Get(const String& name) const;
  TJSONValue* GetValue(const String& name) const;
  // Detaches the first member with this name; the caller owns it (nil when absent).
  std::unique_ptr<TJSONPair> RemovePair(const String& name);

  std::unique_ptr<TJSONValue> Clone() const override;
  void WriteTo(String& out, bool asciiOnly) const override;

 private:
  std::vector<std::unique_ptr<TJSONPair>> FPairs;
};

class TJSONArray : public TJSONValue {
 public:
  TJSONArray() = default;

  // Appends and adopts the value; returns this array.
  TJSONArray* Add(TJSONValue* value);
  TJSONArray* Add(std::unique_ptr<TJSONValue> value);

  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  // Raises EListError for an index out of range.
  TJSONValue* Items(Integer index) const;
  // Detaches the element; the caller owns it. Raises EListError for a bad index.
  std::unique_ptr<TJSONValue> Remove(Integer index);

  std::unique_ptr<TJSONValue> Clone() const override;
  void WriteTo(String& out, bool asciiOnly) const override;

 private:
  std::vector<std::unique_ptr<TJSONValue>> FItems;
};

// Deepest nesting of objects and arrays the parser accepts.
inline constexpr int kMaxJSONDepth = 512;

// Parses a whole JSON text (surrounding white space and a leading byte order mark
// allowed). Malformed text, text nested deeper than kMaxJSONDepth or trailing characters
// give nil, or raise EJSONParseException naming the problem when raiseOnError is set.
// Escaped surrogates must come in pairs; numbers of any size are kept as text.
std::unique_ptr<TJSONValue> ParseJSONValue(const String& text, bool raiseOnError = false);

}  // namespace rtl
