/*
 * Draws and drives a small set of dialog controls with a shared look. Each Paint sets the font
 * through UseDialogFont and draws frames through FillBox. Captions lose their & markers before
 * drawing or measuring. Setters store a value and repaint only when it changed. Buttons hand a
 * modal result to the nearest form ancestor, and the progress bar keeps its value inside its
 * range. The animation steps through a clip's frames on a timer, and pictures are lists of shapes
 * drawn from an origin.
 */
#include "platform/win32/DialogControls.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/win32/DialogForm.h"

namespace win32 {
namespace {

constexpr fmx::TAlphaColor kBorderColor = 0xFFADADAD;
constexpr fmx::TAlphaColor kButtonColor = 0xFFE1E1E1;
constexpr fmx::TAlphaColor kDefaultBorderColor = 0xFF0078D7;
constexpr fmx::TAlphaColor kEditBorderColor = 0xFF7A7A7A;
constexpr fmx::TAlphaColor kWindowColor = 0xFFFFFFFF;
constexpr fmx::TAlphaColor kBarTrackColor = 0xFFE6E6E6;
constexpr fmx::TAlphaColor kBarColor = 0xFF06B025;

void UseDialogFont(fmx::TCanvas& ACanvas, fmx::TAlphaColor AColor) {
  ACanvas.Font.SetFamily(kDialogFontFamily);
  ACanvas.Font.SetSize(kDialogFontSize);
  ACanvas.Font.SetStyle({});
  ACanvas.Fill.Kind = fmx::TBrushKind::Solid;
  ACanvas.Fill.Color = AColor;
}

void FillBox(fmx::TCanvas& ACanvas, const rtl::TRectF& ARect, fmx::TAlphaColor AFill, fmx::TAlphaColor ABorder) {
  ACanvas.Fill.Kind = fmx::TBrushKind::Solid;
  ACanvas.Fill.Color = AFill;
  ACanvas.FillRect(ARect, 0, 0, fmx::AllCorners, 1);
  ACanvas.Stroke.Kind = fmx::TBrushKind::Solid;
  ACanvas.Stroke.Color = ABorder;
  ACanvas.Stroke.Thickness = 1;
  // Insetting by half a pixel keeps the 1-pixel stroke, which is centred on the rectangle, inside
  // ARect.
  ACanvas.DrawRect(rtl::TRectF(ARect.Left + 0.5f, ARect.Top + 0.5f, ARect.Right - 0.5f, ARect.Bottom - 0.5f), 0, 0,
                   fmx::AllCorners, 1);
}

}  // namespace

rtl::String StripAccelerator(const rtl::String& ACaption) {
  rtl::String result;
  for (std::size_t i = 0; i < ACaption.size(); ++i) {
    // An & makes the next character literal, so "&&" gives "&" and "&Save" gives "Save"; a
    // trailing lone & is dropped.
    if (ACaption[i] == u'&' && i + 1 < ACaption.size())
      ++i;
    else if (ACaption[i] == u'&')
      continue;
    result += ACaption[i];
  }
  return result;
}

rtl::TSizeF DialogTextSize(const rtl::String& ACaption) {
  // The 1×1 bitmap exists only to provide a canvas whose font can be measured; nothing is drawn on
  // it.
  fmx::TBitmap measure(1, 1);
  fmx::TCanvas canvas(measure);
  UseDialogFont(canvas, clWindowText);
  const rtl::String text = StripAccelerator(ACaption);
  return rtl::TSizeF(canvas.TextWidth(text), canvas.TextHeight(text));
}

// ---- TLabel

void TLabel::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  SetHitTest(false);
  SetBounds(0, 0, 0, 13);
}

void TLabel::SetCaption(const rtl::String& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  AdjustSize();
  Repaint();
}

void TLabel::SetAutoSize(bool Value) {
  if (Value == FAutoSize) return;
  FAutoSize = Value;
  AdjustSize();
}

void TLabel::AdjustSize() {
  if (!FAutoSize) return;
  // Only the width follows the caption, rounded up so the text fits; the height stays as set, 13
  // from Create.
  SetWidth(std::ceil(DialogTextSize(FCaption).cx));
}

void TLabel::Paint(fmx::TCanvas& ACanvas) {
  UseDialogFont(ACanvas, AbsoluteEnabled() ? clWindowText : clGrayText);
  fmx::TTextOptions options;
  options.VertAlign = fmx::TTextAlign::Center;
  ACanvas.IntersectClipRect(LocalRect());
  ACanvas.FillText(LocalRect(), StripAccelerator(FCaption), options, 1);
}

// ---- TButton

void TButton::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  SetCanFocus(true);
  SetBounds(0, 0, 75, 25);
}

void TButton::SetCaption(const rtl::String& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  Repaint();
}

void TButton::SetDefault(bool Value) {
  if (Value == FDefault) return;
  FDefault = Value;
  Repaint();
}

void TButton::Click() {
  if (ParentedVisible() && AbsoluteEnabled()) DoClick();
}

void TButton::DoClick() {
  inherited::DoClick();
  // With mrNone the click changes nothing more. Otherwise the first form found up the parent chain
  // gets the result, so a button nested inside panels still reaches its form.
  if (FModalResult == fmx::mrNone) return;
  for (fmx::TFmxObject* parent = Parent(); parent; parent = parent->Parent())
    if (auto* form = rtl::AsOrNil<fmx::TCommonCustomForm>(parent)) {
      form->SetModalResult(FModalResult);
      break;
    }
}

void TButton::Paint(fmx::TCanvas& ACanvas) {
  const bool enabled = AbsoluteEnabled();
  FillBox(ACanvas, LocalRect(), kButtonColor, FDefault && enabled ? kDefaultBorderColor : kBorderColor);
  UseDialogFont(ACanvas, enabled ? clWindowText : clGrayText);
  fmx::TTextOptions options;
  options.HorzAlign = options.VertAlign = fmx::TTextAlign::Center;
  ACanvas.FillText(LocalRect(), StripAccelerator(FCaption), options, 1);
}

// ---- TEdit

void TEdit::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  SetCanFocus(true);
  SetBounds(0, 0, 121, 21);
}

void TEdit::SetText(const rtl::String& Value) {
  if (Value == FText) return;
  FText = Value;
  Repaint();
}

void TEdit::SetPasswordChar(rtl::Char Value) {
  if (Value == FPasswordChar) return;
  FPasswordChar = Value;
  Repaint();
}

void TEdit::DoKeyDown(rtl::Word& Key, rtl::Char& KeyChar, fmx::TShiftState Shift) {
  inherited::DoKeyDown(Key, KeyChar, Shift);
  // Backspace drops the last character and is consumed by zeroing Key. A KeyChar from space upward
  // is appended and consumed. Lower control characters pass through unchanged.
  if (Key == VK_BACK) {
    if (!FText.empty()) SetText(FText.substr(0, FText.size() - 1));
    Key = 0;
  } else if (KeyChar >= u' ') {
    SetText(FText + KeyChar);
    KeyChar = 0;
  }
}

void TEdit::Paint(fmx::TCanvas& ACanvas) {
  FillBox(ACanvas, LocalRect(), kWindowColor, kEditBorderColor);
  UseDialogFont(ACanvas, AbsoluteEnabled() ? clWindowText : clGrayText);
  fmx::TTextOptions options;
  options.VertAlign = fmx::TTextAlign::Center;
  const rtl::TRectF inner(3, 0, Width() - 3, Height());
  ACanvas.IntersectClipRect(inner);
  // With a password char set, only the text's length shows: "abc" with '*' paints "***".
  ACanvas.FillText(inner, FPasswordChar ? rtl::String(FText.size(), FPasswordChar) : FText, options, 1);
}

// ---- TProgressBar

void TProgressBar::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  SetBounds(0, 0, 150, 16);
}

void TProgressBar::SetRange(rtl::Integer AMin, rtl::Integer AMax) {
  FMin = AMin;
  // A maximum below the minimum is raised to it, so the range never inverts, and the current value
  // is pulled into the new range.
  FMax = std::max(AMin, AMax);
  FValue = std::clamp(FValue, FMin, FMax);
  Repaint();
}

void TProgressBar::SetValue(rtl::Integer AValue) {
  AValue = std::clamp(AValue, FMin, FMax);
  if (AValue == FValue) return;
  FValue = AValue;
  Repaint();
}

void TProgressBar::Paint(fmx::TCanvas& ACanvas) {
  const rtl::TRectF whole = LocalRect();
  FillBox(ACanvas, whole, kBarTrackColor, kBorderColor);
  // An empty range has no share to draw and would divide by zero.
  if (FMax == FMin) return;
  // For range 0..200 at value 50 on a 150-wide bar, the share is 0.25, so the bar runs from x=1 to
  // 1+148*0.25=38, inside the 1-pixel border.
  const double share = double(FValue - FMin) / double(FMax - FMin);
  const rtl::TRectF bar(1, 1, 1 + rtl::Single((whole.Width() - 2) * share), whole.Bottom - 1);
  ACanvas.Fill.Color = kBarColor;
  ACanvas.FillRect(bar, 0, 0, fmx::AllCorners, 1);
}

// ---- TImage

void TImage::SetPicture(std::unique_ptr<fmx::TBitmap> Value) {
  FPicture = std::move(Value);
  // With AutoSize the control takes the picture's size and keeps its position; a null picture
  // leaves the size alone.
  if (FAutoSize && FPicture) SetBounds(Position().X, Position().Y, FPicture->Width(), FPicture->Height());
  Repaint();
}

void TImage::Paint(fmx::TCanvas& ACanvas) {
  if (!FPicture || FPicture->Width() == 0) return;
  // Drawn at its own size from the top-left corner, without scaling to the control.
  ACanvas.DrawBitmap(*FPicture, rtl::TRectF(0, 0, FPicture->Width(), FPicture->Height()),
                     rtl::TRectF(0, 0, FPicture->Width(), FPicture->Height()), 1, true);
}

// ---- TAnimate

void TAnimate::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  FTimer = rtl::New<rtl::TTimer>(this);
  // The timer starts disabled and runs only after SetActive(true) with a clip opened.
  FTimer->SetEnabled(false);
  FTimer->SetOnTimer([this](rtl::TObject*) { NextFrame(); });
}

void TAnimate::Open(const TAnimationClip* AClip) {
  // Stopping first means the timer never steps a clip that is being replaced. A clip without
  // frames or without a frame function counts as none.
  SetActive(false);
  FClip = AClip && AClip->FrameCount > 0 && AClip->Frame ? AClip : nullptr;
  FFrame = 0;
  if (FClip) SetBounds(Position().X, Position().Y, FClip->Width, FClip->Height);
  Repaint();
}

void TAnimate::SetActive(bool Value) {
  if (Value && !FClip) return;
  if (Value == FActive) return;
  FActive = Value;
  // Whole milliseconds per frame: 15 fps gives 1000/15 = 66 ms, and a rate of 0 or less is treated
  // as 1.
  if (FActive) FTimer->SetInterval(rtl::Cardinal(1000 / std::max(FClip->FramesPerSecond, 1)));
  FTimer->SetEnabled(FActive);
}

void TAnimate::NextFrame() {
  FFrame = (FFrame + 1) % FClip->FrameCount;
  Repaint();
}

void TAnimate::Paint(fmx::TCanvas& ACanvas) {
  if (FClip) PaintPicture(ACanvas, FClip->Frame(FFrame), rtl::TPointF(0, 0));
}

// ---- Pictures

void PaintPicture(fmx::TCanvas& ACanvas, const TPicture& APicture, const rtl::TPointF& AOrigin) {
  for (const TShape& shape : APicture) {
    const rtl::TRectF box(AOrigin.X + shape.Left, AOrigin.Y + shape.Top, AOrigin.X + shape.Right,
                          AOrigin.Y + shape.Bottom);
    ACanvas.Fill.Kind = fmx::TBrushKind::Solid;
    ACanvas.Fill.Color = shape.Fill;
    ACanvas.Stroke.Kind = fmx::TBrushKind::Solid;
    ACanvas.Stroke.Color = shape.Stroke;
    ACanvas.Stroke.Thickness = shape.StrokeWidth;
    // A zero colour leaves that part undrawn, so a shape can be outline-only or fill-only.
    const bool fill = shape.Fill != 0, stroke = shape.Stroke != 0;
    switch (shape.Kind) {
      case TShape::TKind::Rectangle:
        if (fill) ACanvas.FillRect(box, shape.Radius, shape.Radius, fmx::AllCorners, 1);
        if (stroke) ACanvas.DrawRect(box, shape.Radius, shape.Radius, fmx::AllCorners, 1);
        break;
      case TShape::TKind::Ellipse:
        if (fill) ACanvas.FillEllipse(box, 1);
        if (stroke) ACanvas.DrawEllipse(box, 1);
        break;
      case TShape::TKind::Line:
        // The line runs from the box's top-left corner to its bottom-right corner, so Left/Top and
        // Right/Bottom are its endpoints.
        if (stroke) ACanvas.DrawLine(rtl::TPointF(box.Left, box.Top), rtl::TPointF(box.Right, box.Bottom), 1);
        break;
      case TShape::TKind::Arc:
        // The arc takes the box's centre as its centre and the box's half sizes as radii, with the
        // angles passed on as given.
        if (stroke)
          ACanvas.DrawArc(rtl::TPointF((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2),
                          rtl::TPointF(box.Width() / 2, box.Height() / 2), shape.StartAngle, shape.SweepAngle, 1);
        break;
    }
  }
}

}  // namespace win32
