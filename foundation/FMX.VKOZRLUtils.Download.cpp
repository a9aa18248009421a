// The synchronous image download of TVKOZRLUtils.
#include "foundation/FMX.VKOZRLUtils.h"
#include "platform/network/UrlRequest.h"

namespace vkozrl {
namespace {

// The timeout in seconds passed to the blocking GET; the calling thread can wait up to this long.
constexpr double kDownloadTimeoutSeconds = 60.0;

}  // namespace

std::unique_ptr<rtl::TMemoryStream> TVKOZRLUtils::DownloadImage(const String& AURL) {
  auto result = std::make_unique<rtl::TMemoryStream>();
  const std::optional<ios::TUrlResponse> response = ios::SendSynchronousGet(AURL, kDownloadTimeoutSeconds);
  // No response, or a Content-Type not starting with "image/", yields an empty but non-null
  // stream, so callers test its size, not the pointer.
  if (response && response->ContentType.starts_with(u"image/"))
    result->WriteBuffer(response->Data.data(), rtl::Int64(response->Data.size()));
  return result;
}

}  // namespace vkozrl
