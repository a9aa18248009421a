#pragma once
// Stand-in for the Foundation objects the library hands to the platform: strings, data,
// numbers, file URLs and mutable dictionaries. Objects are shared: a NSRef is one retain,
// dropping it releases; nil is an empty NSRef.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rtl/BaseTypes.h"

namespace ios {

using NSUInteger = rtl::Cardinal;

class NSObject {
 public:
  virtual ~NSObject() = default;
};

template <class T>
using NSRef = std::shared_ptr<T>;

class NSString : public NSObject {
 public:
  explicit NSString(rtl::String AText) : FText(std::move(AText)) {}
  // A string of ALength UTF-16 code units; nil characters with a length give nil.
  static NSRef<NSString> stringWithCharacters(const char16_t* ACharacters, NSUInteger ALength);
  static NSRef<NSString> stringWithUTF8String(const std::string& AText);

  NSUInteger length() const { return static_cast<NSUInteger>(FText.size()); }
  const rtl::String& characters() const { return FText; }
  std::string UTF8String() const;
  bool isEqualToString(const NSString& AOther) const { return FText == AOther.FText; }

 private:
  rtl::String FText;
};

class NSData : public NSObject {
 public:
  explicit NSData(rtl::TBytes ABytes) : FBytes(std::move(ABytes)) {}
  static NSRef<NSData> dataWithBytes(const void* ABytes, NSUInteger ALength);

  const rtl::Byte* bytes() const { return FBytes.data(); }
  NSUInteger length() const { return static_cast<NSUInteger>(FBytes.size()); }

 private:
  rtl::TBytes FBytes;
};

class NSNumber : public NSObject {
 public:
  explicit NSNumber(double AValue) : FValue(AValue) {}
  static NSRef<NSNumber> numberWithBool(bool AValue) { return std::make_shared<NSNumber>(AValue ? 1 : 0); }
  static NSRef<NSNumber> numberWithFloat(float AValue) { return std::make_shared<NSNumber>(AValue); }

  bool boolValue() const { return FValue != 0; }
  float floatValue() const { return static_cast<float>(FValue); }
  double doubleValue() const { return FValue; }
  // Whole numbers up to 2^53 in full ("1" for true, "1000000"); any other value in the
  // shortest text that reads back as it ("1.5", "-0.25", "1e+21").
  rtl::String stringValue() const;

 private:
  double FValue;
};

class NSURL : public NSObject {
 public:
  explicit NSURL(rtl::String APath) : FPath(std::move(APath)) {}
  // A file URL of an absolute or relative path (not checked for existence); nil for nil.
  static NSRef<NSURL> fileURLWithPath(const NSRef<NSString>& APath);

  const rtl::String& path() const { return FPath; }

 private:
  rtl::String FPath;
};

// Keys are strings compared by text; the entries keep the order they were first set in.
class NSMutableDictionary : public NSObject {
 public:
  static NSRef<NSMutableDictionary> dictionaryWithCapacity(NSUInteger ACapacity);

  // Replaces the value of an existing key in place.
  void setObject(NSRef<NSObject> AObject, const NSRef<NSString>& AKey);
  // Nil when the key is absent.
  NSRef<NSObject> objectForKey(const rtl::String& AKey) const;
  NSUInteger count() const { return static_cast<NSUInteger>(FEntries.size()); }
  // The entries in order, for readers of the whole dictionary.
  const std::vector<std::pair<rtl::String, NSRef<NSObject>>>& entries() const { return FEntries; }

 private:
  std::vector<std::pair<rtl::String, NSRef<NSObject>>> FEntries;
};

}  // namespace ios
