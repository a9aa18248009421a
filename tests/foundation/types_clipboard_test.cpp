// The pasteboard wrapper over the general pasteboard stand-in, and the component version text.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BitmapTestSupport.h"
#include "foundation/FMX.VKOZRLTypes.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "platform/native/Pasteboard.h"
#include "rtl/Json.h"
#include "rtl/Utf8.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

using rtl::String;
using rtl::TValue;
using TStreamRef = std::shared_ptr<rtl::TMemoryStream>;
using TJSONRef = std::shared_ptr<rtl::TJSONValue>;
using enum TVKOZRLClipBoardFormat;

// Type names are known only to TJSONClipBoard's hooks. The base class has no representation for
// them.
constexpr char16_t kJSONType[] = u"com.example.json";
constexpr char16_t kCountType[] = u"com.example.count";

// Custom formats: JSON values as their text, counts (Integer) as four little-endian bytes.
class TJSONClipBoard : public TVKOZRLClipBoard {
  RTL_CLASS(TJSONClipBoard, TVKOZRLClipBoard)

 public:
  // Turns pasteboard bytes back into a value. JSON bytes are decoded as UTF-8 and parsed into a
  // shared JSON value. A count is accepted only at exactly sizeof(rtl::Integer) bytes, copied into
  // an Integer as they stand. Any other type or length returns an empty TValue, and the tests read
  // that as "no value".
  TValue GetCustomValue(const String& AFormat, const rtl::TBytes& AData) const override {
    if (AFormat == kJSONType) return TValue::From(TJSONRef(TVKOZRLUtils::ParseJSON(rtl::Utf8ToString(AData))));
    if (AFormat == kCountType && AData.size() == sizeof(rtl::Integer)) {
      rtl::Integer count;
      std::memcpy(&count, AData.data(), sizeof count);
      return TValue::From(count);
    }
    return {};
  }
  // Gives the bytes to store for a value, or std::nullopt when this class has no representation
  // for it. The test of values without a representation shows that such values are left out of the
  // pasteboard item. JSON is written as its text in UTF-8. For example, the Integer -7 becomes its
  // sizeof(rtl::Integer) raw bytes.
  std::optional<rtl::TBytes> SetCustomValue(const String& AFormat, const TValue& AValue) const override {
    if (AFormat == kJSONType && AValue.IsType<TJSONRef>()) {
      return rtl::StringToUtf8Bytes(TVKOZRLUtils::GetJSONValueAsString(AValue.AsType<TJSONRef>().get()));
    }
    if (AFormat == kCountType && AValue.IsType<rtl::Integer>()) {
      const rtl::Integer count = AValue.AsType<rtl::Integer>();
      rtl::TBytes bytes(sizeof count);
      std::memcpy(bytes.data(), &count, sizeof count);
      return bytes;
    }
    return std::nullopt;
  }
};

// Plain text under another type name; everything else is inherited.
class TPlainTextClipBoard : public TVKOZRLClipBoard {
  RTL_CLASS(TPlainTextClipBoard, TVKOZRLClipBoard)

 public:
  // Only cfText is renamed, and every other format falls through to the base name. The dispatch
  // test below shows that SetText, GetText, HasFormat, HasContent and isTextFormat all pick up
  // this name.
  String GetFormat(TVKOZRLClipBoardFormat AFormat) const override {
    return AFormat == cfText ? u"public.plain-text" : inherited::GetFormat(AFormat);
  }
};

// Of returns one dispatcher per class, checked in ClipBoardClasses below. Clip() is the base
// class's dispatcher.
const TVKOZRLClipBoard& Clip() { return TVKOZRLClipBoard::Of(TVKOZRLClipBoard::Class()); }
// The pasteboard is shared by the whole process, which is why the fixture below empties it around
// each test.
ios::UIPasteboard& General() { return ios::UIPasteboard::generalPasteboard(); }

// The stream is shared so it can travel inside a TValue as TStreamRef, the type the clipboard
// reads and returns for streams.
TStreamRef StreamOf(const rtl::TBytes& ABytes) {
  auto stream = std::make_shared<rtl::TMemoryStream>();
  stream->WriteBuffer(ABytes.data(), rtl::Int64(ABytes.size()));
  return stream;
}

// Copies Size() bytes from the start of Memory(), whatever the stream's Position is.
rtl::TBytes BytesOf(rtl::TMemoryStream& AStream) {
  return rtl::TBytes(AStream.Memory(), AStream.Memory() + AStream.Size());
}

// Copies the narrow string's bytes unchanged, so text can be placed on the pasteboard as raw data
// instead of as a String.
rtl::TBytes Utf8(const std::string& AText) { return rtl::TBytes(AText.begin(), AText.end()); }

// Type names of the one item on the pasteboard.
std::vector<String> TypesOnPasteboard() {
  std::vector<String> types;
  // Types are collected from every item, not just the first. Tests that need exactly one item
  // check items().size() separately.
  for (const ios::TPasteboardItem& item : General().items()) {
    for (const auto& entry : item) types.push_back(entry.first);
  }
  return types;
}

// The pasteboard is process-wide: every test starts and ends with it empty.
class ClipBoard : public bitmaptest::WithFakeImporter {
 protected:
  void SetUp() override { General().setItems({}); }
  void TearDown() override { General().setItems({}); }
};

// --- Every format through set, has, get and clear --------------------------------------

using TClip = const TVKOZRLClipBoard&;
// The zeros in the middle and at the end would reveal any handling that cuts data at a zero byte.
const rtl::TBytes kBinary = {0x00, 0x01, 0xFF, 0x7F, 0x00};

struct FormatCase {
  // The name is used only for printing. clipClass picks the dispatcher, type is the single
  // pasteboard type expected after set, and isContent is the expected HasContent result.
  const char* name;
  TVKOZRLClipBoardClass clipClass;
  String type;
  std::function<void(TClip)> set;
  std::function<void(TClip)> expectReadBack;
  bool isContent;
};

// gtest cannot print the std::function fields, so a failing row is described by its name, type and
// content flag.
void PrintTo(const FormatCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.name, ARow.type, ARow.isContent);
}

class ClipBoardFormats : public ClipBoard, public testing::WithParamInterface<FormatCase> {};

TEST_P(ClipBoardFormats, PutOneRepresentationThatReadsBackUntilCleared) {
  const FormatCase& c = GetParam();
  const TVKOZRLClipBoard& clip = TVKOZRLClipBoard::Of(c.clipClass);
  // Text is put first so that the single-type check after set proves set replaces earlier content
  // instead of adding to it.
  clip.SetText(u"replaced");
  c.set(clip);
  EXPECT_EQ(TypesOnPasteboard(), std::vector<String>{c.type});
  EXPECT_TRUE(clip.HasFormat(c.type));
  EXPECT_EQ(clip.HasContent(), c.isContent);
  c.expectReadBack(clip);

  // After Clear there is no item left, and every query of the type finds nothing.
  clip.Clear();
  EXPECT_TRUE(General().items().empty());
  EXPECT_FALSE(clip.HasFormat(c.type));
  EXPECT_FALSE(clip.HasContent());
  EXPECT_TRUE(clip.GetValue(c.type).IsEmpty());
}

void ExpectStream(const TStreamRef& AStream, const rtl::TBytes& ABytes) {
  // A returned stream must be positioned at 0 and hold exactly the bytes that were set.
  ASSERT_NE(AStream, nullptr);
  EXPECT_EQ(AStream->Position(), 0);
  EXPECT_EQ(BytesOf(*AStream), ABytes);
}

// A 2 x 2 bitmap of AColor (JPEG is lossy: the channels may move a little).
void ExpectSolidBitmap(const std::unique_ptr<TVKOZRLBitmap>& ABitmap, fmx::TAlphaColor AColor, int ATolerance) {
  ASSERT_NE(ABitmap, nullptr);
  EXPECT_EQ(ABitmap->Width(), 2);
  EXPECT_EQ(ABitmap->Height(), 2);
  const fmx::TAlphaColor pixel = bitmaptest::PixelAt(*ABitmap, 1, 1);
  // The four shifts pick the four 8-bit channels of the 32-bit colour, and each is compared within
  // ATolerance. The PNG row uses 0 and the JPEG row allows 8.
  for (int shift : {24, 16, 8, 0}) {
    EXPECT_NEAR(int((pixel >> shift) & 0xFF), int((AColor >> shift) & 0xFF), ATolerance) << "bits from " << shift;
  }
}

// The shared_ptr takes ownership of the stream returned by ConvertBitmapToJPEGStream.
TStreamRef JpegOfRed() {
  const auto red = bitmaptest::SolidBitmap(fmx::TAlphaColors::Red);
  return TStreamRef(TVKOZRLUtils::ConvertBitmapToJPEGStream(*red, 0.9f, 0));
}

// Class references pick which dispatcher a table row uses: kBase has no custom hooks, while kJSON
// has both.
const TVKOZRLClipBoardClass kBase = TVKOZRLClipBoard::Class();
const TVKOZRLClipBoardClass kJSON = TJSONClipBoard::Class();

INSTANTIATE_TEST_SUITE_P(
    Table, ClipBoardFormats,
    testing::Values(
        // Text survives as UTF-16, also outside ASCII and beyond the basic plane.
        FormatCase{"text", kBase, u"public.utf8-plain-text", [](TClip clip) { clip.SetText(u"Grüße ✓ 😀"); },
                   [](TClip clip) { EXPECT_EQ(clip.GetText(), u"Grüße ✓ 😀"); }, true},
        FormatCase{"RTF", kBase, u"public.rtf", [](TClip clip) { clip.SetRTF(u"{\\rtf1 a}"); },
                   [](TClip clip) { EXPECT_EQ(clip.GetRTF(), u"{\\rtf1 a}"); }, true},
        // HTML alone does not count as content.
        FormatCase{"HTML", kBase, u"public.html", [](TClip clip) { clip.SetHTML(u"<b>x</b>"); },
                   [](TClip clip) { EXPECT_EQ(clip.GetHTML(), u"<b>x</b>"); }, false},
        // Streams keep every byte, zeros included, and come back as new streams at 0.
        FormatCase{"stream", kBase, u"TVKOZRLClipBoard.StreamFormat",
                   [](TClip clip) { clip.SetStream(*StreamOf(kBinary)); },
                   [](TClip clip) { ExpectStream(clip.GetStream(), kBinary); }, true},
        FormatCase{"rich text stream", kBase, u"TVKOZRLClipBoard.RichEditorText",
                   [](TClip clip) { clip.SetRichTextStream(*StreamOf(kBinary)); },
                   [](TClip clip) { ExpectStream(clip.GetRichTextStream(), kBinary); }, true},
        // A raster bitmap travels as PNG.
        FormatCase{"bitmap", kBase, u"public.png",
                   [](TClip clip) {
                     TVKOZRLBitmap bitmap;
                     // SolidBitmap gives the 2 x 2 image that ExpectSolidBitmap checks.
                     bitmap.Assign(bitmaptest::SolidBitmap(fmx::TAlphaColors::Red).get());
                     clip.SetBitmap(bitmap);
                   },
                   [](TClip clip) {
                     const TStreamRef png = clip.GetValue(u"public.png").AsType<TStreamRef>();
                     // The second byte of a PNG signature is 'P'. This shows the raster bitmap was
                     // stored as PNG and not in another format.
                     EXPECT_EQ(BytesOf(*png).at(1), 'P');
                     ExpectSolidBitmap(clip.GetBitmap(), fmx::TAlphaColors::Red, 0);
                   },
                   true},
        // Whatever raster bytes are under the type load by their content: here JPEG.
        FormatCase{"JPEG under the bitmap type", kBase, u"public.png",
                   [](TClip clip) { clip.SetValue(TValue::From(JpegOfRed()), u"public.png"); },
                   [](TClip clip) { ExpectSolidBitmap(clip.GetBitmap(), fmx::TAlphaColors::Red, 8); }, true},
        // SVG content puts its SVG text under the bitmap type and comes back as SVG.
        FormatCase{"SVG bitmap", kBase, u"public.png",
                   [](TClip clip) {
                     TVKOZRLBitmap bitmap;
                     bitmap.LoadFromSVG(bitmaptest::kBlueSVG);
                     clip.SetBitmap(bitmap);
                   },
                   [](TClip clip) {
                     const TStreamRef svg = clip.GetValue(u"public.png").AsType<TStreamRef>();
                     // The type name is public.png, yet the stored bytes are the SVG text in
                     // UTF-8.
                     EXPECT_EQ(bitmaptest::StreamText(*svg), rtl::StringToUtf8(bitmaptest::kBlueSVG));
                     const std::unique_ptr<TVKOZRLBitmap> bitmap = clip.GetBitmap();
                     ASSERT_NE(bitmap, nullptr);
                     EXPECT_TRUE(bitmap->HasSVG());
                   },
                   true},
        // Custom formats go through the descendant's hooks: a JSON value...
        FormatCase{"JSON value", kJSON, kJSONType,
                   [](TClip clip) {
                     // The non-ASCII string inside the JSON checks that the UTF-8 conversion holds
                     // in both directions.
                     clip.SetValue(TValue::From(TJSONRef(TVKOZRLUtils::ParseJSON(u"{\"a\":[1,\"ü\"]}"))), kJSONType);
                   },
                   [](TClip clip) {
                     const TValue value = clip.GetValue(kJSONType);
                     ASSERT_TRUE(value.IsType<TJSONRef>());
                     EXPECT_EQ(TVKOZRLUtils::GetJSONValueAsString(value.AsType<TJSONRef>().get()),
                               u"{\"a\":[1,\"ü\"]}");
                   },
                   false},
        // ...and an Integer, neither of which is content of a known format.
        FormatCase{"count", kJSON, kCountType,
                   [](TClip clip) { clip.SetValue(TValue::From(rtl::Integer(-7)), kCountType); },
                   [](TClip clip) { EXPECT_EQ(clip.GetValue(kCountType).AsType<rtl::Integer>(), -7); }, false}));

// --- Type names --------------------------------------------------------------------------

struct TypeNameCase {
  TVKOZRLClipBoardFormat format;
  // text and stream give the expected results of isTextFormat and isStreamFormat for the type
  // name.
  const char16_t* type;
  bool text;
  bool stream;
};

void PrintTo(const TypeNameCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.format, ARow.type, ARow.text, ARow.stream);
}

class ClipBoardTypeNames : public testing::TestWithParam<TypeNameCase> {};

TEST_P(ClipBoardTypeNames, NameTheFormatAndItsKind) {
  const TypeNameCase& c = GetParam();
  // GetFormat maps the enum to a name. The two predicates classify that name, so an empty name is
  // neither kind.
  EXPECT_EQ(Clip().GetFormat(c.format), c.type);
  EXPECT_EQ(Clip().isTextFormat(c.type), c.text);
  EXPECT_EQ(Clip().isStreamFormat(c.type), c.stream);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClipBoardTypeNames,
    testing::Values(TypeNameCase{cfText, u"public.utf8-plain-text", true, false},
                    TypeNameCase{cfRTF, u"public.rtf", true, false}, TypeNameCase{cfHTML, u"public.html", true, false},
                    TypeNameCase{cfBitmap, u"public.png", false, true},
                    // No type on this platform: neither kind.
                    TypeNameCase{cfBitmapWin, u"", false, false},
                    TypeNameCase{cfStream, u"TVKOZRLClipBoard.StreamFormat", false, true},
                    TypeNameCase{cfRichTextStream, u"TVKOZRLClipBoard.RichEditorText", false, true}));

TEST(ClipBoardTypeNames, AreComparedExactly) {
  // Names must match exactly: letter case and trailing spaces both make a name unknown.
  EXPECT_FALSE(Clip().isTextFormat(u"PUBLIC.RTF"));
  EXPECT_FALSE(Clip().isStreamFormat(u"public.png "));
}

// --- Setting -----------------------------------------------------------------------------

TEST_F(ClipBoard, EachSetReplacesEverything) {
  Clip().SetText(u"abc");
  EXPECT_TRUE(Clip().HasFormat(cfText));
  EXPECT_FALSE(Clip().HasFormat(cfStream));
  // SetHTML removes the text, so GetText finds nothing. HTML alone does not count as content, so
  // HasContent turns false.
  Clip().SetHTML(u"<i>x</i>");
  EXPECT_EQ(TypesOnPasteboard(), std::vector<String>{u"public.html"});
  EXPECT_EQ(Clip().GetText(), u"");
  EXPECT_FALSE(Clip().HasContent());
}

TEST_F(ClipBoard, SetValuesPutsOneItemWithTheLaterOfEqualTypes) {
  // The formats outnumber the values, and the extra "unused" name is ignored. Both values named
  // public.rtf end up under one type, the later "b" winning. The expected type order is not the
  // input order.
  const std::vector<TValue> values = {TValue::From(String(u"a")), TValue::From(StreamOf({1, 2})),
                                      TValue::From(String(u"b"))};
  const std::vector<String> formats = {u"public.rtf", u"TVKOZRLClipBoard.StreamFormat", u"public.rtf", u"unused"};
  Clip().SetValues(values, formats);
  ASSERT_EQ(General().items().size(), 1u);
  EXPECT_EQ(TypesOnPasteboard(), (std::vector<String>{u"TVKOZRLClipBoard.StreamFormat", u"public.rtf"}));
  EXPECT_EQ(Clip().GetRTF(), u"b");
  ExpectStream(Clip().GetStream(), {1, 2});
}

TEST_F(ClipBoard, SetValuesWithoutANameForEveryValueRaisesAndChangesNothing) {
  Clip().SetText(u"kept");
  const std::vector<TValue> values = {TValue::From(String(u"a")), TValue::From(String(u"b"))};
  const std::vector<String> formats = {u"public.rtf"};
  // Too few names raise ERangeError before the pasteboard is written, so the earlier text
  // survives.
  EXPECT_THROW(Clip().SetValues(values, formats), rtl::ERangeError);
  EXPECT_EQ(Clip().GetText(), u"kept");
}

TEST_F(ClipBoard, StreamsGiveAllTheirBytesWhateverTheirPosition) {
  const TStreamRef stream = StreamOf({1, 2, 3});
  // The position is set to 2 on purpose. The clipboard still stores all three bytes and leaves the
  // caller's stream at position 0.
  stream->SetPosition(2);
  // One stream under two types fills both.
  Clip().SetValues(std::vector{TValue::From(stream), TValue::From(stream)},
                   std::vector<String>{u"TVKOZRLClipBoard.StreamFormat", u"TVKOZRLClipBoard.RichEditorText"});
  EXPECT_EQ(stream->Position(), 0);
  ExpectStream(Clip().GetStream(), {1, 2, 3});
  ExpectStream(Clip().GetRichTextStream(), {1, 2, 3});
}

TEST_F(ClipBoard, ValuesWithoutARepresentationAreLeftOut) {
  // A nil stream, and a custom value that this class has no hook for.
  Clip().SetValues(std::vector{TValue::From(TStreamRef()), TValue::From(rtl::Integer(5)), TValue()},
                   std::vector<String>{u"TVKOZRLClipBoard.StreamFormat", kCountType, u"public.rtf"});
  // An item is still written even though it has no types, so the earlier content is gone and
  // HasContent is false.
  ASSERT_EQ(General().items().size(), 1u);
  EXPECT_TRUE(TypesOnPasteboard().empty());
  EXPECT_FALSE(Clip().HasContent());
}

TEST_F(ClipBoard, AnEmptyBitmapCannotBeSetAndChangesNothing) {
  Clip().SetText(u"kept");
  TVKOZRLBitmap empty;
  // An empty bitmap fails with EBitmapSavingFailed before anything is written, so "kept" remains.
  EXPECT_THROW(Clip().SetBitmap(empty), fmx::EBitmapSavingFailed);
  EXPECT_EQ(Clip().GetText(), u"kept");
}

// --- Getting -----------------------------------------------------------------------------

TEST_F(ClipBoard, GettersOfAbsentFormatsFindNothing) {
  Clip().SetText(u"only text");
  // Absent stream and bitmap formats give nullptr, absent text formats give an empty string, and
  // an absent custom value gives an empty TValue.
  EXPECT_EQ(Clip().GetStream(), nullptr);
  EXPECT_EQ(Clip().GetRichTextStream(), nullptr);
  EXPECT_EQ(Clip().GetBitmap(), nullptr);
  EXPECT_EQ(Clip().GetHTML(), u"");
  EXPECT_EQ(Clip().GetRTF(), u"");
  EXPECT_TRUE(Clip().GetValue(kJSONType).IsEmpty());
}

TEST_F(ClipBoard, AStreamFormatTakesTheFirstDataAcrossItems) {
  // The first item's String under the stream type is passed over, and the first bytes found ({1})
  // win over the later {2}. HasFormat also searches past the first item and finds the HTML in the
  // second.
  General().setItems({{{u"TVKOZRLClipBoard.StreamFormat", String(u"not data")}},
                      {{u"public.html", String(u"x")}},
                      {{u"TVKOZRLClipBoard.StreamFormat", rtl::TBytes{1}}},
                      {{u"TVKOZRLClipBoard.StreamFormat", rtl::TBytes{2}}}});
  ExpectStream(Clip().GetStream(), {1});
  EXPECT_TRUE(Clip().HasFormat(cfHTML));
}

TEST_F(ClipBoard, ATextFormatReadsDataAsUtf8) {
  // Bytes under a text type are decoded as UTF-8 into the UTF-16 String.
  General().setItems({{{u"public.utf8-plain-text", Utf8("Grüße")}}});
  EXPECT_EQ(Clip().GetText(), u"Grüße");
}

TEST_F(ClipBoard, ACustomFormatTakesTheLastMatch) {
  // Both items carry kJSONType, and the later "[2]" is what the hook parses, not the earlier "1".
  // The public.rtf item after them does not affect the lookup.
  General().setItems({{{kJSONType, Utf8("1")}}, {{kJSONType, String(u"[2]")}}, {{u"public.rtf", String(u"r")}}});
  const TValue value = TVKOZRLClipBoard::Of(kJSON).GetValue(kJSONType);
  ASSERT_TRUE(value.IsType<TJSONRef>());
  EXPECT_EQ(TVKOZRLUtils::GetJSONValueAsString(value.AsType<TJSONRef>().get()), u"[2]");
  // Without a hook the value stays empty.
  EXPECT_TRUE(Clip().GetValue(kJSONType).IsEmpty());
}

TEST_F(ClipBoard, ReturnedStreamsAreTheCallersOwnCopies) {
  Clip().SetStream(*StreamOf({1, 2}));
  const TStreamRef first = Clip().GetStream();
  // Clearing the returned stream leaves the pasteboard data intact. A use_count of 1 shows the
  // caller holds the only reference.
  first->Clear();
  ExpectStream(Clip().GetStream(), {1, 2});
  EXPECT_EQ(first.use_count(), 1);
}

TEST_F(ClipBoard, BytesThatAreNoImageDoNotMakeABitmap) {
  // Plain text bytes stored under the bitmap type make GetBitmap raise EBitmapLoadingFailed
  // instead of returning nullptr.
  Clip().SetValue(TValue::From(StreamOf(Utf8("plain words"))), u"public.png");
  EXPECT_THROW(Clip().GetBitmap(), fmx::EBitmapLoadingFailed);
}

// --- Class-method dispatch ---------------------------------------------------------------

TEST_F(ClipBoard, ADescendantsOverrideReachesEveryOperationOfItsClass) {
  // The base dispatcher keeps its own text type, so it sees neither the text written by this
  // descendant nor any content.
  const TVKOZRLClipBoard& plain = TVKOZRLClipBoard::Of(TPlainTextClipBoard::Class());
  plain.SetText(u"x");
  EXPECT_EQ(TypesOnPasteboard(), std::vector<String>{u"public.plain-text"});
  EXPECT_EQ(plain.GetText(), u"x");
  EXPECT_TRUE(plain.HasFormat(cfText));
  EXPECT_TRUE(plain.HasContent());
  EXPECT_TRUE(plain.isTextFormat(u"public.plain-text"));
  // The base class still names its own type.
  EXPECT_EQ(Clip().GetText(), u"");
  EXPECT_FALSE(Clip().HasContent());
}

TEST(ClipBoardClasses, HaveOneDispatcherEach) {
  // Of returns the same instance for a class every time and a different one per class, typed as
  // that class. A null class raises EInvalidOperation.
  EXPECT_EQ(&TVKOZRLClipBoard::Of(kJSON), &TVKOZRLClipBoard::Of(kJSON));
  EXPECT_NE(&TVKOZRLClipBoard::Of(kJSON), &Clip());
  EXPECT_TRUE(rtl::Is<TJSONClipBoard>(&TVKOZRLClipBoard::Of(kJSON)));
  EXPECT_THROW(TVKOZRLClipBoard::Of(nullptr), rtl::EInvalidOperation);
}

// --- Version text ------------------------------------------------------------------------

struct VersionCase {
  int major, minor, release, build;
  // The text is nullptr for rows where the call must raise ERangeError instead of returning text.
  const char16_t* text;  // nullptr: range error
};

void PrintTo(const VersionCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.major, ARow.minor, ARow.release, ARow.build, ARow.text ? ARow.text : u"error");
}

class VersionNumbers : public testing::TestWithParam<VersionCase> {};

TEST_P(VersionNumbers, JoinTheFourPartsOrRefuseANegativeOne) {
  const VersionCase& c = GetParam();
  // The lambda delays the call so that EXPECT_THROW can wrap it in the error rows. Each part is
  // cast to rtl::ShortInt first.
  auto version = [&] {
    return TVKOZRLComponentHelper::GetVersionNumber(rtl::ShortInt(c.major), rtl::ShortInt(c.minor),
                                                    rtl::ShortInt(c.release), rtl::ShortInt(c.build));
  };
  if (c.text) {
    EXPECT_EQ(version(), c.text);
  } else {
    EXPECT_THROW(version(), rtl::ERangeError);
  }
}

// The 127 row shows the largest values used here still print as plain decimal parts.
INSTANTIATE_TEST_SUITE_P(Table, VersionNumbers,
                         testing::Values(VersionCase{1, 0, 2, 15, u"1.0.2.15"}, VersionCase{1, 0, 0, 1, u"1.0.0.1"},
                                         VersionCase{0, 0, 0, 0, u"0.0.0.0"},
                                         VersionCase{127, 127, 127, 127, u"127.127.127.127"},
                                         // Any negative part, wherever it stands, makes the packed value negative.
                                         VersionCase{1, -1, 0, 0, nullptr}, VersionCase{-128, 0, 0, 0, nullptr},
                                         VersionCase{0, 0, -1, 0, nullptr}, VersionCase{0, 0, 0, -1, nullptr}));

}  // namespace
}  // namespace vkozrl
