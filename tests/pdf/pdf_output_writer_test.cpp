// The content-stream writer: operators, numbers, text forms, used characters and the
// finishing of content streams.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "pdf/FMX.VKOZRLPDFCoreLibBase.h"
#include "rtl/FormatSettings.h"
#include "rtl/Utf8.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

using TWriter = TVKOZRLPDFGraphicsLibOutputWriter;
using TWriterStream = TVKOZRLPDFGraphicsLibOutputWriterStream;

// Starts a main stream with no owner reference. Without one, writes raise (see
// WritingWithoutAStreamRaises).
std::unique_ptr<TWriter> NewWriter() {
  std::unique_ptr<TWriter> writer(rtl::New<TWriter>());
  writer->StartNewStream(nullptr);
  return writer;
}

// Unlike a plain read, this restores the position afterwards, so a test can inspect the stream and
// then keep writing or check StreamPosition.
std::string BytesOf(rtl::TStream& AStream) {
  std::string bytes(static_cast<std::size_t>(AStream.Size()), '\0');
  const rtl::Int64 position = AStream.Position();
  AStream.SetPosition(0);
  AStream.ReadBuffer(bytes.data(), AStream.Size());
  AStream.SetPosition(position);
  return bytes;
}

struct NumberCase {
  double value;
  const char16_t* text;
};
// Only the value is printed, because the expected text is what is being checked.
void PrintTo(const NumberCase& R, std::ostream* AOut) { testsupport::PrintFields(AOut, R.value); }

class WriterNumbers : public testing::TestWithParam<NumberCase> {};

TEST_P(WriterNumbers, AreHundredthsWithAPoint) {
  // The scope puts the format settings back after the test. The comma separator proves the output
  // does not take the locale's decimal separator.
  rtl::TFormatSettingsScope scope;
  rtl::FormatSettings().DecimalSeparator = u',';  // the locale never shows
  EXPECT_EQ(NewWriter()->ConvertFloatToString(GetParam().value), GetParam().text);
}

constexpr double kInf = std::numeric_limits<double>::infinity();
// Numbers get at most two decimals, and trailing zeros and the point are dropped. For example,
// 1234.5678 becomes 1234.57, and 2.004 becomes 2.00 and then 2. 0.125 is exactly representable, so
// it is a true half and goes up to 0.13.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriterNumbers,
    testing::Values(NumberCase{12, u"12"}, NumberCase{0.5, u"0.5"}, NumberCase{0.125, u"0.13"}, NumberCase{2.004, u"2"},
                    NumberCase{1234.5678, u"1234.57"}, NumberCase{-1, u"-1"}, NumberCase{-0.5, u"-0.5"},
                    // Halves go upward also below zero; a tiny negative value is 0, not -0.
                    NumberCase{-0.125, u"-0.12"}, NumberCase{-0.004, u"0"},
                    // Not finite: 0 (PDF has no such numbers); beyond 1E14 the bound, never an exponent.
                    NumberCase{std::nan(""), u"0"}, NumberCase{kInf, u"0"}, NumberCase{-kInf, u"0"},
                    NumberCase{1e20, u"100000000000000"}, NumberCase{-1e300, u"-100000000000000"}));

// name labels the case in test output, write performs the operator on the writer, and line is the
// expected output without its CRLF ending.
struct OperatorCase {
  const char* name;
  std::function<void(TWriter&)> write;
  const char* line;
};
void PrintTo(const OperatorCase& R, std::ostream* AOut) { *AOut << R.name; }

class WriterOperators : public testing::TestWithParam<OperatorCase> {};

// Colour, leading, font name and size are set first so the font and colour operators have values.
// Every operator is expected to end with CRLF.
TEST_P(WriterOperators, WriteOneLine) {
  auto writer = NewWriter();
  writer->SetFontColor(0xFF336699);
  writer->SetFontLeading(14.5f);
  writer->SetFontRefName(u"/F1");
  writer->SetFontSize(12.5f);
  GetParam().write(*writer);
  EXPECT_EQ(BytesOf(*writer->Stream()), std::string(GetParam().line) + "\r\n");
}

// Worked cases: a rectangle from (10,20) to (110,70) becomes x y width height "10 20 100 50". A
// point and size give the scale 100 and 50 with the translation 3 4. 0x00FFFFFF is white despite
// alpha 0. gskNone and gskSolid both clear the dash. The tab, newline, CR, form feed and backspace
// are escaped, while the bell byte passes through raw.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriterOperators,
    testing::Values(
        OperatorCase{"BeginText", [](TWriter& W) { W.BeginText(); }, "BT"},
        OperatorCase{"EndText", [](TWriter& W) { W.EndText(); }, "ET"},
        OperatorCase{"MatrixOfPointAndSize", [](TWriter& W) { W.WriteMatrix(TPointF(3, 4), rtl::TSizeF(100, 50)); },
                     "100 0 0 50 3 4 cm"},
        OperatorCase{"Matrix", [](TWriter& W) { W.WriteMatrix(1, 0.5, -0.5, 1, 10.126, -2); },
                     "1 0.5 -0.5 1 10.13 -2 cm"},
        OperatorCase{"TextMatrix", [](TWriter& W) { W.WriteTextMatrix(1, 0, 0, 1, 72, 700); }, "1 0 0 1 72 700 Tm"},
        OperatorCase{"Rectangle", [](TWriter& W) { W.WriteRectangle(TRectF(10, 20, 110, 70)); }, "10 20 100 50 re"},
        // Colours are fractions of 255: 0x33 0x66 0x99 are 0.2 0.4 0.6; alpha is ignored.
        OperatorCase{"FontColor", [](TWriter& W) { W.WriteFontColor(); }, "0.2 0.4 0.6 rg"},
        OperatorCase{"FillColor", [](TWriter& W) { W.WriteFillColor(0x00FFFFFF); }, "1 1 1 rg"},
        OperatorCase{"StrokeColor", [](TWriter& W) { W.WriteStrokeColor(0xFF000000); }, "0 0 0 RG"},
        OperatorCase{"FontLeading", [](TWriter& W) { W.WriteFontLeading(); }, "14.5 TL"},
        // 12.5 rounds to the even 12.
        OperatorCase{"Font", [](TWriter& W) { W.WriteFont(); }, "/F1 12 Tf"},
        OperatorCase{"StrokeWidth", [](TWriter& W) { W.WriteStrokeWidth(0.75f); }, "0.75 w"},
        OperatorCase{"StrokeNone", [](TWriter& W) { W.WriteStrokeKind(gskNone); }, "[] 0 d"},
        OperatorCase{"StrokeSolid", [](TWriter& W) { W.WriteStrokeKind(gskSolid); }, "[] 0 d"},
        OperatorCase{"StrokeDash", [](TWriter& W) { W.WriteStrokeKind(gskDash); }, "[4] 1 d"},
        OperatorCase{"StrokeDot", [](TWriter& W) { W.WriteStrokeKind(gskDot); }, "[2] 1 d"},
        OperatorCase{"StrokeDashDot", [](TWriter& W) { W.WriteStrokeKind(gskDashDot); }, "[4 2 2 2] 2 d"},
        OperatorCase{"StrokeDashDotDot", [](TWriter& W) { W.WriteStrokeKind(gskDashDotDot); }, "[4 2 1 2 1 2] 2 d"},
        OperatorCase{"MoveTo", [](TWriter& W) { W.MoveTo(TPointF(1.5f, -2)); }, "1.5 -2 m"},
        OperatorCase{"LineTo", [](TWriter& W) { W.LineTo(TPointF(3, 4)); }, "3 4 l"},
        OperatorCase{"CurveTo", [](TWriter& W) { W.CurveTo(1, 2, 3, 4, 5, 6); }, "1 2 3 4 5 6 c"},
        OperatorCase{"CurveTo2", [](TWriter& W) { W.CurveTo2(1, 2, 3, 4); }, "1 2 3 4 v"},
        OperatorCase{"MoveTextTo", [](TWriter& W) { W.MoveTextTo(TPointF(72, 700)); }, "72 700 Td"},
        OperatorCase{"NextLine", [](TWriter& W) { W.MoveTextToNextLine(); }, "T*"},
        // A non-finite coordinate is written as 0.
        OperatorCase{"NaNPoint", [](TWriter& W) { W.LineTo(TPointF(std::nanf(""), 4)); }, "0 4 l"},
        OperatorCase{"LiteralText", [](TWriter& W) { W.AddText(u"A(B)\\"); }, "(A\\(B\\)\\\\) Tj"},
        OperatorCase{"EscapedControls", [](TWriter& W) { W.AddText(u"a\tb\nc\r\f\b"); }, "(a\\tb\\nc\\r\\f\\b) Tj"},
        OperatorCase{"RawBell", [](TWriter& W) { W.AddText(u"x\ay"); }, "(x\ay) Tj"}));

// A font knowing "A" (glyph 0x24), "B" (0x25) and "é" (0x1A0).
void SetFont(TWriter& AWriter) {
  // Characters are added out of order; Add keeps the array sorted, so A, B, é end up at indices 0,
  // 1, 2. The width entries are listed in that same order.
  TVKOZRLPDFGraphicsLibFontCharArray chars;
  for (const rtl::Word c : {u'é', u'B', u'A'}) chars.Add(c);
  AWriter.SetFontCharArray(chars);
  AWriter.SetFontCharWidths({{600, 0x24, 0}, {650, 0x25, 0}, {500, 0x1A0, 0}});
}

TEST(WriterText, HexTextForUnicodeReportsWhatTheFontLacks) {
  auto writer = NewWriter();
  SetFont(*writer);
  std::u16string missing;
  // The handler receives the writer as Sender and each missing character's code.
  writer->SetOnNotifyMissingChar([&](rtl::TObject* Sender, rtl::Word ACharValue) {
    EXPECT_EQ(Sender, writer.get());
    missing += char16_t(ACharValue);
  });
  // é switches to the hexadecimal form; the tab (a control character) is skipped silently;
  // "Z" and "€" are not in the font: left out and reported.
  writer->AddText(u"AéZ\tB€");
  // Once the hexadecimal form is chosen, the whole string is written in it. Even A appears as its
  // four-digit glyph id 0024, not as a literal.
  EXPECT_EQ(BytesOf(*writer->Stream()), "<002401A00025> Tj\r\n");
  EXPECT_EQ(missing, u"Z€");
  // A Unicode font writes plain text in the hexadecimal form too.
  writer->SetFontUnicode(true);
  // Characters map to glyph ids in text order: B gives 0025, then A gives 0024.
  EXPECT_EQ(writer->ConvertStringToHex(u"BA"), u"00250024");
  // The result is always four upper-case hex digits.
  EXPECT_EQ(writer->AddHex4(0xABCD), u"ABCD");
}

TEST(WriterText, TracksUsedCharactersSortedOnce) {
  auto writer = NewWriter();
  // Before a used-character list is set, AddText tracks nothing.
  writer->AddText(u"untracked");  // no list set: nothing happens
  TVKOZRLPDFGraphicsLibUsedFontCharArray used;
  writer->SetFontUsedCharArray(&used);
  // b, a, a, b record only 97 and 98 once each. The newline is a control character and is not
  // recorded.
  writer->AddText(u"baab\n");
  // The literal is split so the compiler does not read \x01c as one hex escape. The \x01 is
  // skipped, and c (99) is recorded through the hexadecimal path.
  writer->ConvertStringToHex(
      u"\x01"
      u"c");
  ASSERT_EQ(used.Count(), 3);
  EXPECT_EQ(used.Items(0), 97);
  EXPECT_EQ(used.Items(1), 98);
  EXPECT_EQ(used.Items(2), 99);
  // ClearProperties drops the reference to the used-character list.
  writer->ClearProperties();
  EXPECT_EQ(writer->FontUsedCharArray(), nullptr);
}

TEST(WriterText, WidthsAndHeightFromTheFontMetrics) {
  auto writer = NewWriter();
  SetFont(*writer);
  // The index is zero-based: index 1 of "AB" is B, whose width is 650.
  EXPECT_EQ(writer->GetFontCharWidth(u"AB", 1), 650);
  EXPECT_EQ(writer->GetFontCharWidth(u"AZ", 1), 600);  // not in the font
  EXPECT_EQ(writer->GetFontCharWidth(u"A", 5), 600);   // past the text
  writer->SetFontSize(10);
  writer->SetFontCapHeight(700);
  writer->SetFontUnitsPerEm(1000);
  // Worked: 10 * 700 / 1000 gives a cap height of 7 points. Scaled by 96/72 that is about 9.33.
  EXPECT_FLOAT_EQ(writer->TextHeight(), 10 * 700 * 96 / (1000 * 72.0f));
  // ClearProperties keeps the character array and the metrics.
  writer->ClearProperties();
  EXPECT_EQ(writer->FontCharArray().c, 3);
  EXPECT_EQ(writer->FontCapHeight(), 700);
  // The widths and the font size are reset, unlike the character array and the cap height.
  EXPECT_TRUE(writer->FontCharWidths().empty());
  EXPECT_EQ(writer->FontSize(), 0);
}

struct LocateCase {
  std::vector<rtl::Word> values;
  rtl::Word value;
  rtl::Integer result;
};
void PrintTo(const LocateCase& R, std::ostream* AOut) { testsupport::PrintFields(AOut, R.values, R.value); }

class WriterLocate : public testing::TestWithParam<LocateCase> {};

// The second argument is the last index, so the empty list passes -1. A match returns the bitwise
// complement of its index: 20 at index 1 gives -2 and 10 at index 0 gives -1. A miss returns the
// insertion point: 25 gives 2, 5 gives 0, 35 gives 3 and the empty list gives 0.
TEST_P(WriterLocate, FindsOrGivesTheInsertionPoint) {
  const LocateCase& c = GetParam();
  EXPECT_EQ(FastLocateWordSorted(c.values, rtl::Integer(c.values.size()) - 1, c.value), c.result);
}

INSTANTIATE_TEST_SUITE_P(Cases, WriterLocate,
                         testing::Values(LocateCase{{10, 20, 30}, 20, -2},  // found at 1: its complement
                                         LocateCase{{10, 20, 30}, 10, -1}, LocateCase{{10, 20, 30}, 25, 2},
                                         LocateCase{{10, 20, 30}, 5, 0}, LocateCase{{10, 20, 30}, 35, 3},
                                         LocateCase{{}, 7, 0}));

TEST(WriterCharArray, AddsSortedGrowsBy100AndKeepsDuplicatesOut) {
  TVKOZRLPDFGraphicsLibFontCharArray chars;
  // Add returns the insertion index. The first Add allocates 100 slots; v is the storage and c the
  // count.
  EXPECT_EQ(chars.Add(30), 0);
  EXPECT_EQ(chars.v.size(), 100u);
  EXPECT_EQ(chars.Add(10), 0);
  EXPECT_EQ(chars.Add(20), 1);
  // A duplicate returns a negative value and leaves the count at 3.
  EXPECT_LT(chars.Add(20), 0);
  EXPECT_EQ(chars.c, 3);
  EXPECT_EQ(chars.FirstValue(), 10);
  EXPECT_EQ(chars.LastValue(), 30);
  EXPECT_EQ(chars.IndexOf(30), 2);
  EXPECT_EQ(chars.IndexOf(31), -1);
  // 97 more values fill all 100 slots exactly without growing the storage.
  for (rtl::Word c = 100; c < 197; ++c) chars.Add(c);
  EXPECT_EQ(chars.c, 100);
  EXPECT_EQ(chars.v.size(), 100u);
  // The 101st value grows the storage by another 100. Inserting 5 at the front shifts 196 from
  // index 99 to 100.
  chars.Add(5);
  EXPECT_EQ(chars.v.size(), 200u);
  EXPECT_EQ(chars.FirstValue(), 5);
  EXPECT_EQ(chars.IndexOf(196), 100);
}

TEST(WriterStreams, ContentGoesToItsStreamAndFinishesWithItsLength) {
  auto writer = NewWriter();
  writer->WriteString(u"<</Ref>>stream\n");
  writer->StartContentStream(nullptr);
  writer->BeginText();
  // "<</Ref>>stream\n" is 15 bytes; BT went only to the content stream.
  EXPECT_EQ(writer->Stream()->Size(), 15);  // the main stream is untouched meanwhile
  // Without compression and with no extra text, the placeholder is simply removed.
  std::unique_ptr<TWriterStream> content = writer->FinishContentStream(u"/Ref", false, u"");
  ASSERT_TRUE(content);
  EXPECT_EQ(BytesOf(*content), "BT\r\n");
  EXPECT_EQ(BytesOf(*writer->Stream()), "<<>>stream\n");
  EXPECT_EQ(writer->ContentStream(), nullptr);

  writer->WriteString(u"<</Ref>>");
  writer->StartContentStream(nullptr);
  // With compression, the placeholder becomes /Length with the compressed size, then
  // /Filter/FlateDecode, then the extra text given here.
  content = writer->FinishContentStream(u"/Ref", true, u"/DecodeParms null");
  ASSERT_TRUE(content);
  // An empty content compresses to the 8 bytes of an empty zlib stream.
  EXPECT_EQ(BytesOf(*content), std::string("\x78\xDA\x03\x00\x00\x00\x00\x01", 8));
  EXPECT_EQ(BytesOf(*writer->Stream()), "<<>>stream\n<</Length 8/Filter/FlateDecode/DecodeParms null>>");

  // Without a content stream only the placeholder goes.
  writer->WriteString(u"[/Ref]");
  // With no content stream open, this returns nothing but still removes the placeholder from the
  // current stream.
  EXPECT_FALSE(writer->FinishContentStream(u"/Ref", true, u""));
  EXPECT_TRUE(BytesOf(*writer->Stream()).ends_with(">>[]"));
}

// The patch lands in the stream that was current when StartContentStream ran, not the one current
// at finish. Within it, the earlier binary occurrence stays.
TEST(WriterStreams, PlaceholderIsReplacedOnlyInTheDictionaryOfItsContent) {
  auto writer = NewWriter();
  // Earlier binary data that happens to hold the placeholder, then the dictionary.
  const std::string earlier = std::string("\xFF\x00%P%\x80", 6);
  writer->Write(earlier.data(), rtl::Integer(earlier.size()));
  writer->WriteString(u"<<%P%>>");
  TVKOZRLPDFGraphicsLibOutputWriterStream* first = writer->Stream();
  // This adds a second main stream and makes it current.
  writer->StartNewStream(nullptr);  // another main stream, also holding the text
  writer->WriteString(u"%P%");
  TVKOZRLPDFGraphicsLibOutputWriterStream* second = writer->Stream();
  writer->SetStream(first);
  writer->StartContentStream(nullptr);
  writer->WriteString(u"%P%");  // content text is not patched either
  writer->SetStream(second);    // the owner moved on before finishing
  const auto content = writer->FinishContentStream(u"%P%", false, u"");
  EXPECT_EQ(BytesOf(*content), "%P%");
  EXPECT_EQ(BytesOf(*first), earlier + "<<>>");
  EXPECT_EQ(BytesOf(*second), "%P%");
}

TEST(WriterStreams, ReplaceStringsWorksOnBytesOfTheCurrentStream) {
  auto writer = NewWriter();
  const std::string binary = std::string(
      "a\xFF\x00"
      "b",
      4);
  writer->Write(binary.data(), 4);
  writer->WriteString(u"/A /B /A");
  // The pairs apply one after the other. /A becomes /B, giving "/B /B /B", and then every /B
  // becomes /C. The bytes before the text, including NUL and 0xFF, survive unchanged.
  writer->ReplaceStrings({u"/A", u"/B"}, {u"/B", u"/C"});
  EXPECT_EQ(BytesOf(*writer->Stream()), binary + "/C /C /C");
  EXPECT_EQ(writer->StreamPosition(), writer->Stream()->Size());
  writer->ReplaceStrings({}, {});  // nothing
  // Replacing with an empty string deletes each match and leaves only the blanks.
  writer->ReplaceString(u"/C", u"");
  EXPECT_EQ(BytesOf(*writer->Stream()), binary + "  ");
  // Replacing does not add a stream.
  EXPECT_EQ(writer->Streams()->Count(), 1);
}

TEST(WriterStreams, WritingWithoutAStreamRaises) {
  std::unique_ptr<TWriter> writer(rtl::New<TWriter>());
  // No StartNewStream was called, so there is no stream to write to.
  EXPECT_THROW(writer->BeginText(), rtl::EInvalidOperation);
  EXPECT_FALSE(writer->FinishContentStream(u"/Ref", true, u""));
  EXPECT_EQ(writer->StreamPosition(), 0);
}

TEST(WriterStreams, StringStreamsAndReferences) {
  rtl::TObject owner;
  auto writer = NewWriter();
  // The owner passed in becomes the new stream's Reference, and the stream joins the list as the
  // second.
  writer->StartNewStream(&owner);
  EXPECT_EQ(writer->Stream()->Reference(), &owner);
  EXPECT_EQ(writer->Streams()->Count(), 2);
  auto stream = CreateStringStream(u"q Q");
  EXPECT_EQ(BytesOf(*stream), "q Q");
  EXPECT_TRUE(CanCompress());
}

// Only handlers that are set are called. The shading handler returns its reference name through
// the out parameter.
TEST(WriterRequests, FireTheirEventsWithTheWriterAsSender) {
  auto writer = NewWriter();
  std::string calls;
  writer->SetOnNotifyURL([&](rtl::TObject* S, const TRectF& R, const rtl::String& U) {
    calls += S == writer.get() && R.Right == 3 && U == u"u" ? "url " : "bad ";
  });
  writer->SetOnNotifyShading([&](rtl::TObject*, TAlphaColor, TAlphaColor, TVKOZRLGraphicsFillOrientation,
                                 rtl::String& ARef) { ARef = u"/Sh1"; });
  writer->NotifyURL(TRectF(0, 0, 3, 4), u"u");
  writer->NotifyGoTo(TRectF(), u"d");  // not set: nothing
  rtl::String shading;
  writer->NotifyShading(0, 0, gfoVertical, shading);
  EXPECT_EQ(calls, "url ");
  EXPECT_EQ(shading, u"/Sh1");
}

TEST(WriterText, EscapePDFStringEscapesTheEightCharacters) {
  // The parentheses and the backslash are escaped; slashes, the colon and the dots are left as
  // they are.
  EXPECT_EQ(EscapePDFString(u"http://a.b/(x)\\y"), u"http://a.b/\\(x\\)\\\\y");
}

}  // namespace
}  // namespace vkozrl
