// The editor dialogs demo: each picture matches its reference within a tolerance (text and
// curves may differ by a few pixels between font and cairo versions).
#include <gtest/gtest.h>

#include <string>

#include "examples/EditorDialogsDemo.h"
#include "examples/GalleryFixture.h"
#include "rtl/Utf8.h"

namespace vkozrl::gallery {
namespace {

class EditorDialogsDemo : public GalleryFixture<> {};

// The share of pixels of AActual that differ from AReference by more than 48 in a channel;
// 1 when the sizes differ.
double DifferingShare(fmx::TBitmap& AActual, fmx::TBitmap& AReference) {
  if (AActual.Width() != AReference.Width() || AActual.Height() != AReference.Height()) return 1;
  fmx::TBitmapData actual, reference;
  EXPECT_TRUE(AActual.Map(fmx::TMapAccess::Read, actual));
  EXPECT_TRUE(AReference.Map(fmx::TMapAccess::Read, reference));
  int differing = 0;
  for (int y = 0; y < AActual.Height(); ++y)
    for (int x = 0; x < AActual.Width(); ++x) {
      const fmx::TAlphaColor a = actual.GetPixel(x, y), r = reference.GetPixel(x, y);
      for (int shift : {0, 8, 16, 24})
        if (std::abs(int(a >> shift & 0xFF) - int(r >> shift & 0xFF)) > 48) {
          ++differing;
          break;
        }
    }
  AActual.Unmap(actual);
  AReference.Unmap(reference);
  return double(differing) / (AActual.Width() * AActual.Height());
}

TEST_F(EditorDialogsDemo, EachDialogLooksLikeItsReference) {
  const std::vector<TEditorDialogShot> shots = DrawEditorDialogs();
  ASSERT_EQ(shots.size(), 3u);
  const struct {
    const char* Name;
    int Width, Height;
  } expected[] = {{"fill-editor", 240, 530}, {"stroke-editor", 240, 410}, {"bitmap-editor", 400, 500}};
  for (size_t i = 0; i < shots.size(); ++i) {
    SCOPED_TRACE(expected[i].Name);
    EXPECT_EQ(std::string(shots[i].Name), expected[i].Name);
    ASSERT_EQ(shots[i].Picture->Width(), expected[i].Width);
    ASSERT_EQ(shots[i].Picture->Height(), expected[i].Height);
    fmx::TBitmap reference;
    reference.LoadFromFile(
        rtl::Utf8ToString(std::string(VKOZRL_SOURCE_DIR "/tests/examples/references/") + shots[i].Name + ".png"));
    EXPECT_LT(DifferingShare(*shots[i].Picture, reference), 0.01);
  }
}

}  // namespace
}  // namespace vkozrl::gallery
