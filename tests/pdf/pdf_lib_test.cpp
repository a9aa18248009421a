// The PDF library component: it takes its back end from the service registry and forwards
// every property, event and operation to it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pdf/FMX.VKOZRLPDFLib.h"
// Included too, to show the page enumerations of the print component, the printer and the
// web browser clash neither with the library's nor with each other's.
#include "pdf/FMX.VKOZRLPrintIO.h"
#include "pdf/FMX.VKOZRLPrinters.h"
#include "web/FMX.VKOZRLWebBrowser.h"
#include "support/PrintFields.h"
#include "support/RecordingPDFLib.h"

namespace vkozrl {
namespace {

using rtl::String;

// A service registered for one test under its GUID, removed again at the end.
using TServiceScope = TPDFServiceScope;

// The component is made with no owner, and the unique_ptr owns it. Destroying it at the end of
// each test releases its reference to the back end.
std::unique_ptr<TVKOZRLPDFLib> NewComponent() {
  return std::unique_ptr<TVKOZRLPDFLib>(rtl::New<TVKOZRLPDFLib>(nullptr));
}

TEST(PDFLib, HandsTheGraphicsLibraryToTheBackEndOnCreation) {
  // The scope registers the recording service under the GUID for this test. BackEnd() is the back
  // end that service made, and its Log records each call as "Name(arguments)".
  TServiceScope scope(IVKOZRLPDFLibService::IID, rtl::New<TRecordingPDFLibService>());
  auto component = NewComponent();
  // On creation, the component hands three libraries to the back end in this order and then reads
  // the initialization library back.
  const std::vector<std::string> expected{"SetPDFGraphicsLib(interface)", "SetPDFGraphicsExLib(interface)",
                                          "SetPDFInitializationLib(interface)", "GetPDFInitializationLib()"};
  EXPECT_EQ(scope.BackEnd().Log(), expected);
  // The initialization library knows the back end, without holding it.
  EXPECT_EQ(component->Initialization()->GetPDFLib(), static_cast<IVKOZRLCustomPDFLib*>(&scope.BackEnd()));
  EXPECT_TRUE(component->Graphics());
}

// One operation of the component and what the back end sees, in the order of the
// back-end interface.
struct ForwardCase {
  // The name also becomes the test's name, so it must be unique and usable as a gtest name.
  std::string name;
  // The operation applied to the component under test.
  std::function<void(TVKOZRLPDFLib&)> act;
  // The back-end log expected after the operation, in call order.
  std::vector<std::string> calls;
};
// Makes gtest print only the case's name rather than the bytes of its std::function.
void PrintTo(const ForwardCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.name); }

class Forwarding : public testing::TestWithParam<ForwardCase> {};

TEST_P(Forwarding, ReachesTheBackEndUnchanged) {
  TServiceScope scope(IVKOZRLPDFLibService::IID, rtl::New<TRecordingPDFLibService>());
  auto component = NewComponent();
  // ClearLog drops the calls made during construction, so only the calls made by act are compared.
  scope.BackEnd().ClearLog();
  // Several act lambdas also check the value the back end returned, through EXPECT inside the
  // lambda.
  GetParam().act(*component);
  // The log must match exactly. An extra call, a missing call or a call in a different order each
  // fails the case.
  EXPECT_EQ(scope.BackEnd().Log(), GetParam().calls);
}

// These are globals because the table's lambdas capture nothing. They must outlive the table,
// since rows pass their addresses.
TVKOZRLMargins margins(TRectF(1, 2, 3, 4));
rtl::TStringList lines;

// In the log, enumerations appear as their ordinal: psA5 as 5, poLandscape as 1, gtaCenter as 0,
// gtaLeading as 1, gtaTrailing as 2, pnFooter as 2 and pdfA1 as 1. Setters for margins, lists and
// fonts log only the matching getter, because the component copies into the back end's own object.
// Font setters that take another font first log the getter they read it from. Getters return the
// recording back end's values, for example a header rectangle of (1, 2, 3, 4) and a Letter media
// box that gives a width of 612 and a height of 792.
INSTANTIATE_TEST_SUITE_P(
    PDFLib, Forwarding,
    testing::ValuesIn(std::vector<ForwardCase>{
        {"BeginDocument", [](auto& c) { c.BeginDocument(u"a.pdf"); }, {"BeginDocument(a.pdf)"}},
        {"OpenDocumentFile", [](auto& c) { c.OpenDocument(u"b.pdf"); }, {"OpenDocument(b.pdf)"}},
        {"OpenDocumentStream",
         [](auto& c) {
           // An empty memory stream is enough, because the recording back end logs a stream
           // argument only as "object".
           rtl::TMemoryStream s;
           c.OpenDocument(&s);
         },
         {"OpenDocument(object)"}},
        {"SaveDocumentFromStream",
         [](auto& c) {
           // The stream and the file name reach the back end together, in that order.
           rtl::TMemoryStream s;
           c.SaveDocumentFromStream(&s, u"c.pdf");
         },
         {"SaveDocumentFromStream(object,c.pdf)"}},
        {"GetDocumentInfo", [](auto& c) { c.GetDocumentInfo(); }, {"GetDocumentInfo()"}},
        {"GetPageInfo", [](auto& c) { c.GetPageInfo(3); }, {"GetPageInfo(3)"}},
        {"CloseDocument", [](auto& c) { c.CloseDocument(); }, {"CloseDocument()"}},
        {"NewPage", [](auto& c) { c.NewPage(); }, {"NewPage()"}},
        {"InsertPage", [](auto& c) { c.InsertPage(2); }, {"InsertPage(2)"}},
        {"DrawPage", [](auto& c) { c.DrawPage(1); }, {"DrawPage(1)"}},
        {"SetPageSize", [](auto& c) { c.SetPageSize(psA5); }, {"SetPageSize(5)"}},
        {"SetPageOrientation", [](auto& c) { c.SetPageOrientation(TVKOZRLPDFLibPageOrientation::poLandscape); }, {"SetPageOrientation(1)"}},
        // Margins, fonts and lists are copied into the back end's own objects.
        {"SetHeaderMargins", [](auto& c) { c.SetHeaderMargins(&margins); }, {"GetHeaderMargins()"}},
        {"SetFooterMargins", [](auto& c) { c.SetFooterMargins(&margins); }, {"GetFooterMargins()"}},
        {"SetPageNumberMargins", [](auto& c) { c.SetPageNumberMargins(&margins); }, {"GetPageNumberMargins()"}},
        {"SetArtBox", [](auto& c) { c.SetArtBox(TRectF(1, 2, 3, 4)); }, {"SetArtBox((1,2,3,4))"}},
        {"SetBleedBox", [](auto& c) { c.SetBleedBox(TRectF(1, 2, 3, 4)); }, {"SetBleedBox((1,2,3,4))"}},
        {"SetCropBox", [](auto& c) { c.SetCropBox(TRectF(1, 2, 3, 4)); }, {"SetCropBox((1,2,3,4))"}},
        // The initialization library learns the page size from the media box read back.
        {"SetMediaBox",
         [](auto& c) { c.SetMediaBox(TRectF(0, 0, 300, 400)); },
         {"SetMediaBox((0,0,300,400))", "GetMediaBox()"}},
        {"SetTrimBox", [](auto& c) { c.SetTrimBox(TRectF(1, 2, 3, 4)); }, {"SetTrimBox((1,2,3,4))"}},
        {"SetPageWidth", [](auto& c) { c.SetPageWidth(100.5f); }, {"SetPageWidth(100.5)"}},
        {"SetPageHeight", [](auto& c) { c.SetPageHeight(200); }, {"SetPageHeight(200)"}},
        {"SetAllowsCopying", [](auto& c) { c.SetAllowsCopying(false); }, {"SetAllowsCopying(false)"}},
        {"SetAllowsPrinting", [](auto& c) { c.SetAllowsPrinting(false); }, {"SetAllowsPrinting(false)"}},
        {"SetFooter", [](auto& c) { c.SetFooter(u"f"); }, {"SetFooter(f)"}},
        {"SetFooterAlignment", [](auto& c) { c.SetFooterAlignment(gtaTrailing); }, {"SetFooterAlignment(2)"}},
        {"SetFooterSize", [](auto& c) { c.SetFooterSize(12); }, {"SetFooterSize(12)"}},
        {"SetHeader", [](auto& c) { c.SetHeader(u"h"); }, {"SetHeader(h)"}},
        {"SetHeaderAlignment", [](auto& c) { c.SetHeaderAlignment(gtaLeading); }, {"SetHeaderAlignment(1)"}},
        {"SetHeaderSize", [](auto& c) { c.SetHeaderSize(13); }, {"SetHeaderSize(13)"}},
        {"SetPageNumber", [](auto& c) { c.SetPageNumber(TVKOZRLPDFLibPageNumber::pnFooter); }, {"SetPageNumber(2)"}},
        {"SetPageNumberFormat", [](auto& c) { c.SetPageNumberFormat(u"%d"); }, {"SetPageNumberFormat(%d)"}},
        {"SetPageNumberAlignment",
         [](auto& c) { c.SetPageNumberAlignment(gtaCenter); },
         {"SetPageNumberAlignment(0)"}},
        {"SetPageNumberSize", [](auto& c) { c.SetPageNumberSize(14); }, {"SetPageNumberSize(14)"}},
        {"SetKeywords", [](auto& c) { c.SetKeywords(&lines); }, {"GetKeywords()"}},
        {"SetFontFallBackList", [](auto& c) { c.SetFontFallBackList(&lines); }, {"GetFontFallBackList()"}},
        {"SetOwnerPassword", [](auto& c) { c.SetOwnerPassword(u"o"); }, {"SetOwnerPassword(o)"}},
        {"SetSubject", [](auto& c) { c.SetSubject(u"s"); }, {"SetSubject(s)"}},
        {"SetTitle", [](auto& c) { c.SetTitle(u"t"); }, {"SetTitle(t)"}},
        {"SetUserPassword", [](auto& c) { c.SetUserPassword(u"u"); }, {"SetUserPassword(u)"}},
        {"SetAuthor", [](auto& c) { c.SetAuthor(u"a"); }, {"SetAuthor(a)"}},
        {"SetCreator", [](auto& c) { c.SetCreator(u"c"); }, {"SetCreator(c)"}},
        {"SetBitmapContainer", [](auto& c) { c.SetBitmapContainer(nullptr); }, {"SetBitmapContainer(nil)"}},
        {"SetEmbedFonts", [](auto& c) { c.SetEmbedFonts(false); }, {"SetEmbedFonts(false)"}},
        {"SetFooterFont", [](auto& c) { c.SetFooterFont(c.HeaderFont()); }, {"GetHeaderFont()", "GetFooterFont()"}},
        {"SetHeaderFont", [](auto& c) { c.SetHeaderFont(c.FooterFont()); }, {"GetFooterFont()", "GetHeaderFont()"}},
        {"SetOnBeforeDrawHeader",
         [](auto& c) { c.SetOnBeforeDrawHeader([](auto...) {}); },
         {"SetOnBeforeDrawHeader(event)"}},
        {"SetOnAfterDrawHeader", [](auto& c) { c.SetOnAfterDrawHeader([](auto...) {}); }, {"SetOnAfterDrawHeader(event)"}},
        {"SetPageNumberFont",
         [](auto& c) { c.SetPageNumberFont(c.HeaderFont()); },
         {"GetHeaderFont()", "GetPageNumberFont()"}},
        {"SetOnBeforeDrawPageNumber",
         [](auto& c) { c.SetOnBeforeDrawPageNumber([](auto...) {}); },
         {"SetOnBeforeDrawPageNumber(event)"}},
        {"SetOnAfterDrawPageNumber",
         [](auto& c) { c.SetOnAfterDrawPageNumber([](auto...) {}); },
         {"SetOnAfterDrawPageNumber(event)"}},
        {"SetOnBeforeDrawFooter",
         [](auto& c) { c.SetOnBeforeDrawFooter([](auto...) {}); },
         {"SetOnBeforeDrawFooter(event)"}},
        {"SetOnAfterDrawFooter", [](auto& c) { c.SetOnAfterDrawFooter([](auto...) {}); }, {"SetOnAfterDrawFooter(event)"}},
        {"SetOnNewPageStarted", [](auto& c) { c.SetOnNewPageStarted([](auto...) {}); }, {"SetOnNewPageStarted(event)"}},
        {"SetPDFStandard", [](auto& c) { c.SetPDFStandard(pdfA1); }, {"SetPDFStandard(1)"}},
        {"DrawHeader", [](auto& c) { c.DrawHeader(); }, {"DrawHeader()"}},
        {"DrawFooter", [](auto& c) { c.DrawFooter(); }, {"DrawFooter()"}},
        {"GetPDFStandard", [](auto& c) { EXPECT_EQ(c.GetPDFStandard(), pdfNone); }, {"GetPDFStandard()"}},
        {"GetHeaderRect", [](auto& c) { EXPECT_EQ(c.GetHeaderRect(), TRectF(1, 2, 3, 4)); }, {"GetHeaderRect()"}},
        {"GetPageNumberRect",
         [](auto& c) { EXPECT_EQ(c.GetPageNumberRect(), TRectF(5, 6, 7, 8)); },
         {"GetPageNumberRect()"}},
        {"GetFooterRect", [](auto& c) { EXPECT_EQ(c.GetFooterRect(), TRectF(9, 10, 11, 12)); }, {"GetFooterRect()"}},
        {"GetOnBeforeDrawHeader", [](auto& c) { EXPECT_FALSE(c.OnBeforeDrawHeader()); }, {"GetOnBeforeDrawHeader()"}},
        {"GetOnAfterDrawHeader", [](auto& c) { EXPECT_FALSE(c.OnAfterDrawHeader()); }, {"GetOnAfterDrawHeader()"}},
        {"GetOnBeforeDrawPageNumber",
         [](auto& c) { EXPECT_FALSE(c.OnBeforeDrawPageNumber()); },
         {"GetOnBeforeDrawPageNumber()"}},
        {"GetOnAfterDrawPageNumber",
         [](auto& c) { EXPECT_FALSE(c.OnAfterDrawPageNumber()); },
         {"GetOnAfterDrawPageNumber()"}},
        {"GetOnBeforeDrawFooter", [](auto& c) { EXPECT_FALSE(c.OnBeforeDrawFooter()); }, {"GetOnBeforeDrawFooter()"}},
        {"GetOnAfterDrawFooter", [](auto& c) { EXPECT_FALSE(c.OnAfterDrawFooter()); }, {"GetOnAfterDrawFooter()"}},
        {"GetOnNewPageStarted", [](auto& c) { EXPECT_FALSE(c.OnNewPageStarted()); }, {"GetOnNewPageStarted()"}},
        {"GetArtBox", [](auto& c) { EXPECT_EQ(c.ArtBox(), DefaultMediaBox); }, {"GetArtBox()"}},
        {"GetBleedBox", [](auto& c) { EXPECT_EQ(c.BleedBox(), DefaultMediaBox); }, {"GetBleedBox()"}},
        {"GetCreationDate", [](auto& c) { EXPECT_EQ(c.GetCreationDate(), u"created"); }, {"GetCreationDate()"}},
        {"GetCropBox", [](auto& c) { EXPECT_EQ(c.CropBox(), DefaultMediaBox); }, {"GetCropBox()"}},
        {"GetMediaBox", [](auto& c) { EXPECT_EQ(c.MediaBox(), DefaultMediaBox); }, {"GetMediaBox()"}},
        {"GetModificationDate",
         [](auto& c) { EXPECT_EQ(c.GetModificationDate(), u"modified"); },
         {"GetModificationDate()"}},
        {"GetProducer", [](auto& c) { EXPECT_EQ(c.GetProducer(), u"recording"); }, {"GetProducer()"}},
        {"GetTrimBox", [](auto& c) { EXPECT_EQ(c.TrimBox(), DefaultMediaBox); }, {"GetTrimBox()"}},
        {"UnlockWithPassword",
         [](auto& c) { EXPECT_TRUE(c.UnlockWithPassword(u"open sesame")); },
         {"UnlockWithPassword(open sesame)"}},
        {"GetPageCount", [](auto& c) { EXPECT_EQ(c.GetPageCount(), 0); }, {"GetPageCount()"}},
        {"GetPageIndex", [](auto& c) { EXPECT_EQ(c.GetPageIndex(), 0); }, {"GetPageIndex()"}},
        {"IsDocumentOpened", [](auto& c) { EXPECT_FALSE(c.IsDocumentOpened()); }, {"IsDocumentOpened()"}},
        // The page count is asked first: the document has a page here.
        {"EndDocument",
         [](auto& c) {
           // A page is added first. Without one, EndDocument raises, as the test further down
           // shows. The log proves the component asks for the page count before it forwards
           // EndDocument.
           c.NewPage();
           EXPECT_TRUE(c.EndDocument(true));
         },
         {"NewPage()", "GetPageCount()", "EndDocument(true)"}},
        {"GetAllowsCopying", [](auto& c) { EXPECT_TRUE(c.GetAllowsCopying()); }, {"GetAllowsCopying()"}},
        {"GetAllowsPrinting", [](auto& c) { EXPECT_TRUE(c.GetAllowsPrinting()); }, {"GetAllowsPrinting()"}},
        {"GetAuthor", [](auto& c) { EXPECT_EQ(c.Author(), u""); }, {"GetAuthor()"}},
        {"GetCreator", [](auto& c) { EXPECT_EQ(c.Creator(), u""); }, {"GetCreator()"}},
        {"GetFooter", [](auto& c) { EXPECT_EQ(c.Footer(), u""); }, {"GetFooter()"}},
        {"GetFooterAlignment", [](auto& c) { EXPECT_EQ(c.FooterAlignment(), gtaCenter); }, {"GetFooterAlignment()"}},
        {"GetFooterMargins", [](auto& c) { EXPECT_TRUE(c.FooterMargins()); }, {"GetFooterMargins()"}},
        {"GetFooterSize", [](auto& c) { EXPECT_EQ(c.FooterSize(), 0); }, {"GetFooterSize()"}},
        {"GetHeader", [](auto& c) { EXPECT_EQ(c.Header(), u""); }, {"GetHeader()"}},
        {"GetHeaderAlignment", [](auto& c) { EXPECT_EQ(c.HeaderAlignment(), gtaCenter); }, {"GetHeaderAlignment()"}},
        {"GetHeaderMargins", [](auto& c) { EXPECT_TRUE(c.HeaderMargins()); }, {"GetHeaderMargins()"}},
        {"GetHeaderSize", [](auto& c) { EXPECT_EQ(c.HeaderSize(), 0); }, {"GetHeaderSize()"}},
        {"GetPageNumber", [](auto& c) { EXPECT_EQ(c.PageNumber(), TVKOZRLPDFLibPageNumber::pnNone); }, {"GetPageNumber()"}},
        {"GetPageNumberFormat", [](auto& c) { EXPECT_EQ(c.PageNumberFormat(), u""); }, {"GetPageNumberFormat()"}},
        {"GetPageNumberAlignment",
         [](auto& c) { EXPECT_EQ(c.PageNumberAlignment(), gtaTrailing); },
         {"GetPageNumberAlignment()"}},
        {"GetPageNumberMargins", [](auto& c) { EXPECT_TRUE(c.PageNumberMargins()); }, {"GetPageNumberMargins()"}},
        {"GetPageNumberSize", [](auto& c) { EXPECT_EQ(c.PageNumberSize(), 0); }, {"GetPageNumberSize()"}},
        {"GetKeywords", [](auto& c) { EXPECT_TRUE(c.Keywords()); }, {"GetKeywords()"}},
        {"GetFontFallBackList", [](auto& c) { EXPECT_TRUE(c.FontFallBackList()); }, {"GetFontFallBackList()"}},
        {"GetOwnerPassword", [](auto& c) { EXPECT_EQ(c.GetOwnerPassword(), u""); }, {"GetOwnerPassword()"}},
        {"GetPageOrientation", [](auto& c) { EXPECT_EQ(c.PageOrientation(), TVKOZRLPDFLibPageOrientation::poPortrait); }, {"GetPageOrientation()"}},
        {"GetPageSize", [](auto& c) { EXPECT_EQ(c.PageSize(), psLetter); }, {"GetPageSize()"}},
        {"GetSubject", [](auto& c) { EXPECT_EQ(c.Subject(), u""); }, {"GetSubject()"}},
        {"GetTitle", [](auto& c) { EXPECT_EQ(c.Title(), u""); }, {"GetTitle()"}},
        {"GetUserPassword", [](auto& c) { EXPECT_EQ(c.GetUserPassword(), u""); }, {"GetUserPassword()"}},
        {"GetEmbedFonts", [](auto& c) { EXPECT_TRUE(c.EmbedFonts()); }, {"GetEmbedFonts()"}},
        {"GetFooterFont", [](auto& c) { EXPECT_TRUE(c.FooterFont()); }, {"GetFooterFont()"}},
        {"GetHeaderFont", [](auto& c) { EXPECT_TRUE(c.HeaderFont()); }, {"GetHeaderFont()"}},
        {"GetPageNumberFont", [](auto& c) { EXPECT_TRUE(c.PageNumberFont()); }, {"GetPageNumberFont()"}},
        // The page size is the media box's: Letter.
        {"PageHeight", [](auto& c) { EXPECT_EQ(c.PageHeight(), 792); }, {"GetMediaBox()"}},
        {"PageWidth", [](auto& c) { EXPECT_EQ(c.PageWidth(), 612); }, {"GetMediaBox()"}},
        {"GetBitmapContainer", [](auto& c) { EXPECT_FALSE(c.BitmapContainer()); }, {"GetBitmapContainer()"}},
    }),
    [](const testing::TestParamInfo<ForwardCase>& AInfo) { return AInfo.param.name; });

// A null registration leaves the component with no back end. Setters are ignored, and getters give
// the component's own defaults, which differ from the recording back end's: psA4 instead of
// psLetter, and copying not allowed.
TEST(PDFLib, WithoutAServiceEveryOperationIsIgnoredAndGettersGiveTheDefaults) {
  TServiceScope none(IVKOZRLPDFLibService::IID, nullptr);
  auto component = NewComponent();
  EXPECT_FALSE(component->PDFLib());
  component->BeginDocument(u"x.pdf");
  component->SetAuthor(u"ignored");
  component->SetMediaBox(TRectF(0, 0, 10, 10));
  EXPECT_EQ(component->PageSize(), psA4);
  EXPECT_TRUE(component->EmbedFonts());
  // The width is 0 because the media box is empty; the SetMediaBox call above was ignored.
  EXPECT_EQ(component->PageWidth(), 0);
  EXPECT_EQ(component->MediaBox(), TRectF(0, 0, 0, 0));
  EXPECT_EQ(component->Author(), u"");
  EXPECT_EQ(component->PageOrientation(), TVKOZRLPDFLibPageOrientation::poPortrait);
  EXPECT_EQ(component->PageNumber(), TVKOZRLPDFLibPageNumber::pnNone);
  EXPECT_EQ(component->HeaderFont(), nullptr);
  EXPECT_EQ(component->Keywords(), nullptr);
  EXPECT_FALSE(component->UnlockWithPassword(u"any"));
  EXPECT_FALSE(component->GetAllowsCopying());
  EXPECT_EQ(component->GetPageCount(), 0);
  // With no back end, EndDocument returns null and does not raise, although no page was ever
  // added.
  EXPECT_EQ(component->EndDocument(false), nullptr);
  // The graphics library exists without a back end.
  EXPECT_TRUE(component->Graphics());
  // The version comes from the component itself, since no back end exists to ask.
  EXPECT_EQ(component->Version(), u"1.0.2.4");
  component.reset();
}

// An empty file name is accepted by BeginDocument with the recording back end.
TEST(PDFLib, EndingADocumentWithoutPagesRaisesNamingTheClassAndKeepsItOpen) {
  TServiceScope scope(IVKOZRLPDFLibService::IID, rtl::New<TRecordingPDFLibService>());
  auto component = NewComponent();
  component->BeginDocument(u"");
  try {
    component->EndDocument(false);
    FAIL() << "no exception";
  } catch (const rtl::Exception& e) {
    // The message names the class and method the caller should use to add a page.
    EXPECT_EQ(e.Message(),
              u"There are no pages in this document, please add a minimum of one page to create a valid PDF "
              u"document. Pages can be added by using \"TVKOZRLPDFLib.NewPage\".");
  }
  // The page count is the last call logged, so EndDocument never reached the back end.
  EXPECT_EQ(scope.BackEnd().Log().back(), "GetPageCount()");
  // The document stayed open, so adding one page lets the same component end it.
  component->NewPage();
  EXPECT_TRUE(component->EndDocument(false));
}

TEST(PDFLib, SettingAFontCopiesIt) {
  TServiceScope scope(IVKOZRLPDFLibService::IID, rtl::New<TRecordingPDFLibService>());
  auto component = NewComponent();
  std::unique_ptr<TVKOZRLPDFGraphicsLibFont> font(rtl::New<TVKOZRLPDFGraphicsLibFont>());
  font->SetName(u"Courier");
  // The header font is copied here: renaming the original afterwards leaves the copy as Courier,
  // and the pointers differ.
  component->SetHeaderFont(font.get());
  font->SetName(u"Times");
  EXPECT_EQ(component->HeaderFont()->Name(), u"Courier");
  EXPECT_NE(component->HeaderFont(), font.get());
}

TEST(PDFLib, TheMediaBoxSetsThePageSizeOfTheInitializationLibrary) {
  TServiceScope scope(IVKOZRLPDFLibService::IID, rtl::New<TRecordingPDFLibService>());
  auto component = NewComponent();
  // The initialization library takes its page size from the media box the component reads back
  // after setting it, here 300 by 400.
  component->SetMediaBox(TRectF(0, 0, 300, 400));
  EXPECT_EQ(component->Initialization()->GetPageWidth(), 300);
  EXPECT_EQ(component->Initialization()->GetPageHeight(), 400);
}

TEST(PDFLib, TheGraphicsLibraryAsksForANewPageThroughTheComponent) {
  TServiceScope scope(IVKOZRLPDFLibService::IID, rtl::New<TRecordingPDFLibService>());
  auto component = NewComponent();
  scope.BackEnd().ClearLog();
  // The initialization library's new-page handler routes through the component, which calls
  // NewPage on the back end exactly once.
  component->Initialization()->GetOnNotifyNewPage()(nullptr);
  EXPECT_EQ(scope.BackEnd().Log(), std::vector<std::string>{"NewPage()"});
}

TEST(PDFLib, ABackEndThatOutlivesTheComponentKeepsNoReferenceToIt) {
  TServiceScope scope(IVKOZRLPDFLibService::IID, rtl::New<TRecordingPDFLibService>());
  auto component = NewComponent();
  // This reference keeps the back end alive after the component is destroyed.
  IVKOZRLCustomPDFLibPtr held = component->PDFLib();
  component.reset();
  IVKOZRLCustomPDFInitializationLibPtr initialization = held->GetPDFInitializationLib();
  ASSERT_TRUE(initialization);
  // After the component is gone, the back end's initialization library points to no PDF library
  // and holds no new-page handler, so nothing can reach the destroyed component.
  EXPECT_EQ(initialization->GetPDFLib(), nullptr);
  EXPECT_FALSE(initialization->GetOnNotifyNewPage());
}

TEST(PDFLib, ServicesDoNotKeepTheBackEndsTheyMade) {
  TServiceScope scope(IVKOZRLPDFLibService::IID, rtl::New<TRecordingPDFLibService>());
  auto component = NewComponent();
  auto* backEnd = static_cast<TRecordingPDFLib*>(&scope.BackEnd());
  // The component's reference and the test service's own are the only ones.
  EXPECT_EQ(backEnd->RefCount(), 2);
}

TEST(PDFLib, PasswordsAreNotPartOfTheSavedSettings) {
  TServiceScope scope(IVKOZRLPDFLibService::IID, rtl::New<TRecordingPDFLibService>());
  auto component = NewComponent();
  component->SetOwnerPassword(u"owner-secret");
  component->SetUserPassword(u"user-secret");
  rtl::TMemoryStream stream;
  // Both passwords contain "secret", so finding it anywhere in the saved bytes would mean a
  // password was written.
  component->SaveSettingsToStream(stream, false);
  const std::string text(reinterpret_cast<const char*>(stream.Memory()), std::size_t(stream.Size()));
  EXPECT_EQ(text.find("secret"), std::string::npos);
}

// Initialize with the general flag asks for the general service.
class TGeneralPDFLib : public TVKOZRLCustomPDFLib {
  RTL_CLASS(TGeneralPDFLib, TVKOZRLCustomPDFLib)

 protected:
  // Ignores the flag passed in and always asks the base for the general service by passing false,
  // as the next test checks.
  void Initialize(bool) override { inherited::Initialize(false); }
};

TEST(PDFLib, InitializeTakesTheServiceTheFlagNames) {
  // Only the general service has a back end; the native service is registered as null.
  TServiceScope general(IVKOZRLPDFLibGeneralService::IID, rtl::New<TRecordingPDFLibService>());
  TServiceScope noNative(IVKOZRLPDFLibService::IID, nullptr);
  // Only the general service is registered: a native component has no back end.
  auto native = NewComponent();
  EXPECT_FALSE(native->PDFLib());
  std::unique_ptr<TGeneralPDFLib> component(rtl::New<TGeneralPDFLib>(nullptr));
  // The subclass's back end is the very one the general service made.
  EXPECT_EQ(component->PDFLib().Get(), static_cast<IVKOZRLCustomPDFLib*>(&general.BackEnd()));
}

TEST(PDFLib, ItsModuleHoldsTheComponentImage) {
  InitializeVKOZRLPDFCoreLibBase();
  auto component = NewComponent();
  // The module of the component holds an RCDATA resource named TVKOZRLPDFLIB. It must decode to a
  // 256 by 256 bitmap, and the core library base is initialised first.
  rtl::TResourceStream image(component->GetInstance(), u"TVKOZRLPDFLIB", rtl::RT_RCDATA);
  std::unique_ptr<TVKOZRLBitmap> bitmap = TVKOZRLBitmap::CreateFromStream(image);
  EXPECT_EQ(bitmap->Width(), 256);
  EXPECT_EQ(bitmap->Height(), 256);
  component.reset();
  FinalizeVKOZRLPDFCoreLibBase();
}

TEST(PDFLib, AFactoryServiceWithoutItsCreationStepRaises) {
  // The factory base class has no creation step of its own, so CreatePDFLib raises EAbstractError.
  rtl::TIntfPtr<TVKOZRLPDFLibFactoryService> service(rtl::New<TVKOZRLPDFLibFactoryService>());
  EXPECT_THROW(service->CreatePDFLib(), rtl::EAbstractError);
}

TEST(PDFLib, TheStartUpPairIsCountedAndLeavesTheRegistryUsable) {
  // Start-up and shutdown are counted. After two calls to Initialize and one call to Finalize, the
  // registry still exists.
  InitializeVKOZRLPDFLib();
  InitializeVKOZRLPDFLib();
  FinalizeVKOZRLPDFLib();
  ASSERT_NE(TVKOZRLPDFLibPlatformServices::Current(), nullptr);
  FinalizeVKOZRLPDFLib();
  // The module's own start-up still holds its count: the back ends stay registered.
  ASSERT_NE(TVKOZRLPDFLibPlatformServices::Current(), nullptr);
  EXPECT_TRUE(TVKOZRLPDFLibPlatformServices::Current()->SupportsPlatformService(IVKOZRLPDFLibService::IID));
  EXPECT_TRUE(TVKOZRLPDFLibPlatformServices::Current()->SupportsPlatformService(IVKOZRLPDFLibGeneralService::IID));
}

}  // namespace
}  // namespace vkozrl
