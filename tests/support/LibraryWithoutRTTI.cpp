// The library of LibraryWithoutRTTI.h.
#include "support/LibraryWithoutRTTI.h"

#include <memory>

namespace {

struct TWatched {
  int Value = 1;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) bool LibraryWithoutRTTIReleaseWatchedObject() {
  auto owner = std::make_shared<TWatched>();
  const std::weak_ptr<TWatched> watcher = owner;
  // With a watcher left, libstdc++ releases the last owner out of line, in a function the
  // program may define too.
  owner.reset();
  return watcher.expired();
}
