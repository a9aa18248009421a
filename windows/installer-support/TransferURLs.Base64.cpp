// Apart from the URL functions, so that a program that only encodes URLs (the Windows
// build of the exports) does not link the run-time library's Base64 decoder.
#include "windows/installer-support/TransferURLs.h"
#include "rtl/Base64.h"

namespace brantel {

std::string Base64Encode(std::string_view text) {
  const rtl::String encoded = rtl::EncodeBase64(reinterpret_cast<const rtl::Byte*>(text.data()), text.size(), false);
  return std::string(encoded.begin(), encoded.end());  // the alphabet is ASCII
}

}  // namespace brantel
