#pragma once
// Forms: the roots of control trees. A form lays out its child controls like a control
// does, routes pointer, wheel, key and drag input to them, and runs modally.
//
//   auto* dialog = TCommonCustomForm::CreateNew<TForm>(&Application());
//   ... build controls with the dialog as parent ...
//   TModalResult result = dialog->ShowModal();   // what the modal driver made of it
//   delete dialog;
//
// There is no window system: a modal run is driven by the innermost TModalDriverScope
// (a test, or the program, plays the user) and ends when the driver returns. Input sent
// to a hidden form is ignored.
#include <functional>
#include <utility>
#include <vector>

#include "platform/ui/Bounds.h"
#include "platform/ui/Brush.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FmxObject.h"
#include "platform/ui/UITypes.h"
#include "rtl/Geometry.h"

namespace fmx {

class TCanvas;
class TCommonCustomForm;

using TModalDriver = std::function<void(TCommonCustomForm& AForm)>;

// Makes ADriver what ShowModal runs while this scope is the innermost one; scopes nest,
// so a driver can install another one for the dialog it is about to open.
class TModalDriverScope {
 public:
  explicit TModalDriverScope(TModalDriver ADriver);
  ~TModalDriverScope();
  TModalDriverScope(const TModalDriverScope&) = delete;
  TModalDriverScope& operator=(const TModalDriverScope&) = delete;
};

class TCommonCustomForm : public TFmxObject {
  RTL_CLASS(TCommonCustomForm, TFmxObject)

 public:
  // The platform's constructor that reads no form resource: a new form of class T owned
  // by AOwner (forms here have no resources, so Create(AOwner) does the same).
  template <class T>
  static T* CreateNew(rtl::TComponent* AOwner, rtl::NativeInt Dummy = 0) {
    return rtl::New<T>(AOwner, Dummy);
  }

  void Realign() override;

  // Makes the form visible, then fires OnShow (so a handler may close it again).
  void Show();
  // Also drops the pointer capture and the hovered control (which hears OnMouseLeave).
  void Hide();
  // Shows the form and runs the innermost modal driver with it (none: nobody can answer,
  // and the form closes at once). The run ends when the driver returns; the form is then
  // hidden and the result is ModalResult, mrCancel when nothing set one. Raises
  // EInvalidOperation when the form is already running modally.
  TModalResult ShowModal();
  // Ends the modal run now: the form hides, with mrCancel when no result was set.
  // Nothing outside a modal run.
  void CloseModal();
  // Modal: ModalResult becomes mrCancel; otherwise the form hides.
  void Close();

  // The topmost visible and enabled control whose HitTest is on and whose local
  // rectangle holds P (in the form's coordinates); nil for none.
  TControl* ObjectAtPoint(const rtl::TPointF& P) const;

  // Input of the platform, in the form's coordinates. Pointer events go to the captured
  // control, else to the control under the pointer, which also gets OnMouseEnter and
  // OnMouseLeave as the pointer comes and goes. A left press and release on the same
  // enabled control, released inside it, clicks it; a press focuses a control that can
  // focus; ssDouble in Shift adds a double click after the press.
  void MouseDown(TMouseButton Button, TShiftState Shift, rtl::Single X, rtl::Single Y);
  void MouseMove(TShiftState Shift, rtl::Single X, rtl::Single Y);
  void MouseUp(TMouseButton Button, TShiftState Shift, rtl::Single X, rtl::Single Y);
  // The pointer left the form.
  void MouseLeave();
  // At the last pointer position; goes from the control there up its parents until one
  // sets Handled.
  void MouseWheel(TShiftState Shift, rtl::Integer WheelDelta, bool& Handled);
  // The form's OnKeyDown (OnKeyUp) first, then the active control's, unless Key and
  // KeyChar were both taken (set to 0).
  void KeyDown(rtl::Word& Key, rtl::Char& KeyChar, TShiftState Shift);
  void KeyUp(rtl::Word& Key, rtl::Char& KeyChar, TShiftState Shift);
  // A drag from Source over, or dropped at, Point: the control there decides.
  void DragOver(rtl::TObject* Source, const rtl::TPointF& Point, bool& Accept);
  void DragDrop(rtl::TObject* Source, const rtl::TPointF& Point);

  const rtl::String& Caption() const { return FCaption; }
  void SetCaption(const rtl::String& Value) { FCaption = Value; }
  // Bounds on the screen; the client area is the whole form. Negative sizes count as 0.
  // A new size lays the controls out again and fires OnResize.
  rtl::Integer Left() const { return FLeft; }
  rtl::Integer Top() const { return FTop; }
  rtl::Integer Width() const { return FWidth; }
  void SetWidth(rtl::Integer Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  rtl::Integer Height() const { return FHeight; }
  void SetHeight(rtl::Integer Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  void SetBounds(rtl::Integer ALeft, rtl::Integer ATop, rtl::Integer AWidth, rtl::Integer AHeight);
  // ScreenCenter centres the form on the screen (IFMXScreenService) each time it is shown.
  TFormPosition Position() const { return FPosition; }
  void SetPosition(TFormPosition Value) { FPosition = Value; }
  // Keeps the aligned controls away from the form's edges.
  TBounds& Padding() { return FPadding; }
  bool Visible() const { return FVisible; }
  // Setting a result other than mrNone during a modal run closes the form after the
  // input event that set it, as the platform's modal loop does.
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  // The control that receives the keys; nil or a control of this form, else
  // EInvalidOperation. Forgotten when it leaves the form.
  TControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TControl* Value);
  // The control holding the pointer capture (TControl::Capture); nil for none.
  TControl* Captured() const { return FCaptured; }

  const TKeyEvent& OnKeyDown() const { return FOnKeyDown; }
  void SetOnKeyDown(TKeyEvent Value) { FOnKeyDown = std::move(Value); }
  const TKeyEvent& OnKeyUp() const { return FOnKeyUp; }
  void SetOnKeyUp(TKeyEvent Value) { FOnKeyUp = std::move(Value); }
  const rtl::TNotifyEvent& OnResize() const { return FOnResize; }
  void SetOnResize(rtl::TNotifyEvent Value) { FOnResize = std::move(Value); }
  const rtl::TNotifyEvent& OnShow() const { return FOnShow; }
  void SetOnShow(rtl::TNotifyEvent Value) { FOnShow = std::move(Value); }

 protected:
  TCommonCustomForm();
  using inherited::Create;
  // Create(AOwner) is CreateNew(AOwner, 0).
  void Create(rtl::TComponent* AOwner) override;
  // The CreateNew step; descendants override this one.
  virtual void Create(rtl::TComponent* AOwner, rtl::NativeInt Dummy);
  bool IsRoot() const override { return true; }
  void ChildrenChanged() override;
  void ObjectLeaving(TFmxObject& AObject) override;
  virtual void DoKeyDown(rtl::Word& Key, rtl::Char& KeyChar, TShiftState Shift);
  virtual void DoKeyUp(rtl::Word& Key, rtl::Char& KeyChar, TShiftState Shift);
  virtual void DoResize();
  virtual void DoShow();

 private:
  friend class TControl;
  using TFormKeyHook = void (TCommonCustomForm::*)(rtl::Word&, rtl::Char&, TShiftState);
  using TControlKeyHook = void (TControl::*)(rtl::Word&, rtl::Char&, TShiftState);

  // Remembers P and returns the control that pointer events at P go to.
  TControl* PointerTarget(const rtl::TPointF& P);
  void SetHovered(TControl* AControl);
  // Runs ACall on ATarget; false when ATarget left the form meanwhile (it may be freed).
  bool Deliver(TControl* ATarget, const std::function<void(TControl&)>& ACall);
  void RouteKey(rtl::Word& Key, rtl::Char& KeyChar, TShiftState Shift, TFormKeyHook AFormHook,
                TControlKeyHook AControlHook);
  // Closes a modal form whose result was set by the event just handled.
  void EndModalIfAnswered();

  rtl::String FCaption;
  rtl::Integer FLeft = 0;
  rtl::Integer FTop = 0;
  rtl::Integer FWidth = 640;
  rtl::Integer FHeight = 480;
  TFormPosition FPosition = TFormPosition::Designed;
  TBounds FPadding;
  bool FRealigning = false;
  bool FVisible = false;
  bool FModal = false;
  TModalResult FModalResult = mrNone;
  TControl* FActiveControl = nullptr;
  TControl* FCaptured = nullptr;
  TControl* FHovered = nullptr;
  TControl* FPressed = nullptr;     // the target of the last left press
  std::vector<TControl*> FTargets;  // the controls events are being delivered to, innermost last
  rtl::TPointF FMousePos;
  TKeyEvent FOnKeyDown;
  TKeyEvent FOnKeyUp;
  rtl::TNotifyEvent FOnResize;
  rtl::TNotifyEvent FOnShow;
};

// The form that paints: a background Fill under its controls.
class TCustomForm : public TCommonCustomForm {
  RTL_CLASS(TCustomForm, TCommonCustomForm)

 public:
  // Solid white at first; kind None paints no background.
  TBrush& Fill() { return FFill; }
  // Paints the form, background and visible controls, into ARect of the canvas as
  // TControl::PaintTo does.
  void PaintTo(TCanvas& ACanvas, const rtl::TRectF& ARect);

 protected:
  TCustomForm();

 private:
  TBrush FFill;
};

// The form applications derive their forms from.
class TForm : public TCustomForm {
  RTL_CLASS(TForm, TCustomForm)

 protected:
  TForm() = default;
};

}  // namespace fmx
