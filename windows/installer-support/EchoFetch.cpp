// The echo request through the HTTP transfer component, which pumps messages while it waits.
#include <memory>

#include "windows/installer-support/RESTClient.h"
#include "windows/installer-support/WebChecks.h"

namespace brantel {

std::optional<std::string> FetchEcho(const std::string& url) {
  const std::unique_ptr<TRESTClient> client(rtl::New<TRESTClient>(nullptr));
  TRESTClientItem& item = *client->Items()->Add();
  item.Seturl(url);
  client->Execute();
  if (!item.Success()) return std::nullopt;
  rtl::TMemoryStream& content = item.Content();
  return std::string(reinterpret_cast<const char*>(content.Memory()), std::size_t(content.Size()));
}

}  // namespace brantel
