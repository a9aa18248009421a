// The mailto link of the e-mail sender: the input as UTF-16 (lone surrogates included), cut
// at the first two U+0000 into recipient, subject and body. A text with a lone surrogate gives
// no link; otherwise the link holds only unreserved characters, escapes and its own
// delimiters, and reading it back as RFC 6068 does (split at the literal "?", "&" and "=",
// then percent-decode) gives the recipient and subject unchanged and the body with every line
// break as CR LF.
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "rtl/HexDigits.h"
#include "rtl/Utf8.h"
#include "windows/email-sender/MailtoLink.h"

namespace {

bool IsWellFormed(const rtl::String& AText) { return rtl::Utf8ToString(rtl::StringToUtf8(AText)) == AText; }

// The bytes of an encoded part; a "%" without two hexadecimal digits, or any character
// other than unreserved ones and escapes, is a finding.
std::string Decoded(std::u16string_view APart) {
  std::string bytes;
  for (std::size_t i = 0; i < APart.size(); ++i) {
    const char16_t c = APart[i];
    const bool unreserved = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
                            c == u'-' || c == u'.' || c == u'_' || c == u'~';
    if (unreserved) {
      bytes += char(c);
      continue;
    }
    if (c != u'%' || i + 2 >= APart.size() || rtl::HexDigitValue(APart[i + 1]) < 0 ||
        rtl::HexDigitValue(APart[i + 2]) < 0)
      fuzzing::Finding();
    bytes += char(rtl::HexDigitValue(APart[i + 1]) * 16 + rtl::HexDigitValue(APart[i + 2]));
    i += 2;
  }
  return bytes;
}

// Every line break as one LF, to compare a body with what the link carries.
std::string WithLfLineBreaks(std::string_view AText) {
  std::string result;
  for (std::size_t i = 0; i < AText.size(); ++i) {
    if (AText[i] == '\r' && i + 1 < AText.size() && AText[i + 1] == '\n') continue;
    result += AText[i] == '\r' ? '\n' : AText[i];
  }
  return result;
}

// No lone CR or LF: each line break is CR LF.
bool HasOnlyCrLf(std::string_view AText) {
  for (std::size_t i = 0; i < AText.size(); ++i) {
    if (AText[i] == '\r' && (i + 1 == AText.size() || AText[i + 1] != '\n')) return false;
    if (AText[i] == '\n' && (i == 0 || AText[i - 1] != '\r')) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const auto [to, rest] = fuzzing::SplitAtNul(fuzzing::Utf16Text(AData, ASize));
  const auto [subject, body] = fuzzing::SplitAtNul(rest);
  const std::optional<rtl::String> link = vkoemail::MailtoLink(to, subject, body);
  if (link.has_value() != (IsWellFormed(to) && IsWellFormed(subject) && IsWellFormed(body))) fuzzing::Finding();
  if (!link) return 0;

  const std::u16string_view text = *link;
  const std::size_t subjectField = text.find(u"?Subject=");
  const std::size_t bodyField = text.find(u"&Body=");
  if (!text.starts_with(u"mailto:") || subjectField == std::u16string_view::npos ||
      bodyField == std::u16string_view::npos || bodyField < subjectField)
    fuzzing::Finding();
  // The recipient: encoded parts around at most one literal "@".
  const std::u16string_view address = text.substr(7, subjectField - 7);
  const std::size_t at = address.find(u'@');
  std::string decodedTo = Decoded(address.substr(0, at));
  if (at != std::u16string_view::npos) decodedTo += "@" + Decoded(address.substr(at + 1));
  if (decodedTo != rtl::StringToUtf8(to)) fuzzing::Finding();
  if (Decoded(text.substr(subjectField + 9, bodyField - subjectField - 9)) != rtl::StringToUtf8(subject))
    fuzzing::Finding();
  const std::string decodedBody = Decoded(text.substr(bodyField + 6));
  if (!HasOnlyCrLf(decodedBody) || WithLfLineBreaks(decodedBody) != WithLfLineBreaks(rtl::StringToUtf8(body)))
    fuzzing::Finding();
  return 0;
}
