// XML text as raw UTF-8: parsing gives a document or raises EXMLParseError, nothing else;
// the text libxml2 writes out of a parsed document parses again.
#include <string_view>

#include "FuzzSupport.h"
#include "rtl/Xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  fuzzing::AllowOnly<rtl::EXMLParseError>([&] {
    const auto document = rtl::TXMLDocument::Parse(std::string_view(reinterpret_cast<const char*>(AData), ASize));
    if (document->DocumentElement() == nullptr) fuzzing::Finding();
    rtl::TXMLDocument::Parse(std::string_view(document->Xml()));
  });
  return 0;
}
