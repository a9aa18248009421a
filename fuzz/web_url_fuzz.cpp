// Addresses given to the web view and the in-app browser (UTF-8 text): checking one never
// fails, a request exists exactly when the text has a scheme, its URL is the text itself,
// and only http and https addresses make an in-app browser.
#include "FuzzSupport.h"
#include "platform/web/WebKit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const rtl::String text = fuzzing::Utf8Text(AData, ASize);
  const rtl::String scheme = ios::URLScheme(text);
  const auto request = ios::NSURLRequest::requestWithURL(std::make_shared<ios::NSString>(text));
  if (static_cast<bool>(request) != !scheme.empty()) __builtin_trap();
  if (request && request->URL() != text) __builtin_trap();
  const bool web = scheme == u"http" || scheme == u"https";
  if (static_cast<bool>(ios::SFSafariViewController::initWithURL(request)) != web) __builtin_trap();
  return 0;
}
