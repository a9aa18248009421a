#pragma once
// Stand-in for the counted objects of the platform's base framework that its PDF functions
// take and give: byte data, ordered dictionaries of settings, file URLs, and the geometry
// records. Whoever creates or retains an object releases it (CFRelease); the last release
// frees it.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

#include "rtl/BaseTypes.h"

namespace ios {

struct CGPoint {
  double x = 0;
  double y = 0;
};
struct CGSize {
  double width = 0;
  double height = 0;
};
struct CGRect {
  CGPoint origin;
  CGSize size;
};
inline CGRect CGRectMake(double AX, double AY, double AWidth, double AHeight) { return {{AX, AY}, {AWidth, AHeight}}; }
inline bool CGRectIsEmpty(const CGRect& ARect) { return !(ARect.size.width > 0 && ARect.size.height > 0); }

class CFType {
 public:
  virtual ~CFType() = default;
  CFType(const CFType&) = delete;
  CFType& operator=(const CFType&) = delete;

 protected:
  CFType() = default;

 private:
  friend void CFRetainObject(const CFType* AObject);
  friend void CFRelease(const CFType* AObject);
  mutable std::atomic<int> FReferences{1};
};

// One more holder; nil stays nil.
void CFRetainObject(const CFType* AObject);
template <class T>
T* CFRetain(T* AObject) {
  CFRetainObject(AObject);
  return AObject;
}
// Drops one hold; the last frees the object (nil is ignored).
void CFRelease(const CFType* AObject);

// Bytes, growable (the mutable data object the PDF context writes into).
class CFData : public CFType {
 public:
  rtl::TBytes Bytes;
};
using CFDataRef = CFData*;
using CFMutableDataRef = CFData*;

// A copy of ALength bytes from ABytes.
CFDataRef CFDataCreate(const std::uint8_t* ABytes, std::size_t ALength);
CFMutableDataRef CFDataCreateMutable();
const std::uint8_t* CFDataGetBytePtr(CFDataRef AData);
std::size_t CFDataGetLength(CFDataRef AData);
// Writes the bytes to the file, always atomically: beside it first, renamed over it only
// on success, so a failed write leaves the file as it was. False on failure.
bool CFDataWriteToFile(CFDataRef AData, const rtl::String& AFileName);

// What a dictionary of settings holds: a text, a list of texts, a yes/no number or bytes.
using CFDictionaryValue = std::variant<rtl::String, std::vector<rtl::String>, bool, rtl::TBytes>;

// Keys in the order they were first set; setting a key again replaces its value in place.
class CFDictionary : public CFType {
 public:
  std::vector<std::pair<rtl::String, CFDictionaryValue>> Entries;
};
using CFDictionaryRef = const CFDictionary*;
using CFMutableDictionaryRef = CFDictionary*;

CFMutableDictionaryRef CFDictionaryCreateMutable();
void CFDictionarySetValue(CFMutableDictionaryRef ADictionary, const rtl::String& AKey, CFDictionaryValue AValue);
// The value under AKey, nil when there is none (or no dictionary).
const CFDictionaryValue* CFDictionaryGetValue(CFDictionaryRef ADictionary, const rtl::String& AKey);
// The text, list or number under AKey, nil when the key is missing or holds another kind.
template <class T>
const T* CFDictionaryGet(CFDictionaryRef ADictionary, const rtl::String& AKey) {
  const CFDictionaryValue* value = CFDictionaryGetValue(ADictionary, AKey);
  return value ? std::get_if<T>(value) : nullptr;
}

// A file URL; only the POSIX path style exists here.
enum CFURLPathStyle { kCFURLPOSIXPathStyle = 0 };
class CFURL : public CFType {
 public:
  rtl::String Path;
  bool IsDirectory = false;
};
using CFURLRef = const CFURL*;

CFURLRef CFURLCreateWithFileSystemPath(const rtl::String& AFilePath, CFURLPathStyle AStyle, bool AIsDirectory);

}  // namespace ios
