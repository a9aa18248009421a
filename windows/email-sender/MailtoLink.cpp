/*
 * Builds a mailto link by percent-encoding the UTF-8 bytes of each text, once every text has
 * passed a UTF-8 round trip. The recipient is split at its last "@", which stays literal. The
 * body's line breaks become CR LF before encoding, so they come out as "%0D%0A".
 */
#include "windows/email-sender/MailtoLink.h"

#include <string>

#include "rtl/HexDigits.h"
#include "rtl/Utf8.h"

namespace vkoemail {
namespace {

bool IsUnreserved(unsigned char AByte) {
  return (AByte >= 'A' && AByte <= 'Z') || (AByte >= 'a' && AByte <= 'z') || (AByte >= '0' && AByte <= '9') ||
         AByte == '-' || AByte == '.' || AByte == '_' || AByte == '~';
}

void AppendEncoded(rtl::String& ALink, const rtl::String& AText) {
  for (const unsigned char byte : rtl::StringToUtf8(AText)) {
    if (IsUnreserved(byte)) {
      ALink += char16_t(byte);
      continue;
    }
    ALink += u'%';
    // The high and low nibbles pick the two hex digits: a space, byte 0x20, gives "%20", and "é",
    // bytes C3 A9, gives "%C3%A9".
    ALink += rtl::kUpperHexDigits[byte >> 4];
    ALink += rtl::kUpperHexDigits[byte & 0xF];
  }
}

// A lone surrogate is the one thing UTF-8 cannot hold: it comes back as U+FFFD.
bool IsWellFormed(const rtl::String& AText) { return rtl::Utf8ToString(rtl::StringToUtf8(AText)) == AText; }

rtl::String WithCrLfLineBreaks(const rtl::String& AText) {
  rtl::String result;
  for (std::size_t i = 0; i < AText.size(); ++i) {
    if (AText[i] != u'\r' && AText[i] != u'\n') {
      result += AText[i];
      continue;
    }
    result += u"\r\n";
    // A CR directly followed by LF counts as one break: "a\r\nb" keeps one break, while "a\n\rb"
    // gives two.
    if (AText[i] == u'\r' && i + 1 < AText.size() && AText[i + 1] == u'\n') ++i;
  }
  return result;
}

}  // namespace

std::optional<rtl::String> MailtoLink(const rtl::String& ATo, const rtl::String& ASubject, const rtl::String& ABody) {
  if (!IsWellFormed(ATo) || !IsWellFormed(ASubject) || !IsWellFormed(ABody)) return std::nullopt;
  rtl::String link = u"mailto:";
  // An "@" inside a quoted local part is encoded, as in RFC 6068's own example
  // mailto:%22not%40me%22@example.org.
  const std::size_t at = ATo.rfind(u'@');
  if (at == rtl::String::npos) {
    AppendEncoded(link, ATo);
  } else {
    AppendEncoded(link, ATo.substr(0, at));
    link += u'@';
    AppendEncoded(link, ATo.substr(at + 1));
  }
  link += u"?Subject=";
  AppendEncoded(link, ASubject);
  link += u"&Body=";
  AppendEncoded(link, WithCrLfLineBreaks(ABody));
  return link;
}

}  // namespace vkoemail
