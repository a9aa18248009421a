/*
 * Implements the counted base objects: each starts with one hold, retain adds one and release
 * subtracts one, and the release that brings the count from one to zero deletes the object through
 * its virtual destructor. Data objects copy their bytes on creation and save them through an
 * atomic file write. Dictionaries keep a vector of key and value pairs searched linearly, so
 * setting a key again overwrites it where it stands. File URLs only record the path and the
 * directory flag.
 */
#include "platform/native/CoreFoundation.h"

#include <algorithm>

#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

namespace ios {

void CFRetainObject(const CFType* AObject) {
  // Relaxed order is enough here because the caller already holds the object and the increment
  // publishes nothing.
  if (AObject) AObject->FReferences.fetch_add(1, std::memory_order_relaxed);
}

void CFRelease(const CFType* AObject) {
  // fetch_sub returns the count before subtracting, so 1 means this was the last hold; acq_rel
  // makes the other holders' earlier writes visible before the delete.
  if (AObject && AObject->FReferences.fetch_sub(1, std::memory_order_acq_rel) == 1) delete AObject;
}

CFDataRef CFDataCreate(const std::uint8_t* ABytes, std::size_t ALength) {
  auto* data = new CFData;
  data->Bytes.assign(ABytes, ABytes + ALength);
  return data;
}

CFMutableDataRef CFDataCreateMutable() { return new CFData; }

const std::uint8_t* CFDataGetBytePtr(CFDataRef AData) { return AData->Bytes.data(); }

std::size_t CFDataGetLength(CFDataRef AData) { return AData->Bytes.size(); }

bool CFDataWriteToFile(CFDataRef AData, const rtl::String& AFileName) {
  try {
    rtl::SaveFileAtomically(AFileName, [&](rtl::TStream& AStream) {
      // Empty data writes no buffer, so the saved file ends up empty.
      if (!AData->Bytes.empty()) AStream.WriteBuffer(AData->Bytes.data(), rtl::Int64(AData->Bytes.size()));
    });
    return true;
  } catch (const rtl::Exception&) {
    return false;
  }
}

CFMutableDictionaryRef CFDictionaryCreateMutable() { return new CFDictionary; }

void CFDictionarySetValue(CFMutableDictionaryRef ADictionary, const rtl::String& AKey, CFDictionaryValue AValue) {
  auto& entries = ADictionary->Entries;
  const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& E) { return E.first == AKey; });
  if (found != entries.end())
    found->second = std::move(AValue);
  else
    entries.emplace_back(AKey, std::move(AValue));
}

const CFDictionaryValue* CFDictionaryGetValue(CFDictionaryRef ADictionary, const rtl::String& AKey) {
  // A nil dictionary gives nil, which also lets CFDictionaryGet be called on nil.
  if (!ADictionary) return nullptr;
  const auto& entries = ADictionary->Entries;
  const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& E) { return E.first == AKey; });
  return found != entries.end() ? &found->second : nullptr;
}

// The path style is not read, since POSIX is the only style.
CFURLRef CFURLCreateWithFileSystemPath(const rtl::String& AFilePath, CFURLPathStyle, bool AIsDirectory) {
  auto* url = new CFURL;
  url->Path = AFilePath;
  url->IsDirectory = AIsDirectory;
  return url;
}

}  // namespace ios
