#pragma once
// Building small control trees and playing the user on them, for the control and form tests.
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "rtl/Geometry.h"

namespace fmx::uitest {

// A new control owned by and placed on AParent with the given bounds (left, top, right,
// bottom in the parent's coordinates).
inline TControl* AddControl(TFmxObject& AParent, const rtl::TRectF& ABounds, const rtl::String& AName = {}) {
  auto* control = rtl::New<TControl>(&AParent);
  control->SetName(AName);
  control->SetBounds(ABounds.Left, ABounds.Top, ABounds.Width(), ABounds.Height());
  control->SetParent(&AParent);
  return control;
}

// A left press and release at P, in the form's coordinates.
inline void ClickAt(TCommonCustomForm& AForm, const rtl::TPointF& P) {
  AForm.MouseDown(mbLeft, {ssLeft}, P.X, P.Y);
  AForm.MouseUp(mbLeft, {}, P.X, P.Y);
}

// A click in the middle of AControl.
inline void Click(TCommonCustomForm& AForm, const TControl& AControl) {
  const rtl::TRectF r = AControl.AbsoluteRect();
  ClickAt(AForm, rtl::TPointF((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
}

inline void PressKey(TCommonCustomForm& AForm, rtl::Word AKey, rtl::Char AKeyChar = 0) {
  AForm.KeyDown(AKey, AKeyChar, {});
}

}  // namespace fmx::uitest
