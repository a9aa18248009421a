#pragma once
// The gallery's suites: the library's bitmap and the drawing back ends started around them.
#include <gtest/gtest.h>

#include "foundation/FMX.VKOZRLTypes.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "graphics/backends/FMX.VKOZRLGraphics.Backends.h"

namespace vkozrl::gallery {

template <class TBase = ::testing::Test>
class GalleryFixture : public TBase {
 protected:
  static void SetUpTestSuite() {
    InitializeVKOZRLUtils();
    InitializeVKOZRLTypes();
    InitializeVKOZRLGraphicsBackends();
  }
  static void TearDownTestSuite() {
    FinalizeVKOZRLGraphicsBackends();
    FinalizeVKOZRLTypes();
    FinalizeVKOZRLUtils();
  }
};

}  // namespace vkozrl::gallery
