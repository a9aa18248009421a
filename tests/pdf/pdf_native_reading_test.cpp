// The native PDF back end reading documents: opening from streams and files, unlocking,
// the document information and page boxes, drawing a page, and saving a stream.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "NativePDFTesting.h"
#include "platform/native/CoreGraphics.h"
#include "platform/pdf/UIKitPDF.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/PixelHelpers.h"
#include "rtl/Utf8.h"
#include "support/TempDir.h"

namespace vkozrl {
namespace {

// Adds two helpers: one writes and reopens a document, and one turns a string list into comparable
// UTF-8 lines.
class NativeReading : public nativepdf::NativePDFTest {
 protected:
  // A document of APages pages written with the component's settings, then opened by it.
  void WriteAndOpen(TVKOZRLPDFLib& AComponent, int APages = 1) {
    // The ASSERTs here abort only this helper, since gtest fatal assertions return from the
    // function they are in. The calling test goes on but is already marked failed.
    auto stream = WriteToMemory(AComponent, APages);
    ASSERT_TRUE(stream);
    AComponent.OpenDocument(stream.get());
    ASSERT_TRUE(AComponent.IsDocumentOpened());
  }
  // Converting to a std::vector of UTF-8 strings lets EXPECT_EQ compare whole lists and print them
  // readably on failure.
  static std::vector<std::string> Lines(rtl::TStrings* AList) {
    std::vector<std::string> lines;
    for (rtl::Integer i = 0; i < AList->Count(); ++i) lines.push_back(rtl::StringToUtf8(AList->Strings(i)));
    return lines;
  }
};

// With no document open, every reading call leaves the component alone. Unlocking fails, the title
// set beforehand survives GetDocumentInfo, GetPageInfo does not touch the default media box, and
// DrawPage and CloseDocument do nothing visible.
TEST_F(NativeReading, WithoutADocumentNothingIsRead) {
  auto component = NewComponent();
  component->SetTitle(u"Kept");
  EXPECT_FALSE(component->UnlockWithPassword(u"any"));
  component->GetDocumentInfo();
  component->GetPageInfo(1);
  component->DrawPage(1);
  component->CloseDocument();
  EXPECT_EQ(component->Title(), u"Kept");
  EXPECT_EQ(component->MediaBox(), DefaultMediaBox);
}

// Three kinds of bad input each leave the component closed: bytes with a PDF header but no body, a
// path that does not exist, and a null stream.
TEST_F(NativeReading, BytesThatAreNoDocumentLeaveItClosed) {
  auto component = NewComponent();
  rtl::TMemoryStream stream;
  const std::string text = "%PDF-1.7 but nothing after it";
  stream.WriteBuffer(text.data(), rtl::Int64(text.size()));
  component->OpenDocument(&stream);
  EXPECT_FALSE(component->IsDocumentOpened());
  component->OpenDocument(u"/no/such/file.pdf");
  EXPECT_FALSE(component->IsDocumentOpened());
  // The cast selects the stream overload; a bare nullptr would also fit the string overload used
  // just above.
  component->OpenDocument(static_cast<rtl::TMemoryStream*>(nullptr));
  EXPECT_FALSE(component->IsDocumentOpened());
}

// The fields are cleared after writing and before GetDocumentInfo, so equal values prove they were
// read from the document. The Swedish-style author name checks that non-ASCII text survives. Two
// keyword lines come back as five entries: alpha, beta, gamma, an empty string and delta.
TEST_F(NativeReading, InformationRoundTripsAndKeywordsSplitAtCommas) {
  auto component = NewComponent();
  component->SetTitle(u"Quarterly report");
  component->SetAuthor(u"Zoë Ågren");
  component->SetSubject(u"Figures");
  component->SetCreator(u"Tests");
  rtl::TStringList keywords;
  keywords.Add(u"alpha");
  // One line holding commas comes back in parts, blanks trimmed, an empty part kept.
  keywords.Add(u" beta ,gamma,,delta ");
  component->SetKeywords(&keywords);
  WriteAndOpen(*component);
  component->SetTitle(u"");
  component->SetAuthor(u"");
  component->Keywords()->Clear();
  component->GetDocumentInfo();
  EXPECT_EQ(component->Title(), u"Quarterly report");
  EXPECT_EQ(component->Author(), u"Zoë Ågren");
  EXPECT_EQ(component->Subject(), u"Figures");
  EXPECT_EQ(component->Creator(), u"Tests");
  EXPECT_EQ(Lines(component->Keywords()), (std::vector<std::string>{"alpha", "beta", "gamma", "", "delta"}));
  // Producer and creation date are filled in by the writer even though the test never sets them; a
  // PDF date string starts with "D:".
  EXPECT_FALSE(component->GetProducer().empty());
  EXPECT_EQ(component->GetCreationDate().substr(0, 2), u"D:");
}

// Opening a second document whose title is empty and which has no keywords replaces "First" and
// "one" rather than keeping them from the earlier document.
TEST_F(NativeReading, EntriesANewDocumentLacksAreClearedNotKeptFromTheLastOne) {
  auto component = NewComponent();
  component->SetTitle(u"First");
  component->Keywords()->Add(u"one");
  WriteAndOpen(*component);
  component->GetDocumentInfo();
  ASSERT_EQ(component->Title(), u"First");

  auto other = NewComponent();
  other->SetTitle(u"");  // written as an empty text
  auto stream = WriteToMemory(*other);
  component->OpenDocument(stream.get());
  component->GetDocumentInfo();
  EXPECT_EQ(component->Title(), u"");
  EXPECT_EQ(component->Keywords()->Count(), 0);
}

// Two A4 pages are written with a custom trim box. Pages 0 and 3 are out of range and leave the A6
// boxes in place. Page 2 brings back the written media and trim boxes, and a crop box equal to the
// media box.
TEST_F(NativeReading, PageBoxesAreReadFromTheGivenPageOnly) {
  auto component = NewComponent();
  component->SetPageSize(psA4);
  component->SetTrimBox(TRectF(10, 20, 585, 822));
  WriteAndOpen(*component, 2);
  // Recomputing to A6 after opening makes the boxes differ from the document's, so any change made
  // by GetPageInfo can be seen.
  component->SetPageSize(psA6);
  component->GetPageInfo(0);  // pages count from 1
  component->GetPageInfo(3);  // past the end
  EXPECT_EQ(component->MediaBox(), TRectF(0, 0, 298, 420));
  component->GetPageInfo(2);
  EXPECT_EQ(component->MediaBox(), TRectF(0, 0, 595, 842));
  EXPECT_EQ(component->TrimBox(), TRectF(10, 20, 585, 822));
  EXPECT_EQ(component->CropBox(), TRectF(0, 0, 595, 842));
  // The page size is not changed: the next recomputation replaces the boxes again.
  EXPECT_EQ(component->PageSize(), psA6);
  // Portrait is unchanged, but the call recomputes from the stored A6 size and overwrites the
  // boxes read from page 2.
  component->SetPageOrientation(TVKOZRLPDFLibPageOrientation::poPortrait);
  EXPECT_EQ(component->MediaBox(), TRectF(0, 0, 298, 420));
}

// WriteToMemory leaves the stream at its end, yet both pages are found, so opening does not depend
// on the stream's current position. Closing resets the page count to 0.
TEST_F(NativeReading, AStreamIsReadWholeWhateverItsPosition) {
  auto component = NewComponent();
  auto stream = WriteToMemory(*component, 2);
  ASSERT_EQ(stream->Position(), stream->Size());
  component->OpenDocument(stream.get());
  EXPECT_EQ(component->GetPageCount(), 2);
  component->CloseDocument();
  EXPECT_FALSE(component->IsDocumentOpened());
  EXPECT_EQ(component->GetPageCount(), 0);
}

// An encrypted document opens but reports 0 pages until it is unlocked. A wrong password is
// refused, and both the user and the owner password unlock it and reveal the title.
TEST_F(NativeReading, AnEncryptedDocumentOpensWithEitherPassword) {
  auto component = NewComponent();
  component->SetUserPassword(u"reader");
  component->SetOwnerPassword(u"owner");
  component->SetTitle(u"Secret");
  auto stream = WriteToMemory(*component);
  ASSERT_TRUE(stream);
  // Each pass reopens the same stream, which works because reading ignores its position; every
  // pass therefore starts locked again.
  for (const rtl::String password : {u"reader", u"owner"}) {
    component->OpenDocument(stream.get());
    ASSERT_TRUE(component->IsDocumentOpened());
    EXPECT_EQ(component->GetPageCount(), 0);  // locked
    EXPECT_FALSE(component->UnlockWithPassword(u"wrong"));
    EXPECT_TRUE(component->UnlockWithPassword(password));
    EXPECT_EQ(component->GetPageCount(), 1);
    component->SetTitle(u"");
    component->GetDocumentInfo();
    EXPECT_EQ(component->Title(), u"Secret");
  }
}

using fmx::uitest::PixelAt;

// A red 50 x 50 square is drawn at the top-left of an A6 page, and the page is drawn into a bitmap
// of exactly 298 x 420. Red at 25,25 and transparency at 25,395 near the bottom show the page is
// neither flipped nor offset. The header and footer are emptied so no band text reaches the
// sampled pixels.
TEST_F(NativeReading, DrawsAPageUprightWithItsTopLeftAtTheOrigin) {
  auto component = NewComponent();
  component->SetPageSize(psA6);
  component->SetHeader(u"");
  component->SetFooter(u"");
  component->BeginDocument(u"");
  component->NewPage();
  component->Graphics()->GetFill()->SetColor(0xFF0000FF);
  component->Graphics()->DrawRectangle(TRectF(0, 0, 50, 50));
  auto stream = component->EndDocument(false);
  ASSERT_TRUE(stream);
  component->OpenDocument(stream.get());

  fmx::TBitmap bitmap(298, 420);
  ios::CGContextRef context = ios::CGBitmapContextCreate(bitmap);
  ios::UIGraphicsPushContext(context);
  // Page 0 does not exist, so nothing is drawn and the sampled pixel stays fully zero.
  component->DrawPage(0);  // no such page
  // Flushed before every sample so that the drawing has reached the bitmap's pixels.
  context->Flush();
  EXPECT_EQ(PixelAt(bitmap, 25, 25), 0x00000000u);
  component->DrawPage(1);
  context->Flush();
  EXPECT_EQ(PixelAt(bitmap, 25, 25), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(bitmap, 25, 395), 0x00000000u);
  // Popped and released in the reverse order of creation, after the last drawing.
  ios::UIGraphicsPopContext();
  ios::CGContextRelease(context);
}

// The file's bytes must equal the stream's bytes exactly, and the saved file must open as a
// document again.
TEST_F(NativeReading, SavesAStreamsBytesToAFile) {
  testsupport::TempDir dir;
  auto component = NewComponent();
  auto stream = WriteToMemory(*component);
  component->SaveDocumentFromStream(stream.get(), rtl::Utf8ToString(dir.File("saved.pdf")));
  std::ifstream in(dir.File("saved.pdf"), std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(saved, Bytes(*stream));
  component->OpenDocument(rtl::Utf8ToString(dir.File("saved.pdf")));
  EXPECT_TRUE(component->IsDocumentOpened());
}

}  // namespace
}  // namespace vkozrl
