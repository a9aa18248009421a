#pragma once
// A form with editor buttons on a panel, driven as the user would, and the calls a paint
// makes on the recording back end.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "editors/FMX.VKOZRLEditorButton.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Panel.h"
#include "support/RecordingGraphicsContext.h"

namespace vkozrl::testing {

struct TButtonForm {
  std::unique_ptr<fmx::TForm> Form{fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr)};
  fmx::TPanel* Panel = rtl::New<fmx::TPanel>(Form.get());

  TButtonForm() {
    Form->SetBounds(0, 0, 400, 200);
    Panel->SetParent(Form.get());
    Panel->SetBounds(0, 0, 400, 100);
    Form->Show();
  }
  // A new button on AParent (the panel when nil), 80 x 25, the Index-th from the left.
  TVKOZRLEditorButton* Add(int Index, fmx::TFmxObject* AParent = nullptr) {
    auto* button = rtl::New<TVKOZRLEditorButton>(Form.get());
    button->SetParent(AParent ? AParent : Panel);
    button->SetPosition(TPointF(10 + 90 * Index, 10));
    return button;
  }
  TPointF Middle(const fmx::TControl& AControl) const {
    const TRectF r = AControl.AbsoluteRect();
    return TPointF((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  void Press(const fmx::TControl& AControl) {
    const TPointF p = Middle(AControl);
    Form->MouseMove({}, p.X, p.Y);
    Form->MouseDown(fmx::mbLeft, {fmx::ssLeft}, p.X, p.Y);
  }
  void Release(const fmx::TControl& AControl) {
    const TPointF p = Middle(AControl);
    Form->MouseUp(fmx::mbLeft, {}, p.X, p.Y);
  }
  void Click(const fmx::TControl& AControl) {
    Press(AControl);
    Release(AControl);
  }
  // Alt held down (the form then shows accelerators) and, unless 0, AChar typed with it.
  void Alt(rtl::Char AChar = 0) {
    rtl::Word key = fmx::vkMenu;
    rtl::Char none = 0;
    Form->KeyDown(key, none, {fmx::ssAlt});
    if (AChar == 0) return;
    key = 0;
    Form->KeyDown(key, AChar, {fmx::ssAlt});
  }
  void ReleaseAlt() {
    rtl::Word key = fmx::vkMenu;
    rtl::Char none = 0;
    Form->KeyUp(key, none, {});
  }
};

inline std::string Hex(TAlphaColor AColor) {
  char text[12];
  std::snprintf(text, sizeof text, "%08X", AColor);
  return text;
}

// "Name args" of each call one paint of AControl made on the recording back end (its own
// after-draw handler included), with " fill AARRGGBB" or " stroke AARRGGBB width" for the fill
// or stroke it was given.
inline std::vector<std::string> PaintCalls(TVKOZRLCustomControl& AControl) {
  const TVKOZRLGeneralContextClassScope recording(RecordingContextClass());
  std::vector<std::string> calls;
  const TVKOZRLAfterDrawEvent own = AControl.OnAfterDraw();
  AControl.SetOnAfterDraw([&](rtl::TObject* Sender, TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
    if (own) own(Sender, AGraphics, ARect);
    for (const TVKOZRLRecordedCall& call : rtl::As<TVKOZRLGraphicsContextRecording>(AGraphics->GetContext())->Calls())
      calls.push_back(call.Name + " " + call.Args + (call.Fill ? " fill " + Hex(call.Fill->Color()) : std::string()) +
                      (call.Stroke
                           ? " stroke " + Hex(call.Stroke->Color()) + " " + std::to_string(int(call.Stroke->Width()))
                           : std::string()));
  });
  fmx::TBitmap bitmap(int(AControl.Width()), int(AControl.Height()));
  AControl.PaintTo(*bitmap.Canvas(), AControl.LocalRect());
  AControl.SetOnAfterDraw(own);
  return calls;
}

// The calls of APaint whose name begins with APrefix.
inline std::vector<std::string> CallsNamed(const std::vector<std::string>& APaint, const std::string& APrefix) {
  std::vector<std::string> found;
  for (const std::string& call : APaint)
    if (call.rfind(APrefix + " ", 0) == 0) found.push_back(call);
  return found;
}

}  // namespace vkozrl::testing
