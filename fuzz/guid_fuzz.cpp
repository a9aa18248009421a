// GUID text: the input as UTF-8 and as raw UTF-16 text, and its first 16 bytes as a GUID.
// Reading fails only with EConvertError; a text that reads is a GUID's written form up to
// the case of its digits, and a GUID written in either case reads back as itself.
#include "FuzzSupport.h"
#include "rtl/Exceptions.h"
#include "rtl/Guid.h"
#include "rtl/StringFunctions.h"

namespace {

void CheckWritten(const rtl::TGUID& AGuid) {
  const rtl::String text = rtl::GUIDToString(AGuid);
  if (rtl::StringToGUID(text) != AGuid || rtl::StringToGUID(rtl::LowerCase(text)) != AGuid) fuzzing::Finding();
}

void CheckRead(const rtl::String& AText) {
  fuzzing::AllowOnly<rtl::EConvertError>([&] {
    const rtl::TGUID guid = rtl::StringToGUID(AText);
    if (rtl::GUIDToString(guid) != rtl::UpperCase(AText)) fuzzing::Finding();
    CheckWritten(guid);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  CheckRead(fuzzing::Utf8Text(AData, ASize));
  CheckRead(fuzzing::Utf16Text(AData, ASize));
  fuzzing::TInputReader input(AData, ASize);
  rtl::TGUID guid;
  guid.D1 = input.Value<rtl::Cardinal>();
  guid.D2 = input.Value<rtl::Word>();
  guid.D3 = input.Value<rtl::Word>();
  for (rtl::Byte& b : guid.D4) b = input.Byte();
  CheckWritten(guid);
  return 0;
}
