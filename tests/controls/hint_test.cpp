// The hint component and window: the measured box against what is drawn, HTML measured as
// markup, the drawing events, the bitmap of a window without canvas, and the settings.
#include <memory>

#include <gtest/gtest.h>

#include "controls/FMX.VKOZRLHint.h"
#include "graphics/backends/FMX.VKOZRLGraphics.Backends.h"
#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Forms.h"
#include "support/Colours.h"

namespace vkozrl {
namespace {

// Graphics back ends are set up once for the suite; each test gets a fresh hint component and a
// window whose FHint points at it, so the window's measuring and drawing use that component's
// settings.
class Hint : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitializeVKOZRLGraphicsBackends(); }
  static void TearDownTestSuite() { FinalizeVKOZRLGraphicsBackends(); }
  void SetUp() override {
    Component.reset(rtl::New<TVKOZRLHint>(nullptr));
    Window.FHint = Component.get();
  }

  // The bounds of the pixels darker than mid grey (the text); empty for none.
  static TRect Ink(fmx::TBitmap& ABitmap) {
    fmx::TBitmapData data;
    EXPECT_TRUE(ABitmap.Map(fmx::TMapAccess::Read, data));
    // Starts inverted (Left at the width, Right at 0) so the first dark pixel sets all four sides
    // through min and max; ink only at (10, 5) gives (10, 5, 11, 6).
    TRect ink(data.Width, data.Height, 0, 0);
    for (int y = 0; y < data.Height; ++y)
      for (int x = 0; x < data.Width; ++x)
        if ((data.GetPixel(x, y) & 0xFF) < 0x80) {
          ink = TRect(std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1),
                      std::max(ink.Bottom, y + 1));
        }
    ABitmap.Unmap(data);
    // When no pixel was dark, Right is still 0, so an empty TRect is returned and tests can
    // compare with TRect().
    return ink.Right > ink.Left ? ink : TRect();
  }

  std::unique_ptr<TVKOZRLHint> Component;
  // Declared after Component, so it is destroyed first and never outlives the component FHint
  // points to.
  TVKOZRLHintWindow Window;
};

TEST_F(Hint, StartsWithAWhiteBoxInASilverOutline) {
  EXPECT_EQ(Component->Fill()->Kind(), gfkSolid);
  EXPECT_EQ(Component->Fill()->Color(), 0xFFFFFFFFu);
  EXPECT_EQ(Component->Fill()->ColorTo(), 0xFF808080u);
  EXPECT_EQ(Component->Fill()->ColorMirror(), 0u);
  EXPECT_EQ(Component->Stroke()->Color(), 0xFFC0C0C0u);
  EXPECT_TRUE(Component->Shadow());
}

TEST_F(Hint, TheMeasuredBoxHoldsTheDrawnText) {
  const String text = u"Scroll to see more";
  // Calculate gives a box at the origin sized for the text plus its room; Draw without a canvas
  // returns a bitmap of exactly that size.
  const TRect box = Window.Calculate(text);
  EXPECT_EQ(box.Left, 0);
  EXPECT_EQ(box.Top, 0);
  const std::unique_ptr<fmx::TBitmap> picture = Window.Draw(nullptr, box, text);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->Width(), box.Width());
  ASSERT_EQ(picture->Height(), box.Height());
  const TRect ink = Ink(*picture);
  // The text fills the box but for the 4 and 2 units of room and its side bearings.
  EXPECT_GT(ink.Left, 0);
  EXPECT_LT(ink.Right, box.Right);
  EXPECT_GT(ink.Top, 0);
  EXPECT_LT(ink.Bottom, box.Bottom);
  // The ink must cover over 90 % of the width left after the 4 units of room; a box 104 wide needs
  // ink over 90 wide, so the measurement is not much wider than the text.
  EXPECT_GT(ink.Width(), (box.Width() - 4) * 0.9);
}

TEST_F(Hint, AnEmptyTextMeasuresTheRoomOnly) {
  const TRect empty = Window.Calculate(u"");
  // With no text the width is the 4 units of room alone.
  EXPECT_EQ(empty.Right, 4);
  EXPECT_GE(empty.Bottom, 2);
  // The handler receives the measured rectangle by reference, and what it leaves there is what
  // Calculate returns.
  Component->SetOnCalculateHintRect([](rtl::TObject*, const String&, TRect& ARect) { ARect.Right = 50; });
  EXPECT_EQ(Window.Calculate(u"").Right, 50);
}

TEST_F(Hint, MarkupIsMeasuredAsMarkup) {
  const TRect plain = Window.Calculate(u"Hint");
  const TRect italic = Window.Calculate(u"<i>Hint</i>");
  const TRect escaped = Window.Calculate(u"&lt;i&gt;Hint&lt;/i&gt;");
  // Tags add no width; the 3 units of tolerance allow for the italic letter shapes.
  EXPECT_NEAR(italic.Width(), plain.Width(), 3) << "the tags take no room";
  // Entities draw as the eleven visible characters of the tag text, against four for the plain
  // word.
  EXPECT_GT(escaped.Width(), plain.Width() * 2);
  // The break puts the text on two lines, so the height grows by more than half.
  EXPECT_GT(Window.Calculate(u"Two<br>lines").Height(), plain.Height() * 1.5);
}

TEST_F(Hint, ABitmapWithoutCanvasHasTheBoxAtItsOrigin) {
  // Without a canvas the bitmap takes only the rectangle's size, 100 by 30 here, and the offset
  // (20, 10) is dropped.
  const std::unique_ptr<fmx::TBitmap> picture = Window.Draw(nullptr, TRect(20, 10, 120, 40), u"Hi");
  ASSERT_EQ(picture->Width(), 100);
  ASSERT_EQ(picture->Height(), 30);
  fmx::TBitmapData data;
  ASSERT_TRUE(picture->Map(fmx::TMapAccess::Read, data));
  // The box fills the whole bitmap, its outline on the bitmap's edge.
  EXPECT_COLOUR_EQ(data.GetPixel(0, 0), 0xFFC0C0C0);
  EXPECT_COLOUR_EQ(data.GetPixel(99, 29), 0xFFC0C0C0);
  EXPECT_COLOUR_EQ(data.GetPixel(1, 1), 0xFFFFFFFF);
  EXPECT_COLOUR_EQ(data.GetPixel(98, 28), 0xFFFFFFFF);
  picture->Unmap(data);
  const TRect ink = Ink(*picture);
  // The ink's horizontal middle lies within 3 pixels of the bitmap's middle, 50.
  EXPECT_NEAR((ink.Left + ink.Right) / 2.0, 50, 3) << "centred";
}

TEST_F(Hint, ABeforeDrawHandlerCanLeaveOnlyTheBox) {
  bool after = false;
  // Clearing ADefaultDraw makes Draw skip the text and the after-draw event: no ink, and after
  // stays false.
  Component->SetOnBeforeDrawHint(
      [](rtl::TObject*, TVKOZRLGraphics*, const String&, const TRect&, bool& ADefaultDraw) { ADefaultDraw = false; });
  Component->SetOnAfterDrawHint([&](rtl::TObject*, TVKOZRLGraphics*, const String&, const TRect&) { after = true; });
  const std::unique_ptr<fmx::TBitmap> picture = Window.Draw(nullptr, TRect(0, 0, 100, 30), u"Hidden");
  EXPECT_EQ(Ink(*picture), TRect());
  EXPECT_FALSE(after);
}

TEST_F(Hint, DrawingOnACanvasPaintsTheRectangleOnlyAndAnswersNil) {
  fmx::TBitmap target(200, 100);
  target.Clear(0xFF000000);
  ASSERT_TRUE(target.Canvas()->BeginScene());
  // On a canvas Draw paints at the rectangle's own coordinates and returns nullptr instead of a
  // bitmap.
  EXPECT_EQ(Window.Draw(target.Canvas(), TRect(50, 40, 150, 70), u""), nullptr);
  target.Canvas()->EndScene();
  fmx::TBitmapData data;
  ASSERT_TRUE(target.Map(fmx::TMapAccess::Read, data));
  // The outline is the rectangle's own edge pixels; the pixels around it keep their colour.
  const struct {
    int X, Y;
    TAlphaColor Colour;
  } kPixels[] = {
      {100, 55, 0xFFFFFFFF},                                               // inside
      {51, 41, 0xFFFFFFFF},  {148, 68, 0xFFFFFFFF},                        // just inside the outline
      {50, 40, 0xFFC0C0C0},  {149, 69, 0xFFC0C0C0},                        // corners
      {50, 55, 0xFFC0C0C0},  {149, 55, 0xFFC0C0C0},                        // left and right edges
      {100, 40, 0xFFC0C0C0}, {100, 69, 0xFFC0C0C0},                        // top and bottom edges
      {49, 55, 0xFF000000},  {150, 55, 0xFF000000},                        // beside the box
      {100, 39, 0xFF000000}, {100, 70, 0xFF000000}, {20, 20, 0xFF000000},  // above, below, far away
  };
  for (const auto& pixel : kPixels)
    EXPECT_COLOUR_EQ(data.GetPixel(pixel.X, pixel.Y), pixel.Colour) << pixel.X << "," << pixel.Y;
  target.Unmap(data);
}

TEST_F(Hint, AWindowWithoutHintDoesNothing) {
  // A window whose FHint is left unset measures an empty rectangle and draws no bitmap.
  TVKOZRLHintWindow window;
  EXPECT_EQ(window.Calculate(u"text"), TRect(0, 0, 0, 0));
  EXPECT_EQ(window.Draw(nullptr, TRect(0, 0, 10, 10), u"text"), nullptr);
}

TEST_F(Hint, IsNeverShownHere) {
  Component->ShowHintAt(u"text", 10, 10);
  EXPECT_FALSE(Component->IsShowing());
}

TEST_F(Hint, AssignCopiesTheLookButNotTheContainerOrEvents) {
  std::unique_ptr<TVKOZRLBitmapContainer> container(rtl::New<TVKOZRLBitmapContainer>(nullptr));
  std::unique_ptr<TVKOZRLHint> source(rtl::New<TVKOZRLHint>(nullptr));
  source->Fill()->SetColor(0xFF112233);
  source->Stroke()->SetColor(0xFF445566);
  source->Font()->SetColor(0xFF778899);
  source->SetShadow(false);
  source->SetBitmapContainer(container.get());
  source->SetOnCalculateHintRect([](rtl::TObject*, const String&, TRect&) {});
  // Fill, stroke, font and shadow are copied; the bitmap container and the event handler stay as
  // the target had them.
  Component->Assign(source.get());
  EXPECT_EQ(Component->Fill()->Color(), 0xFF112233u);
  EXPECT_EQ(Component->Stroke()->Color(), 0xFF445566u);
  EXPECT_EQ(Component->Font()->Color(), 0xFF778899u);
  EXPECT_FALSE(Component->Shadow());
  EXPECT_EQ(Component->BitmapContainer(), nullptr);
  EXPECT_FALSE(Component->OnCalculateHintRect());
}

TEST_F(Hint, ForgetsAFreedBitmapContainer) {
  auto* container = rtl::New<TVKOZRLBitmapContainer>(nullptr);
  Component->SetBitmapContainer(container);
  TVKOZRLBitmapContainer* found = nullptr;
  rtl::IInterface* intf = nullptr;
  // The component answers the container interface and reports the container it was given; once
  // that container is deleted its own accessor reads nullptr.
  ASSERT_TRUE(Component->GetInterface(IVKOZRLBitmapContainer::IID, intf));
  found = dynamic_cast<IVKOZRLBitmapContainer*>(intf)->GetBitmapContainer();
  EXPECT_EQ(found, container);
  delete container;
  EXPECT_EQ(Component->BitmapContainer(), nullptr);
}

TEST_F(Hint, ADisplayScaleChangeRescalesTheFontHeight) {
  Component->Font()->SetHeight(-12);
  // The height scales by the first argument over the second: -12 times 2 over 1 gives -24; a
  // second argument of 0 leaves it unchanged.
  Component->ChangeDPIScale(2, 1);
  EXPECT_EQ(Component->Font()->Height(), -24);
  Component->ChangeDPIScale(2, 0);
  EXPECT_EQ(Component->Font()->Height(), -24) << "no scale to apply";
}

TEST_F(Hint, TheWindowFindsTheMainFormsHint) {
  std::unique_ptr<fmx::TForm> form(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
  // FindHintControl finds a hint owned by the main form: none before one is created, none after
  // the form is freed.
  fmx::Application().SetMainForm(form.get());
  EXPECT_EQ(Window.FindHintControl(), nullptr);
  auto* hint = rtl::New<TVKOZRLHint>(form.get());
  EXPECT_EQ(Window.FindHintControl(), hint);
  form.reset();
  EXPECT_EQ(Window.FindHintControl(), nullptr);
}

}  // namespace
}  // namespace vkozrl
