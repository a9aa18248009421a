// The variant-like value record.
#include "rtl/Value.h"

#include <gtest/gtest.h>

#include <memory>

#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

namespace rtl {
namespace {

TEST(Value, HoldsOneValueOfExactlyOneType) {
  const TValue text = TValue::From(String(u"abc"));
  EXPECT_FALSE(text.IsEmpty());
  EXPECT_TRUE(text.IsType<String>());
  EXPECT_FALSE(text.IsType<Integer>());
  EXPECT_EQ(text.AsType<String>(), u"abc");
  // Asking for the wrong type throws EInvalidCast rather than converting.
  EXPECT_THROW(text.AsType<Integer>(), EInvalidCast);
}

TEST(Value, TheEmptyValueHoldsNothing) {
  const TValue empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_FALSE(empty.IsType<String>());
  // An empty value refuses every type.
  EXPECT_THROW(empty.AsType<String>(), EInvalidCast);
}

TEST(Value, CopiesShareTheObjectTheyHold) {
  auto stream = std::make_shared<TMemoryStream>();
  const TValue value = TValue::From(stream);
  const TValue copy = value;
  EXPECT_EQ(copy.AsType<std::shared_ptr<TMemoryStream>>().get(), stream.get());
  // Three owners hold the stream: the local pointer, value and copy. This shows the copy shares
  // the held object instead of duplicating it.
  EXPECT_EQ(stream.use_count(), 3);
}

}  // namespace
}  // namespace rtl
