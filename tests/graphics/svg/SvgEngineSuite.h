#pragma once
// The SVG engine's suites: the library's bitmap, the drawing back ends and the SVG importer
// started around them.
#include <gtest/gtest.h>

#include "foundation/FMX.VKOZRLTypes.h"
#include "graphics/backends/FMX.VKOZRLGraphics.Backends.h"
#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"

namespace vkozrl {

class SvgEngineSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitializeVKOZRLTypes();
    InitializeVKOZRLGraphicsBackends();
    InitializeVKOZRLGraphicsSVGEngine();
  }
  static void TearDownTestSuite() {
    FinalizeVKOZRLGraphicsSVGEngine();
    FinalizeVKOZRLGraphicsBackends();
    FinalizeVKOZRLTypes();
  }
};

}  // namespace vkozrl
