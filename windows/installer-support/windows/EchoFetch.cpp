// The Windows build has no HTTP transfer component (it stands on the UI stand-in): the echo
// request goes through the internet layer directly.
#include "windows/installer-support/WebChecks.h"

namespace brantel {

std::optional<std::string> FetchEcho(const std::string& url) { return FetchBlocking(url); }

}  // namespace brantel
