// The example's form written as one JSON document and built again from it.
#include "examples/FormJSON.h"

#include <gtest/gtest.h>

#include "examples/GalleryFixture.h"
#include "persistence/FMX.VKOZRLPersistence.h"
#include "rtl/ClassRegistry.h"

namespace vkozrl::formjson {
namespace {

using FormJSON = gallery::GalleryFixture<>;

TEST_F(FormJSON, TheRebuiltFormGivesTheSameDocumentAndPicture) {
  const std::unique_ptr<fmx::TForm> form = MakeDemoForm();
  const rtl::String json = SaveFormToJSON(*form);
  const std::unique_ptr<fmx::TForm> copy = LoadFormFromJSON(json);
  // Saving the rebuilt copy must give back the identical text, so any property that loading drops
  // or changes fails here before the pixels are compared.
  EXPECT_EQ(SaveFormToJSON(*copy), json);
  EXPECT_NE(json.find(u"\"Align\":2"), rtl::String::npos);  // alignments travel with the controls

  const std::unique_ptr<fmx::TBitmap> picture = PaintSideBySide(*form, *copy);
  fmx::TBitmapData pixels;
  ASSERT_TRUE(picture->Map(fmx::TMapAccess::Read, pixels));
  // The copy is painted to the right of the original, so each original pixel at x is compared with
  // the copy's pixel at x plus the form's width plus 8; a form 300 wide puts x 0 beside x 308.
  const int offset = form->Width() + 8;
  int differing = 0, painted = 0;
  for (int y = 0; y < form->Height(); ++y)
    for (int x = 0; x < form->Width(); ++x) {
      differing += pixels.GetPixel(x, y) != pixels.GetPixel(x + offset, y);
      // A pixel counts as painted when it differs from 0xFFF5F5F5, which this test takes as bare
      // background.
      painted += pixels.GetPixel(x, y) != 0xFFF5F5F5u;
    }
  picture->Unmap(pixels);
  EXPECT_EQ(differing, 0);
  EXPECT_GT(painted, form->Width() * form->Height() / 2);  // the cards cover most of the form
}

// Each document fails for a different reason: a top-level array instead of an object, a control
// with no "$type", a "$type" naming TStringList, which raises the registry's EClassNotFound rather
// than the persistence error, and a card whose "Width" is a string.
TEST_F(FormJSON, DocumentsOfAnotherShapeOrClassAreRefused) {
  EXPECT_THROW(LoadFormFromJSON(u"[]"), EVKOZRLPersistenceError);
  EXPECT_THROW(LoadFormFromJSON(u"{\"Width\":10,\"Height\":10,\"Controls\":[{\"Control\":{}}]}"),
               EVKOZRLPersistenceError);
  EXPECT_THROW(
      LoadFormFromJSON(u"{\"Width\":10,\"Height\":10,\"Controls\":[{\"Control\":{\"$type\":\"TStringList\"}}]}"),
      rtl::EClassNotFound);
  EXPECT_THROW(LoadFormFromJSON(u"{\"Width\":10,\"Height\":10,\"Controls\":[{\"Control\":{\"$type\":\"TDemoCard\","
                                u"\"Width\":\"wide\"},\"Controls\":[]}]}"),
               EVKOZRLPersistenceError);
}

}  // namespace
}  // namespace vkozrl::formjson
