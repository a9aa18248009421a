#pragma once
// The pieces of a URL that the HTTP transfer component shows and connects to, taken apart
// by text (the forms setup programs pass are not always valid URLs: "host\share" too).
#include <optional>
#include <string>
#include <string_view>

namespace brantel {

// The text after the last "/", and of that the text after the last "\".
std::string ExtractURLFileName(std::string_view url);

// The server part with any ":port": without the scheme (up to and including "://"),
// without user information (up to and including an "@" that comes before the first "/"),
// up to the first "/".
std::string ExtractURLHost(std::string_view url);

// The path and query: without scheme and user information as above, from the first "/";
// "" when there is none. An "@" after the first "/" belongs to the path.
std::string ExtractURLPath(std::string_view url);

// The host as the login dialog names it: ExtractURLHost up to the first "\".
std::string LoginCaptionHost(std::string_view url);

// A server of ExtractURLHost taken apart: "name:port", "[v6 address]:port" or a bare name
// with defaultPort. nullopt for an empty name or a port that is not a number from 1 to
// 65535.
struct TURLServer {
  std::string Host;  // without brackets
  int Port = 0;
};
std::optional<TURLServer> SplitURLServer(std::string_view server, int defaultPort);

// Whether url starts with "https://" (any letter case).
bool IsSecureURL(std::string_view url);

// The URL with the password of its user information left out ("http://user@host/..."), to
// name a URL where a secret must not show.
std::string URLWithoutPassword(std::string_view url);

// The URL without its user information ("http://host/..."): credentials that must not go out.
std::string URLWithoutUserInfo(std::string_view url);

// Percent-encoding of a query value: every byte except letters, digits and "-._~" becomes
// "%XX" (upper-case hexadecimal).
std::string URLEncode(std::string_view text);

// Base64 of an 8-bit string: the standard alphabet, "=" filling the last group, no line breaks.
std::string Base64Encode(std::string_view text);

}  // namespace brantel
