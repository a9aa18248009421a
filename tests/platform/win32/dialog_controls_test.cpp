// Dialog windows and their controls: frame geometry, the keys of dialogs, closing, and what
// each control does with its value; painted into a bitmap.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Canvas.h"
#include "platform/win32/DialogControls.h"
#include "platform/win32/DialogForm.h"
#include "platform/win32/System.h"
#include "rtl/MessagePump.h"

namespace win32 {
namespace {

// Holds one dialog form per test; the form is made without an owner, so the unique_ptr destroys it
// when the test ends.
struct TDialog {
  std::unique_ptr<TDialogForm> Form{fmx::TCommonCustomForm::CreateNew<TDialogForm>(nullptr)};

  // Creates a control of type T with the form, places it in the client area and moves it to the
  // given point.
  template <class T>
  T* Add(rtl::Single ALeft, rtl::Single ATop) {
    T* control = rtl::New<T>(Form.get());
    control->SetParent(Form->Client());
    control->SetPosition(rtl::TPointF(ALeft, ATop));
    return control;
  }
};

TEST(DialogForm, TheClientAreaLiesInsideTheFrameAndBelowTheCaption) {
  TDialog dialog;
  dialog.Form->SetBounds(0, 0, 300, 211);
  const rtl::TRectF client = dialog.Form->Client()->BoundsRect();
  const rtl::Single frame = rtl::Single(GetSystemMetrics(SM_CXFIXEDFRAME));
  const rtl::Single caption = rtl::Single(GetSystemMetrics(SM_CYCAPTION));
  // If the frame were 3 and the caption 18, the client would span 3 to 297 across and 21 to 208
  // down.
  EXPECT_EQ(client, rtl::TRectF(frame, frame + caption, 300 - frame, 211 - frame));
  EXPECT_EQ(dialog.Form->ClientWidth(), 300 - 2 * frame);
  dialog.Form->CenterOnScreen();
  // Centring uses integer division of the screen size minus the form size, so an odd difference
  // rounds down.
  EXPECT_EQ(dialog.Form->Left(), (GetSystemMetrics(SM_CXSCREEN) - 300) / 2);
  EXPECT_EQ(dialog.Form->Top(), (GetSystemMetrics(SM_CYSCREEN) - 211) / 2);
}

TEST(DialogForm, ReturnAndEscapeClickTheDefaultAndCancelButtons) {
  TDialog dialog;
  auto* ok = dialog.Add<TButton>(10, 10);
  ok->SetDefault(true);
  ok->SetModalResult(fmx::mrOk);
  auto* cancel = dialog.Add<TButton>(100, 10);
  cancel->SetCancel(true);
  cancel->SetModalResult(fmx::mrCancel);
  int cancelClicks = 0;
  cancel->SetOnClick([&](rtl::TObject*) { ++cancelClicks; });
  const struct {
    rtl::Word Key;
    bool OkEnabled;
    fmx::TModalResult Expected;
  } rows[] = {
      {VK_RETURN, true, fmx::mrOk},       // the default button answers
      {VK_ESCAPE, true, fmx::mrCancel},   // the cancel button answers
      {VK_RETURN, false, fmx::mrCancel},  // a disabled default button does not: the run ends without a result
  };
  for (const auto& row : rows) {
    ok->SetEnabled(row.OkEnabled);
    // The driver runs in place of waiting for the user: ShowModal hands it the form, and it sends
    // one key with no character. The copies are needed because KeyDown takes key and character by
    // reference.
    const fmx::TModalDriverScope driver([&](fmx::TCommonCustomForm& AForm) {
      rtl::Word key = row.Key;
      rtl::Char keyChar = 0;
      AForm.KeyDown(key, keyChar, {});
    });
    // In the third row the disabled OK button ignores Return, and the run ends when the driver
    // returns, which ShowModal reports as mrCancel.
    EXPECT_EQ(dialog.Form->ShowModal(), row.Expected) << row.Key;
  }
  // Only the Escape row clicks Cancel; the run that ends without a result does not count as a
  // click.
  EXPECT_EQ(cancelClicks, 1);
}

TEST(DialogForm, TheUserClosesTheWindowOnlyWhenTheDialogAgrees) {
  TDialog dialog;
  bool allow = false;
  // The handler reads allow at each query, so the same form is refused first and then allowed to
  // close.
  dialog.Form->SetOnCloseQuery([&](rtl::TObject*, bool& ACanClose) { ACanClose = allow; });
  dialog.Form->Show();
  EXPECT_FALSE(dialog.Form->UserClose());
  EXPECT_TRUE(dialog.Form->Visible());
  allow = true;
  EXPECT_TRUE(dialog.Form->UserClose());
  EXPECT_FALSE(dialog.Form->Visible());
}

TEST(DialogControls, KeepTheirValues) {
  TDialog dialog;
  auto* label = dialog.Add<TLabel>(10, 10);
  label->SetCaption(u"&File");
  const rtl::Single shortWidth = label->Width();
  label->SetCaption(u"&File name and more");
  EXPECT_GT(label->Width(), shortWidth) << "an auto-sized label follows its text";
  label->SetAutoSize(false);
  label->SetCaption(u"x");
  // The width still comes from the long caption, so it stays above the short one.
  EXPECT_GT(label->Width(), shortWidth) << "a fixed one keeps its width";

  auto* edit = dialog.Add<TEdit>(10, 40);
  dialog.Form->Show();
  dialog.Form->SetActiveControl(edit);
  // Each character arrives as a KeyDown with key 0, including a non-ASCII one; the backspace then
  // removes the last, leaving "ab".
  for (const rtl::Char c : std::u16string(u"ab\u00E9")) {
    rtl::Word key = 0;
    rtl::Char keyChar = c;
    dialog.Form->KeyDown(key, keyChar, {});
  }
  rtl::Word back = VK_BACK;
  rtl::Char none = 0;
  dialog.Form->KeyDown(back, none, {});
  EXPECT_EQ(edit->Text(), u"ab");

  auto* bar = dialog.Add<TProgressBar>(10, 70);
  // Values outside the default range are clamped: 101 becomes 100 and -5 becomes 0.
  const struct { rtl::Integer Set, Expected; } rows[] = {{50, 50}, {101, 100}, {-5, 0}};  // kept inside 0..100
  for (const auto& row : rows) {
    bar->SetValue(row.Set);
    EXPECT_EQ(bar->Value(), row.Expected);
  }
  // With 10 above 5 the range collapses to 10..10, so the value left at 0 by the last row is
  // raised to 10.
  bar->SetRange(10, 5);
  EXPECT_EQ(bar->Max(), 10) << "a reversed range is empty";
  EXPECT_EQ(bar->Value(), 10);
}

TEST(DialogControls, AcceleratorMarksAreNotShown) {
  const struct {
    const char16_t* Caption;
    const char16_t* Shown;
  } rows[] = {{u"&User name: ", u"User name: "}, {u"Tom && Jerry", u"Tom & Jerry"}, {u"end&", u"end"}, {u"", u""}};
  for (const auto& row : rows) EXPECT_EQ(StripAccelerator(row.Caption), row.Shown);
}

TEST(Animate, PlaysItsClipOnTheTimersOfTheMessagePump) {
  rtl::TManualClock clock;
  // The manual clock lets the test drive the message pump's timers; it is removed at the end so
  // later tests do not keep it.
  rtl::Application().SetClock(&clock);
  TDialog dialog;
  auto* animation = dialog.Add<TAnimate>(10, 0);
  animation->SetActive(true);
  EXPECT_FALSE(animation->Active()) << "nothing to play";
  std::vector<rtl::Integer> painted;
  // The width is 40, as checked below, and with 100 ms per frame and a loop of three frames the
  // frames run 1, 2, 0, 1. The callback records each frame it is asked to paint.
  const TAnimationClip clip{40, 20, 10, 3, [&](rtl::Integer AFrame) {
                              painted.push_back(AFrame);
                              return TPicture{};
                            }};
  animation->Open(&clip);
  EXPECT_EQ(animation->Width(), 40);
  animation->SetActive(true);
  std::vector<rtl::Integer> frames;
  for (int tick = 0; tick < 4; ++tick) {
    clock.Advance(100);  // one frame at 10 frames per second
    rtl::Application().ProcessMessages();
    frames.push_back(animation->Frame());
  }
  EXPECT_EQ(frames, (std::vector<rtl::Integer>{1, 2, 0, 1})) << "the clip loops";
  animation->SetActive(false);
  clock.Advance(100);
  rtl::Application().ProcessMessages();
  // Once inactive, the animation keeps frame 1 however much time passes.
  EXPECT_EQ(animation->Frame(), 1);

  fmx::TBitmap picture(60, 30);
  dialog.Form->SetBounds(0, 0, 60, 60);
  animation->PaintTo(*picture.Canvas(), rtl::TRectF(0, 0, 40, 20));
  // Painting asks the clip only for the current frame, never for the earlier ones.
  EXPECT_EQ(painted, std::vector<rtl::Integer>{1});
  animation->Open(nullptr);
  EXPECT_EQ(animation->Clip(), nullptr) << "a clip that could not be had leaves it empty";
  rtl::Application().SetClock(nullptr);
}

TEST(DialogForm, PaintsItsCaptionBarAndButtonFaceClientArea) {
  TDialog dialog;
  dialog.Form->SetBounds(0, 0, 200, 100);
  dialog.Form->SetCaption(u"Title");
  fmx::TBitmap picture(200, 100);
  dialog.Form->PaintTo(*picture.Canvas(), rtl::TRectF(0, 0, 200, 100));
  fmx::TBitmapData data;
  ASSERT_TRUE(picture.Map(fmx::TMapAccess::Read, data));
  // y 5 lies in the caption bar and y 80 in the client area for any usual frame and caption size.
  const fmx::TAlphaColor captionBar = data.GetPixel(100, 5), client = data.GetPixel(100, 80);
  picture.Unmap(data);
  EXPECT_EQ(client, clBtnFace);
  EXPECT_NE(captionBar, clBtnFace);
}

// Each kind of shape where the picture's origin puts it: filled, outlined or both.
TEST(Pictures, ShapesArePaintedInOrderFromTheOrigin) {
  using K = TShape::TKind;
  const TPicture shapes{
      {.Kind = K::Rectangle, .Left = 0, .Top = 0, .Right = 40, .Bottom = 20, .Fill = 0xFF0000FF},
      {.Kind = K::Ellipse, .Left = 20, .Top = 0, .Right = 40, .Bottom = 20, .Fill = 0xFF00FF00},
      {.Kind = K::Line, .Left = 0, .Top = 30, .Right = 40, .Bottom = 30, .Stroke = 0xFFFF0000, .StrokeWidth = 2},
      {.Kind = K::Rectangle, .Left = 0, .Top = 40, .Right = 40, .Bottom = 60, .Stroke = 0xFF000000, .StrokeWidth = 2},
      {.Kind = K::Arc,
       .Left = 0,
       .Top = 70,
       .Right = 40,
       .Bottom = 90,
       .StartAngle = 0,
       .SweepAngle = 180,
       .Stroke = 0xFF000000,
       .StrokeWidth = 2},
  };
  fmx::TBitmap picture(60, 110);
  ASSERT_TRUE(picture.Canvas()->BeginScene());
  // Every shape is shifted by (10,10): the filled rectangle covers 10..50 by 10..30, the ellipse
  // is centred at (40,20), the line lies at y 40, and the arc's box spans y 80..100 around x 30.
  PaintPicture(*picture.Canvas(), shapes, rtl::TPointF(10, 10));
  picture.Canvas()->EndScene();
  fmx::TBitmapData data;
  ASSERT_TRUE(picture.Map(fmx::TMapAccess::Read, data));
  const struct {
    int X, Y;
    fmx::TAlphaColor Color;
  } rows[] = {
      {15, 20, 0xFF0000FF},   // the rectangle
      {40, 20, 0xFF00FF00},   // the ellipse over it
      {5, 5, 0},              // outside everything
      {30, 40, 0xFFFF0000},   // the line
      {30, 50, 0xFF000000},   // the outlined rectangle's edge...
      {30, 60, 0},            // ...and its inside
      {30, 100, 0xFF000000},  // the arc's lower half, clockwise from three o'clock
      {30, 80, 0},            // and not its upper half
  };
  for (const auto& row : rows) {
    // Edges of curves are blended a little.
    const fmx::TAlphaColor pixel = data.GetPixel(row.X, row.Y);
    // A zero expectation means no paint at all, so the pixel must be fully transparent, not merely
    // faint.
    if (row.Color == 0) {
      EXPECT_EQ(pixel, 0u) << row.X << "," << row.Y;
    } else {
      // Alpha of at least 0xC0 allows for blended edges; forcing full alpha before comparing means
      // only the colour must match exactly.
      EXPECT_GE(pixel >> 24, 0xC0u) << row.X << "," << row.Y;
      EXPECT_EQ(pixel | 0xFF000000, row.Color) << row.X << "," << row.Y;
    }
  }
  picture.Unmap(data);
}

}  // namespace
}  // namespace win32
