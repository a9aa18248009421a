// The Foundation, image I/O and CoreText stand-ins the PDF back ends hand their values to.
#include <gtest/gtest.h>

#include "platform/native/CoreText.h"
#include "platform/native/ImageIO.h"
#include "platform/native/UIKit.h"
#include "platform/ui/Bitmap.h"

namespace ios {
namespace {

// stringWithCharacters takes a count, so 2 of "abc" gives "ab". A nullptr with count 0 is an empty
// string, but with a nonzero count it gives nil.
TEST(FoundationStandIn, StringsDataAndURLs) {
  const char16_t text[] = u"abc";
  EXPECT_EQ(NSString::stringWithCharacters(text, 2)->characters(), u"ab");
  EXPECT_EQ(NSString::stringWithCharacters(nullptr, 0)->length(), 0u);
  EXPECT_FALSE(NSString::stringWithCharacters(nullptr, 3));
  // UTF-8 text with non-ASCII letters must round-trip unchanged.
  EXPECT_EQ(NSString::stringWithUTF8String("Grüße")->UTF8String(), "Grüße");
  EXPECT_EQ(NSData::dataWithBytes("xyz", 3)->length(), 3u);
  // A nil path gives a nil URL, and a path with a blank comes back as given, unescaped.
  EXPECT_FALSE(NSURL::fileURLWithPath(nullptr));
  EXPECT_EQ(NSURL::fileURLWithPath(NSString::stringWithUTF8String("/tmp/a b"))->path(), u"/tmp/a b");
}

TEST(FoundationStandIn, NumbersAsText) {
  const std::pair<double, const char16_t*> rows[] = {
      {1, u"1"},                                    // true
      {-0.25, u"-0.25"},                            // shortest form
      {1e6, u"1000000"},                            // whole numbers in full
      {-9007199254740992.0, u"-9007199254740992"},  // up to 2^53, where doubles stop being exact
      {1e16, u"1e+16"},                             // beyond: the shortest form again
      {1e-7, u"1e-07"},                             //
  };
  // On failure the row's value is printed beside the mismatch.
  for (const auto& [value, text] : rows) EXPECT_EQ(std::make_shared<NSNumber>(value)->stringValue(), text) << value;
}

// Keys keep their insertion order. Setting "b" a second time replaces its value with 7 but leaves
// it first, so the count stays 2, and a missing key gives nil.
TEST(FoundationStandIn, DictionariesKeepOrderAndReplaceInPlace) {
  auto dictionary = NSMutableDictionary::dictionaryWithCapacity(2);
  dictionary->setObject(NSNumber::numberWithBool(true), NSString::stringWithUTF8String("b"));
  dictionary->setObject(NSNumber::numberWithFloat(2.5f), NSString::stringWithUTF8String("a"));
  dictionary->setObject(NSNumber::numberWithFloat(7), NSString::stringWithUTF8String("b"));
  ASSERT_EQ(dictionary->count(), 2u);
  EXPECT_EQ(dictionary->entries()[0].first, u"b");
  EXPECT_EQ(std::dynamic_pointer_cast<NSNumber>(dictionary->objectForKey(u"b"))->floatValue(), 7);
  EXPECT_FALSE(dictionary->objectForKey(u"c"));
}

// Bytes that are no picture still give an image source, but no thumbnail at index 0; UIImage
// refuses them outright.
TEST(ImageIOStandIn, DecodesPicturesAndRefusesOtherBytes) {
  EXPECT_FALSE(CGImageSourceCreateWithData(nullptr, nullptr));
  auto junk = CGImageSourceCreateWithData(NSData::dataWithBytes("junk", 4), nullptr);
  ASSERT_TRUE(junk);
  EXPECT_FALSE(CGImageSourceCreateThumbnailAtIndex(junk, 0, nullptr));
  EXPECT_FALSE(UIImage::imageWithData(NSData::dataWithBytes("junk", 4)));

  // A 3 x 2 bitmap of one colour is encoded as PNG and decoded back, and its width of 3 must
  // survive.
  auto pixels = std::make_shared<fmx::TBitmap>(3, 2);
  pixels->Clear(0xFF102030);
  auto image = UIImage::imageWithCGImage(std::make_shared<CGImage>(pixels));
  const NSRef<NSData> png = UIImagePNGRepresentation(image);
  ASSERT_TRUE(png);
  auto source = CGImageSourceCreateWithData(png, nullptr);
  EXPECT_FALSE(CGImageSourceCreateThumbnailAtIndex(source, 1, nullptr));  // one picture only
  const CGImageRef decoded = CGImageSourceCreateThumbnailAtIndex(source, 0, nullptr);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->Bitmap().Width(), 3);
  // A missing file and a directory both give no image source.
  EXPECT_FALSE(
      CGImageSourceCreateWithURL(NSURL::fileURLWithPath(NSString::stringWithUTF8String("/nonexistent")), nullptr));
  EXPECT_FALSE(CGImageSourceCreateWithURL(NSURL::fileURLWithPath(NSString::stringWithUTF8String("/tmp")), nullptr));
}

// The symbol points at a pointer to an NSString, which must itself be set; a name that only begins
// with a known one must not match.
TEST(CoreTextStandIn, ExportsItsConstantsByName) {
  const void* symbol = CoreTextSymbol("kCTFontFormatAttribute");
  ASSERT_NE(symbol, nullptr);
  EXPECT_NE(*static_cast<const NSString* const*>(symbol), nullptr);
  EXPECT_EQ(CoreTextSymbol("kCTFontFormatAttributeX"), nullptr);
}

}  // namespace
}  // namespace ios
