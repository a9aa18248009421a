/*
 * Tests TList<T> for order, stable sorting and out-of-range errors, and TObjectList<T> for
 * ownership. The list errors raise EArgumentOutOfRangeException, while RaiseListIndexError raises
 * EListError with the index in its message. TTracked counts its own destruction through a shared
 * int, so the tests can see which removals free an object and which only hand it back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "rtl/Collections.h"
#include "rtl/Exceptions.h"

namespace rtl {
namespace {

TEST(List, AddInsertDeleteRemoveKeepOrder) {
  TList<String> list;
  EXPECT_EQ(list.Add(u"b"), 0);
  EXPECT_EQ(list.Add(u"d"), 1);
  list.Insert(0, u"a");
  list.Insert(2, u"c");
  // An index equal to Count appends.
  list.Insert(4, u"e");  // Count itself appends
  EXPECT_EQ(std::vector<String>(list.begin(), list.end()), (std::vector<String>{u"a", u"b", u"c", u"d", u"e"}));

  list.Delete(1);
  // Remove returns the index the item had, or -1 when it is absent.
  EXPECT_EQ(list.Remove(u"d"), 2);
  EXPECT_EQ(list.Remove(u"zz"), -1);
  // Extracting an absent item returns a default value, here the empty string.
  EXPECT_EQ(list.Extract(u"zz"), u"");
  EXPECT_EQ(list.Extract(u"a"), u"a");
  EXPECT_EQ(std::vector<String>(list.begin(), list.end()), (std::vector<String>{u"c", u"e"}));
  EXPECT_EQ(list.First(), u"c");
  EXPECT_EQ(list.Last(), u"e");
  EXPECT_EQ(list.IndexOf(u"e"), 1);
  EXPECT_FALSE(list.Contains(u"a"));

  list.SetItem(0, u"x");
  EXPECT_EQ(list.Items(0), u"x");
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(List, SortIsStableAndFollowsTheComparer) {
  TList<std::pair<int, char>> list;
  for (auto item : {std::pair{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {3, 'e'}}) list.Add(item);
  // The comparer returns a negative, zero or positive value; r.first - l.first orders keys
  // descending. Stability keeps equal keys in insertion order: e (3), then a and c (2), then b and
  // d (1), giving "eacbd".
  list.Sort([](const auto& l, const auto& r) { return r.first - l.first; });  // descending keys
  std::string order;
  for (const auto& item : list) order += item.second;
  EXPECT_EQ(order, "eacbd");

  TList<int> numbers;
  for (int n : {3, 1, 2}) numbers.Add(n);
  // Without a comparer, the sort is ascending.
  numbers.Sort();
  EXPECT_EQ(std::vector<int>(numbers.begin(), numbers.end()), (std::vector<int>{1, 2, 3}));
}

using ListOperation = std::function<void(TList<int>&)>;

class ListIndexError : public testing::TestWithParam<ListOperation> {};

TEST_P(ListIndexError, RaisesArgumentOutOfRange) {
  TList<int> list;
  list.Add(10);
  list.Add(20);
  try {
    GetParam()(list);
    FAIL() << "an index out of range must raise";
  } catch (const EArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.Message(), u"Argument out of range");
  }
  EXPECT_EQ(list.Count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Operations, ListIndexError,
                         testing::Values([](TList<int>& l) { l.Items(-1); }, [](TList<int>& l) { l.Items(2); },
                                         [](TList<int>& l) { l.SetItem(2, 0); }, [](TList<int>& l) { l.Delete(2); },
                                         [](TList<int>& l) { l.Delete(-1); }, [](TList<int>& l) { l.Insert(3, 0); },
                                         [](TList<int>& l) { l.Insert(-1, 0); }));

TEST(List, FirstAndLastOfAnEmptyListRaise) {
  TList<int> list;
  EXPECT_THROW(list.First(), EArgumentOutOfRangeException);
  EXPECT_THROW(list.Last(), EArgumentOutOfRangeException);
}

TEST(ListIndexErrorText, CollectionsAndStringListsNameTheIndex) {
  try {
    RaiseListIndexError(-3);
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), u"List index out of bounds (-3)");
  }
}

// Counts its own destruction, so ownership is visible.
struct TTracked : TObject {
  // The referenced counter must outlive the object, since the destructor increments it.
  explicit TTracked(int& freed) : Freed(freed) {}
  ~TTracked() override { ++Freed; }
  int& Freed;
};

TEST(ObjectList, ReleasesWhatLeavesExceptExtracted) {
  int freed = 0;
  auto* kept = new TTracked(freed);
  {
    TObjectList<TTracked> list;
    // The list holds 5 objects, kept being the last.
    for (int i = 0; i < 4; ++i) list.Add(new TTracked(freed));
    list.Add(kept);
    list.Delete(0);
    EXPECT_EQ(freed, 1);
    // Remove frees the removed object, as Delete does.
    list.Remove(list.Items(0));
    EXPECT_EQ(freed, 2);
    // Replacing an item with itself must not free it.
    list.SetItem(0, list.Items(0));  // the same object stays
    EXPECT_EQ(freed, 2);
    // The replaced object is freed: 3.
    list.SetItem(0, new TTracked(freed));
    EXPECT_EQ(freed, 3);
    // Extract hands the object back without freeing it, so the test deletes kept itself at the
    // end.
    EXPECT_EQ(list.Extract(kept), kept);
    EXPECT_EQ(freed, 3);
    EXPECT_EQ(list.Count(), 2);
  }
  EXPECT_EQ(freed, 5);  // the destructor released the remaining two
  delete kept;
}

TEST(ObjectList, WithoutOwnershipReleasesNothing) {
  int freed = 0;
  TTracked a(freed), b(freed);
  {
    // false turns ownership off; a and b live on the stack, and the count stays 0 through Delete,
    // Clear and the destructor.
    TObjectList<TTracked> list(false);
    list.Add(&a);
    list.Add(&b);
    list.Delete(0);
    list.Clear();
    list.Add(&a);
  }
  EXPECT_EQ(freed, 0);
}

}  // namespace
}  // namespace rtl
