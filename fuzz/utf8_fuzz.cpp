// The UTF-8 conversions on the input as bytes and as UTF-16 units: each gives what the
// plain references below give, one character at a time, whatever blocks and chunks the
// library takes them in. Decoding replaces each maximal subpart of an ill-formed
// sequence with one U+FFFD; encoding replaces each lone surrogate.
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "rtl/Utf8.h"

namespace {

using rtl::String;

constexpr char16_t kReplacement = 0xFFFD;

// The bytes a lead may take after it and the range of the first of them.
struct TLead {
  int Following = 0;
  unsigned char Low = 0x80, High = 0xBF;
};

TLead LeadOf(unsigned char AByte) {
  if (AByte >= 0xC2 && AByte <= 0xDF) return {1};
  if (AByte == 0xE0) return {2, 0xA0, 0xBF};
  if (AByte == 0xED) return {2, 0x80, 0x9F};
  if (AByte >= 0xE1 && AByte <= 0xEF) return {2};
  if (AByte == 0xF0) return {3, 0x90, 0xBF};
  if (AByte == 0xF4) return {3, 0x80, 0x8F};
  if (AByte >= 0xF1 && AByte <= 0xF3) return {3};
  return {};
}

String ReferenceDecode(std::string_view ABytes) {
  String text;
  for (size_t i = 0; i < ABytes.size();) {
    const unsigned char lead = static_cast<unsigned char>(ABytes[i++]);
    if (lead < 0x80) {
      text += char16_t(lead);
      continue;
    }
    const TLead rule = LeadOf(lead);
    char32_t cp = lead & (0x3F >> rule.Following);
    int taken = 0;
    for (; taken < rule.Following && i < ABytes.size(); ++taken, ++i) {
      const unsigned char c = static_cast<unsigned char>(ABytes[i]);
      if (c < (taken == 0 ? rule.Low : 0x80) || c > (taken == 0 ? rule.High : 0xBF)) break;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (rule.Following == 0 || taken < rule.Following) {
      text += kReplacement;
    } else if (cp >= 0x10000) {
      text += char16_t(0xD800 + ((cp - 0x10000) >> 10));
      text += char16_t(0xDC00 + (cp & 0x3FF));
    } else {
      text += char16_t(cp);
    }
  }
  return text;
}

void AppendUtf8(std::string& AOut, char32_t ACp) {
  if (ACp < 0x80) {
    AOut += char(ACp);
  } else if (ACp < 0x800) {
    AOut += {char(0xC0 | (ACp >> 6)), char(0x80 | (ACp & 0x3F))};
  } else if (ACp < 0x10000) {
    AOut += {char(0xE0 | (ACp >> 12)), char(0x80 | ((ACp >> 6) & 0x3F)), char(0x80 | (ACp & 0x3F))};
  } else {
    AOut += {char(0xF0 | (ACp >> 18)), char(0x80 | ((ACp >> 12) & 0x3F)), char(0x80 | ((ACp >> 6) & 0x3F)),
             char(0x80 | (ACp & 0x3F))};
  }
}

std::string ReferenceEncode(const String& AText) {
  std::string bytes;
  for (size_t i = 0; i < AText.size(); ++i) {
    const char32_t unit = AText[i];
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    if (high && i + 1 < AText.size() && AText[i + 1] >= 0xDC00 && AText[i + 1] <= 0xDFFF) {
      AppendUtf8(bytes, 0x10000 + ((unit - 0xD800) << 10) + (AText[++i] - 0xDC00));
    } else {
      AppendUtf8(bytes, unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit);
    }
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const std::string_view bytes(reinterpret_cast<const char*>(AData), ASize);
  const String decoded = rtl::Utf8ToString(bytes);
  if (decoded != ReferenceDecode(bytes) || rtl::Utf8ToString(rtl::TBytes(AData, AData + ASize)) != decoded)
    fuzzing::Finding();

  const String units = fuzzing::Utf16Text(AData, ASize);
  const std::string encoded = rtl::StringToUtf8(units);
  const rtl::TBytes encodedBytes = rtl::StringToUtf8Bytes(units);
  if (encoded != ReferenceEncode(units) || std::string(encodedBytes.begin(), encodedBytes.end()) != encoded)
    fuzzing::Finding();
  // What was encoded decodes back, each lone surrogate as U+FFFD.
  if (rtl::Utf8ToString(encoded) != ReferenceDecode(encoded)) fuzzing::Finding();
  return 0;
}
