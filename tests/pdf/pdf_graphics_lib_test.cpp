// The PDF graphics library: drawing on the page context a back end hands over, measuring
// without one, and what the initialization interface keeps.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "graphics/backends/FMX.VKOZRLGraphics.Backends.h"
#include "pdf/FMX.VKOZRLPDFGraphicsLib.h"
#include "pdf/FMX.VKOZRLPDFRichTextLib.General.h"
#include "platform/native/CoreGraphics.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/PixelHelpers.h"

namespace vkozrl {
namespace {

using fmx::uitest::PixelAt;

// Each test gets a fresh library. A page context exists only after StartPage, so FContext stays
// null in tests that never call it.
class PDFGraphicsLib : public testing::Test {
 protected:
  // The back ends are initialised once for the whole suite, before any SetUp runs.
  static void SetUpTestSuite() { InitializeVKOZRLGraphicsBackends(); }

  void SetUp() override { FLib = rtl::TIntfPtr<TVKOZRLCustomPDFGraphicsLib>(rtl::New<TVKOZRLPDFGraphicsLib>(true)); }
  void TearDown() override { ios::CGContextRelease(FContext); }

  // A page of 100 x 100 pixels, transparent, bound to the library.
  void StartPage() {
    // The bitmap context draws straight into FPage's pixels, so PixelAt reads exactly what the
    // library painted.
    FContext = ios::CGBitmapContextCreate(FPage);
    FLib->SetCanvas(FContext);
    FLib->InitializePage();
  }
  // The stroke kind is set to none so that only the fill colour reaches the pixels; a border would
  // change the edge pixels the tests read.
  void Solid(TAlphaColor AFill) {
    FLib->GetFill()->SetKind(gfkSolid);
    FLib->GetFill()->SetColor(AFill);
    FLib->GetStroke()->SetKind(gskNone);
  }
  TAlphaColor Pixel(int X, int Y) {
    // Later checks in the same test read FPage with PixelAt directly, because by then the canvas
    // is already unbound and the drawing is in the bitmap.
    FLib->SetCanvas(nullptr);  // flushes the drawing
    return PixelAt(FPage, X, Y);
  }

  fmx::TBitmap FPage{100, 100};
  ios::CGContext* FContext = nullptr;
  rtl::TIntfPtr<TVKOZRLCustomPDFGraphicsLib> FLib;
};

TEST_F(PDFGraphicsLib, DrawsShapesWithItsFillOnThePage) {
  StartPage();
  Solid(0xFFFF0000);
  FLib->DrawRectangle(TRectF(10, 10, 30, 30));
  // The rectangle spans 10 to 30 on both axes. (20, 20) is inside and red, and (5, 5) lies outside
  // and is still transparent, which is 0.
  EXPECT_EQ(Pixel(20, 20), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(FPage, 5, 5), 0u);
}

TEST_F(PDFGraphicsLib, FillsAPathAsTheModeSays) {
  StartPage();
  Solid(0xFF0000FF);
  FLib->DrawPathBegin();
  FLib->DrawPathMoveToPoint(TPointF(0, 0));
  FLib->DrawPathAddLineToPoint(TPointF(60, 0));
  FLib->DrawPathAddLineToPoint(TPointF(60, 60));
  FLib->DrawPathAddLineToPoint(TPointF(0, 60));
  FLib->DrawPathClose();
  // The square covers 0 to 60, so (30, 30) is filled blue and (80, 80) stays transparent.
  FLib->DrawPathEnd(dmPathFill);
  // The path is consumed: a stroke-only end of the empty path draws nothing more.
  FLib->GetFill()->SetColor(0xFF00FF00);
  FLib->DrawPathEnd(dmPathStroke);
  EXPECT_EQ(Pixel(30, 30), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(FPage, 80, 80), 0u);
}

TEST_F(PDFGraphicsLib, AClipLastsUntilTheStateIsRestored) {
  StartPage();
  Solid(0xFF00FF00);
  // The state is saved before the clip is set, so the restore below removes the clip again.
  FLib->DrawSaveState();
  FLib->DrawPathBegin();
  FLib->DrawPathAddRectangle(TRectF(0, 0, 50, 100));
  FLib->DrawPathEndClip();
  // The clip keeps only x below 50. Of this top band, (25, 25) is painted and (75, 25) is not.
  FLib->DrawRectangle(TRectF(0, 0, 100, 50));
  FLib->DrawRestoreState();
  // The clip is gone now, so the whole bottom band is painted, including (75, 75).
  FLib->DrawRectangle(TRectF(0, 50, 100, 100));
  EXPECT_EQ(Pixel(25, 25), 0xFF00FF00u);
  EXPECT_EQ(PixelAt(FPage, 75, 25), 0u);
  EXPECT_EQ(PixelAt(FPage, 75, 75), 0xFF00FF00u);
}

// StartPage is never called, so the library has no canvas for the whole test.
TEST_F(PDFGraphicsLib, WithoutAPageItDrawsNothingButMeasures) {
  FLib->DrawRectangle(TRectF(0, 0, 10, 10));
  FLib->DrawRestoreState();  // nothing saved: nothing happens
  const TRectF size = FLib->CalculateText(u"Header");
  EXPECT_GT(size.Width(), 0);
  EXPECT_GT(size.Height(), 0);
  // Drawn from a point, the text takes its size there.
  const TRectF placed = FLib->DrawText(u"Header", TPointF(5, 7), true);
  // From a point, the returned rectangle starts at the point and grows by the measured size. With
  // width w and height h at (5, 7), the result is (5, 7, 5 + w, 7 + h).
  EXPECT_EQ(placed, TRectF(5, 7, 5 + size.Width(), 7 + size.Height()));
  // Wrapped into a narrow rectangle it takes more lines.
  EXPECT_GT(FLib->CalculateText(u"one two three four", TRectF(0, 0, 30, 1000)).Height(), size.Height());
  // A null image gives back the empty rectangle.
  EXPECT_EQ(FLib->DrawImage(nullptr, TRectF(0, 0, 10, 10), true, true, itOriginal, false, 1), TRectF(0, 0, 0, 0));
}

// The pixels of a 100 x 100 page the library drew on with ADraw.
std::vector<TAlphaColor> PagePixels(const std::function<void(TVKOZRLCustomPDFGraphicsLib&)>& ADraw) {
  // Each call uses its own bitmap, context and library, so the pixels of two runs can be compared
  // one by one.
  fmx::TBitmap page(100, 100);
  ios::CGContext* context = ios::CGBitmapContextCreate(page);
  {
    // The inner scope destroys the library before its context is released.
    rtl::TIntfPtr<TVKOZRLCustomPDFGraphicsLib> lib(rtl::New<TVKOZRLPDFGraphicsLib>(true));
    lib->SetCanvas(context);
    lib->InitializePage();
    // Opaque black text is set so that the text shows on the transparent page.
    lib->GetFont()->SetColor(0xFF000000);
    ADraw(*lib);
    lib->SetCanvas(nullptr);
  }
  ios::CGContextRelease(context);
  std::vector<TAlphaColor> pixels;
  // The pixels are stored row by row, so two vectors are equal only if every pixel matches at the
  // same place.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) pixels.push_back(PixelAt(page, x, y));
  return pixels;
}

// DrawTextUnmeasured must paint the same pixels as DrawText for the same calls in the same order,
// including the alignment change between them.
TEST_F(PDFGraphicsLib, DrawingWithoutMeasuringPaintsWhatDrawTextPaints) {
  const std::vector<TAlphaColor> blank = PagePixels([](TVKOZRLCustomPDFGraphicsLib&) {});
  const TRectF box(5, 40, 95, 95);
  const std::vector<TAlphaColor> drawn = PagePixels([&](TVKOZRLCustomPDFGraphicsLib& ALib) {
    ALib.DrawText(u"Header", TPointF(5, 7));
    ALib.SetAlignment(gtaCenter);
    ALib.DrawText(u"one two three four", box);
  });
  // This check proves the text paints something. Without it, the equality below would also pass
  // for two blank pages.
  EXPECT_NE(drawn, blank);
  EXPECT_EQ(PagePixels([&](TVKOZRLCustomPDFGraphicsLib& ALib) {
              ALib.DrawTextUnmeasured(u"Header", TPointF(5, 7));
              ALib.SetAlignment(gtaCenter);
              ALib.DrawTextUnmeasured(u"one two three four", box);
            }),
            drawn);
}

TEST_F(PDFGraphicsLib, TheInitializationInterfaceKeepsWhatTheBackEndTells) {
  IVKOZRLCustomPDFInitializationLibPtr initialization = FLib->GetPDFInitializationLib();
  // A library made on its own has no PDF component linked to it.
  EXPECT_EQ(initialization->GetPDFLib(), nullptr);
  initialization->SetPageWidth(300);
  initialization->SetPageHeight(400);
  EXPECT_EQ(initialization->GetPageWidth(), 300);
  EXPECT_EQ(initialization->GetPageHeight(), 400);
  int asked = 0;
  initialization->SetOnNotifyNewPage([&](rtl::TObject*) { ++asked; });
  // Calling the stored handler directly shows that the library keeps the handler exactly as it was
  // given.
  initialization->GetOnNotifyNewPage()(nullptr);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(FLib->Native());
}

TEST_F(PDFGraphicsLib, TheRichTextComesFromTheRegisteredService) {
  // GetRichText gives nothing until a rich-text service is registered. Once registered, the
  // service makes the instance the first time it is asked.
  InitializeVKOZRLPDFCoreLibBase();
  EXPECT_FALSE(FLib->GetRichText());
  RegisterPDFRichTextLibService();
  IVKOZRLCustomPDFRichTextLibPtr richText = FLib->GetRichText();
  ASSERT_TRUE(richText);
  // Made once, then kept.
  EXPECT_EQ(FLib->GetRichText(), richText);
  UnRegisterPDFRichTextLibService();
  // The service is removed and the core library base finalised in the reverse order of their
  // set-up.
  FinalizeVKOZRLPDFCoreLibBase();
}

}  // namespace
}  // namespace vkozrl
