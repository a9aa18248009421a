// Every gallery scene the SVG writer writes is well-formed XML for xmllint.
#include <string>

#include <gtest/gtest.h>

#include "examples/GalleryFixture.h"
#include "examples/GallerySVG.h"
#include "rtl/Utf8.h"
#include "support/ExternalTool.h"
#include "support/TempDir.h"

namespace vkozrl::gallery {
namespace {

class GallerySVGOracle : public GalleryFixture<> {};

TEST_F(GallerySVGOracle, EveryFilePassesXmllint) {
  const testsupport::TempDir dir;
  for (const rtl::String& file : WriteGallerySVG(rtl::Utf8ToString(dir.Path()))) {
    const testsupport::TToolResult lint =
        testsupport::RunTool("xmllint --noout " + testsupport::Quoted(rtl::StringToUtf8(file)));
    EXPECT_EQ(lint.ExitCode, 0) << rtl::StringToUtf8(file) << ": " << lint.Output;
  }
}

}  // namespace
}  // namespace vkozrl::gallery
