/*
 * Base control: holds position, size, alignment, visibility and enabling, and routes input to
 * overridable Do* methods that call the assigned handlers. Layout flows from SetBounds, Realign
 * and ParentRealign into AlignControls. BeginUpdate and EndUpdate defer Realign and Repaint
 * through pending flags that are replayed once the outermost update ends, and Repaint itself only
 * counts requests. Walks up ParentControl give absolute coordinates and effective visibility and
 * enabling, while focus and mouse capture are stored on the form at the root.
 */
#include "platform/ui/Controls.h"

#include <algorithm>

#include "platform/ui/Forms.h"
#include "rtl/Exceptions.h"

namespace fmx {

const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TAlignLayout>) {
  // Built once on first call and returned by address, so every caller shares one type info.
  static const rtl::TTypeInfo info = rtl::TTypeInfo::Enumeration(
      u"TAlignLayout", {u"None", u"Top", u"Left", u"Right", u"Bottom", u"Client", u"Contents"});
  return &info;
}

void TControl::PublishProperties(rtl::TPublisher<TControl>& P) {
  using T = TControl;
  P.Property(u"Align", &T::Align, &T::SetAlign).Default(TAlignLayout::None);
  P.Property(u"Enabled", &T::Enabled, &T::SetEnabled).Default(true);
  P.Property(u"Height", &T::Height, &T::SetHeight);
  P.Property(u"HitTest", &T::HitTest, &T::SetHitTest).Default(true);
  P.Property(u"Hint", &T::Hint, &T::SetHint);
  P.Property(
      u"Margins", [](T& C) { return &C.Margins(); }, nullptr);
  P.Property(
      u"Padding", [](T& C) { return &C.Padding(); }, nullptr);
  P.Property(u"Visible", &T::Visible, &T::SetVisible).Default(true);
  P.Property(u"Width", &T::Width, &T::SetWidth);
  // Events carry no value; they are written as null.
  static const rtl::TTypeInfo mouseEvent(rtl::tkMethod, u"TMouseEvent");
  // Static, so the addresses handed to the publisher stay valid after this call returns.
  static const rtl::TTypeInfo mouseMoveEvent(rtl::tkMethod, u"TMouseMoveEvent");
  static const rtl::TTypeInfo mouseWheelEvent(rtl::tkMethod, u"TMouseWheelEvent");
  static const rtl::TTypeInfo keyEvent(rtl::tkMethod, u"TKeyEvent");
  static const rtl::TTypeInfo dragOverEvent(rtl::tkMethod, u"TDragOverEvent");
  static const rtl::TTypeInfo dragDropEvent(rtl::tkMethod, u"TDragDropEvent");
  const rtl::TTypeInfo* notifyEvent = rtl::TypeInfo<rtl::TNotifyEvent>();
  P.Property(u"OnClick", notifyEvent);
  P.Property(u"OnDblClick", notifyEvent);
  P.Property(u"OnDragDrop", &dragDropEvent);
  P.Property(u"OnDragOver", &dragOverEvent);
  P.Property(u"OnKeyDown", &keyEvent);
  P.Property(u"OnKeyUp", &keyEvent);
  P.Property(u"OnMouseDown", &mouseEvent);
  P.Property(u"OnMouseEnter", notifyEvent);
  P.Property(u"OnMouseLeave", notifyEvent);
  P.Property(u"OnMouseMove", &mouseMoveEvent);
  P.Property(u"OnMouseUp", &mouseEvent);
  P.Property(u"OnMouseWheel", &mouseWheelEvent);
  P.Property(u"OnResize", notifyEvent);
}

TControl::TControl() {
  // A margin change moves this control within its parent, so the parent realigns; a padding change
  // moves the children, so this control realigns itself.
  FMargins.SetOnChange([this](rtl::TObject*) { ParentRealign(); });
  FPadding.SetOnChange([this](rtl::TObject*) { Realign(); });
}

void TControl::SetPosition(const rtl::TPointF& Value) { SetBounds(Value.X, Value.Y, FWidth, FHeight); }

void TControl::SetWidth(rtl::Single Value) { SetBounds(FPosition.X, FPosition.Y, Value, FHeight); }

void TControl::SetHeight(rtl::Single Value) { SetBounds(FPosition.X, FPosition.Y, FWidth, Value); }

void TControl::SetBounds(rtl::Single X, rtl::Single Y, rtl::Single AWidth, rtl::Single AHeight) {
  // Negative sizes become 0.
  AWidth = std::max(AWidth, 0.0f);
  AHeight = std::max(AHeight, 0.0f);
  const bool resized = AWidth != FWidth || AHeight != FHeight;
  // Unchanged bounds return early, which also ends the chain when alignment sets the same bounds
  // again.
  if (!resized && X == FPosition.X && Y == FPosition.Y) return;
  FPosition = rtl::TPointF(X, Y);
  FWidth = AWidth;
  FHeight = AHeight;
  // An aligned control is sized by its parent, which may overwrite FWidth and FHeight through a
  // nested SetBounds. Example: a Top-aligned control given a new width gets the room's width back,
  // so the nested call resizes and this call returns.
  if (FAlign != TAlignLayout::None) {
    ParentRealign();
    // The parent placed this control again with another size; that call did the rest.
    if (AWidth != FWidth || AHeight != FHeight) return;
  }
  // A move without a resize leaves the children in place and raises no OnResize.
  if (!resized) return;
  Realign();
  DoResize();
}

rtl::TRectF TControl::BoundsRect() const {
  return rtl::TRectF(FPosition.X, FPosition.Y, FPosition.X + FWidth, FPosition.Y + FHeight);
}

rtl::TRectF TControl::LocalRect() const { return rtl::TRectF(0, 0, FWidth, FHeight); }

rtl::TRectF TControl::AbsoluteRect() const {
  const rtl::TPointF topLeft = LocalToAbsolute(rtl::TPointF());
  return rtl::TRectF(topLeft.X, topLeft.Y, topLeft.X + FWidth, topLeft.Y + FHeight);
}

rtl::TPointF TControl::LocalToAbsolute(const rtl::TPointF& P) const {
  rtl::TPointF result = P;
  // Adds the positions of this control and of each control ancestor, stopping at the first parent
  // that is not a control. Example: local (1, 1) in a child at (5, 5) inside a panel at (10, 20)
  // gives (16, 26).
  for (const TControl* control = this; control; control = control->ParentControl()) {
    result.X += control->FPosition.X;
    result.Y += control->FPosition.Y;
  }
  return result;
}

rtl::TPointF TControl::AbsoluteToLocal(const rtl::TPointF& P) const {
  // The inverse of LocalToAbsolute: subtracts the same summed offset.
  const rtl::TPointF origin = LocalToAbsolute(rtl::TPointF());
  return rtl::TPointF(P.X - origin.X, P.Y - origin.Y);
}

void TControl::SetAlign(TAlignLayout Value) {
  if (Value == FAlign) return;
  FAlign = Value;
  ParentRealign();
}

rtl::Integer TControl::ControlsCount() const {
  rtl::Integer count = 0;
  for (rtl::Integer i = 0; i < ChildrenCount(); ++i)
    if (rtl::Is<TControl>(Children(i))) ++count;
  return count;
}

TControl* TControl::Controls(rtl::Integer Index) const {
  rtl::Integer seen = 0;
  for (rtl::Integer i = 0; i < ChildrenCount(); ++i) {
    auto* control = rtl::AsOrNil<TControl>(Children(i));
    // Index counts only the children that are controls, so it can differ from the index in
    // Children.
    if (control && seen++ == Index) return control;
  }
  // Reached when Index is negative or not below ControlsCount.
  rtl::RaiseListIndexError(Index);
}

void TControl::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  // The parent realigns because AlignControls skips hidden children.
  ParentRealign();
}

bool TControl::ParentedVisible() const {
  for (const TControl* control = this; control; control = control->ParentControl())
    if (!control->FVisible) return false;
  return true;
}

void TControl::SetEnabled(bool Value) { FEnabled = Value; }

bool TControl::AbsoluteEnabled() const {
  for (const TControl* control = this; control; control = control->ParentControl())
    if (!control->FEnabled) return false;
  return true;
}

void TControl::SetFocus() {
  TCommonCustomForm* form = Form();
  // Focus goes only to a focusable control that is visible and enabled together with all its
  // control ancestors, and only when the root is a form.
  if (form && FCanFocus && ParentedVisible() && AbsoluteEnabled()) form->SetActiveControl(this);
}

bool TControl::IsFocused() {
  TCommonCustomForm* form = Form();
  return form && form->ActiveControl() == this;
}

void TControl::Capture() {
  // The form holds one captured control; capturing replaces any earlier one, and ReleaseCapture
  // clears it only when this control holds it.
  if (TCommonCustomForm* form = Form()) form->FCaptured = this;
}

void TControl::ReleaseCapture() {
  TCommonCustomForm* form = Form();
  if (form && form->FCaptured == this) form->FCaptured = nullptr;
}

void TControl::Repaint() {
  // While updating, the request is only remembered; EndUpdate replays it once.
  if (IsUpdating()) {
    FRepaintPending = true;
    return;
  }
  ++FRepaintCount;
}

void TControl::BeginUpdate() { ++FUpdateCount; }

void TControl::EndUpdate() {
  // An EndUpdate with the count already at 0 does nothing, and nested pairs replay only at the
  // outermost end. Example: two BeginUpdate calls and three Repaints give one Repaint after the
  // second EndUpdate.
  if (FUpdateCount == 0 || --FUpdateCount > 0) return;
  // Realign is replayed before Repaint.
  if (std::exchange(FRealignPending, false)) Realign();
  if (std::exchange(FRepaintPending, false)) Repaint();
}

void TControl::Realign() {
  if (IsUpdating()) {
    FRealignPending = true;
    return;
  }
  // Children lay out within the padding rect, except Contents children, which take the whole local
  // rect.
  AlignControls(*this, FRealigning, LocalRect(), FPadding.PaddingRect(LocalRect()));
}

void TControl::Paint(TCanvas&) {}

void TControl::DoClick() {
  if (FOnClick) FOnClick(this);
}

void TControl::DoDblClick() {
  if (FOnDblClick) FOnDblClick(this);
}

void TControl::DoMouseDown(TMouseButton Button, TShiftState Shift, rtl::Single X, rtl::Single Y) {
  if (FOnMouseDown) FOnMouseDown(this, Button, Shift, X, Y);
}

void TControl::DoMouseMove(TShiftState Shift, rtl::Single X, rtl::Single Y) {
  if (FOnMouseMove) FOnMouseMove(this, Shift, X, Y);
}

void TControl::DoMouseUp(TMouseButton Button, TShiftState Shift, rtl::Single X, rtl::Single Y) {
  if (FOnMouseUp) FOnMouseUp(this, Button, Shift, X, Y);
}

void TControl::DoMouseWheel(TShiftState Shift, rtl::Integer WheelDelta, bool& Handled) {
  if (FOnMouseWheel) FOnMouseWheel(this, Shift, WheelDelta, Handled);
}

void TControl::DoMouseEnter() {
  if (FOnMouseEnter) FOnMouseEnter(this);
}

void TControl::DoMouseLeave() {
  if (FOnMouseLeave) FOnMouseLeave(this);
}

void TControl::DoKeyDown(rtl::Word& Key, rtl::Char& KeyChar, TShiftState Shift) {
  if (FOnKeyDown) FOnKeyDown(this, Key, KeyChar, Shift);
}

void TControl::DoKeyUp(rtl::Word& Key, rtl::Char& KeyChar, TShiftState Shift) {
  if (FOnKeyUp) FOnKeyUp(this, Key, KeyChar, Shift);
}

void TControl::DoDragOver(rtl::TObject* Source, const rtl::TPointF& Point, bool& Accept) {
  if (FOnDragOver) FOnDragOver(this, Source, Point, Accept);
}

void TControl::DoDragDrop(rtl::TObject* Source, const rtl::TPointF& Point) {
  if (FOnDragDrop) FOnDragDrop(this, Source, Point);
}

void TControl::DoResize() {
  if (FOnResize) FOnResize(this);
}

// Adding or removing children lays this control out again.
void TControl::ChildrenChanged() { Realign(); }

// Null when the root is not a form, which turns SetFocus and Capture into no-ops.
TCommonCustomForm* TControl::Form() { return rtl::AsOrNil<TCommonCustomForm>(Root()); }

TControl* TControl::ParentControl() const { return rtl::AsOrNil<TControl>(Parent()); }

void TControl::ParentRealign() {
  // A control without a parent has no parent layout to redo.
  if (Parent()) Parent()->Realign();
}

}  // namespace fmx
