// The general pasteboard stand-in.
#include "platform/native/Pasteboard.h"

#include <gtest/gtest.h>

namespace ios {
namespace {

// generalPasteboard answers the same instance on each call. setItems replaces the whole list,
// keeping the item order and each item's typed string or byte values, and an empty list clears it.
TEST(Pasteboard, KeepsItsItemsInOrderUntilReplaced) {
  UIPasteboard& general = UIPasteboard::generalPasteboard();
  EXPECT_EQ(&general, &UIPasteboard::generalPasteboard());
  const std::vector<TPasteboardItem> items = {{{u"public.rtf", rtl::String(u"r")}, {u"a.b", rtl::TBytes{0, 1}}},
                                              {{u"public.rtf", rtl::String(u"second")}}};
  general.setItems(items);
  EXPECT_EQ(general.items(), items);
  general.setItems({});
  EXPECT_TRUE(general.items().empty());
}

}  // namespace
}  // namespace ios
