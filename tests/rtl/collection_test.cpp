/*
 * Tests collections of items through TNamedItem and TRecordingCollection, which logs each Update
 * and Notify it receives as text in Log. Tests compare the exact sequence an operation produces.
 * NewCollection makes a collection owned by FOwner whose items are TNamedItem, adds one item per
 * character of its argument, then empties Log, so only the test's own changes are recorded. The
 * cases cover IDs, keeping order on insert, move and delete, deferring updates between BeginUpdate
 * and EndUpdate, Clear, Assign, refusing items of a foreign class, and index errors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "rtl/Collection.h"
#include "rtl/Exceptions.h"
#include "rtl/StringFunctions.h"
#include "support/PrintFields.h"

namespace rtl {
namespace {

class TNamedItem : public TCollectionItem {
  RTL_CLASS(TNamedItem, TCollectionItem)

 public:
  const String& Name() const { return FName; }
  // Changed(false) reports this item alone, which the log shows as "update <name>" rather than
  // "update all".
  void SetName(const String& Value) {
    FName = Value;
    Changed(false);
  }
  // Only another TNamedItem supplies a name; any other source goes to the base Assign.
  void Assign(TPersistent* Source) override {
    if (auto* source = AsOrNil<TNamedItem>(Source))
      SetName(source->Name());
    else
      inherited::Assign(Source);
  }

 protected:
  TNamedItem() = default;
  // With no name, the base text is used, which the first test shows to be "TNamedItem".
  String GetDisplayName() const override { return FName.empty() ? inherited::GetDisplayName() : FName; }

 private:
  String FName;
};

// A second item class, used to show that a collection of TNamedItem refuses it.
class TOtherItem : public TCollectionItem {
  RTL_CLASS(TOtherItem, TCollectionItem)

 protected:
  TOtherItem() = default;
};

// Writes down every Update and Notify it receives.
class TRecordingCollection : public TOwnedCollection {
  RTL_CLASS(TRecordingCollection, TOwnedCollection)

 public:
  TNamedItem* Item(Integer Index) const { return As<TNamedItem>(Items(Index)); }
  TNamedItem* AddNamed(const String& Name) {
    auto* item = As<TNamedItem>(Add());
    item->SetName(Name);
    return item;
  }
  String Names() const {
    String names;
    for (Integer i = 0; i < Count(); ++i) names += Item(i)->Name();
    return names;
  }

  std::vector<String> Log;

 protected:
  TRecordingCollection() = default;
  void Update(TCollectionItem* Item) override {
    // A null item stands for the whole collection.
    Log.push_back(Item ? u"update " + Item->DisplayName() : u"update all");
  }
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override {
    // Indexed by the enum's integer value, so this order has to match TCollectionNotification's.
    static const char16_t* const kNames[] = {u"added ", u"extracting ", u"deleting "};
    Log.push_back(kNames[static_cast<int>(Action)] + Item->DisplayName());
  }
};

class CollectionTest : public testing::Test {
 protected:
  std::unique_ptr<TRecordingCollection> NewCollection(const String& names = u"") {
    std::unique_ptr<TRecordingCollection> collection(
        New<TRecordingCollection>(&FOwner, TCollectionItemClass(TNamedItem::Class())));
    for (Char c : names) collection->AddNamed(String(1, c));
    collection->Log.clear();
    return collection;
  }

  // Owner of every collection built here; it outlives them, since each collection is a local of
  // the test body.
  TPersistent FOwner;
};

TEST_F(CollectionTest, AddCreatesTheItemClassWithOwnerAndIDs) {
  auto collection = NewCollection();
  TCollectionItem* item = collection->Add();
  EXPECT_EQ(item->ClassType(), TNamedItem::Class());
  EXPECT_EQ(item->Collection(), collection.get());
  EXPECT_EQ(collection->Owner(), &FOwner);
  EXPECT_EQ(item->DisplayName(), u"TNamedItem");
  // IDs 0 and 1 are given out, item 0 is deleted, and the next Add gets 2, so the remaining IDs
  // are 1 and 2.
  collection->Add();
  collection->Delete(0);
  collection->Add();
  EXPECT_EQ(collection->Items(0)->ID(), 1);
  EXPECT_EQ(collection->Items(1)->ID(), 2);  // IDs are never reused
  EXPECT_EQ(collection->FindItemID(2), collection->Items(1));
  // ID 0 left with the deleted item.
  EXPECT_EQ(collection->FindItemID(0), nullptr);
}

TEST_F(CollectionTest, InsertMoveAndDeleteKeepOrderAndReportEachChange) {
  auto collection = NewCollection(u"abc");
  collection->Insert(1);
  EXPECT_EQ(collection->Log, (std::vector<String>{u"added TNamedItem", u"update all", u"update all"}));
  // The inserted item sits at index 1, so naming it gives a, d, b, c.
  collection->Item(1)->SetName(u"d");
  EXPECT_EQ(collection->Names(), u"adbc");

  collection->Log.clear();
  // Moving c to the front shifts the others back by one; moving it to 3 restores the order.
  collection->Item(3)->SetIndex(0);
  EXPECT_EQ(collection->Names(), u"cadb");
  collection->Item(0)->SetIndex(3);
  EXPECT_EQ(collection->Names(), u"adbc");
  EXPECT_EQ(collection->Item(2)->Index(), 2);
  // Delete logs "deleting" before "extracting", then one whole-collection update.
  collection->Delete(1);
  EXPECT_EQ(collection->Names(), u"abc");
  EXPECT_EQ(collection->Log,
            (std::vector<String>{u"update all", u"update all", u"deleting d", u"extracting d", u"update all"}));

  collection->Log.clear();
  delete collection->Items(0);  // an item released directly leaves its collection
  EXPECT_EQ(collection->Names(), u"bc");
  EXPECT_EQ(collection->Log.back(), u"update all");
}

TEST_F(CollectionTest, ItemChangesReportTheItem) {
  auto collection = NewCollection(u"ab");
  collection->Item(1)->SetName(u"x");
  // SetDisplayName still reports the item, but the display name stays "a", the name that
  // GetDisplayName returns first.
  collection->Item(0)->SetDisplayName(u"ignored");
  EXPECT_EQ(collection->Log, (std::vector<String>{u"update x", u"update a"}));
}

// Notify entries are logged at once, but Update waits for the outermost EndUpdate. That gives 3
// notifications plus 1 update, so 4 entries.
TEST_F(CollectionTest, BeginUpdateDefersUntilTheOutermostEndUpdate) {
  auto collection = NewCollection(u"a");
  collection->BeginUpdate();
  collection->BeginUpdate();
  collection->AddNamed(u"b");
  collection->Item(0)->SetName(u"c");
  collection->Delete(1);
  collection->EndUpdate();
  EXPECT_EQ(collection->Log, (std::vector<String>{u"added TNamedItem", u"deleting b", u"extracting b"}));
  collection->EndUpdate();
  EXPECT_EQ(collection->Log.back(), u"update all");
  EXPECT_EQ(collection->Log.size(), 4u);
}

TEST_F(CollectionTest, ClearSendsOneUpdate) {
  auto collection = NewCollection(u"abc");
  collection->Clear();
  EXPECT_EQ(collection->Count(), 0);
  // Clear extracts from the last item to the first, then sends a single update.
  EXPECT_EQ(collection->Log, (std::vector<String>{u"extracting c", u"extracting b", u"extracting a", u"update all"}));
}

TEST_F(CollectionTest, AssignCopiesItemByItemWithOneUpdate) {
  auto source = NewCollection(u"ab");
  auto target = NewCollection(u"xyz");
  // x, y and z are replaced by new copies of a and b, and one "update all" comes last.
  target->Assign(source.get());
  EXPECT_EQ(target->Names(), u"ab");
  EXPECT_EQ(source->Names(), u"ab");
  EXPECT_NE(target->Items(0), source->Items(0));
  EXPECT_EQ(std::count(target->Log.begin(), target->Log.end(), u"update all"), 1);
  EXPECT_EQ(target->Log.back(), u"update all");

  target->Assign(target.get());  // itself: nothing lost
  EXPECT_EQ(target->Names(), u"ab");

  // SetItem assigns the given item's name into item 0 instead of placing that item object in the
  // source, so the source reads "bb".
  source->SetItem(0, target->Item(1));
  EXPECT_EQ(source->Names(), u"bb");

  TPersistent other;
  // A source that is not a collection raises EConvertError.
  EXPECT_THROW(target->Assign(&other), EConvertError);
}

TEST_F(CollectionTest, ForeignItemClassIsRefused) {
  auto collection = NewCollection(u"a");
  std::unique_ptr<TOtherItem> other(New<TOtherItem>(nullptr));
  try {
    // The foreign item raises EListError and is not adopted: it keeps no collection, and the count
    // stays 1.
    other->SetCollection(collection.get());
    FAIL() << "an item of another class must be refused";
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), u"Invalid property value");
  }
  EXPECT_EQ(other->Collection(), nullptr);
  EXPECT_EQ(collection->Count(), 1);
}

// ReportedIndex is the index expected inside the error message.
struct IndexErrorRow {
  std::function<void(TRecordingCollection&)> Operation;
  Integer ReportedIndex;
};

// Only the index is printed, since a std::function has no printable form.
void PrintTo(const IndexErrorRow& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.ReportedIndex); }

class CollectionIndexError : public CollectionTest, public testing::WithParamInterface<IndexErrorRow> {};

TEST_P(CollectionIndexError, RaisesListIndexErrorAndChangesNothing) {
  auto collection = NewCollection(u"ab");
  try {
    GetParam().Operation(*collection);
    FAIL() << "an index out of range must raise";
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), u"List index out of bounds (" + IntToStr(GetParam().ReportedIndex) + u")");
  }
  EXPECT_EQ(collection->Names(), u"ab");
}

// With two items, Items and Delete accept 0 to 1, Insert accepts 0 to 2, and SetIndex accepts 0 to
// 1, so each listed index is out of range.
INSTANTIATE_TEST_SUITE_P(Operations, CollectionIndexError,
                         testing::Values(IndexErrorRow{[](TRecordingCollection& c) { c.Items(-1); }, -1},
                                         IndexErrorRow{[](TRecordingCollection& c) { c.Items(2); }, 2},
                                         IndexErrorRow{[](TRecordingCollection& c) { c.Delete(2); }, 2},
                                         IndexErrorRow{[](TRecordingCollection& c) { c.Insert(3); }, 3},
                                         IndexErrorRow{[](TRecordingCollection& c) { c.Insert(-1); }, -1},
                                         IndexErrorRow{[](TRecordingCollection& c) { c.Items(0)->SetIndex(2); }, 2}));

}  // namespace
}  // namespace rtl
