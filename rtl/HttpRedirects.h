#pragma once
// How every HTTP request of the library is sent on by a redirect, on Linux and on Windows:
// which answers redirect, how many times, where to (http and https only), how the verb and
// body change, and which of the request's fields go along. The layers that send requests
// (URL loading over libcurl, the internet library on either system) follow redirects
// themselves through THttpRedirects, never through their library's own following.
#include <optional>
#include <string>
#include <string_view>

namespace rtl {

// A request is sent on at most this many times; the answer after that fails it.
inline constexpr int kMaxHttpRedirects = 10;

// Whether an answer of AStatus sends the request on to its "Location": 301, 302, 303, 307
// and 308. Any other answer (300 and 304 too) is the final one.
bool IsHttpRedirect(int AStatus);

// "scheme://host:port" of an absolute http or https URL, in lower case, the port written out
// also where it is the scheme's own; empty for any other text, for a URL that holds a control
// character (DEL too), for a host that holds a character no host name may (anything but
// letters, digits, '-', '.' and '_', outside an IP literal in brackets), and for an authority
// that holds a backslash (a '/' to some parsers, which then find another host in it). Two URLs
// of one origin reach the same server the same way.
std::string HttpOrigin(std::string_view AUrl);

// ALocation, a redirect's target, resolved against ABase, the URL that answered (RFC 3986,
// section 5.2), without its fragment (a fragment never goes to a server); blanks and bytes
// above 0x7F are percent-encoded. nullopt when the result is no http or https URL with an
// origin (HttpOrigin: a host no parser reads another way), or either text holds a control
// character (DEL too).
std::optional<std::string> ResolveHttpRedirect(std::string_view ABase, std::string_view ALocation);

// One request on its way through redirects: the URL it goes to, its verb, whether it still
// carries its body, and which of its fields go along.
class THttpRedirects {
 public:
  enum class TNext {
    Final,      // the answer is the request's result
    Follow,     // Url() and Method() say where and how to send the request now
    TooMany,    // the answer would send it on once more than kMaxHttpRedirects
    BadTarget,  // the answer sends it where a request may not go (another scheme, no host)
  };

  THttpRedirects(std::string AUrl, std::string AMethod);

  // Takes the answer of Url(): its status and its head's "Location" (nullopt when it has none,
  // and when its lines give two different ones: rtl::THttpSingleField; THttpAnswerHead reads
  // it). A redirect status
  // without a Location is the final answer, handed back as it came. On Follow, after 303 every verb
  // but HEAD becomes GET without a body, after 301 and 302 a POST does; any other keeps its
  // verb and body. Url() and Method() change only on Follow.
  TNext Answer(int AStatus, std::optional<std::string_view> ALocation);

  const std::string& Url() const { return FUrl; }
  const std::string& Method() const { return FMethod; }
  // False once a redirect made the request a GET without its body.
  bool KeepsBody() const { return FKeepsBody; }
  // Whether credentials given with the request (the fields below, a user and password)
  // may go to Url(): only to the origin of the first URL.
  bool AtFirstOrigin() const { return FAtFirstOrigin; }
  // Whether the caller's field AName (compared without case) goes to Url():
  // - the credentials "Authorization", "Proxy-Authorization" and "Cookie", and "Host" (a
  //   caller's name for the first server), only AtFirstOrigin; elsewhere the request names
  //   the target's own host;
  // - the fields that describe a body ("Content-Type", "Content-Encoding",
  //   "Content-Language", "Content-Location") only while the request KeepsBody;
  // - the fields that frame a body ("Content-Length", "Transfer-Encoding") never: the layer
  //   that sends a body frames it by the bytes it sends, and a request without one has none;
  // - any other field everywhere.
  bool SendsField(std::string_view AName) const;
  // Of AHeaderLines ("Name: value" lines, each ended by CR LF or LF, as an internet library
  // takes a request's extra fields), the fields that go to Url(), as ReadHttpFieldLines reads
  // them (a folded field, a line that holds a bare CR or another control, a name that is no
  // token are dropped): "Name: value" lines, each ended by CR LF and holding no other CR or LF.
  std::string LinesToSend(std::string_view AHeaderLines) const;
  // How many times the request was sent on.
  int Count() const { return FCount; }

 private:
  std::string FUrl;
  std::string FMethod;
  std::string FFirstOrigin;
  bool FKeepsBody = true;
  bool FAtFirstOrigin = true;
  int FCount = 0;
};

}  // namespace rtl
