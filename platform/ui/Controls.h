#pragma once
// TControl: a rectangle in a tree of controls that lays its children out, takes input
// from its form and paints itself on a canvas.
//
// Coordinates are logical units. Position is the top-left corner in the parent's
// coordinates; "local" coordinates start at the control's own top-left corner and
// "absolute" ones at the form's (or, without a form, the topmost control's).
//
// Input arrives through the form (Forms.h), which finds the control under the pointer
// and calls the control's Do… hooks with local coordinates; each hook fires the event
// of the same name. Descendants override the hooks and call the inherited one first.
#include <functional>
#include <memory>
#include <utility>

#include "platform/ui/Bounds.h"
#include "platform/ui/FmxObject.h"
#include "platform/ui/Matrix.h"
#include "platform/ui/UITypes.h"
#include "rtl/Geometry.h"

namespace fmx {

class TBitmap;
class TCanvas;
class TCommonCustomForm;

using TMouseEvent =
    std::function<void(rtl::TObject* Sender, TMouseButton Button, TShiftState Shift, rtl::Single X, rtl::Single Y)>;
using TMouseMoveEvent = std::function<void(rtl::TObject* Sender, TShiftState Shift, rtl::Single X, rtl::Single Y)>;
using TMouseWheelEvent =
    std::function<void(rtl::TObject* Sender, TShiftState Shift, rtl::Integer WheelDelta, bool& Handled)>;
// Key is the virtual key code, KeyChar the character typed (0 for none); a handler that
// takes the key sets them to 0.
using TKeyEvent = std::function<void(rtl::TObject* Sender, rtl::Word& Key, rtl::Char& KeyChar, TShiftState Shift)>;
using TDragOverEvent =
    std::function<void(rtl::TObject* Sender, rtl::TObject* Source, const rtl::TPointF& Point, bool& Accept)>;
using TDragDropEvent = std::function<void(rtl::TObject* Sender, rtl::TObject* Source, const rtl::TPointF& Point)>;

// The type description of the published Align.
const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TAlignLayout>);

class TControl : public TFmxObject {
  RTL_CLASS(TControl, TFmxObject)

 public:
  // Align, Enabled, Height, HitTest, Hint, Visible, Width, then the events.
  static void PublishProperties(rtl::TPublisher<TControl>& P);

  void Realign() override;

  rtl::TPointF LocalToAbsolute(const rtl::TPointF& P) const;
  rtl::TPointF AbsoluteToLocal(const rtl::TPointF& P) const;

  // Focus: a control that CanFocus (off by default) takes the keys of its form when it
  // is focused with SetFocus or pressed. SetFocus does nothing for a control that cannot
  // focus, is hidden or disabled (here or above) or is on no form.
  void SetFocus();
  // True when this control is its form's active control.
  bool IsFocused();

  // Pointer capture: the form sends every pointer event to the captured control,
  // wherever the pointer is, until the capture is released. Nothing on no form.
  void Capture();
  // Nothing unless this control holds the capture.
  void ReleaseCapture();

  // Asks for the control to be painted again; counted (RepaintCount), once for all
  // requests inside an update bracket. Nothing repaints by itself.
  void Repaint();
  // Layout and repaints wait until the outermost EndUpdate, which does each once when it
  // was asked for; an EndUpdate without BeginUpdate does nothing.
  virtual void BeginUpdate();
  virtual void EndUpdate();

  // Paints this control and its visible children into ARect of the canvas, the control's
  // local rectangle scaled to fill ARect and clipped to it. Opens a scene when the
  // canvas has none; paints nothing on an empty bitmap or for an empty control.
  void PaintTo(TCanvas& ACanvas, const rtl::TRectF& ARect);
  // A new bitmap of the control painted at the screen's scale (IFMXScreenService; 1
  // without one); empty for a control without area. Raises EBitmapSizeTooBig when the
  // control is too large for a bitmap.
  std::unique_ptr<TBitmap> MakeScreenshot();

  // Bounds: Position is in the parent's coordinates. Negative sizes count as 0. A
  // change lays out the parent when this control is aligned, lays out the children and
  // fires OnResize when the size changed.
  const rtl::TPointF& Position() const { return FPosition; }
  void SetPosition(const rtl::TPointF& Value);
  rtl::Single Width() const { return FWidth; }
  void SetWidth(rtl::Single Value);
  rtl::Single Height() const { return FHeight; }
  void SetHeight(rtl::Single Value);
  virtual void SetBounds(rtl::Single X, rtl::Single Y, rtl::Single AWidth, rtl::Single AHeight);
  // (X, Y, X + Width, Y + Height) in the parent's coordinates.
  rtl::TRectF BoundsRect() const;
  // (0, 0, Width, Height).
  rtl::TRectF LocalRect() const;
  // LocalRect in absolute coordinates.
  rtl::TRectF AbsoluteRect() const;

  // Alignment in the parent (a control or a form), laid out in the parent's rectangle
  // less its Padding:
  // - Top, Bottom, Left and Right dock the control to that edge of the room the
  //   docked siblings before it left free, across the room's whole width (Top,
  //   Bottom) or height (Left, Right), keeping its own height or width. All Top
  //   controls are placed first, then Bottom, Left and Right ones, each kind in child
  //   order;
  // - Client fills the room that the docked controls leave;
  // - Contents fills the parent's whole rectangle, ignoring Padding and the siblings;
  // - None keeps the control's own bounds.
  // Margins keep an aligned control away from the room's edges; invisible controls
  // take no room.
  TAlignLayout Align() const { return FAlign; }
  void SetAlign(TAlignLayout Value);
  TBounds& Margins() { return FMargins; }
  // Keeps the aligned children away from this control's edges.
  TBounds& Padding() { return FPadding; }

  // The child controls, in child order (other children are left out).
  rtl::Integer ControlsCount() const;
  // Raises EListError "List index out of bounds (Index)".
  TControl* Controls(rtl::Integer Index) const;

  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // Visible, and every parent control too.
  bool ParentedVisible() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);
  // Enabled, and every parent control too.
  bool AbsoluteEnabled() const;
  // False: the pointer passes through this control (not through its children).
  bool HitTest() const { return FHitTest; }
  void SetHitTest(bool Value) { FHitTest = Value; }
  // Children are painted and hit only inside this control's rectangle.
  bool ClipChildren() const { return FClipChildren; }
  void SetClipChildren(bool Value) { FClipChildren = Value; }
  bool CanFocus() const { return FCanFocus; }
  void SetCanFocus(bool Value) { FCanFocus = Value; }
  const rtl::String& Hint() const { return FHint; }
  void SetHint(const rtl::String& Value) { FHint = Value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value) { FShowHint = Value; }
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value) { FCursor = Value; }
  rtl::Integer RepaintCount() const { return FRepaintCount; }
  bool IsUpdating() const { return FUpdateCount > 0; }

  // Events, fired by the Do… hooks below.
  const rtl::TNotifyEvent& OnClick() const { return FOnClick; }
  void SetOnClick(rtl::TNotifyEvent Value) { FOnClick = std::move(Value); }
  const rtl::TNotifyEvent& OnDblClick() const { return FOnDblClick; }
  void SetOnDblClick(rtl::TNotifyEvent Value) { FOnDblClick = std::move(Value); }
  const TMouseEvent& OnMouseDown() const { return FOnMouseDown; }
  void SetOnMouseDown(TMouseEvent Value) { FOnMouseDown = std::move(Value); }
  const TMouseMoveEvent& OnMouseMove() const { return FOnMouseMove; }
  void SetOnMouseMove(TMouseMoveEvent Value) { FOnMouseMove = std::move(Value); }
  const TMouseEvent& OnMouseUp() const { return FOnMouseUp; }
  void SetOnMouseUp(TMouseEvent Value) { FOnMouseUp = std::move(Value); }
  const TMouseWheelEvent& OnMouseWheel() const { return FOnMouseWheel; }
  void SetOnMouseWheel(TMouseWheelEvent Value) { FOnMouseWheel = std::move(Value); }
  const rtl::TNotifyEvent& OnMouseEnter() const { return FOnMouseEnter; }
  void SetOnMouseEnter(rtl::TNotifyEvent Value) { FOnMouseEnter = std::move(Value); }
  const rtl::TNotifyEvent& OnMouseLeave() const { return FOnMouseLeave; }
  void SetOnMouseLeave(rtl::TNotifyEvent Value) { FOnMouseLeave = std::move(Value); }
  const TKeyEvent& OnKeyDown() const { return FOnKeyDown; }
  void SetOnKeyDown(TKeyEvent Value) { FOnKeyDown = std::move(Value); }
  const TKeyEvent& OnKeyUp() const { return FOnKeyUp; }
  void SetOnKeyUp(TKeyEvent Value) { FOnKeyUp = std::move(Value); }
  const TDragOverEvent& OnDragOver() const { return FOnDragOver; }
  void SetOnDragOver(TDragOverEvent Value) { FOnDragOver = std::move(Value); }
  const TDragDropEvent& OnDragDrop() const { return FOnDragDrop; }
  void SetOnDragDrop(TDragDropEvent Value) { FOnDragDrop = std::move(Value); }
  const rtl::TNotifyEvent& OnResize() const { return FOnResize; }
  void SetOnResize(rtl::TNotifyEvent Value) { FOnResize = std::move(Value); }

 protected:
  TControl();

  // Paints the control's own face in local coordinates; children paint after it, on
  // top. The default paints nothing. The canvas's state is restored afterwards.
  virtual void Paint(TCanvas& ACanvas);

  // Input hooks, called by the form with local coordinates.
  virtual void DoClick();
  virtual void DoDblClick();
  virtual void DoMouseDown(TMouseButton Button, TShiftState Shift, rtl::Single X, rtl::Single Y);
  virtual void DoMouseMove(TShiftState Shift, rtl::Single X, rtl::Single Y);
  virtual void DoMouseUp(TMouseButton Button, TShiftState Shift, rtl::Single X, rtl::Single Y);
  virtual void DoMouseWheel(TShiftState Shift, rtl::Integer WheelDelta, bool& Handled);
  virtual void DoMouseEnter();
  virtual void DoMouseLeave();
  virtual void DoKeyDown(rtl::Word& Key, rtl::Char& KeyChar, TShiftState Shift);
  virtual void DoKeyUp(rtl::Word& Key, rtl::Char& KeyChar, TShiftState Shift);
  virtual void DoDragOver(rtl::TObject* Source, const rtl::TPointF& Point, bool& Accept);
  virtual void DoDragDrop(rtl::TObject* Source, const rtl::TPointF& Point);
  // After the size changed and the children were laid out again.
  virtual void DoResize();

  void ChildrenChanged() override;

 private:
  friend class TCommonCustomForm;
  friend class TCustomForm;

  TCommonCustomForm* Form();
  TControl* ParentControl() const;
  // Something that decides this control's place in its parent changed.
  void ParentRealign();

  // Places the child controls of AParent in AWhole (its local rectangle) and AContent
  // (the part inside its padding); ARealigning is AParent's flag that keeps the
  // children's bounds changes from starting the layout over. ControlLayout.cpp.
  static void AlignControls(const TFmxObject& AParent, bool& ARealigning, const rtl::TRectF& AWhole,
                            const rtl::TRectF& AContent);
  // The visible child controls of AParent, each painted with its children, at its
  // position under AMatrix; ControlPainting.cpp.
  static void PaintControls(const TFmxObject& AParent, TCanvas& ACanvas, const TMatrix& AMatrix);
  // Runs APaint with a matrix that maps (0, 0, ASize) onto ARect of the canvas, inside a
  // scene and a clip to ARect; nothing for an empty size or bitmap.
  static void PaintScaled(TCanvas& ACanvas, const rtl::TRectF& ARect, const rtl::TSizeF& ASize,
                          const std::function<void(const TMatrix&)>& APaint);
  void PaintTree(TCanvas& ACanvas, const TMatrix& AMatrix);

  rtl::TPointF FPosition;
  rtl::Single FWidth = 0;
  rtl::Single FHeight = 0;
  TAlignLayout FAlign = TAlignLayout::None;
  TBounds FMargins;
  TBounds FPadding;
  bool FVisible = true;
  bool FEnabled = true;
  bool FHitTest = true;
  bool FShowHint = false;
  bool FCanFocus = false;
  bool FClipChildren = false;
  rtl::String FHint;
  TCursor FCursor = crDefault;
  rtl::Integer FRepaintCount = 0;
  rtl::Integer FUpdateCount = 0;
  bool FRealignPending = false;
  bool FRepaintPending = false;
  bool FRealigning = false;

  rtl::TNotifyEvent FOnClick;
  rtl::TNotifyEvent FOnDblClick;
  TMouseEvent FOnMouseDown;
  TMouseMoveEvent FOnMouseMove;
  TMouseEvent FOnMouseUp;
  TMouseWheelEvent FOnMouseWheel;
  rtl::TNotifyEvent FOnMouseEnter;
  rtl::TNotifyEvent FOnMouseLeave;
  TKeyEvent FOnKeyDown;
  TKeyEvent FOnKeyUp;
  TDragOverEvent FOnDragOver;
  TDragDropEvent FOnDragDrop;
  rtl::TNotifyEvent FOnResize;
};

}  // namespace fmx
