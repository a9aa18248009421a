#pragma once
// The standard controls of Windows dialogs as headless controls of the UI stand-in: label,
// push button, edit box, progress bar, picture and animation control. They lay out,
// take input and paint like any control (Controls.h), in the classic look with the dialog
// font (DialogForm.h), so a dialog can be driven by a test and painted into a bitmap.
#include <functional>
#include <memory>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pixels.h"
#include "platform/win32/Pictures.h"
#include "rtl/Timers.h"

namespace win32 {

// Colours of the classic look.
inline constexpr fmx::TAlphaColor clBtnFace = 0xFFF0F0F0;
inline constexpr fmx::TAlphaColor clWindowText = 0xFF000000;
inline constexpr fmx::TAlphaColor clGrayText = 0xFF838383;

// Virtual keys the dialogs answer: the framework's own.
inline constexpr rtl::Word VK_BACK = fmx::vkBack;
inline constexpr rtl::Word VK_RETURN = fmx::vkReturn;
inline constexpr rtl::Word VK_ESCAPE = fmx::vkEscape;

// A caption without its accelerator marks: "&File" reads "File", "&&" is one "&".
rtl::String StripAccelerator(const rtl::String& ACaption);

// The size ACaption takes when a control shows it: in the dialog font, without its
// accelerator marks.
rtl::TSizeF DialogTextSize(const rtl::String& ACaption);

// A static text in one line. With AutoSize the width follows the text whenever it
// changes; without it the text is cut at the control's right edge.
class TLabel : public fmx::TControl {
  RTL_CLASS(TLabel, TControl)

 public:
  const rtl::String& Caption() const { return FCaption; }
  void SetCaption(const rtl::String& Value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  // The control an accelerator of the caption focuses.
  fmx::TControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(fmx::TControl* Value) { FFocusControl = Value; }

 protected:
  TLabel() = default;
  using inherited::Create;
  // Auto-sized, 13 pixels high.
  void Create(rtl::TComponent* AOwner) override;
  void Paint(fmx::TCanvas& ACanvas) override;

 private:
  void AdjustSize();

  rtl::String FCaption;
  bool FAutoSize = true;
  fmx::TControl* FFocusControl = nullptr;
};

// A push button: a click fires OnClick and then hands ModalResult (when not mrNone) to
// its form. Default answers the Return key of its dialog, Cancel the Escape key.
class TButton : public fmx::TControl {
  RTL_CLASS(TButton, TControl)

 public:
  const rtl::String& Caption() const { return FCaption; }
  void SetCaption(const rtl::String& Value);
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  fmx::TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(fmx::TModalResult Value) { FModalResult = Value; }
  // A click as the user's, also from the keyboard: nothing when the button is hidden or
  // disabled (here or above).
  void Click();

 protected:
  TButton() = default;
  using inherited::Create;
  // 75 x 25, focusable.
  void Create(rtl::TComponent* AOwner) override;
  // Hands ModalResult to the form after OnClick.
  void DoClick() override;
  void Paint(fmx::TCanvas& ACanvas) override;

 private:
  rtl::String FCaption;
  bool FDefault = false;
  bool FCancel = false;
  fmx::TModalResult FModalResult = fmx::mrNone;
};

// A one-line edit box. Typed characters are added at the end and Backspace takes the last
// one away; with a PasswordChar every character shows as that one.
class TEdit : public fmx::TControl {
  RTL_CLASS(TEdit, TControl)

 public:
  const rtl::String& Text() const { return FText; }
  void SetText(const rtl::String& Value);
  rtl::Char PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(rtl::Char Value);

 protected:
  TEdit() = default;
  using inherited::Create;
  // 121 x 21, focusable.
  void Create(rtl::TComponent* AOwner) override;
  void DoKeyDown(rtl::Word& Key, rtl::Char& KeyChar, fmx::TShiftState Shift) override;
  void Paint(fmx::TCanvas& ACanvas) override;

 private:
  rtl::String FText;
  rtl::Char FPasswordChar = 0;
};

// A bar filled to Value's share of Min..Max; Value is kept inside the range (the control's
// Position is its place, as for every control).
class TProgressBar : public fmx::TControl {
  RTL_CLASS(TProgressBar, TControl)

 public:
  rtl::Integer Min() const { return FMin; }
  rtl::Integer Max() const { return FMax; }
  // A range with Max below Min is taken as Min..Min.
  void SetRange(rtl::Integer AMin, rtl::Integer AMax);
  rtl::Integer Value() const { return FValue; }
  void SetValue(rtl::Integer AValue);

 protected:
  TProgressBar() = default;
  using inherited::Create;
  // 150 x 16, range 0..100.
  void Create(rtl::TComponent* AOwner) override;
  void Paint(fmx::TCanvas& ACanvas) override;

 private:
  rtl::Integer FMin = 0;
  rtl::Integer FMax = 100;
  rtl::Integer FValue = 0;
};

// A picture; with AutoSize the control takes the picture's size when one is set.
class TImage : public fmx::TControl {
  RTL_CLASS(TImage, TControl)

 public:
  // Nil while there is none.
  const fmx::TBitmap* Picture() const { return FPicture.get(); }
  void SetPicture(std::unique_ptr<fmx::TBitmap> Value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value) { FAutoSize = Value; }

 protected:
  TImage() = default;
  void Paint(fmx::TCanvas& ACanvas) override;

 private:
  std::unique_ptr<fmx::TBitmap> FPicture;
  bool FAutoSize = false;
};

// Paints APicture with its top left corner at AOrigin.
void PaintPicture(fmx::TCanvas& ACanvas, const TPicture& APicture, const rtl::TPointF& AOrigin);

// The animation control: plays an opened clip frame after frame, looping, on a timer
// (rtl::TTimer) of the thread that starts it, so frames move on while that thread pumps its
// messages.
class TAnimate : public fmx::TControl {
  RTL_CLASS(TAnimate, TControl)

 public:
  // Shows AClip's first frame, stopped, and takes its size; nil (a clip that could not be
  // had) closes the clip and leaves an empty control. The clip must outlive its use here.
  void Open(const TAnimationClip* AClip);
  const TAnimationClip* Clip() const { return FClip; }
  // Playing; setting it without a clip does nothing.
  bool Active() const { return FActive; }
  void SetActive(bool Value);
  rtl::Integer Frame() const { return FFrame; }

 protected:
  TAnimate() = default;
  using inherited::Create;
  void Create(rtl::TComponent* AOwner) override;
  void Paint(fmx::TCanvas& ACanvas) override;

 private:
  void NextFrame();

  const TAnimationClip* FClip = nullptr;
  bool FActive = false;
  rtl::Integer FFrame = 0;
  rtl::TTimer* FTimer = nullptr;  // owned
};

}  // namespace win32
