// JSON text, as UTF-8 and as raw UTF-16: parsing gives a document or nil, never anything
// else; a document written out (compact and ASCII-only) parses back to the same text.
#include "FuzzSupport.h"
#include "platform/rtl/Json.h"

namespace {

void CheckRoundTrip(const rtl::String& AText) {
  const std::unique_ptr<rtl::TJSONValue> document = rtl::ParseJSONValue(AText);
  if (!document) return;
  for (const rtl::String& written : {document->ToString(), document->ToJSON()}) {
    const std::unique_ptr<rtl::TJSONValue> again = rtl::ParseJSONValue(written);
    if (!again || again->ToString() != document->ToString()) fuzzing::Finding();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  CheckRoundTrip(fuzzing::Utf8Text(AData, ASize));
  CheckRoundTrip(fuzzing::Utf16Text(AData, ASize));
  // With raiseOnError the only failure is the parse exception.
  fuzzing::AllowOnly<rtl::EJSONParseException>([&] { rtl::ParseJSONValue(fuzzing::Utf8Text(AData, ASize), true); });
  return 0;
}
