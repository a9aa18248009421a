// The styles demo: the dark style reached the form, the combined file holds both styles with
// the dark form colour, the dialog shows both selected entries as chips, and the form is
// painted in each built-in style.
#include <gtest/gtest.h>

#include "components/FMX.VKOZRLStyles.h"
#include "editors/FMX.VKOZRLStylesEditor.h"
#include "examples/GalleryFixture.h"
#include "examples/StylesDemo.h"
#include "platform/ui/PixelHelpers.h"
#include "rtl/Utf8.h"
#include "support/TempDir.h"

namespace vkozrl::gallery {
namespace {

class StylesDemo : public GalleryFixture<> {};

TEST_F(StylesDemo, TheFormIsStyledAndTheCombinedFileHoldsBothStyles) {
  const testsupport::TempDir folder;
  const TStylesDemoOutput demo = RunStylesDemo(folder.Path());
  EXPECT_EQ(fmx::uitest::PixelAt(*demo.Form, 5, 5), 0xFF484848u) << "the dark style's form colour";
  EXPECT_EQ(fmx::uitest::PixelAt(*demo.Form, 270, 83), 0xFF3C3C3Cu) << "the scroll bar's track in the dark style";
  TVKOZRLStylesManager manager;
  const TVKOZRLStyleDocument combined =
      TVKOZRLStyleDocument::Parse(manager.GetStyleFromFile(rtl::Utf8ToString(demo.CombinedFile.string())));
  EXPECT_EQ(combined.FormColor(), 0xFF484848u) << "dark comes after default in the list";
  EXPECT_EQ(combined.Count(), 2);
  int bands = 0;  // the resource chips' colour along the preview's first chip row
  for (int x = 210; x < 600; ++x) bands += fmx::uitest::PixelAt(*demo.Dialog, x, 98) == 0xFFBE7700u;
  EXPECT_GE(bands, 10);
}

// The form once in each built-in style, in list order: each shows its style's form colour.
TEST_F(StylesDemo, PaintsTheFormInEachBuiltInStyle) {
  const testsupport::TempDir folder;
  const TStylesDemoOutput demo = RunStylesDemo(folder.Path());
  const TAlphaColor forms[] = {0xFFF0F0F0, 0xFFFFFFFF, 0xFF484848, 0xFF3B3B3B, 0xFF6A6A6A, 0xFFFFFFFE};
  ASSERT_EQ(demo.BuiltInStyles->Width(), kBuiltInStylesColumns * kStylesDemoFormWidth);
  ASSERT_EQ(demo.BuiltInStyles->Height(), 2 * kStylesDemoFormHeight);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const int x = i % kBuiltInStylesColumns * kStylesDemoFormWidth,
              y = i / kBuiltInStylesColumns * kStylesDemoFormHeight;
    EXPECT_EQ(fmx::uitest::PixelAt(*demo.BuiltInStyles, x + 5, y + 5), forms[i]);
  }
}

}  // namespace
}  // namespace vkozrl::gallery
