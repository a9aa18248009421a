// The general back end's rich-text library: it keeps the plain text and answers defaults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/FMX.VKOZRLPDFCoreLibBase.h"
#include "pdf/FMX.VKOZRLPDFRichTextLib.General.h"

namespace vkozrl {
namespace {

// Records what the array form of Draw receives.
class TColumnRecorder : public TVKOZRLGeneralPDFRichTextLib {
 public:
  using TVKOZRLGeneralPDFRichTextLib::Draw;
  // Records the column rectangles it is given, then does the base class's work, so the test sees
  // how the rectangle form splits the area.
  rtl::Integer Draw(const TVKOZRLPDFRichTextLibRectArray& ARects, rtl::Single AValue, bool ACalculate) override {
    FColumns = ARects;
    return TVKOZRLGeneralPDFRichTextLib::Draw(ARects, AValue, ACalculate);
  }
  // Holds the last array passed to the array form of Draw; the override replaces it on each call.
  TVKOZRLPDFRichTextLibRectArray FColumns;
};

IVKOZRLCustomPDFRichTextLibPtr NewLib() {
  return IVKOZRLCustomPDFRichTextLibPtr(rtl::New<TVKOZRLGeneralPDFRichTextLib>());
}

// GetText returns the stored text, while the length, plain, rich and data texts still come back
// empty.
TEST(GeneralRichText, KeepsTheTextButReportsNoLength) {
  auto lib = NewLib();
  lib->SetText(u"abc");
  EXPECT_EQ(lib->GetText(), u"abc");
  EXPECT_EQ(lib->GetTextLength(), 0);
  EXPECT_EQ(lib->GetPlainText(), u"");
  EXPECT_EQ(lib->GetRichText(rdtHTML), u"");
  EXPECT_EQ(lib->GetDataText(), u"");
  lib->Clear();
  EXPECT_EQ(lib->GetText(), u"");
}

TEST(GeneralRichText, SettersAreDroppedAndGettersGiveTheDefaults) {
  auto lib = NewLib();
  // Each setter covers characters 0 to 3, yet the getters below still return the defaults.
  lib->SetFontSize(20, 0, 3);
  lib->SetFont(u"Courier", 30, 0, 3);
  lib->SetBold(true, 0, 3);
  lib->SetForegroundColor(0xFFFF0000, 0, 3);
  lib->SetURL(u"https://example.com", 0, 3);
  lib->SetBaselineOffset(4, 0, 3);
  lib->SetUnderline({usUnderlineStyleSingle}, 0, 3);
  EXPECT_EQ(lib->GetFontSize(0, 3), 12);
  EXPECT_EQ(lib->GetFont(0, 3), (TVKOZRLPDFRichTextLibFontValue{u"Roboto", 12, u""}));
  EXPECT_FALSE(lib->GetBold(0, 3));
  EXPECT_EQ(lib->GetForegroundColor(0, 3), 0u);
  EXPECT_EQ(lib->GetURL(0, 3), u"");
  EXPECT_EQ(lib->GetSuperscript(0, 3), 0);
  EXPECT_TRUE(lib->GetUnderline(0, 3).Empty());
  // The default paragraph style is leading with every other field 0.
  TVKOZRLPDFRichTextLibParagraphStyle expected;
  expected.Alignment = gtaLeading;
  EXPECT_EQ(lib->GetParagraphStyle(0, 3), expected);
  const TVKOZRLPDFRichTextLibAttributeValue values = lib->GetValues(0, 3);
  EXPECT_EQ(values.FontName, u"Roboto");
  EXPECT_FALSE(values.FontNameSet);
  EXPECT_EQ(lib->ExportToStream(), nullptr);
  EXPECT_EQ(lib->GetSelection(), (TVKOZRLPDFRichTextLibRange{0, 0}));
}

TEST(GeneralRichText, ColumnsSplitTheRectangleEvenlyAndPlaceNothing) {
  rtl::TIntfPtr<TColumnRecorder> lib(new TColumnRecorder);
  // Three columns split the 300-wide rectangle into three 100-wide parts, each with the full
  // height of 100.
  EXPECT_EQ(lib->Draw(TRectF(0, 0, 300, 100), 3, 0, false), 0);
  const TVKOZRLPDFRichTextLibRectArray expected{TRectF(0, 0, 100, 100), TRectF(100, 0, 200, 100),
                                                TRectF(200, 0, 300, 100)};
  EXPECT_EQ(lib->FColumns, expected);
  // No columns: nothing to split.
  EXPECT_EQ(lib->Draw(TRectF(0, 0, 300, 100), 0, 0, false), 0);
  // The array form was still called, now with an empty array, which replaced the three earlier
  // rectangles.
  EXPECT_TRUE(lib->FColumns.empty());
  // The calculating form returns an empty rectangle.
  EXPECT_EQ(lib->Draw(TRectF(0, 0, 300, 100), true), TRectF(0, 0, 0, 0));
}

TEST(GeneralRichText, RegisteringTwiceAddsOneServiceAndUnregisteringRemovesIt) {
  // The registry must exist before registering. The final Finalize balances this call.
  InitializeVKOZRLPDFCoreLibBase();
  TVKOZRLPDFLibPlatformServices* registry = TVKOZRLPDFLibPlatformServices::Current();
  RegisterPDFRichTextLibService();
  rtl::TIntfPtr<rtl::IInterface> first = registry->GetPlatformService(IVKOZRLPDFRichTextLibService::IID);
  RegisterPDFRichTextLibService();
  // A second registration leaves the first service in place.
  EXPECT_EQ(registry->GetPlatformService(IVKOZRLPDFRichTextLibService::IID), first);
  rtl::TIntfPtr<IVKOZRLPDFRichTextLibService> service;
  ASSERT_TRUE(rtl::Supports(first, IVKOZRLPDFRichTextLibService::IID, service));
  // The registered service can create a rich-text library.
  EXPECT_TRUE(service->CreatePDFRichTextLib());
  UnRegisterPDFRichTextLibService();
  EXPECT_FALSE(registry->SupportsPlatformService(IVKOZRLPDFRichTextLibService::IID));
  FinalizeVKOZRLPDFCoreLibBase();
}

TEST(GeneralRichText, AddingAMissingBitmapFileRaises) {
  auto lib = NewLib();
  // A missing file raises, while AddBitmap with null returns without raising and leaves the
  // paragraph style's line height at 0.
  EXPECT_THROW(lib->AddBitmapFromFile(u"/nonexistent/picture.png"), rtl::Exception);
  lib->AddBitmap(nullptr);
  EXPECT_EQ(lib->GetParagraphStyle().LineHeight, 0);
}

}  // namespace
}  // namespace vkozrl
