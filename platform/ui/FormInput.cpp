// How a form hands the platform's input to its controls.
#include "platform/ui/Forms.h"
#include "rtl/ValueScope.h"

namespace fmx {

namespace {

TControl* ChildAt(const TFmxObject& AParent, const rtl::TPointF& P);

// The topmost control at P (in AControl's parent's coordinates) in AControl's subtree.
TControl* ControlAt(TControl& AControl, const rtl::TPointF& P) {
  if (!AControl.Visible() || !AControl.Enabled()) return nullptr;
  // A control at Position (10, 20) turns P = (15, 25) into local (5, 5). A hidden or disabled
  // control hides its whole subtree from the pointer.
  const rtl::TPointF local(P.X - AControl.Position().X, P.Y - AControl.Position().Y);
  if (AControl.ClipChildren() && !rtl::PtInRect(AControl.LocalRect(), local)) return nullptr;
  // Children are tried before the control itself, so a child drawn over it wins. A control whose
  // HitTest is off lets the point through to whatever lies below.
  if (TControl* hit = ChildAt(AControl, local)) return hit;
  return AControl.HitTest() && rtl::PtInRect(AControl.LocalRect(), local) ? &AControl : nullptr;
}

// The topmost control at P (in AParent's coordinates) among AParent's children, the last
// painted first.
TControl* ChildAt(const TFmxObject& AParent, const rtl::TPointF& P) {
  // Walks backwards because later children are painted over earlier ones. Children that are not
  // TControl are skipped together with their subtrees.
  for (rtl::Integer i = AParent.ChildrenCount() - 1; i >= 0; --i) {
    auto* control = rtl::AsOrNil<TControl>(AParent.Children(i));
    if (TControl* hit = control ? ControlAt(*control, P) : nullptr) return hit;
  }
  return nullptr;
}

}  // namespace

TControl* TCommonCustomForm::ObjectAtPoint(const rtl::TPointF& P) const { return ChildAt(*this, P); }

void TCommonCustomForm::MouseDown(TMouseButton Button, TShiftState Shift, rtl::Single X, rtl::Single Y) {
  if (!FVisible) return;
  if (TControl* target = PointerTarget(rtl::TPointF(X, Y))) {
    // Only a left press is remembered for a click, and a disabled target is not remembered at all.
    if (Button == mbLeft) FPressed = target->AbsoluteEnabled() ? target : nullptr;
    target->SetFocus();
    const rtl::TPointF local = target->AbsoluteToLocal(rtl::TPointF(X, Y));
    // The double click follows only when Deliver reports the target still on top of FTargets after
    // the mouse-down handler has run.
    if (Deliver(target, [&](TControl& c) { c.DoMouseDown(Button, Shift, local.X, local.Y); }) &&
        Shift.Contains(ssDouble))
      Deliver(target, [](TControl& c) { c.DoDblClick(); });
  }
  EndModalIfAnswered();
}

void TCommonCustomForm::MouseMove(TShiftState Shift, rtl::Single X, rtl::Single Y) {
  if (!FVisible) return;
  if (TControl* target = PointerTarget(rtl::TPointF(X, Y))) {
    const rtl::TPointF local = target->AbsoluteToLocal(rtl::TPointF(X, Y));
    Deliver(target, [&](TControl& c) { c.DoMouseMove(Shift, local.X, local.Y); });
  }
  EndModalIfAnswered();
}

void TCommonCustomForm::MouseUp(TMouseButton Button, TShiftState Shift, rtl::Single X, rtl::Single Y) {
  if (!FVisible) return;
  TControl* pressed = Button == mbLeft ? std::exchange(FPressed, nullptr) : nullptr;
  if (TControl* target = PointerTarget(rtl::TPointF(X, Y))) {
    const rtl::TPointF local = target->AbsoluteToLocal(rtl::TPointF(X, Y));
    // A click needs the release to land on the same control that was pressed and inside its
    // rectangle. A captured target can receive a release outside itself, and the rectangle check
    // excludes it.
    const bool clicks = target == pressed && rtl::PtInRect(target->LocalRect(), local);
    if (Deliver(target, [&](TControl& c) { c.DoMouseUp(Button, Shift, local.X, local.Y); }) && clicks &&
        target->AbsoluteEnabled())
      Deliver(target, [](TControl& c) { c.DoClick(); });
  }
  EndModalIfAnswered();
}

void TCommonCustomForm::MouseLeave() {
  if (!FCaptured) SetHovered(nullptr);
}

void TCommonCustomForm::MouseWheel(TShiftState Shift, rtl::Integer WheelDelta, bool& Handled) {
  if (!FVisible) return;
  // The wheel goes to the captured control, or else to the control under the last pointer position
  // recorded by PointerTarget.
  TControl* control = FCaptured ? FCaptured : ObjectAtPoint(FMousePos);
  // Bubbles up through the parent controls until one sets Handled or Deliver reports the target no
  // longer on top.
  while (control && !Handled && Deliver(control, [&](TControl& c) { c.DoMouseWheel(Shift, WheelDelta, Handled); }))
    control = control->ParentControl();
  EndModalIfAnswered();
}

void TCommonCustomForm::KeyDown(rtl::Word& Key, rtl::Char& KeyChar, TShiftState Shift) {
  // The form's own hook runs first and may clear Key and KeyChar, which keeps the key from
  // reaching the active control.
  RouteKey(Key, KeyChar, Shift, &TCommonCustomForm::AcceleratedKeyDown, &TControl::DoKeyDown);
}

void TCommonCustomForm::KeyUp(rtl::Word& Key, rtl::Char& KeyChar, TShiftState Shift) {
  RouteKey(Key, KeyChar, Shift, &TCommonCustomForm::AcceleratedKeyUp, &TControl::DoKeyUp);
}

void TCommonCustomForm::DragOver(rtl::TObject* Source, const rtl::TPointF& Point, bool& Accept) {
  if (!FVisible) return;
  // Uses ObjectAtPoint rather than PointerTarget, so dragging neither changes the hovered control,
  // nor goes to a captured one, nor updates FMousePos.
  if (TControl* target = ObjectAtPoint(Point)) {
    const rtl::TPointF local = target->AbsoluteToLocal(Point);
    Deliver(target, [&](TControl& c) { c.DoDragOver(Source, local, Accept); });
  }
}

void TCommonCustomForm::DragDrop(rtl::TObject* Source, const rtl::TPointF& Point) {
  if (!FVisible) return;
  if (TControl* target = ObjectAtPoint(Point)) {
    const rtl::TPointF local = target->AbsoluteToLocal(Point);
    Deliver(target, [&](TControl& c) { c.DoDragDrop(Source, local); });
  }
  EndModalIfAnswered();
}

TControl* TCommonCustomForm::PointerTarget(const rtl::TPointF& P) {
  FMousePos = P;
  if (FCaptured) return FCaptured;
  SetHovered(ObjectAtPoint(P));
  return FHovered;
}

void TCommonCustomForm::SetHovered(TControl* AControl) {
  if (AControl == FHovered) return;
  // FHovered is updated before the leave handler runs, so a handler that calls SetHovered again
  // sees the new value.
  TControl* left = std::exchange(FHovered, AControl);
  if (left) Deliver(left, [](TControl& c) { c.DoMouseLeave(); });
  // A leave handler may have moved the pointer's target on.
  if (AControl && FHovered == AControl) Deliver(AControl, [](TControl& c) { c.DoMouseEnter(); });
}

bool TCommonCustomForm::Deliver(TControl* ATarget, const std::function<void(TControl&)>& ACall) {
  FTargets.push_back(ATarget);
  const rtl::TRestoreScope leave([this] { FTargets.pop_back(); });
  ACall(*ATarget);
  // True when the top entry is still ATarget. Callers send follow-up events only in that case.
  return FTargets.back() == ATarget;
}

void TCommonCustomForm::RouteKey(rtl::Word& Key, rtl::Char& KeyChar, TShiftState Shift, TFormKeyHook AFormHook,
                                 TControlKeyHook AControlHook) {
  if (!FVisible) return;
  (this->*AFormHook)(Key, KeyChar, Shift);
  if ((Key != 0 || KeyChar != 0) && FActiveControl)
    Deliver(FActiveControl, [&](TControl& c) { (c.*AControlHook)(Key, KeyChar, Shift); });
  EndModalIfAnswered();
}

void TCommonCustomForm::EndModalIfAnswered() {
  // Runs after each event, so a handler that set ModalResult on a modal form closes it.
  if (FModal && FModalResult != mrNone) CloseModal();
}

}  // namespace fmx
