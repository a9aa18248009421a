#pragma once
// The user of a running editor dialog: clicks, keys, track-bar drags and list choices sent to
// the form as the platform would send them.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ComboBox.h"
#include "platform/ui/Forms.h"
#include "platform/ui/PlatformServices.h"
#include "platform/ui/StyleService.h"
#include "platform/ui/TrackBar.h"

namespace vkozrl::testing {

struct TDialogUser {
  fmx::TCommonCustomForm& Form;

  static rtl::TPointF Middle(const fmx::TControl& AControl) {
    const rtl::TRectF r = AControl.AbsoluteRect();
    return rtl::TPointF((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  void Click(const fmx::TControl& AControl) const {
    const rtl::TPointF p = Middle(AControl);
    Form.MouseMove({}, p.X, p.Y);
    Form.MouseDown(fmx::mbLeft, {fmx::ssLeft}, p.X, p.Y);
    Form.MouseUp(fmx::mbLeft, {}, p.X, p.Y);
  }
  void Key(rtl::Word AKey, rtl::Char AChar = 0) const { Form.KeyDown(AKey, AChar, {}); }
  void Type(const std::u16string& AText) const {
    for (char16_t c : AText) Key(0, c);
  }
  // Presses the thumb, drags it to where AValue lies and lets go.
  void Drag(fmx::TTrackBar& ABar, double AValue) const {
    const rtl::TRectF r = ABar.AbsoluteRect();
    const double travel = ABar.Width() - fmx::TTrackBar::kThumbSize;
    auto at = [&](double AAt) {
      return rtl::Single(r.Left + fmx::TTrackBar::kThumbSize / 2 +
                         (AAt - ABar.Min()) / (ABar.Max() - ABar.Min()) * travel);
    };
    const rtl::Single y = (r.Top + r.Bottom) / 2;
    Form.MouseDown(fmx::mbLeft, {fmx::ssLeft}, at(ABar.Value()), y);
    Form.MouseMove({fmx::ssLeft}, at(AValue), y);
    Form.MouseUp(fmx::mbLeft, {}, at(AValue), y);
  }
  // Focuses the list and walks to line AIndex with Home and the down arrow.
  void Choose(fmx::TComboBox& ACombo, int AIndex) const {
    Click(ACombo);
    Key(fmx::vkHome);
    for (int i = 0; i < AIndex; ++i) Key(fmx::vkDown);
  }
};

// An editor of class TEditor on a new TTarget, run with a test as the user.
template <class TEditor, class TTarget>
struct TEditorSession {
  std::unique_ptr<TEditor> Editor{rtl::New<TEditor>(nullptr)};
  std::unique_ptr<TTarget> Target{rtl::New<TTarget>()};
  int TargetChanges = 0;

  template <class TSetter>
  explicit TEditorSession(TSetter ASetTarget) {
    (Editor.get()->*ASetTarget)(Target.get());
  }
  // Runs the dialog with APlay as the user; counts the target's changes from then on.
  fmx::TModalResult Run(const std::function<void(TEditor&)>& APlay) {
    auto count = [this](rtl::TObject*) { ++TargetChanges; };
    if constexpr (requires { Target->SetOnChanged(count); })
      Target->SetOnChanged(count);
    else
      Target->SetOnChange(count);
    fmx::TModalDriverScope driver([&](fmx::TCommonCustomForm&) { APlay(*Editor); });
    return Editor->Execute();
  }
};

// A platform style with that background colour while it lives; 0 installs none.
inline std::unique_ptr<fmx::TPlatformServiceScope> StyleBackgroundScope(fmx::TAlphaColor ABackground) {
  if (ABackground == 0) return nullptr;
  return std::make_unique<fmx::TPlatformServiceScope>(
      fmx::IFMXStyleService::IID,
      rtl::TIntfPtr<rtl::IInterface>(new fmx::TStyleColors({{fmx::TStyleColor::Background, ABackground}})));
}

}  // namespace vkozrl::testing
