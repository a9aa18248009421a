// The sanitizer build's checks against an outside library built without run-time type
// information, as the web engine's is: the library's calls into the standard library's inline
// functions run its own copies, never the program's instrumented ones, whose dynamic type
// check would find no type information on the library's objects; our own code keeps the check.
#include <gtest/gtest.h>

#include <memory>

#include "support/LibraryWithoutRTTI.h"

namespace {

TEST(LibraryWithoutRTTI, ReleasesItsSharedObjectsWithItsOwnCode) {
  // Our own release of a watched object: the program holds its own copy of the function the
  // library calls, as every program using shared pointers does.
  auto owner = std::make_shared<int>(1);
  const std::weak_ptr<int> watcher = owner;
  owner.reset();
  EXPECT_TRUE(watcher.expired());

  EXPECT_TRUE(LibraryWithoutRTTIReleaseWatchedObject());
}

struct TCalled {
  virtual ~TCalled() = default;
  virtual int Value() const { return 1; }
};

struct TOther {
  virtual ~TOther() = default;
  virtual int Other() const { return 2; }
};

int CallThroughTheWrongType(const void* AObject) { return static_cast<const TCalled*>(AObject)->Value(); }

TEST(LibraryWithoutRTTI, OurOwnCodeKeepsTheDynamicTypeCheck) {
  if (!VKOZRL_SANITIZE) GTEST_SKIP() << "only the sanitizer build checks dynamic types";
  const TOther other;
  EXPECT_DEATH(CallThroughTheWrongType(&other), "does not point to an object of type '.*TCalled'");
}

}  // namespace
