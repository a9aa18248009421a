// The pasteboard wrapper: class methods over the general pasteboard.
#include <array>

#include "foundation/FMX.VKOZRLTypes.h"
#include "platform/native/Pasteboard.h"
#include "rtl/Exceptions.h"
#include "rtl/Utf8.h"

namespace vkozrl {
namespace {

using rtl::String;
using TStreamRef = std::shared_ptr<rtl::TMemoryStream>;

// Every method works on the system's general pasteboard and keeps no state of its own, which is
// why they are all const.
ios::UIPasteboard& General() { return ios::UIPasteboard::generalPasteboard(); }

// The stream a value holds; nil for any other value and for a nil stream.
rtl::TMemoryStream* StreamIn(const rtl::TValue& AValue) {
  return AValue.IsType<TStreamRef>() ? AValue.AsType<TStreamRef>().get() : nullptr;
}

// A value that refers to the caller's stream for the length of one call.
rtl::TValue BorrowedStream(rtl::TMemoryStream& AStream) {
  // The aliasing constructor with an empty owner gives a pointer that owns nothing, so releasing
  // the value never deletes the caller's stream. The value is valid only while that stream lives.
  return rtl::TValue::From(TStreamRef(TStreamRef(), &AStream));
}

rtl::TBytes AllBytes(rtl::TMemoryStream& AStream) {
  // All bytes are copied whatever the current position is.
  return rtl::TBytes(AStream.Memory(), AStream.Memory() + AStream.Size());
}

String TextOf(const ios::TPasteboardRepresentation& ARepresentation) {
  if (const auto* text = std::get_if<String>(&ARepresentation)) return *text;
  // Text stored as raw bytes is decoded as UTF-8; BytesOf performs the reverse conversion.
  return rtl::Utf8ToString(std::get<rtl::TBytes>(ARepresentation));
}

rtl::TBytes BytesOf(const ios::TPasteboardRepresentation& ARepresentation) {
  if (const auto* bytes = std::get_if<rtl::TBytes>(&ARepresentation)) return *bytes;
  return rtl::StringToUtf8Bytes(std::get<String>(ARepresentation));
}

}  // namespace

const TVKOZRLClipBoard& TVKOZRLClipBoard::Of(TVKOZRLClipBoardClass AClass) {
  // ClassMethodsOf is given a factory that creates an instance of AClass.
  return rtl::ClassMethodsOf<TVKOZRLClipBoard>(AClass, [&] { return AClass.Create(); });
}

bool TVKOZRLClipBoard::isTextFormat(const String& AFormat) const {
  // Both tests compare against GetFormat's identifiers, so a subclass that overrides GetFormat
  // also changes which formats count as text or stream.
  return AFormat == GetFormat(TVKOZRLClipBoardFormat::cfText) || AFormat == GetFormat(TVKOZRLClipBoardFormat::cfRTF) ||
         AFormat == GetFormat(TVKOZRLClipBoardFormat::cfHTML);
}

bool TVKOZRLClipBoard::isStreamFormat(const String& AFormat) const {
  return AFormat == GetFormat(TVKOZRLClipBoardFormat::cfStream) ||
         AFormat == GetFormat(TVKOZRLClipBoardFormat::cfBitmap) ||
         AFormat == GetFormat(TVKOZRLClipBoardFormat::cfRichTextStream);
}

String TVKOZRLClipBoard::GetFormat(TVKOZRLClipBoardFormat AFormat) const {
  switch (AFormat) {
    case TVKOZRLClipBoardFormat::cfText: return u"public.utf8-plain-text";
    case TVKOZRLClipBoardFormat::cfRTF: return u"public.rtf";
    case TVKOZRLClipBoardFormat::cfHTML: return u"public.html";
    case TVKOZRLClipBoardFormat::cfBitmap: return u"public.png";
    case TVKOZRLClipBoardFormat::cfBitmapWin: return u"";
    case TVKOZRLClipBoardFormat::cfStream: return u"TVKOZRLClipBoard.StreamFormat";
    case TVKOZRLClipBoardFormat::cfRichTextStream: return u"TVKOZRLClipBoard.RichEditorText";
  }
  return u"";
}

void TVKOZRLClipBoard::SetValues(std::span<const rtl::TValue> AValues, std::span<const String> AFormats) const {
  for (const rtl::TValue& value : AValues) {
    // Every stream value is rewound before anything is read, so the caller's streams end up at
    // position 0.
    if (rtl::TMemoryStream* stream = StreamIn(value)) stream->SetPosition(0);
  }
  ios::TPasteboardItem item;
  for (std::size_t i = 0; i < AValues.size(); ++i) {
    // More values than formats throws before setItems runs, so the pasteboard keeps its old
    // content. Surplus formats are ignored.
    if (i >= AFormats.size()) throw rtl::ERangeError(rtl::messages::kRangeError);
    const rtl::TValue& value = AValues[i];
    // Streams give all their bytes, so one stream named twice fills both types.
    if (rtl::TMemoryStream* stream = StreamIn(value)) {
      item[AFormats[i]] = AllBytes(*stream);
    } else if (value.IsType<String>()) {
      item[AFormats[i]] = value.AsType<String>();
    } else if (std::optional<rtl::TBytes> data = SetCustomValue(AFormats[i], value)) {
      item[AFormats[i]] = std::move(*data);
    }
  }
  // All formats go into one item, and that single item replaces everything on the pasteboard.
  General().setItems({std::move(item)});
}

void TVKOZRLClipBoard::SetValue(const rtl::TValue& AValue, const String& AFormat) const {
  SetValues(std::span(&AValue, 1), std::span(&AFormat, 1));
}

rtl::TValue TVKOZRLClipBoard::GetValue(const String& AFormat) const {
  const bool streamFormat = isStreamFormat(AFormat);
  // Stream formats are checked first, so no format is treated as both a stream and text.
  const bool textFormat = !streamFormat && isTextFormat(AFormat);
  rtl::TValue result;
  for (const ios::TPasteboardItem& item : General().items()) {
    const auto found = item.find(AFormat);
    if (found == item.end()) continue;
    const ios::TPasteboardRepresentation& representation = found->second;
    if (streamFormat) {
      // A stream format whose representation is text is skipped, and the search moves on to the
      // next item.
      if (const auto* bytes = std::get_if<rtl::TBytes>(&representation)) {
        // The caller receives a new stream holding a copy of the bytes, already positioned at 0.
        auto stream = std::make_shared<rtl::TMemoryStream>();
        stream->WriteBuffer(bytes->data(), rtl::Int64(bytes->size()));
        stream->SetPosition(0);
        return rtl::TValue::From(TStreamRef(std::move(stream)));
      }
    } else if (textFormat) {
      return rtl::TValue::From(TextOf(representation));
    } else {
      // There is no return here, so when several items carry the format, the custom value from the
      // last of them wins. No match at all gives an empty TValue.
      result = GetCustomValue(AFormat, BytesOf(representation));
    }
  }
  return result;
}

// The base versions handle no custom formats; subclasses override them to add their own.
rtl::TValue TVKOZRLClipBoard::GetCustomValue(const String&, const rtl::TBytes&) const { return {}; }

std::optional<rtl::TBytes> TVKOZRLClipBoard::SetCustomValue(const String&, const rtl::TValue&) const {
  return std::nullopt;
}

bool TVKOZRLClipBoard::HasFormat(const String& AFormat) const {
  for (const ios::TPasteboardItem& item : General().items()) {
    if (item.contains(AFormat)) return true;
  }
  return false;
}

bool TVKOZRLClipBoard::HasFormat(TVKOZRLClipBoardFormat AFormat) const { return HasFormat(GetFormat(AFormat)); }

bool TVKOZRLClipBoard::HasContent() const {
  using enum TVKOZRLClipBoardFormat;
  // cfHTML is not in this list, so HTML alone does not count as content.
  static constexpr std::array kContentFormats{cfText, cfRTF, cfBitmap, cfBitmapWin, cfRichTextStream, cfStream};
  for (TVKOZRLClipBoardFormat format : kContentFormats) {
    if (HasFormat(format)) return true;
  }
  return false;
}

// An empty item list, not an empty value under the pasteboard's own name, which would
// leave the content in place.
void TVKOZRLClipBoard::Clear() const { General().setItems({}); }

void TVKOZRLClipBoard::SetText(const String& AValue) const { SetTextOf(TVKOZRLClipBoardFormat::cfText, AValue); }

String TVKOZRLClipBoard::GetText() const { return GetTextOf(TVKOZRLClipBoardFormat::cfText); }

void TVKOZRLClipBoard::SetStream(rtl::TMemoryStream& AValue) const {
  SetStreamOf(TVKOZRLClipBoardFormat::cfStream, AValue);
}

std::shared_ptr<rtl::TMemoryStream> TVKOZRLClipBoard::GetStream() const {
  return GetStreamOf(TVKOZRLClipBoardFormat::cfStream);
}

void TVKOZRLClipBoard::SetBitmap(TVKOZRLBitmap& AValue) const {
  rtl::TMemoryStream saved;
  // The bitmap's own SaveToStream decides the bytes: SVG text when it has an importer, raster data
  // otherwise. The result is stored under the cfBitmap type.
  AValue.SaveToStream(saved);
  SetStreamOf(TVKOZRLClipBoardFormat::cfBitmap, saved);
}

std::unique_ptr<TVKOZRLBitmap> TVKOZRLClipBoard::GetBitmap() const {
  const std::shared_ptr<rtl::TMemoryStream> saved = GetStreamOf(TVKOZRLClipBoardFormat::cfBitmap);
  if (!saved) return nullptr;
  auto bitmap = std::make_unique<TVKOZRLBitmap>();
  // LoadFromStream detects raster or SVG again; when the type is missing the result is nil, not an
  // empty bitmap.
  bitmap->LoadFromStream(*saved);
  return bitmap;
}

void TVKOZRLClipBoard::SetRichTextStream(rtl::TMemoryStream& AValue) const {
  SetStreamOf(TVKOZRLClipBoardFormat::cfRichTextStream, AValue);
}

std::shared_ptr<rtl::TMemoryStream> TVKOZRLClipBoard::GetRichTextStream() const {
  return GetStreamOf(TVKOZRLClipBoardFormat::cfRichTextStream);
}

void TVKOZRLClipBoard::SetRTF(const String& AValue) const { SetTextOf(TVKOZRLClipBoardFormat::cfRTF, AValue); }

String TVKOZRLClipBoard::GetRTF() const { return GetTextOf(TVKOZRLClipBoardFormat::cfRTF); }

void TVKOZRLClipBoard::SetHTML(const String& AValue) const { SetTextOf(TVKOZRLClipBoardFormat::cfHTML, AValue); }

String TVKOZRLClipBoard::GetHTML() const { return GetTextOf(TVKOZRLClipBoardFormat::cfHTML); }

void TVKOZRLClipBoard::SetTextOf(TVKOZRLClipBoardFormat AFormat, const String& AValue) const {
  SetValue(rtl::TValue::From(AValue), GetFormat(AFormat));
}

void TVKOZRLClipBoard::SetStreamOf(TVKOZRLClipBoardFormat AFormat, rtl::TMemoryStream& AValue) const {
  SetValue(BorrowedStream(AValue), GetFormat(AFormat));
}

String TVKOZRLClipBoard::GetTextOf(TVKOZRLClipBoardFormat AFormat) const {
  const rtl::TValue value = GetValue(GetFormat(AFormat));
  // A missing format, or a value that is not a string, gives an empty string.
  return value.IsType<String>() ? value.AsType<String>() : String();
}

std::shared_ptr<rtl::TMemoryStream> TVKOZRLClipBoard::GetStreamOf(TVKOZRLClipBoardFormat AFormat) const {
  const rtl::TValue value = GetValue(GetFormat(AFormat));
  // Gives nil when the format is missing or was stored as text.
  return value.IsType<TStreamRef>() ? value.AsType<TStreamRef>() : nullptr;
}

}  // namespace vkozrl
