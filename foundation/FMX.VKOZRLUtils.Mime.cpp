#include "foundation/FMX.VKOZRLUtils.Mime.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/FilePaths.h"
#include "rtl/StringFunctions.h"
#include "rtl/StringList.h"

namespace vkozrl {

using namespace rtl;

namespace mime {

namespace {

bool IsAscii(const String& S) {
  return std::ranges::all_of(S, [](Char c) { return c < 0x80; });
}

}  // namespace

// The process-wide table: its extension=type lines in table order, and two indexes built
// from them once so that lookups need no scan. Read-only after construction.
class TMimeTypes {
 public:
  TMimeTypes() {
    RegisterMimeTypes();
    BuildIndexes();
  }

  // The type of the first line whose name equals AExt without regard to case; "" when none.
  String TypeOfExtension(const String& AExt) const {
    // Every name is ASCII, so an ASCII key matches exactly the names equal to it after
    // ASCII case folding. Any other key gets the list's own Unicode comparison.
    if (!IsAscii(AExt)) {
      const Integer index = FLines.IndexOfName(AExt);
      return index < 0 ? String() : FLines.ValueFromIndex(index);
    }
    const auto found = FTypeByExtension.find(LowerCase(AExt));
    return found == FTypeByExtension.end() ? String() : found->second;
  }

  // The name of the first line whose value is AMime exactly; "" when none.
  String ExtensionOfType(const String& AMime) const {
    const auto found = FExtensionByType.find(AMime);
    return found == FExtensionByType.end() ? String() : found->second;
  }

 private:
  void RegisterMimeTypes() {
    const auto AddType = [this](std::u16string_view AExt, std::u16string_view AMime) {
      FLines.Add(String(AExt) + FLines.NameValueSeparator() + String(AMime));
    };
    for (const TMimeRow& row : MimeRows()) AddType(row.Ext, row.Mime);
  }

  void BuildIndexes() {
    for (Integer i = 0; i < FLines.Count(); ++i) {
      // emplace keeps the entry of the first line, as the list's lookups do.
      FTypeByExtension.emplace(LowerCase(FLines.Names(i)), FLines.ValueFromIndex(i));
      FExtensionByType.emplace(FLines.ValueFromIndex(i), FLines.Names(i));
    }
  }

  TStringList FLines;                                   // unsorted, duplicates kept, names compared without case
  std::unordered_map<String, String> FTypeByExtension;  // ASCII-lower-cased name -> value
  std::unordered_map<String, String> FExtensionByType;  // value -> name
};

namespace {

// The table is shared, so a lookup running while the module shuts down keeps its copy.
std::mutex FMimeTypesLock;
std::shared_ptr<const TMimeTypes> FMimeTypes;

using THeader = std::array<Byte, 4>;

struct TSignature {
  const char16_t* DataType;  // file extension with dot
  size_t Length;             // leading header bytes that count
  THeader Header;
};

// Tried in this order. A TIFF starts "II*" NUL (little-endian) or "MM" NUL "*"
// (big-endian). Every JPEG starts FF D8 FF, whatever marker segment comes next (JFIF,
// Exif, a quantisation table, Adobe, ICC...), so one row stands for all of them.
constexpr TSignature kImageData[] = {
    {u".gif", 3, {0x47, 0x49, 0x46}},           {u".bmp", 2, {0x42, 0x4D}},
    {u".png", 4, {0x89, 0x50, 0x4E, 0x47}},     {u".tiff", 3, {0x49, 0x49, 0x2A}},
    {u".tiff", 4, {0x4D, 0x4D, 0x00, 0x2A}},    {u".jpg", 3, {0xFF, 0xD8, 0xFF}},
    {u".psd", 4, {0x38, 0x42, 0x50, 0x53}},     {u".webp", 4, {0x52, 0x49, 0x46, 0x46}},  // any RIFF container
    {u".unknown", 4, {0x00, 0x00, 0x01, 0x00}}, {u".empty", 4, {0x00, 0x00, 0x00, 0x00}},
};

// Tried before the images when any kind of file is sniffed.
constexpr TSignature kDocumentData[] = {
    {u".zip", 4, {0x50, 0x4B, 0x07, 0x08}},
    {u".zip", 4, {0x50, 0x4B, 0x05, 0x06}},
    {u".zip", 4, {0x50, 0x4B, 0x03, 0x04}},
    {u".pdf", 4, {0x25, 0x50, 0x44, 0x46}},
};

// The first four bytes at AData's position, or at its start with AResetPosition; nothing
// when fewer arrive. The position is restored.
std::optional<THeader> ReadHeader(TStream& AData, bool AResetPosition) {
  const Int64 position = AData.Position();
  if (AResetPosition) AData.SetPosition(0);
  THeader header{};
  const Int64 count = AData.Read(header.data(), Int64(header.size()));
  AData.SetPosition(position);
  if (count < Int64(header.size())) return std::nullopt;
  return header;
}

const TSignature* FindSignature(std::span<const TSignature> ATable, const THeader& AHeader) {
  const auto found = std::ranges::find_if(ATable, [&](const TSignature& signature) {
    return std::equal(signature.Header.begin(), signature.Header.begin() + signature.Length, AHeader.begin());
  });
  return found == ATable.end() ? nullptr : &*found;
}

}  // namespace

std::shared_ptr<const TMimeTypes> MimeTypes() {
  const std::lock_guard<std::mutex> lock(FMimeTypesLock);
  if (!FMimeTypes) FMimeTypes = std::make_shared<const TMimeTypes>();
  return FMimeTypes;
}

void FreeMimeTypes() {
  std::shared_ptr<const TMimeTypes> dropped;  // freed after the lock is released
  const std::lock_guard<std::mutex> lock(FMimeTypesLock);
  dropped.swap(FMimeTypes);
}

}  // namespace mime

String TVKOZRLUtils::GetMimeType(const String& AFile) {
  String ext = Trim(ExtractFileExt(AFile));
  if (!ext.empty() && ext.front() == u'.') ext.erase(0, 1);
  // The lookup ignores case, so the extension needs no lower-casing here.
  const String result = mime::MimeTypes()->TypeOfExtension(ext);
  return result.empty() ? u"application/octet-stream" : result;
}

String TVKOZRLUtils::GetFileExtension(const String& AMime) {
  return mime::MimeTypes()->ExtensionOfType(LowerCase(AMime));
}

String TVKOZRLUtils::GetMimeType(TStream& AData, bool AResetPosition) {
  const auto header = mime::ReadHeader(AData, AResetPosition);
  if (!header) return String();
  const mime::TSignature* signature = mime::FindSignature(mime::kDocumentData, *header);
  if (!signature) signature = mime::FindSignature(mime::kImageData, *header);
  return signature ? GetMimeType(String(signature->DataType)) : String();
}

String TVKOZRLUtils::GetImageType(TStream& AData, bool AResetPosition) {
  const auto header = mime::ReadHeader(AData, AResetPosition);
  if (!header) return String();
  const mime::TSignature* signature = mime::FindSignature(mime::kImageData, *header);
  return signature ? String(signature->DataType) : String();
}

String GetMimeTypeEx(const String& AFile) { return TVKOZRLUtils::GetMimeType(AFile); }

}  // namespace vkozrl
