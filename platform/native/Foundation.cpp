/*
 * Implements the factories and conversions of the shared Foundation objects, each returned as a
 * shared_ptr. Strings hold UTF-16 text and convert to and from UTF-8. Numbers keep a double and
 * print whole values in full. The dictionary is a vector of pairs matched linearly by key text.
 */
#include "platform/native/Foundation.h"

#include <charconv>
#include <cmath>

#include "rtl/Utf8.h"

namespace ios {

NSRef<NSString> NSString::stringWithCharacters(const char16_t* ACharacters, NSUInteger ALength) {
  // Nil characters with a zero length give an empty string; with a nonzero length they give nil.
  if (!ACharacters) return ALength ? nullptr : std::make_shared<NSString>(rtl::String());
  return std::make_shared<NSString>(rtl::String(ACharacters, ALength));
}

NSRef<NSString> NSString::stringWithUTF8String(const std::string& AText) {
  return std::make_shared<NSString>(rtl::Utf8ToString(AText));
}

std::string NSString::UTF8String() const { return rtl::StringToUtf8(FText); }

rtl::String NSNumber::stringValue() const {
  // Every whole number a double holds exactly is written in full, never as "1e+06".
  constexpr double kExactLimit = 9007199254740992.0;  // 2^53
  // Example: 1e6 is whole and no larger than 2^53, so it is printed fixed as "1000000". 1e21 is
  // over the limit and takes the shortest form "1e+21". Infinity fails the magnitude test and NaN
  // fails the trunc test, so both take the shortest form.
  const bool whole = std::trunc(FValue) == FValue && std::fabs(FValue) <= kExactLimit;
  // 32 characters fit both cases: a fixed whole number up to 2^53 is at most 17 digits plus a
  // sign, and the shortest form of any double is at most 24 characters.
  char buffer[32];
  const auto end = whole ? std::to_chars(buffer, buffer + sizeof buffer, FValue, std::chars_format::fixed).ptr
                         : std::to_chars(buffer, buffer + sizeof buffer, FValue).ptr;
  return rtl::String(buffer, end);
}

NSRef<NSData> NSData::dataWithBytes(const void* ABytes, NSUInteger ALength) {
  const auto* bytes = static_cast<const rtl::Byte*>(ABytes);
  // Nil bytes give empty data whatever the length.
  return std::make_shared<NSData>(bytes ? rtl::TBytes(bytes, bytes + ALength) : rtl::TBytes());
}

NSRef<NSURL> NSURL::fileURLWithPath(const NSRef<NSString>& APath) {
  return APath ? std::make_shared<NSURL>(APath->characters()) : nullptr;
}

NSRef<NSMutableDictionary> NSMutableDictionary::dictionaryWithCapacity(NSUInteger ACapacity) {
  auto result = std::make_shared<NSMutableDictionary>();
  result->FEntries.reserve(ACapacity);
  return result;
}

void NSMutableDictionary::setObject(NSRef<NSObject> AObject, const NSRef<NSString>& AKey) {
  // A nil key is ignored, and the object is not stored.
  if (!AKey) return;
  for (auto& entry : FEntries) {
    if (entry.first == AKey->characters()) {
      entry.second = std::move(AObject);
      return;
    }
  }
  // A new key is appended, which keeps the first-set order.
  FEntries.emplace_back(AKey->characters(), std::move(AObject));
}

NSRef<NSObject> NSMutableDictionary::objectForKey(const rtl::String& AKey) const {
  for (const auto& entry : FEntries)
    if (entry.first == AKey) return entry.second;
  return nullptr;
}

}  // namespace ios
