// JSON text, as raw UTF-8 bytes and as raw UTF-16: parsing gives a document or nil, never
// anything else; a document written out (compact and ASCII-only) parses back to the same
// text; the bytes read as their UTF-16 form does (bad UTF-8 becoming U+FFFD either way);
// and the simdjson reader accepts only what our own reader accepts, reading it alike.
#include <memory>
#include <string_view>

#include "FuzzSupport.h"
#include "rtl/Json.h"
#include "rtl/JsonReaders.h"

namespace {

using TDocument = std::unique_ptr<rtl::TJSONValue>;

bool SameDocument(const TDocument& AFirst, const TDocument& ASecond) {
  return AFirst ? ASecond && AFirst->ToString() == ASecond->ToString() : !ASecond;
}

template <class TText>
TDocument CheckRoundTrip(const TText& AText) {
  TDocument document = rtl::ParseJSONValue(AText);
  if (!document) return document;
  for (const rtl::String& written : {document->ToString(), document->ToJSON()}) {
    if (!SameDocument(rtl::ParseJSONValue(written), document)) fuzzing::Finding();
  }
  return document;
}

void CheckReadersAgree(std::string_view AUtf8) {
  const TDocument fast = rtl::ReadJSONWithSimdjson(AUtf8);
  if (!fast) return;
  TDocument own;
  fuzzing::AllowOnly<rtl::EJSONParseException>([&] { own = rtl::ReadJSON(AUtf8); });
  if (!SameDocument(own, fast)) fuzzing::Finding();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const std::string_view bytes(reinterpret_cast<const char*>(AData), ASize);
  if (!SameDocument(CheckRoundTrip(bytes), rtl::ParseJSONValue(fuzzing::Utf8Text(AData, ASize)))) fuzzing::Finding();
  CheckRoundTrip(fuzzing::Utf16Text(AData, ASize));
  CheckReadersAgree(bytes);
  // With raiseOnError the only failure is the parse exception.
  fuzzing::AllowOnly<rtl::EJSONParseException>([&] { rtl::ParseJSONValue(bytes, true); });
  return 0;
}
