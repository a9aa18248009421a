#pragma once
// The framework's check box: a box with a tick and a text beside it. A click or Space (when
// focused) flips IsChecked and fires OnChange; setting IsChecked in code fires nothing.
#include "platform/ui/Controls.h"
#include "platform/ui/Font.h"
#include "platform/ui/Pixels.h"

namespace fmx {

class TCheckBox : public TControl {
  RTL_CLASS(TCheckBox, TControl)

 public:
  // Each change repaints.
  bool IsChecked() const { return FIsChecked; }
  void SetIsChecked(bool Value);
  const rtl::String& Text() const { return FText; }
  void SetText(const rtl::String& Value);
  TFont& Font() { return FFont; }
  TAlphaColor FontColor() const { return FFontColor; }
  void SetFontColor(TAlphaColor Value);
  // The tick and the box's border when checked.
  TAlphaColor CheckColor() const { return FCheckColor; }
  void SetCheckColor(TAlphaColor Value);

  const rtl::TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(rtl::TNotifyEvent Value) { FOnChange = std::move(Value); }

 protected:
  TCheckBox();
  using inherited::Create;
  // 120 x 19, focusable.
  void Create(rtl::TComponent* AOwner) override;
  // The user's click flips the box.
  void DoClick() override;
  void DoKeyDown(rtl::Word& Key, rtl::Char& KeyChar, TShiftState Shift) override;
  // Fires OnChange.
  virtual void DoChange();
  void Paint(TCanvas& ACanvas) override;

 private:
  void Toggle();

  bool FIsChecked = false;
  rtl::String FText;
  TFont FFont;
  TAlphaColor FFontColor = TAlphaColors::Black;
  TAlphaColor FCheckColor = 0xFF1E90FF;
  rtl::TNotifyEvent FOnChange;
};

}  // namespace fmx
