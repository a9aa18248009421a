#pragma once
// The "mailto:" link (RFC 6068) the e-mail sender opens when no mail interface took the
// message: the recipient, then the subject and body as the header fields "Subject" and
// "Body". The attachment cannot travel in a link.
#include <optional>

#include "rtl/BaseTypes.h"

namespace vkoemail {

// "mailto:" + recipient + "?Subject=" + subject + "&Body=" + body, each text as UTF-8 with
// every byte percent-encoded except the unreserved characters (letters, digits, "-", ".",
// "_", "~") and, in the recipient, the last "@", which parts the local part from the domain.
// Line breaks of the body (CR LF, a lone CR or LF) become "%0D%0A", the one form RFC 6068
// allows. Nullopt when a text holds a lone surrogate, which no link can carry unchanged.
std::optional<rtl::String> MailtoLink(const rtl::String& ATo, const rtl::String& ASubject, const rtl::String& ABody);

}  // namespace vkoemail
