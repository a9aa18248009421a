// The binding demo: the edited name reaches the database file, and the controls show it.
#include <gtest/gtest.h>

#include "examples/BindingDemo.h"
#include "examples/GalleryFixture.h"
#include "platform/data/SQLiteDataSet.h"
#include "rtl/Utf8.h"
#include "support/TempDir.h"

namespace vkozrl::gallery {
namespace {

class BindingDemo : public GalleryFixture<> {};

TEST_F(BindingDemo, TheEditedNameIsWrittenToTheDatabase) {
  const testsupport::TempDir folder;
  RunBindingDemo(folder.Path());  // a second run replaces the file
  const TBindingDemoOutput demo = RunBindingDemo(folder.Path());
  ASSERT_EQ(demo.Picture->Width(), kBindingDemoWidth);

  std::unique_ptr<rtl::TComponent> owner(rtl::New<rtl::TComponent>(nullptr));
  auto* connection = rtl::New<db::TSQLiteConnection>(owner.get());
  connection->Open(rtl::Utf8ToString(demo.DatabaseFile.string()));
  auto* people = rtl::New<db::TSQLiteDataSet>(owner.get());
  people->SetConnection(connection);
  people->SetSQL(u"SELECT name, age FROM people ORDER BY rowid");
  people->Open();
  EXPECT_EQ(people->RecordCount(), 5);
  people->SetRecNo(2);
  EXPECT_EQ(people->FieldByName(u"name")->AsString(), kBindingDemoEditedName);
  EXPECT_EQ(people->FieldByName(u"age")->AsInteger(), 28) << "the other fields of the record stay";
  people->SetRecNo(1);
  EXPECT_EQ(people->FieldByName(u"name")->AsString(), u"Ann");
}

TEST_F(BindingDemo, TheControlsShowTheBoundRecord) {
  const testsupport::TempDir folder;
  const TBindingDemoOutput demo = RunBindingDemo(folder.Path());
  fmx::TBitmapData data;
  ASSERT_TRUE(demo.Picture->Map(fmx::TMapAccess::Read, data));
  // The swatch shows the second record's colour, #FFA500.
  EXPECT_EQ(data.GetPixel(kBindingDemoWidth / 2, 74), 0xFFFFA500u);
  // The grid marks the current (second) record's row: header row, first row, then it.
  EXPECT_EQ(data.GetPixel(kBindingDemoWidth - 12, 88 + 18 * 2 + 2), 0xFFADD8E6u);
  demo.Picture->Unmap(data);
}

}  // namespace
}  // namespace vkozrl::gallery
