// The native PDF back end writing documents: its defaults, the header, footer and
// page-number bands and their events, documents in memory and in files, and its service.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "NativePDFTesting.h"
#include "rtl/Utf8.h"
#include "support/TempDir.h"

namespace vkozrl {
namespace {

using nativepdf::NativePDFTest;
using PageNumber = TVKOZRLPDFLibPageNumber;

// An empty subclass so that these tests are grouped under their own suite name.
class NativeWriting : public NativePDFTest {};

// A fresh back end's settings: text and sizes of the three bands, 5-point margins, alignment, page
// numbering off with a "%d" format, permissions on, and no document. PDFData stays null until a
// memory document is written.
TEST_F(NativeWriting, StartsWithTheDocumentedDefaults) {
  rtl::TIntfPtr<TVKOZRLiOSPDFLib> lib(new TVKOZRLiOSPDFLib());
  EXPECT_EQ(lib->GetHeader(), u"Header");
  EXPECT_EQ(lib->GetFooter(), u"Footer");
  EXPECT_EQ(lib->GetHeaderSize(), 30);
  EXPECT_EQ(lib->GetFooterSize(), 30);
  EXPECT_EQ(lib->GetPageNumberSize(), 30);
  EXPECT_EQ(lib->GetHeaderMargins()->Rect(), TRectF(5, 5, 5, 5));
  EXPECT_EQ(lib->GetPageNumberMargins()->Rect(), TRectF(5, 5, 5, 5));
  EXPECT_EQ(lib->GetHeaderAlignment(), gtaCenter);
  EXPECT_EQ(lib->GetPageNumberAlignment(), gtaTrailing);
  EXPECT_EQ(lib->GetPageNumber(), PageNumber::pnNone);
  EXPECT_EQ(lib->GetPageNumberFormat(), u"%d");
  EXPECT_TRUE(lib->GetAllowsPrinting());
  EXPECT_TRUE(lib->GetAllowsCopying());
  EXPECT_TRUE(lib->GetEmbedFonts());
  EXPECT_EQ(lib->GetPDFStandard(), pdfNone);
  EXPECT_EQ(lib->GetKeywords()->Count(), 0);
  EXPECT_EQ(lib->GetPageCount(), 0);
  EXPECT_FALSE(lib->IsDocumentOpened());
  EXPECT_EQ(lib->PDFData(), nullptr);
  // Without a graphics library there is no bitmap container to reach.
  EXPECT_EQ(lib->GetBitmapContainer(), nullptr);
}

// The setters copy the passed object. Changing the margins or the keyword list afterwards leaves
// the back end's own copies as they were at the call.
TEST_F(NativeWriting, SettersOfObjectsCopyIntoTheBackEndsOwn) {
  rtl::TIntfPtr<TVKOZRLiOSPDFLib> lib(new TVKOZRLiOSPDFLib());
  TVKOZRLMargins margins(TRectF(1, 2, 3, 4));
  lib->SetFooterMargins(&margins);
  margins.SetLeft(9);
  EXPECT_EQ(lib->GetFooterMargins()->Rect(), TRectF(1, 2, 3, 4));
  rtl::TStringList keywords;
  keywords.Add(u"a");
  lib->SetKeywords(&keywords);
  keywords.Add(u"b");
  EXPECT_EQ(lib->GetKeywords()->Count(), 1);
}

// The bands of one configuration.
struct BandCase {
  const char* Name;
  TRectF MediaBox;
  TVKOZRLPDFLibPageNumber PageNumber;
  TRectF Header, Footer, PageNumberRect;
};
void PrintTo(const BandCase& C, std::ostream* AOut) { *AOut << C.Name; }

class NativeBands : public ::testing::TestWithParam<BandCase> {};

// Bands are derived from whatever media box is current, here set directly rather than through a
// page size.
TEST_P(NativeBands, AreMeasuredFromTheMediaBoxEdges) {
  const BandCase& c = GetParam();
  rtl::TIntfPtr<TVKOZRLiOSPDFLib> lib(new TVKOZRLiOSPDFLib());
  // Setting the media box directly, with no page size, isolates the band arithmetic from the size
  // table.
  lib->SetMediaBox(c.MediaBox);
  lib->SetPageNumber(c.PageNumber);
  EXPECT_EQ(lib->GetHeaderRect(), c.Header);
  EXPECT_EQ(lib->GetFooterRect(), c.Footer);
  EXPECT_EQ(lib->GetPageNumberRect(), c.PageNumberRect);
}

// For Letter, the header spans 5 to 612 - 5 = 607 across and 5 to 5 + 30 = 35 down. The footer
// ends at 792 - 5 = 787 and starts 30 above it, at 757. The page-number rectangle copies the band
// it is placed in, and under pnNone it is empty.
INSTANTIATE_TEST_SUITE_P(Rows, NativeBands,
                         ::testing::Values(
                             // Letter with margins of 5 and bands of 30; no page number band.
                             BandCase{"LetterNoNumber", DefaultMediaBox, PageNumber::pnNone, TRectF(5, 5, 607, 35),
                                      TRectF(5, 757, 607, 787), TRectF(0, 0, 0, 0)},
                             BandCase{"NumberInFooter", DefaultMediaBox, PageNumber::pnFooter, TRectF(5, 5, 607, 35),
                                      TRectF(5, 757, 607, 787), TRectF(5, 757, 607, 787)},
                             BandCase{"NumberInHeader", DefaultMediaBox, PageNumber::pnHeader, TRectF(5, 5, 607, 35),
                                      TRectF(5, 757, 607, 787), TRectF(5, 5, 607, 35)},
                             // A media box away from the origin: the right edge follows its right edge, not its
                             // width.
                             BandCase{"ShiftedMediaBox", TRectF(100, 50, 400, 450), PageNumber::pnFooter,
                                      TRectF(105, 55, 395, 85), TRectF(105, 415, 395, 445),
                                      TRectF(105, 415, 395, 445)}),
                         [](const ::testing::TestParamInfo<BandCase>& AInfo) { return std::string(AInfo.param.Name); });

// A memory document comes back as a stream positioned at its end that starts with "%PDF-".
// Afterwards the component reports 0 pages, and reopening the stream shows one Letter page.
TEST_F(NativeWriting, AMemoryDocumentComesBackAsAStreamAtItsEnd) {
  auto component = NewComponent();
  auto stream = WriteToMemory(*component);
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->Position(), stream->Size());
  EXPECT_EQ(nativepdf::NativePDFTest::Bytes(*stream).substr(0, 5), "%PDF-");
  EXPECT_EQ(component->GetPageCount(), 0);  // back to idle
  // What was written reads back as one Letter page.
  component->OpenDocument(stream.get());
  EXPECT_EQ(component->GetPageCount(), 1);
  component->GetPageInfo(1);
  EXPECT_EQ(component->MediaBox(), TRectF(0, 0, 612, 792));
}

// First a memory write leaves PDFData set. Then a file write returns no stream, clears PDFData and
// leaves a non-empty file.
TEST_F(NativeWriting, AFileDocumentReturnsNilAndLetsGoOfTheMemoryData) {
  testsupport::TempDir dir;
  const rtl::String file = rtl::Utf8ToString(dir.File("out.pdf"));
  auto component = NewComponent();
  ASSERT_TRUE(WriteToMemory(*component));
  EXPECT_NE(BackEnd(*component).PDFData(), nullptr);
  component->BeginDocument(file);
  component->NewPage();
  // No main form: the viewer is not offered in a test.
  EXPECT_FALSE(component->EndDocument(true));
  EXPECT_EQ(BackEnd(*component).PDFData(), nullptr);
  EXPECT_TRUE(std::filesystem::file_size(dir.File("out.pdf")) > 0);
}

// cairo refuses noncharacters in the text it writes and then ignores every later page;
// they are shown as U+FFFD instead, and every page is written.
TEST_F(NativeWriting, AHeaderWithNoncharactersKeepsEveryPage) {
  // Each header puts a noncharacter in a different place: at the end, at the start, alone, as a
  // surrogate pair between letters, and inside markup. Each must still yield two pages.
  for (const char16_t* header : {u"a\uFFFF", u"\uFFFEb", u"\uFDD0", u"x\U0001FFFFy", u"<b>\uFFFF</b>"}) {
    auto component = NewComponent();
    component->SetHeader(header);
    auto stream = WriteToMemory(*component, 2);
    ASSERT_TRUE(stream) << rtl::StringToUtf8(header);
    component->OpenDocument(stream.get());
    EXPECT_EQ(component->GetPageCount(), 2) << rtl::StringToUtf8(header);
  }
}

// When the target folder does not exist, EndDocument returns no stream and no file appears.
TEST_F(NativeWriting, AFileThatCannotBeWrittenGivesNoDocument) {
  auto component = NewComponent();
  component->BeginDocument(u"/no/such/folder/out.pdf");
  component->NewPage();
  EXPECT_FALSE(component->EndDocument(false));
  EXPECT_FALSE(std::filesystem::exists("/no/such/folder/out.pdf"));
}

// What the events saw, one line each.
struct EventLog {
  std::vector<std::string> Lines;
  void Add(const std::string& AName, rtl::Integer AIndex, const rtl::String& AText = u"") {
    Lines.push_back(AName + " " + std::to_string(AIndex) + (AText.empty() ? "" : " " + rtl::StringToUtf8(AText)));
  }
};

// For every page the events fire in this order: page started, before header, after footer, before
// page number. The index passed is zero-based, while the page-number text from "%d" is one-based.
// The sender is the back end, not the component.
TEST_F(NativeWriting, EventsSeeTheZeroBasedIndexAndTheOneBasedNumber) {
  auto component = NewComponent();
  EventLog log;
  rtl::TObject* sender = nullptr;
  component->SetPageNumber(PageNumber::pnFooter);
  // Capturing by reference is possible because the callbacks run inside WriteToMemory, while these
  // locals still exist.
  component->SetOnNewPageStarted([&](rtl::TObject* S, rtl::Integer I) {
    sender = S;
    log.Add("started", I);
  });
  component->SetOnBeforeDrawHeader([&](rtl::TObject*, rtl::Integer I, const rtl::String& T, const TRectF&,
                                       const IVKOZRLCustomPDFGraphicsLibPtr&, bool&) { log.Add("header", I, T); });
  component->SetOnAfterDrawFooter([&](rtl::TObject*, rtl::Integer I, const rtl::String& T, const TRectF&,
                                      const IVKOZRLCustomPDFGraphicsLibPtr&) { log.Add("footer", I, T); });
  component->SetOnBeforeDrawPageNumber([&](rtl::TObject*, rtl::Integer I, const rtl::String& T, const TRectF& R,
                                           const IVKOZRLCustomPDFGraphicsLibPtr& G, bool&) {
    // With pnFooter on Letter, the number is drawn in the footer band's rectangle.
    EXPECT_EQ(R, TRectF(5, 757, 607, 787));
    EXPECT_TRUE(G);
    log.Add("number", I, T);
  });
  ASSERT_TRUE(WriteToMemory(*component, 3));
  const std::vector<std::string> expected{"started 0", "header 0 Header", "footer 0 Footer", "number 0 1",
                                          "started 1", "header 1 Header", "footer 1 Footer", "number 1 2",
                                          "started 2", "header 2 Header", "footer 2 Footer", "number 2 3"};
  EXPECT_EQ(log.Lines, expected);
  // The sender must be the back end object, not the component that forwarded the setter.
  EXPECT_EQ(sender, static_cast<rtl::TObject*>(&BackEnd(*component)));
}

// When the before-header event clears ADefaultDraw, the header is not drawn and its after event
// does not fire. The footer's events are unaffected.
TEST_F(NativeWriting, ABeforeEventThatDeclinesSuppressesItsBandAndItsAfterEvent) {
  auto component = NewComponent();
  EventLog log;
  component->SetOnBeforeDrawHeader([&](rtl::TObject*, rtl::Integer, const rtl::String&, const TRectF&,
                                       const IVKOZRLCustomPDFGraphicsLibPtr&,
                                       bool& ADefaultDraw) { ADefaultDraw = false; });
  component->SetOnAfterDrawHeader([&](rtl::TObject*, rtl::Integer I, const rtl::String& T, const TRectF&,
                                      const IVKOZRLCustomPDFGraphicsLibPtr&) { log.Add("header", I, T); });
  component->SetOnAfterDrawFooter([&](rtl::TObject*, rtl::Integer I, const rtl::String& T, const TRectF&,
                                      const IVKOZRLCustomPDFGraphicsLibPtr&) { log.Add("footer", I, T); });
  ASSERT_TRUE(WriteToMemory(*component));
  EXPECT_EQ(log.Lines, std::vector<std::string>{"footer 0 Footer"});
}

// During the header band the library uses the header font and center alignment. Once the bands are
// done, its own leading alignment and its serif font are back.
TEST_F(NativeWriting, TheLibrarysAlignmentAndFontAreRestoredAfterTheBands) {
  auto component = NewComponent();
  component->Graphics()->SetAlignment(gtaLeading);
  component->Graphics()->GetFont()->SetName(u"DejaVu Serif");
  component->HeaderFont()->SetName(u"DejaVu Sans");
  TVKOZRLPDFGraphicsLibFont* seen = nullptr;
  rtl::String seenName;
  component->SetOnBeforeDrawHeader([&](rtl::TObject*, rtl::Integer, const rtl::String&, const TRectF&,
                                       const IVKOZRLCustomPDFGraphicsLibPtr& G, bool&) {
    seen = G->GetFont();
    // The name is copied inside the callback, so the check after writing does not depend on the
    // font object's later state.
    seenName = seen->Name();
    EXPECT_EQ(G->GetAlignment(), gtaCenter);
  });
  ASSERT_TRUE(WriteToMemory(*component));
  EXPECT_EQ(seenName, u"DejaVu Sans");
  EXPECT_EQ(component->Graphics()->GetAlignment(), gtaLeading);
  EXPECT_EQ(component->Graphics()->GetFont()->Name(), u"DejaVu Serif");
}

// A "%s" in the page-number format makes NewPage raise EConvertError. After the format is
// corrected, the same document can still add a page and end normally.
TEST_F(NativeWriting, AMalformedPageNumberFormatRaisesInsteadOfReadingMemory) {
  auto component = NewComponent();
  component->SetPageNumber(PageNumber::pnHeader);
  component->SetPageNumberFormat(u"Page %s of %d");
  component->BeginDocument(u"");
  EXPECT_THROW(component->NewPage(), rtl::EConvertError);
  component->SetPageNumberFormat(u"Page %d");
  component->NewPage();
  EXPECT_TRUE(component->EndDocument(false));
}

// InsertPage leaves the page count unchanged, and the document still ends normally.
TEST_F(NativeWriting, InsertPageAddsNothing) {
  auto component = NewComponent();
  component->BeginDocument(u"");
  component->NewPage();
  component->InsertPage(0);
  EXPECT_EQ(component->GetPageCount(), 1);
  ASSERT_TRUE(component->EndDocument(false));
}

// While another document is open for reading, writing keeps its own count. The events see 0 and 1,
// and the page index reaches 2, while GetPageCount still reports the opened document's 3 pages.
TEST_F(NativeWriting, ThePageIndexCountsWrittenPagesWhileADocumentIsOpenForReading) {
  auto component = NewComponent();
  auto threePages = WriteToMemory(*component, 3);
  component->OpenDocument(threePages.get());
  std::vector<rtl::Integer> started;
  component->SetOnNewPageStarted([&](rtl::TObject*, rtl::Integer I) { started.push_back(I); });
  component->BeginDocument(u"");
  component->NewPage();
  component->NewPage();
  EXPECT_EQ(started, (std::vector<rtl::Integer>{0, 1}));
  EXPECT_EQ(component->GetPageIndex(), 2);
  EXPECT_EQ(component->GetPageCount(), 3);  // the opened document's
  ASSERT_TRUE(component->EndDocument(false));
}

// Registering twice returns the same service object, and that service creates native back ends.
// Unregistering removes the service, and the test registers it again before finalizing.
TEST(NativeService, RegistersOnceAndMakesNativeBackEnds) {
  InitializeVKOZRLPDFLib();
  RegisterPDFLibService();
  TVKOZRLPDFLibPlatformServices* registry = TVKOZRLPDFLibPlatformServices::Current();
  rtl::TIntfPtr<rtl::IInterface> first, second;
  ASSERT_TRUE(registry->SupportsPlatformService(IVKOZRLPDFLibService::IID, first));
  RegisterPDFLibService();
  ASSERT_TRUE(registry->SupportsPlatformService(IVKOZRLPDFLibService::IID, second));
  // The identical pointers show that the second registration left the existing service in place.
  EXPECT_EQ(first.Get(), second.Get());
  rtl::TIntfPtr<IVKOZRLPDFLibService> service;
  ASSERT_TRUE(rtl::Supports(first, IVKOZRLPDFLibService::IID, service));
  // The library the service creates must be a TVKOZRLiOSPDFLib, which the dynamic_cast confirms by
  // yielding a non-null pointer.
  EXPECT_TRUE(dynamic_cast<TVKOZRLiOSPDFLib*>(service->CreatePDFLib().Get()));
  UnRegisterPDFLibService();
  EXPECT_FALSE(registry->SupportsPlatformService(IVKOZRLPDFLibService::IID));
  RegisterPDFLibService();  // as the module's start-up left it
  FinalizeVKOZRLPDFLib();
}

}  // namespace
}  // namespace vkozrl
