// The PDF export component against the recording back end: pages, rectangles, containers,
// events and failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PrintExportObject.h"
#include "graphics/backends/FMX.VKOZRLGraphics.Backends.h"
#include "pdf/FMX.VKOZRLGraphicsPDFEngine.h"
#include "rtl/ClassRegistry.h"
#include "rtl/StringFunctions.h"
#include "support/RecordingPDFLib.h"

namespace pdf_export_test {

using namespace vkozrl;
using printtesting::TExportBox;

class PDFExport : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitializeVKOZRLGraphicsBackends(); }
  static void TearDownTestSuite() { FinalizeVKOZRLGraphicsBackends(); }
  void SetUp() override {
    // For each test the scope registers a recording service under the back-end interface, and the
    // scope ends in TearDown, before the fixture's members are destroyed.
    Scope = std::make_unique<TPDFServiceScope>(IVKOZRLPDFLibService::IID, rtl::New<TRecordingPDFLibService>());
    Service = &Scope->Service();
    Export.reset(rtl::New<TVKOZRLGraphicsPDFIO>(nullptr));
    for (auto& box : Boxes) box.reset(rtl::New<TExportBox>(nullptr));
  }
  void TearDown() override { Scope.reset(); }
  // The written stream is thrown away. Tests look at the back end's log and the boxes' records
  // instead.
  void Save(const TVKOZRLPDFIOExportObjectArray& AObjects, const TVKOZRLPDFIOExportRectArray& ARects = {}) {
    rtl::TMemoryStream stream;
    Export->Save(stream, AObjects, ARects);
  }
  // How often the back end logged AName.
  long Count(const std::string& AName) const {
    const std::vector<std::string>& log = Service->LastCreated()->Log();
    // rfind from position 0 is a prefix test on AName followed by "(", so "NewPage" does not match
    // an entry such as "NewPageX(".
    return std::count_if(log.begin(), log.end(), [&](const std::string& L) { return L.rfind(AName + "(", 0) == 0; });
  }

  std::unique_ptr<TPDFServiceScope> Scope;
  TRecordingPDFLibService* Service = nullptr;
  std::unique_ptr<TVKOZRLGraphicsPDFIO> Export;
  std::unique_ptr<TExportBox> Boxes[2];
};

TEST_F(PDFExport, EachObjectGetsItsOwnPageInTheDefaultRectangle) {
  Save({Boxes[0].get(), Boxes[1].get()});
  EXPECT_EQ(Count("BeginDocument"), 1);
  EXPECT_EQ(Count("NewPage"), 2);
  EXPECT_EQ(Count("EndDocument"), 1);
  // The recording back end's 612 x 792 media box inside the margins (20, 50, 20, 50).
  ASSERT_EQ(Boxes[1]->Exports.size(), 1u);
  // 612 - 20 = 592 and 792 - 50 = 742.
  EXPECT_EQ(Boxes[1]->Exports[0], TRectF(20, 50, 612 - 20, 792 - 50));
}

struct TNewPageCase {
  const char* Name;
  bool Refuse;         // OnCanCreateNewPage answers false
  long ExpectedPages;  // the first object always gets a page
};
void PrintTo(const TNewPageCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }

class PDFExportPages : public PDFExport, public ::testing::WithParamInterface<TNewPageCase> {};

TEST_P(PDFExportPages, OnCanCreateNewPageKeepsObjectsOnOnePage) {
  std::vector<rtl::TComponent*> asked;
  // The handler records every object it is asked about and gives the same answer for all of them.
  Export->SetOnCanCreateNewPage([&](rtl::TObject*, TVKOZRLPDFLib*, rtl::TComponent* AObject, bool& ACanCreate) {
    asked.push_back(AObject);
    ACanCreate = !GetParam().Refuse;
  });
  Save({Boxes[0].get(), Boxes[1].get()});
  EXPECT_EQ(Count("NewPage"), GetParam().ExpectedPages);
  // The event is raised for each object, the first one included, whatever the answer.
  EXPECT_EQ(asked, (std::vector<rtl::TComponent*>{Boxes[0].get(), Boxes[1].get()}));
  // Either way, each box is exported exactly once.
  EXPECT_EQ(Boxes[0]->Exports.size() + Boxes[1]->Exports.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Rows, PDFExportPages,
                         ::testing::Values(TNewPageCase{"Allowed", false, 2}, TNewPageCase{"Refused", true, 1}));

TEST_F(PDFExport, OnGetExportRectMovesTheDrawingAndGivenRectanglesAreUsed) {
  Export->SetOnGetExportRect([](rtl::TObject*, TVKOZRLPDFLib*, rtl::TComponent*, TRectF& ARect) {
    // (10,10,50,60) becomes (15,15,100,120): the left and top move by 5, and the right and bottom
    // are doubled.
    ARect = TRectF(ARect.Left + 5, ARect.Top + 5, ARect.Right * 2, ARect.Bottom * 2);
  });
  Save({Boxes[0].get()}, {TRectF(10, 10, 50, 60)});
  EXPECT_EQ(Boxes[0]->Exports, (std::vector<TRectF>{TRectF(15, 15, 100, 120)}));
}

TEST_F(PDFExport, AContainerHolderLendsItsContainerToTheLibrary) {
  std::unique_ptr<TVKOZRLBitmapContainer> container(rtl::New<TVKOZRLBitmapContainer>(nullptr));
  Boxes[0]->Container = container.get();
  Save({Boxes[0].get()});
  // The box's container is both handed to the back end and seen by the box while it exports.
  EXPECT_EQ(Service->LastCreated()->GetBitmapContainer(), container.get());
  EXPECT_EQ(Boxes[0]->ContainersSeen, (std::vector<TVKOZRLBitmapContainer*>{container.get()}));
}

TEST_F(PDFExport, ObjectsThatCannotExportAreSkippedAfterTheirPage) {
  // The null object still takes up a page, so there are two pages, and only the box draws.
  Save({nullptr, Boxes[0].get()});
  EXPECT_EQ(Count("NewPage"), 2);
  EXPECT_EQ(Boxes[0]->Exports.size(), 1u);
}

TEST_F(PDFExport, SkippingEveryObjectStillMakesAPage) {
  Export->SetOnBeforeDrawContent(
      [](rtl::TObject*, TVKOZRLPDFLib*, rtl::TComponent*, TRectF&, bool& ADefaultDraw) { ADefaultDraw = false; });
  Save({Boxes[0].get()});
  EXPECT_EQ(Count("NewPage"), 1);
  EXPECT_TRUE(Boxes[0]->Exports.empty());
}

TEST_F(PDFExport, HeaderAndFooterTextsComePerPage) {
  Export->Options()->SetHeader(u"Report");
  Export->SetOnGetFooter([](rtl::TObject*, TVKOZRLPDFLib*, rtl::Integer APageIndex, rtl::String& AText) {
    // Page indexes start at 0, so the log shows "Footer 0" and "Footer 1".
    AText = u"Footer " + rtl::IntToStr(APageIndex);
  });
  Save({Boxes[0].get(), Boxes[1].get()});
  const std::vector<std::string>& log = Service->LastCreated()->Log();
  EXPECT_NE(std::find(log.begin(), log.end(), "SetHeader(Report)"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "SetFooter(Footer 0)"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "SetFooter(Footer 1)"), log.end());
}

TEST_F(PDFExport, ABadPageNumberFormatRaisesBeforeAnythingIsWritten) {
  Export->Options()->SetPageNumber(TVKOZRLPDFLibPageNumber::pnFooter);
  // "%s" does not match an integer page number, so Save raises EConvertError before any object is
  // exported.
  Export->Options()->SetPageNumberFormat(u"Page %s");
  EXPECT_THROW(Save({Boxes[0].get()}), rtl::EConvertError);
  EXPECT_TRUE(Boxes[0]->Exports.empty());
}

TEST_F(PDFExport, WithoutABackEndSaveRaises) {
  // Removing the service leaves Save no back end to create.
  TVKOZRLPDFLibPlatformServices::Current()->RemovePlatformService(IVKOZRLPDFLibService::IID);
  EXPECT_THROW(Save({Boxes[0].get()}), rtl::Exception);
}

TEST_F(PDFExport, VersionAndPublishedProperties) {
  EXPECT_EQ(Export->GetVersion(), u"1.0.0.0");
  EXPECT_TRUE(rtl::GetPropInfo(TVKOZRLGraphicsPDFIO::Class(), u"OnGetExportRect"));
  EXPECT_TRUE(rtl::GetPropInfo(TVKOZRLGraphicsPDFIO::Class(), u"Information"));
  EXPECT_TRUE(rtl::FindClass(u"TVKOZRLGraphicsPDFIO"));
}

}  // namespace pdf_export_test
