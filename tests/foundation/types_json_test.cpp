// The object JSON facade, the JSON value helpers and the typed owned collection.
#include <gtest/gtest.h>

#include "foundation/FMX.VKOZRLTypes.h"
#include "persistence/FMX.VKOZRLPersistence.h"
#include "rtl/Streams.h"
#include "rtl/SystemLog.h"
#include "rtl/Utf8.h"
#include "rtl/ValueScope.h"
#include "support/PersistedObjects.h"
#include "support/TempDir.h"

namespace vkozrl {
namespace {

using persistencetest::TJSONShape;
using rtl::String;
using P = TVKOZRLPersistence;

// Members initialise in declaration order. Owner must exist before MakeFilledShape parents the
// shape to it, and Shape before Helper wraps it, so reordering these fields would hand on a null
// or garbage pointer.
struct TShapeFixture : ::testing::Test {
  std::unique_ptr<rtl::TComponent> Owner{rtl::New<rtl::TComponent>(nullptr)};
  TJSONShape* Shape = persistencetest::MakeFilledShape(Owner.get());
  TVKOZRLObjectHelper Helper{Shape};
};

using ObjectHelper = TShapeFixture;

// An empty exclusion list gives the same text as no list. Excluded names drop out of that one call
// only, and the next ToJSON includes Name again.
TEST_F(ObjectHelper, ExclusionsHoldForOneCallOnly) {
  EXPECT_EQ(Helper.ToJSON({}), Helper.ToJSON());
  EXPECT_EQ(Helper.ToJSON({u"Name"}).find(u"\"Name\""), String::npos);
  EXPECT_NE(Helper.ToJSON().find(u"\"Name\":\"Shape1\""), String::npos);
  // Restored also when the save raises.
  const rtl::TValueScope<TVKOZRLCustomWritePropertyEvent> failing(
      P::FOnCustomWriteProperty,
      [](rtl::TObject*, const String&, rtl::TTypeKind, TVKOZRLJSONWriter&, bool&) { throw rtl::Exception(u"no"); });
  // The write handler throws mid-save, yet FExcludeProperties is empty afterwards, so the
  // exclusion list is cleared even when an exception escapes.
  EXPECT_THROW(Helper.ToJSON({u"Count"}), rtl::Exception);
  EXPECT_TRUE(P::FExcludeProperties.empty());
}

// FromJSON keeps FIOReference and ClassTypeVariable as the caller set them, both after a full
// round trip and after a load that fails because Count receives a string.
TEST_F(ObjectHelper, FromJSONRestoresTheClassVariablesAlsoWhenItFails) {
  rtl::TObject outer;
  const rtl::TValueScope<rtl::TObject*> reference(P::FIOReference, &outer);
  const rtl::TValueScope<String> classType(P::ClassTypeVariable, u"TOuter");
  const String json = Helper.ToJSON();
  std::unique_ptr<rtl::TComponent> owner(rtl::New<rtl::TComponent>(nullptr));
  rtl::New<rtl::streamtest::TStreamPart>(owner.get())->SetName(u"Buddy1");
  auto* copy = rtl::New<TJSONShape>(owner.get());
  TVKOZRLObjectHelper(copy).FromJSON(json);
  // A byte-exact match shows that the copy loaded every property the original saved.
  EXPECT_EQ(TVKOZRLObjectHelper(copy).ToJSON(), json);
  EXPECT_EQ(P::FIOReference, &outer);
  EXPECT_EQ(P::ClassTypeVariable, u"TOuter");
  EXPECT_THROW(TVKOZRLObjectHelper(copy).FromJSON(u"{\"Count\":\"x\"}"), EVKOZRLPersistenceError);
  EXPECT_EQ(P::FIOReference, &outer);
  EXPECT_EQ(P::ClassTypeVariable, u"TOuter");
}

TEST_F(ObjectHelper, LogsItsJSONAndGivesItAsAValue) {
  std::vector<String> entries;
  const rtl::TSystemLogSinkScope sink([&](const String& AMessage) { entries.push_back(AMessage); });
  // Log writes exactly one entry, the same text ToJSON returns.
  Helper.Log();
  EXPECT_EQ(entries, std::vector<String>{Helper.ToJSON()});
  const std::unique_ptr<rtl::TJSONValue> value = Helper.ToJSONValue();
  ASSERT_NE(value, nullptr);
  // Find takes a dotted path, here reaching the nested fill's $type entry.
  EXPECT_EQ(TVKOZRLJSONValueHelper::AsString(TVKOZRLJSONValueHelper::Find(value.get(), u"Fill.$type")),
            u"TVKOZRLGraphicsFill");
}

TEST_F(ObjectHelper, StreamsCarryTheSameText) {
  rtl::TMemoryStream stream;
  Helper.SaveToJSONStream(stream);
  // Rewind before loading, or the reader would start at the end of what was just written.
  stream.SetPosition(0);
  // Cleared so the later check proves the load restored the filled shape's value of -42.
  Shape->FCount = 0;
  Helper.LoadFromJSONStream(stream);
  EXPECT_EQ(Shape->FCount, -42);
}

TEST_F(ObjectHelper, FilesCarryWhatStreamsCarry) {
  testsupport::TempDir dir;
  const String file = rtl::Utf8ToString(dir.File("shape.json"));
  Helper.SaveToJSONFile(file);
  rtl::TMemoryStream stream;
  Helper.SaveToJSONStream(stream);
  // The file must hold byte for byte what the stream holds.
  EXPECT_EQ(testsupport::ReadFileBytes(dir.File("shape.json")),
            std::string(reinterpret_cast<const char*>(stream.Memory()), std::size_t(stream.Size())));
  Shape->FCount = 0;
  Helper.LoadFromJSONFile(file);
  EXPECT_EQ(Shape->FCount, -42);
}

TEST(JSONValueHelpers, ForwardToTheAccessors) {
  const std::unique_ptr<rtl::TJSONValue> json = rtl::ParseJSONValue(u"{\"a\":[1.5,\"x\",true],\"n\":7}");
  using V = TVKOZRLJSONValueHelper;
  rtl::TJSONArray* array = V::AsArray(V::GetProperties(json.get(), u"a"));
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(TVKOZRLJSONArrayHelper::Length(array), 3);
  EXPECT_EQ(V::AsDouble(TVKOZRLJSONArrayHelper::GetValues(array, 0)), 1.5);
  EXPECT_EQ(V::AsString(TVKOZRLJSONArrayHelper::GetValues(array, 1)), u"x");
  // The path syntax also indexes arrays: a[2] is the third element.
  EXPECT_TRUE(V::AsBoolean(V::Find(json.get(), u"a[2]")));
  EXPECT_EQ(V::AsInteger(V::GetProperties(json.get(), u"n")), 7);
  // Misses yield nullptr or neutral values and do not throw: a past-the-end index, an object read
  // as an array, and a null value or array.
  EXPECT_EQ(TVKOZRLJSONArrayHelper::GetValues(array, 3), nullptr);
  EXPECT_EQ(V::AsArray(json.get()), nullptr);
  EXPECT_EQ(V::AsString(nullptr), u"");
  EXPECT_EQ(TVKOZRLJSONArrayHelper::Length(nullptr), 0);
}

using rtl::streamtest::TStreamItem;

// A collection typed to TStreamItem, registered under rtl::TOwnedCollection. The constructor is
// protected, so instances come from rtl::New.
class TItems : public TVKOZRLOwnedCollection<TStreamItem> {
  RTL_CLASS(TItems, rtl::TOwnedCollection)

 protected:
  TItems() = default;
};

TEST(OwnedCollection, EnumeratesTypedItemsCountingAnew) {
  std::unique_ptr<TItems> items(rtl::New<TItems>(nullptr, TStreamItem::Class()));
  auto empty = items->GetEnumerator();
  // MoveNext on an empty collection stays false on repeated calls.
  EXPECT_FALSE(empty->MoveNext());
  EXPECT_FALSE(empty->MoveNext());
  items->Add()->FCaption = u"a";
  std::vector<String> seen;
  for (TStreamItem* item : *items) {
    seen.push_back(item->FCaption);
    // The enumerator reads Count on each step, so an item appended during the loop is still
    // visited.
    if (seen.size() == 1) items->Add()->FCaption = u"added";  // visited: the count is read on each step
  }
  EXPECT_EQ(seen, (std::vector<String>{u"a", u"added"}));
  // Index 5 is past the end, so Items throws rather than returning null.
  EXPECT_THROW(items->Items(5), rtl::EListError);
}

TEST(OwnedCollection, InsertGivesTheTypedItemAtItsPlace) {
  std::unique_ptr<TItems> items(rtl::New<TItems>(nullptr, TStreamItem::Class()));
  items->Add()->FCaption = u"b";
  // Insert places a new typed item at the given index and shifts the existing one to index 1.
  TStreamItem* first = items->Insert(0);
  first->FCaption = u"a";
  ASSERT_EQ(items->Count(), 2);
  EXPECT_EQ(items->Items(0), first);
  EXPECT_EQ(items->Items(1)->FCaption, u"b");
  items->Clear();
  EXPECT_EQ(items->Count(), 0);
}

TEST(OwnedCollection, AnItemOfAnotherClassIsAnInvalidCast) {
  // The collection is made with TCollectionItem as its item class, so the typed Items accessor
  // throws EInvalidCast on a plain item.
  std::unique_ptr<rtl::TOwnedCollection> items(rtl::New<TItems>(nullptr, rtl::TCollectionItem::Class()));
  items->Add();
  EXPECT_THROW(static_cast<TItems*>(items.get())->Items(0), rtl::EInvalidCast);
}

}  // namespace
}  // namespace vkozrl
