// The print component: what each page gets (header, footer, page number, content), in which
// rectangles, with which page numbers, and what the events change.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PrintExportObject.h"
#include "PrintTesting.h"
#include "pdf/FMX.VKOZRLPrintIO.h"
#include "rtl/Exceptions.h"
#include "rtl/StringFunctions.h"
#include "rtl/Utf8.h"

namespace print_test {

using namespace vkozrl;
using printtesting::TExportBox;

// Every event of the component, logged as "<event> <page> <text>".
class PrintIOTest : public printtesting::PrinterTest {
 protected:
  // SetUp creates the component and three captioned boxes. It also hooks every event so that each
  // one appends a line to FLog. The header, footer and page-number handlers also record the
  // rectangle they were given, and the header handler records its object. The handlers only read
  // the text they receive by reference and leave the draw flag alone.
  void SetUp() override {
    PrinterTest::SetUp();
    FPrint.reset(rtl::New<TVKOZRLGraphicsPrintIO>(nullptr));
    for (auto& box : FBoxes) box.reset(rtl::New<TExportBox>(nullptr));
    TVKOZRLGraphicsPrintIO& p = *FPrint;
    // The header handler keeps the object it was handed, so tests can check what ExportObject
    // passed through.
    p.SetOnBeforeDrawHeader([this](rtl::TObject*, rtl::TObject* AObject, rtl::Integer APage, TRectF ARect,
                                   TVKOZRLGraphics*, rtl::String& AText, bool&) {
      Log("header", APage, AText);
      FHeaderRect = ARect;
      FHeaderObject = AObject;
    });
    p.SetOnAfterDrawHeader([this](rtl::TObject*, rtl::TObject*, rtl::Integer APage, TRectF, TVKOZRLGraphics*,
                                  rtl::String AText) { Log("after-header", APage, AText); });
    p.SetOnBeforeDrawFooter([this](rtl::TObject*, rtl::TObject*, rtl::Integer APage, TRectF ARect, TVKOZRLGraphics*,
                                   rtl::String& AText, bool&) {
      Log("footer", APage, AText);
      FFooterRect = ARect;
    });
    p.SetOnBeforeDrawPageNumber(
        [this](rtl::TObject*, rtl::Integer APage, TRectF ARect, TVKOZRLGraphics*, rtl::String& AText, bool&) {
          Log("number", APage, AText);
          FPageNumberRect = ARect;
        });
    p.SetOnBeforeDrawContent(
        [this](rtl::TObject*, rtl::TObject* AObject, rtl::Integer APage, TRectF, TVKOZRLGraphics*, bool&) {
          // When no object is being printed, the content line reads "nil".
          Log("content", APage, AObject ? rtl::As<TExportBox>(AObject)->Caption : u"nil");
        });
    p.SetOnAfterDrawContent([this](rtl::TObject*, rtl::TObject*, rtl::Integer APage, TRectF, TVKOZRLGraphics*) {
      Log("after-content", APage, u"");
    });
    // OnAfterDraw carries no page, so its line is logged with page 0.
    p.SetOnAfterDraw([this](rtl::TObject*, TVKOZRLGraphics*) { Log("done", 0, u""); });
    for (int i = 0; i < 3; ++i) FBoxes[i]->Caption = u"Box " + rtl::IntToStr(i + 1);
  }
  // The component is released before the base TearDown runs.
  void TearDown() override {
    FPrint.reset();
    PrinterTest::TearDown();
  }

  // Each line reads event, page in decimal, and text in UTF-8, with one space between each; an
  // empty text leaves a trailing space.
  void Log(const char* AEvent, rtl::Integer APage, const rtl::String& AText) {
    FLog.push_back(std::string(AEvent) + " " + std::to_string(APage) + " " + rtl::StringToUtf8(AText));
  }
  // Lines are matched on the event name plus a space. "header" therefore finds "header 1 Title"
  // but not "after-header 1 Title".
  std::vector<std::string> Logged(const std::string& AEvent) const {
    std::vector<std::string> result;
    for (const std::string& line : FLog)
      if (line.rfind(AEvent + " ", 0) == 0) result.push_back(line);
    return result;
  }

  std::unique_ptr<TVKOZRLGraphicsPrintIO> FPrint;
  std::unique_ptr<TExportBox> FBoxes[3];
  std::vector<std::string> FLog;
  TRectF FHeaderRect, FFooterRect, FPageNumberRect;
  // The field starts non-null, so an expected nullptr later proves the header event both ran and
  // passed null.
  rtl::TObject* FHeaderObject = reinterpret_cast<rtl::TObject*>(1);
};

// Margins are edge widths, given as left, top, right and bottom, not page coordinates. The page is
// 595 points wide at 72 DPI.
TEST_F(PrintIOTest, OptionsStartWithTheDocumentedDefaults) {
  const TVKOZRLPrintIOOptions& o = *FPrint->Options();
  EXPECT_EQ(o.Margins()->Rect(), TRectF(20, 50, 20, 50));
  EXPECT_EQ(o.HeaderMargins()->Rect(), TRectF(20, 10, 20, 10));
  EXPECT_EQ(o.FooterMargins()->Rect(), TRectF(20, 10, 20, 10));
  EXPECT_EQ(o.PageNumberMargins()->Rect(), TRectF(20, 10, 20, 10));
  EXPECT_EQ(o.HeaderSize(), 30);
  EXPECT_EQ(o.FooterSize(), 30);
  EXPECT_EQ(o.PageNumberSize(), 30);
  EXPECT_EQ(o.PageNumber(), vkozrl::pnNone);
  EXPECT_EQ(o.PageNumberHorizontalAlignment(), gtaTrailing);
  EXPECT_EQ(o.HeaderHorizontalAlignment(), gtaCenter);
  EXPECT_EQ(o.PageNumberFormat(), u"");  // made at run time
  EXPECT_EQ(FPrint->GetVersion(), u"1.0.0.0");
  EXPECT_EQ(o.DPI(), 72);
  EXPECT_EQ(o.PageWidth(), 595);
}

// A component whose owner is designing gets "%d" as its page-number format. One made at run time
// gets an empty format.
TEST_F(PrintIOTest, AComponentPlacedAtDesignTimeNumbersPagesWithD) {
  std::unique_ptr<rtl::TComponent> form(rtl::New<rtl::TComponent>(nullptr));
  form->SetDesigning(true);
  auto* print = rtl::New<TVKOZRLGraphicsPrintIO>(form.get());
  EXPECT_EQ(print->Options()->PageNumberFormat(), u"%d");
}

// With no object, one page is still printed and the events fire in the order listed. The header
// spans 20 to 595 - 20 = 575 across, and 10 to 10 + 30 = 40 down.
TEST_F(PrintIOTest, WithoutAnObjectOnePageGetsHeaderFooterAndPageNumberOnly) {
  FPrint->Options()->SetHeader(u"Title");
  FPrint->Options()->SetFooter(u"Foot");
  FPrint->Options()->SetPageNumber(vkozrl::pnFooter);
  FPrint->Options()->SetPageNumberFormat(u"Page %d");
  FPrint->Print();
  EXPECT_EQ(FLog, (std::vector<std::string>{"header 1 Title", "after-header 1 Title", "footer 1 Foot",
                                            "number 1 Page 1", "content 1 nil", "after-content 1 ", "done 0 "}));
  EXPECT_EQ(FHeaderRect, TRectF(20, 10, 575, 40));    // width 595 less the header margins
  EXPECT_EQ(FFooterRect, TRectF(20, 802, 575, 832));  // 842 - 30 - 10 .. 842 - 10
  EXPECT_EQ(FPageNumberRect, FFooterRect);            // same margins and size as the footer
  EXPECT_EQ(FHeaderObject, nullptr);                  // the ExportObject property, not set
  EXPECT_EQ(FPrint->ActiveExportObject(), nullptr);
  OnlyJob();
}

// Rectangles pair with objects by index. The objects without one get the page inside the margins:
// 20 to 595 - 20 = 575 across, and 50 to 842 - 50 = 792 down. GetContentRect gives the whole page
// when it has no graphics.
TEST_F(PrintIOTest, ObjectsBeyondTheGivenRectanglesGetTheDefaultExportRectangle) {
  FPrint->Print({FBoxes[0].get(), FBoxes[1].get(), FBoxes[2].get()}, {TRectF(5, 6, 100, 200)});
  EXPECT_EQ(FBoxes[0]->Exports, std::vector<TRectF>{TRectF(5, 6, 100, 200)});
  // The page inside the margins 20, 50, 20, 50.
  EXPECT_EQ(FBoxes[1]->Exports, std::vector<TRectF>{TRectF(20, 50, 575, 792)});
  EXPECT_EQ(FBoxes[2]->Exports, std::vector<TRectF>{TRectF(20, 50, 575, 792)});
  EXPECT_EQ(Logged("content"), (std::vector<std::string>{"content 1 Box 1", "content 2 Box 2", "content 3 Box 3"}));
  EXPECT_EQ(VKOZRLPrinter()->PageNumber(), 3);
  EXPECT_EQ(FPrint->ActiveExportObject(), FBoxes[2].get());
  EXPECT_EQ(FPrint->GetContentRect(nullptr), TRectF(0, 0, 595, 842));
  EXPECT_EQ(FPrint->GetContentRect(VKOZRLPrinter()->Graphics()), TRectF(0, 0, 595, 842));  // nil after EndDoc
}

// Declining a new page for Box 2 draws it on page 1 after Box 1, without repeating the header. Box
// 3 is then allowed a new page and becomes page 2.
TEST_F(PrintIOTest, ADeclinedNewPageKeepsTheObjectOnTheCurrentPage) {
  FPrint->Options()->SetHeader(u"H");
  FPrint->SetOnCanCreateNewPage(
      [this](rtl::TObject*, TVKOZRLGraphics* AGraphics, rtl::TComponent* AObject, bool& ACanCreate) {
        EXPECT_EQ(AGraphics, VKOZRLPrinter()->Graphics());
        ACanCreate = AObject != FBoxes[1].get();
      });
  FPrint->Print({FBoxes[0].get(), FBoxes[1].get(), FBoxes[2].get()});
  EXPECT_EQ(Logged("content"), (std::vector<std::string>{"content 1 Box 1", "content 1 Box 2", "content 2 Box 3"}));
  EXPECT_EQ(Logged("header"), (std::vector<std::string>{"header 1 H", "header 2 H"}));  // none again on page 1
  EXPECT_EQ(VKOZRLPrinter()->PageNumber(), 2);
}

// Even when no page is created and no content is drawn, one job is produced, beginning with
// "%PDF-" and containing "%%EOF".
TEST_F(PrintIOTest, DecliningEveryPageAndEveryDrawingStillGivesAValidOnePageDocument) {
  FPrint->SetOnCanCreateNewPage(
      [](rtl::TObject*, TVKOZRLGraphics*, rtl::TComponent*, bool& ACanCreate) { ACanCreate = false; });
  FPrint->SetOnBeforeDrawContent([](rtl::TObject*, rtl::TObject*, rtl::Integer, TRectF, TVKOZRLGraphics*,
                                    bool& ADefaultDraw) { ADefaultDraw = false; });
  FPrint->Print({FBoxes[0].get(), FBoxes[1].get()});
  EXPECT_TRUE(FBoxes[0]->Exports.empty());
  EXPECT_TRUE(FBoxes[1]->Exports.empty());
  const rtl::TBytes data = OnlyJob().Data;
  const std::string pdf(data.begin(), data.end());
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
}

struct TPageNumberCase {
  const char* Name;
  const char16_t* Format;
  const char* Expected;  // the page-number texts of two pages
};
void PrintTo(const TPageNumberCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }

class PrintIOPageNumbers : public PrintIOTest, public ::testing::WithParamInterface<TPageNumberCase> {};

// A page number placed in the header gets the header's margins and size, 20, 10 to 575, 40.
TEST_P(PrintIOPageNumbers, TheFormatMakesTheTextOfEachPage) {
  FPrint->Options()->SetPageNumber(vkozrl::pnHeader);
  FPrint->Options()->SetPageNumberFormat(GetParam().Format);
  FPrint->Print({FBoxes[0].get(), FBoxes[1].get()});
  std::string texts;
  for (const std::string& line : Logged("number")) texts += line + ";";
  EXPECT_EQ(texts, GetParam().Expected);
  EXPECT_EQ(FPageNumberRect, TRectF(20, 10, 575, 40));  // the header's place
}

INSTANTIATE_TEST_SUITE_P(Formats, PrintIOPageNumbers,
                         ::testing::Values(
                             // A component made at run time: no format, empty page numbers (still drawn).
                             TPageNumberCase{"empty", u"", "number 1 ;number 2 ;"},
                             TPageNumberCase{"plain", u"%d", "number 1 1;number 2 2;"},
                             TPageNumberCase{"worded", u"Page %d of the report",
                                             "number 1 Page 1 of the report;number 2 Page 2 of the report;"},
                             // Width and literal percent go through the checked formatter.
                             TPageNumberCase{"padded", u"%3d%%", "number 1   1%;number 2   2%;"}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// Each format fails against one integer: "%s" and "%f" expect other types, "%d %d" needs two
// arguments, and a lone "%" is incomplete. The error must leave no pending job, and the printer's
// graphics must be null again.
TEST_F(PrintIOTest, AFormatThatDoesNotFitItsArgumentRaisesAndPrintsNothing) {
  FPrint->Options()->SetPageNumber(vkozrl::pnFooter);
  for (const char16_t* format : {u"%s", u"%d %d", u"%f", u"%"}) {
    FPrint->Options()->SetPageNumberFormat(format);
    EXPECT_THROW(FPrint->Print(), rtl::EConvertError) << rtl::StringToUtf8(format);
    EXPECT_TRUE(ios::PendingPrintJobs().empty());
    EXPECT_EQ(VKOZRLPrinter()->Graphics(), nullptr);  // the printer is ready for the next run
  }
}

// A zero header size suppresses the header's events even though it has text. An empty footer text
// suppresses the footer's events.
TEST_F(PrintIOTest, AnEmptyOrZeroSizedHeaderDrawsNothingAndRaisesNoEvents) {
  FPrint->Options()->SetHeaderSize(0);
  FPrint->Options()->SetHeader(u"Title");
  FPrint->Options()->SetFooter(u"");
  FPrint->Print();
  EXPECT_TRUE(Logged("header").empty());
  EXPECT_TRUE(Logged("footer").empty());
}

// Clearing ADefaultDraw in the header's before event skips only the header's after event. The
// footer and the page number still get their events.
TEST_F(PrintIOTest, VetoingTheHeaderSkipsItsAfterEventButNotFooterOrPageNumber) {
  FPrint->Options()->SetHeader(u"Title");
  FPrint->Options()->SetFooter(u"Foot");
  FPrint->Options()->SetPageNumber(vkozrl::pnFooter);
  FPrint->Options()->SetPageNumberFormat(u"%d");
  FPrint->SetOnBeforeDrawHeader([](rtl::TObject*, rtl::TObject*, rtl::Integer, TRectF, TVKOZRLGraphics*, rtl::String&,
                                   bool& ADefaultDraw) { ADefaultDraw = false; });
  FPrint->Print();
  EXPECT_TRUE(Logged("after-header").empty());
  EXPECT_EQ(Logged("footer"), std::vector<std::string>{"footer 1 Foot"});
  EXPECT_EQ(Logged("number"), std::vector<std::string>{"number 1 1"});
}

// OnGetExportRect can rewrite the rectangle before export, so 10, 10 becomes 11, 12. The box's own
// container is what its export receives.
TEST_F(PrintIOTest, TheExportRectEventMovesTheObjectAndItsContainerIsHandedOver) {
  std::unique_ptr<TVKOZRLBitmapContainer> container(rtl::New<TVKOZRLBitmapContainer>(nullptr));
  FBoxes[0]->Container = container.get();
  FPrint->SetOnGetExportRect([](rtl::TObject*, TVKOZRLGraphics*, rtl::TComponent*, TRectF& ARect) {
    ARect = TRectF(ARect.Left + 1, ARect.Top + 2, ARect.Right, ARect.Bottom);
  });
  FPrint->Print(FBoxes[0].get(), TRectF(10, 10, 50, 50));
  EXPECT_EQ(FBoxes[0]->Exports, std::vector<TRectF>{TRectF(11, 12, 50, 50)});
  EXPECT_EQ(FBoxes[0]->ContainersSeen, std::vector<TVKOZRLBitmapContainer*>{container.get()});
}

// Freeing the export object or the bitmap container must clear the component's reference to it.
// The component also answers the IVKOZRLBitmapContainer query with the container it holds.
TEST_F(PrintIOTest, ReferencesAreClearedWhenTheirComponentsAreFreed) {
  std::unique_ptr<TVKOZRLBitmapContainer> container(rtl::New<TVKOZRLBitmapContainer>(nullptr));
  FPrint->SetExportObject(FBoxes[0].get());
  FPrint->SetBitmapContainer(container.get());
  rtl::TIntfPtr<IVKOZRLBitmapContainer> asContainer;
  ASSERT_TRUE(rtl::Supports(FPrint.get(), IVKOZRLBitmapContainer::IID, asContainer));
  EXPECT_EQ(asContainer->GetBitmapContainer(), container.get());
  FBoxes[0].reset();
  container.reset();
  EXPECT_EQ(FPrint->ExportObject(), nullptr);
  EXPECT_EQ(FPrint->BitmapContainer(), nullptr);
}

// Printing installs this component's draw routine on the printer. Freeing the component removes
// that routine only while it is still this component's. Freeing a second component that never
// printed therefore leaves the other's routine in place.
TEST_F(PrintIOTest, AFreedComponentLeavesThePrinterNoRoutineIntoIt) {
  FPrint->Print();
  EXPECT_TRUE(VKOZRLPrinter()->OnDrawContent());
  FPrint.reset();
  EXPECT_FALSE(VKOZRLPrinter()->OnDrawContent());
  // Another component's routine is left alone.
  std::unique_ptr<TVKOZRLGraphicsPrintIO> other(rtl::New<TVKOZRLGraphicsPrintIO>(nullptr));
  other->Print();
  std::unique_ptr<TVKOZRLGraphicsPrintIO>(rtl::New<TVKOZRLGraphicsPrintIO>(nullptr)).reset();
  EXPECT_TRUE(VKOZRLPrinter()->OnDrawContent());
}

// Assign copies options, margins and fonts by value, so later changes to the source don't reach
// the copy. The export object is copied as a reference. Assign(nullptr) leaves everything as it
// was.
TEST_F(PrintIOTest, AssignedOptionsAndComponentsAreIndependentCopies) {
  std::unique_ptr<TVKOZRLGraphicsPrintIO> copy(rtl::New<TVKOZRLGraphicsPrintIO>(nullptr));
  FPrint->Options()->Margins()->SetLeft(33);
  FPrint->Options()->SetHeader(u"H");
  FPrint->Options()->HeaderFont()->SetSize(20);
  FPrint->Options()->SetPageNumber(vkozrl::pnHeader);
  FPrint->SetExportObject(FBoxes[0].get());
  copy->Assign(FPrint.get());
  FPrint->Options()->Margins()->SetLeft(1);
  FPrint->Options()->HeaderFont()->SetSize(9);
  EXPECT_EQ(copy->Options()->Margins()->Left(), 33);
  EXPECT_EQ(copy->Options()->HeaderFont()->Size(), 20);
  EXPECT_EQ(copy->Options()->Header(), u"H");
  EXPECT_EQ(copy->Options()->PageNumber(), vkozrl::pnHeader);
  EXPECT_EQ(copy->ExportObject(), FBoxes[0].get());
  copy->Assign(nullptr);  // ignored
  EXPECT_EQ(copy->Options()->Header(), u"H");
}

// The orientation is stored on the printer, and landscape swaps the page to 842 x 595. The export
// rectangle becomes 20 to 842 - 20 = 822 across, and 50 to 595 - 50 = 545 down.
TEST_F(PrintIOTest, PageOrientationIsThePrintersAndSwapsItsPageSize) {
  FPrint->Options()->SetPageOrientation(fmx::poLandscape);
  EXPECT_EQ(VKOZRLPrinter()->Orientation(), fmx::poLandscape);
  EXPECT_EQ(FPrint->Options()->PageWidth(), 842);
  EXPECT_EQ(FPrint->Options()->PageHeight(), 595);
  FPrint->Print(std::vector<rtl::TComponent*>{FBoxes[0].get()});
  EXPECT_EQ(FBoxes[0]->Exports, std::vector<TRectF>{TRectF(20, 50, 822, 545)});
}

}  // namespace print_test
