/*
 * Builds the headless dialog form: the form's own fill is the frame colour, and two children made
 * in Create sit on it, a caption bar drawing the form's caption and close box, and the client area
 * that holds the dialog's controls. DoResize places both from system metrics whenever the form's
 * size changes. Return and Escape that reach the form click a default or cancel button found among
 * the client area's children. UserClose asks OnCloseQuery before it closes the form.
 */
#include "platform/win32/DialogForm.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/win32/DialogControls.h"
#include "platform/win32/System.h"

namespace win32 {
namespace {

constexpr fmx::TAlphaColor kFrameColor = 0xFF707070;
constexpr fmx::TAlphaColor kCaptionColor = 0xFF2B5797;
constexpr fmx::TAlphaColor kCaptionTextColor = 0xFFFFFFFF;

// The caption bar: the form's caption and, with the system menu, a close box.
class TCaptionBar : public fmx::TControl {
  RTL_CLASS(TCaptionBar, TControl)

 public:
  TDialogForm* Form = nullptr;

 protected:
  TCaptionBar() = default;

  void Paint(fmx::TCanvas& ACanvas) override {
    const rtl::TRectF bar = LocalRect();
    ACanvas.Fill.Kind = fmx::TBrushKind::Solid;
    ACanvas.Fill.Color = kCaptionColor;
    ACanvas.FillRect(bar, 0, 0, fmx::AllCorners, 1);
    ACanvas.Font.SetFamily(kDialogFontFamily);
    ACanvas.Font.SetSize(kDialogFontSize);
    ACanvas.Font.SetStyle(fmx::TFontStyles{fmx::fsBold});
    ACanvas.Fill.Color = kCaptionTextColor;
    fmx::TTextOptions options;
    options.VertAlign = fmx::TTextAlign::Center;
    options.Trimming = fmx::TTextTrimming::Character;
    // With the system menu, a square as wide as the bar is high is kept free at the right for the
    // close box, and the caption text stops 4 pixels before it.
    const rtl::Single closeBox = Form->SystemMenu() ? bar.Height() : 0;
    ACanvas.FillText(rtl::TRectF(bar.Left + 6, bar.Top, bar.Right - closeBox - 4, bar.Bottom), Form->Caption(), options,
                     1);
    if (closeBox == 0) return;
    // A cross in the last square of the bar.
    const rtl::Single inset = bar.Height() * 0.35f;
    const rtl::TRectF cross(bar.Right - closeBox + inset, bar.Top + inset, bar.Right - inset, bar.Bottom - inset);
    ACanvas.Stroke.Kind = fmx::TBrushKind::Solid;
    ACanvas.Stroke.Color = kCaptionTextColor;
    ACanvas.Stroke.Thickness = 1.5f;
    ACanvas.DrawLine(rtl::TPointF(cross.Left, cross.Top), rtl::TPointF(cross.Right, cross.Bottom), 1);
    ACanvas.DrawLine(rtl::TPointF(cross.Right, cross.Top), rtl::TPointF(cross.Left, cross.Bottom), 1);
  }
};

// The client area in button face.
class TClientArea : public fmx::TControl {
  RTL_CLASS(TClientArea, TControl)

 protected:
  TClientArea() = default;

  void Paint(fmx::TCanvas& ACanvas) override {
    ACanvas.Fill.Kind = fmx::TBrushKind::Solid;
    ACanvas.Fill.Color = clBtnFace;
    ACanvas.FillRect(LocalRect(), 0, 0, fmx::AllCorners, 1);
  }
};

}  // namespace

void TDialogForm::Create(rtl::TComponent* AOwner, rtl::NativeInt Dummy) {
  inherited::Create(AOwner, Dummy);
  Fill().Color = kFrameColor;
  SetPosition(fmx::TFormPosition::ScreenCenter);
  auto* captionBar = rtl::New<TCaptionBar>(this);
  captionBar->Form = this;
  captionBar->SetParent(this);
  FCaptionBar = captionBar;
  FClient = rtl::New<TClientArea>(this);
  FClient->SetParent(this);
  // Gives the new children their bounds from the form's present size; the null checks in DoResize
  // let it run before they exist.
  DoResize();
}

rtl::Single TDialogForm::ClientWidth() const { return FClient->Width(); }

rtl::Single TDialogForm::ClientHeight() const { return FClient->Height(); }

void TDialogForm::SetSystemMenu(bool Value) {
  if (Value == FSystemMenu) return;
  FSystemMenu = Value;
  FCaptionBar->Repaint();
}

void TDialogForm::CenterOnScreen() {
  SetBounds((GetSystemMetrics(SM_CXSCREEN) - Width()) / 2, (GetSystemMetrics(SM_CYSCREEN) - Height()) / 2, Width(),
            Height());
}

// canClose starts true, so without a handler the form always closes.
bool TDialogForm::UserClose() {
  bool canClose = true;
  if (FOnCloseQuery) FOnCloseQuery(this, canClose);
  if (canClose) Close();
  return canClose;
}

void TDialogForm::DoKeyDown(rtl::Word& Key, rtl::Char& KeyChar, fmx::TShiftState Shift) {
  inherited::DoKeyDown(Key, KeyChar, Shift);
  if (Key != VK_RETURN && Key != VK_ESCAPE) return;
  // The key is cleared only when a button answers it; otherwise Return and Escape pass on
  // unchanged.
  if (TButton* button = FindButton(Key == VK_RETURN)) {
    Key = 0;
    KeyChar = 0;
    button->Click();
  }
}

void TDialogForm::DoResize() {
  const rtl::Single frame = rtl::Single(GetSystemMetrics(SM_CXFIXEDFRAME));
  const rtl::Single caption = rtl::Single(GetSystemMetrics(SM_CYCAPTION));
  const rtl::Single width = rtl::Single(Width()), height = rtl::Single(Height());
  // Frame 3, caption 18, form 300 x 200: the bar is at (3,3), 294 x 18, and the client is at
  // (3,21), 294 x 176; std::max keeps both sizes at zero or more on a tiny form.
  if (FCaptionBar) FCaptionBar->SetBounds(frame, frame, std::max(width - 2 * frame, 0.f), caption);
  if (FClient)
    FClient->SetBounds(frame, frame + caption, std::max(width - 2 * frame, 0.f),
                       std::max(height - 2 * frame - caption, 0.f));
  inherited::DoResize();
}

TButton* TDialogForm::FindButton(bool ADefault) const {
  // Only the client area's direct children are searched, in their order, and the first match wins.
  for (rtl::Integer i = 0; i < FClient->ControlsCount(); ++i) {
    auto* button = rtl::AsOrNil<TButton>(FClient->Controls(i));
    if (button && button->Visible() && button->Enabled() && (ADefault ? button->Default() : button->Cancel()))
      return button;
  }
  return nullptr;
}

}  // namespace win32
