/*
 * Implements the form's bounds, deferred layout and modal run. Size changes, padding changes and
 * child changes all go through Realign, and BeginUpdate/EndUpdate hold these back into one pending
 * layout. ShowModal shows the form and hands it to the driver on top of the scope stack kept here.
 * CloseModal then turns an unset result into mrCancel and hides the form. ObjectLeaving nulls each
 * remembered control pointer inside a departing subtree, so none is left pointing into it.
 */
#include "platform/ui/Forms.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/PlatformServices.h"
#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"
#include "rtl/ValueScope.h"

namespace fmx {

namespace {

// The drivers of the open scopes, innermost last; user-interface thread only.
std::vector<TModalDriver>& ModalDrivers() {
  // Function-local static, built on first use; scopes push and pop it in strict nesting order.
  static std::vector<TModalDriver> drivers;
  return drivers;
}

}  // namespace

TModalDriverScope::TModalDriverScope(TModalDriver ADriver) { ModalDrivers().push_back(std::move(ADriver)); }

// Pops the last driver whichever scope pushed it, so scopes must end in reverse order of creation.
TModalDriverScope::~TModalDriverScope() { ModalDrivers().pop_back(); }

TCommonCustomForm::TCommonCustomForm() {
  // Any padding change lays the children out again, at once or when the open update ends.
  FPadding.SetOnChange([this](rtl::TObject*) { Realign(); });
}

void TCommonCustomForm::Create(rtl::TComponent* AOwner) { Create(AOwner, 0); }

void TCommonCustomForm::Create(rtl::TComponent* AOwner, rtl::NativeInt) { inherited::Create(AOwner); }

void TCommonCustomForm::SetBounds(rtl::Integer ALeft, rtl::Integer ATop, rtl::Integer AWidth, rtl::Integer AHeight) {
  // Clamped before the comparison, so SetWidth(-5) on a form already 0 wide counts as no resize
  // and fires nothing.
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  const bool resized = AWidth != FWidth || AHeight != FHeight;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  // A move alone changes only Left and Top: no layout and no OnResize.
  if (!resized) return;
  Realign();
  DoResize();
}

void TCommonCustomForm::BeginUpdate() { ++FUpdateCount; }

void TCommonCustomForm::EndUpdate() {
  // An unbalanced EndUpdate at count 0 does nothing. Otherwise the realign runs only when the
  // count reaches 0; after two BeginUpdate calls and one EndUpdate the count is 1 and this
  // returns.
  if (FUpdateCount == 0 || --FUpdateCount > 0) return;
  // Clears the flag first, then runs the one layout owed for all realigns requested while
  // updating.
  if (std::exchange(FRealignPending, false)) Realign();
}

void TCommonCustomForm::Realign() {
  if (IsUpdating()) {
    FRealignPending = true;
    return;
  }
  // The layout area is the whole client, 0,0 to Width,Height, and the padding rectangle shrinks it
  // for aligned controls.
  const rtl::TRectF whole(0, 0, static_cast<rtl::Single>(FWidth), static_cast<rtl::Single>(FHeight));
  TControl::AlignControls(*this, FRealigning, whole, FPadding.PaddingRect(whole));
}

void TCommonCustomForm::Show() {
  rtl::TIntfPtr<IFMXScreenService> screen;
  if (FPosition == TFormPosition::ScreenCenter && TPlatformServices::Current().SupportsPlatformService(screen)) {
    const rtl::TPointF size = screen->GetScreenSize();
    // With a screen 1920 wide and a form 640 wide, left = round(1280 / 2) = 640. A form larger
    // than the screen gets a negative offset.
    SetBounds(rtl::ClampToInteger(rtl::Round((size.X - FWidth) / 2.0)),
              rtl::ClampToInteger(rtl::Round((size.Y - FHeight) / 2.0)), FWidth, FHeight);
  }
  // Visible is set before OnShow, so a handler that calls Hide leaves the form hidden.
  FVisible = true;
  DoShow();
}

void TCommonCustomForm::Hide() {
  FVisible = false;
  // Capture and press are dropped silently; the hovered control goes through SetHovered.
  FCaptured = nullptr;
  FPressed = nullptr;
  SetHovered(nullptr);
  SetShowAccelerators(false);
}

TModalResult TCommonCustomForm::ShowModal() {
  // Checked before anything changes, so a nested ShowModal on the same form leaves the running one
  // intact.
  if (FModal) throw rtl::EInvalidOperation(u"TCommonCustomForm: the form is already shown modally");
  // Reset so that a result left from an earlier run does not count as an answer.
  FModalResult = mrNone;
  FModal = true;
  Show();
  {
    // Closed before the result is read: closing turns an unanswered form into mrCancel.
    const rtl::TRestoreScope close([this] { CloseModal(); });
    // With no driver the scope closes at once, and the result is mrCancel unless an OnShow handler
    // set one.
    if (!ModalDrivers().empty()) {
      // A copy: the driver may open and close scopes of its own.
      const TModalDriver driver = ModalDrivers().back();
      driver(*this);
    }
  }
  // Read after the restore scope ran CloseModal, so an unanswered run yields mrCancel rather than
  // mrNone.
  return FModalResult;
}

void TCommonCustomForm::CloseModal() {
  // Returns early when already closed, since the restore scope in ShowModal calls this again after
  // an earlier close.
  if (!FModal) return;
  FModal = false;
  if (FModalResult == mrNone) FModalResult = mrCancel;
  Hide();
}

void TCommonCustomForm::Close() {
  if (FModal) {
    // A modal form is not hidden here; CloseModal ends the run.
    FModalResult = mrCancel;
  } else {
    Hide();
  }
}

void TCommonCustomForm::SetActiveControl(TControl* Value) {
  // nullptr is allowed and clears the active control; a control rooted elsewhere is refused.
  if (Value && Value->Root() != this)
    throw rtl::EInvalidOperation(u"TCommonCustomForm: the active control must be a control of the form");
  FActiveControl = Value;
}

void TCommonCustomForm::ChildrenChanged() { Realign(); }

void TCommonCustomForm::ObjectLeaving(TFmxObject& AObject) {
  // Each remembered control within AObject's subtree is nulled before the base class handles the
  // removal.
  for (TControl** held : {&FActiveControl, &FCaptured, &FHovered, &FPressed})
    if (AObject.IsParentOf(*held)) *held = nullptr;
  // Entries are nulled in place, not erased, so the stack keeps one slot per delivery in progress.
  for (TControl*& target : FTargets)
    if (AObject.IsParentOf(target)) target = nullptr;
  inherited::ObjectLeaving(AObject);
}

void TCommonCustomForm::DoKeyDown(rtl::Word& Key, rtl::Char& KeyChar, TShiftState Shift) {
  if (FOnKeyDown) FOnKeyDown(this, Key, KeyChar, Shift);
}

void TCommonCustomForm::DoKeyUp(rtl::Word& Key, rtl::Char& KeyChar, TShiftState Shift) {
  if (FOnKeyUp) FOnKeyUp(this, Key, KeyChar, Shift);
}

void TCommonCustomForm::DoResize() {
  if (FOnResize) FOnResize(this);
}

void TCommonCustomForm::DoShow() {
  if (FOnShow) FOnShow(this);
}

TCustomForm::TCustomForm() { FFill.Color = TAlphaColors::White; }

void TCustomForm::PaintTo(TCanvas& ACanvas, const rtl::TRectF& ARect) {
  // The form's logical size; PaintScaled maps it onto ARect and passes the resulting matrix to the
  // lambda.
  const rtl::TSizeF size(static_cast<rtl::Single>(Width()), static_cast<rtl::Single>(Height()));
  TControl::PaintScaled(ACanvas, ARect, size, [&](const TMatrix& AMatrix) {
    ACanvas.SetMatrix(AMatrix);
    ACanvas.Fill = FFill;
    // The background covers the whole form in its own coordinates before the controls paint over
    // it.
    ACanvas.FillRect(rtl::TRectF(0, 0, size.cx, size.cy), 0, 0, AllCorners, 1);
    TControl::PaintControls(*this, ACanvas, AMatrix);
  });
}

}  // namespace fmx
