// Resources embedded into this test program by vkozrl_add_resources (tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <algorithm>

#include "rtl/Resources.h"
#include "support/PrintFields.h"

namespace rtl {
namespace {

// A resource name and its expected byte size.
struct ResourceCase {
  const char16_t* name;
  std::size_t size;
};

void PrintTo(const ResourceCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.name, ARow.size); }

class EmbeddedResource : public testing::TestWithParam<ResourceCase> {};

TEST_P(EmbeddedResource, IsFoundByNameInAnyCase) {
  const ResourceCase& c = GetParam();
  // The three spellings of Greeting find the same 17-byte resource, so names match ignoring case.
  const TResourceEntry* resource = FindResource(HInstance(), c.name, RT_RCDATA);
  ASSERT_NE(resource, nullptr);
  EXPECT_EQ(resource->Size, c.size);
  TResourceStream stream(HInstance(), c.name, RT_RCDATA);
  EXPECT_EQ(stream.Size(), static_cast<Int64>(c.size));
  // A new resource stream starts at position 0.
  EXPECT_EQ(stream.Position(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, EmbeddedResource,
                         testing::Values(ResourceCase{u"Greeting", 17}, ResourceCase{u"GREETING", 17},
                                         ResourceCase{u"greeting", 17}, ResourceCase{u"empty_data", 0},
                                         ResourceCase{u"ALLBYTES", 256}));

TEST(Resources, HoldTheFileBytesExactly) {
  TResourceStream greeting(HInstance(), u"greeting", RT_RCDATA);
  // "Hello, resources\n" is exactly 17 bytes, the size read.
  std::string text(17, '\0');
  greeting.ReadBuffer(text.data(), 17);
  EXPECT_EQ(text, "Hello, resources\n");

  TResourceStream all(HInstance(), u"AllBytes", RT_RCDATA);
  // ALLBYTES holds each byte value 0 to 255 once, in order.
  for (int i = 0; i < 256; ++i) {
    Byte b;
    all.ReadBuffer(&b, 1);
    ASSERT_EQ(b, i);
  }
}

TEST(Resources, MissingNamesTypesAndModulesFindNothing) {
  EXPECT_EQ(FindResource(HInstance(), u"Greetings", RT_RCDATA), nullptr);
  EXPECT_EQ(FindResource(HInstance(), u"", RT_RCDATA), nullptr);
  // Type 3 is not RT_RCDATA, so the name alone does not match, and a null module finds nothing.
  EXPECT_EQ(FindResource(HInstance(), u"Greeting", 3), nullptr);
  EXPECT_EQ(FindResource(nullptr, u"Greeting", RT_RCDATA), nullptr);
  try {
    // Building a stream for an unknown name raises EResNotFound naming it.
    TResourceStream missing(HInstance(), u"Missing", RT_RCDATA);
    FAIL() << "no exception";
  } catch (const EResNotFound& e) {
    EXPECT_EQ(e.Message(), u"Resource Missing not found");
  }
}

TEST(Resources, StreamIsReadOnly) {
  TResourceStream stream(HInstance(), u"Greeting", RT_RCDATA);
  const Byte b = 0;
  // Writing and resizing both raise EStreamError and leave the size at 17.
  EXPECT_THROW(stream.Write(&b, 1), EStreamError);
  EXPECT_THROW(stream.SetSize(0), EStreamError);
  EXPECT_EQ(stream.Size(), 17);
}

TEST(Resources, ARegistrationAddsItsTableForItsLifetime) {
  // Static storage keeps the data alive for the whole test; the entry's Data must point at kData
  // itself (858).
  static const Byte kData[] = {1, 2, 3};
  static const TResourceEntry kEntries[] = {{u"Extra", RT_RCDATA, kData, sizeof kData}};
  {
    // The table is found only while the registration object lives; the embedded resources stay
    // after it ends.
    const TResourceRegistration registration(kEntries);
    ASSERT_NE(FindResource(HInstance(), u"EXTRA", RT_RCDATA), nullptr);
    EXPECT_EQ(FindResource(HInstance(), u"EXTRA", RT_RCDATA)->Data, kData);
  }
  EXPECT_EQ(FindResource(HInstance(), u"Extra", RT_RCDATA), nullptr);
  EXPECT_NE(FindResource(HInstance(), u"Greeting", RT_RCDATA), nullptr);
}

TEST(Resources, NamesAreListedInUpperCaseByType) {
  static const Byte kData[] = {1};
  // Icon has type 3, so it must not show among the RT_RCDATA names, which come back in upper case.
  static const TResourceEntry kEntries[] = {{u"Extra_one", RT_RCDATA, kData, 1}, {u"Icon", 3, kData, 1}};
  const TResourceRegistration registration(kEntries);
  const std::vector<String> names = ResourceNames(HInstance(), RT_RCDATA);
  for (const char16_t* name : {u"GREETING", u"EMPTY_DATA", u"ALLBYTES", u"EXTRA_ONE"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << "listed: " << testsupport::QuotedText(name);
  EXPECT_EQ(std::find(names.begin(), names.end(), u"ICON"), names.end()) << "another type";
  // A null module lists no names.
  EXPECT_TRUE(ResourceNames(nullptr, RT_RCDATA).empty());
}

}  // namespace
}  // namespace rtl
