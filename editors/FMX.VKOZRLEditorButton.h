#pragma once
// The editor button: the custom-drawn push, toggle and group button the editor dialogs are
// built from. It paints only in the control base's draw hooks and takes input only through
// its Handle… hooks.
//
// A click (press and release on the button) hands ModalResult to the form, then fires
// OnButtonClick; a toggle button flips Selected on every release; toggle buttons with the
// same GroupName under one parent unselect each other. The caption may mark one accelerator
// character with "&": Alt with it fires OnHandleAcceleratorKey (else OnClick), and while the
// form shows accelerators the character is underlined.
#include <memory>

#include "components/FMX.VKOZRLCustomControl.h"
#include "foundation/FMX.VKOZRLTypes.h"
#include "platform/ui/Accelerators.h"

namespace vkozrl {

class TVKOZRLCustomEditorButton;

// Where a button sits in a row or column of joined buttons; decides its rounded corners.
enum TVKOZRLEditorButtonPosition : rtl::Byte { ebpAlone, ebpLeft, ebpTop, ebpCenter, ebpRight, ebpBottom };

const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TVKOZRLEditorButtonPosition>);

// The rounded corners of a button at APosition (all four for ebpAlone and unknown values).
TVKOZRLGraphicsCorners EditorButtonCorners(TVKOZRLEditorButtonPosition APosition);

// How an editor button looks in each of its states. Every change, also inside one of its
// fills, fonts or strokes, fires OnChanged with the appearance as Sender.
class TVKOZRLEditorButtonAppearance : public rtl::TPersistent {
  RTL_CLASS(TVKOZRLEditorButtonAppearance, rtl::TPersistent)
  friend class TVKOZRLCustomEditorButton;

 public:
  // The looks of the button's states, in the order of the published properties.
  enum TLook : rtl::Byte { lkNormal, lkDisabled, lkHover, lkDown, lkSelected };

  static void PublishProperties(rtl::TPublisher<TVKOZRLEditorButtonAppearance>& P);

  ~TVKOZRLEditorButtonAppearance() override;
  // Another appearance: SelectionLine, SelectionLineWidth and Rounding without an event,
  // then the fifteen objects (each firing its own change); the text alignments stay.
  // Anything else goes to the inherited Assign.
  void Assign(rtl::TPersistent* Source) override;

  // The fill, font and stroke of one state's look.
  TVKOZRLGraphicsFill* LookFill(TLook ALook) const { return FFills[ALook].get(); }
  TVKOZRLGraphicsFont* LookFont(TLook ALook) const { return FFonts[ALook].get(); }
  TVKOZRLGraphicsStroke* LookStroke(TLook ALook) const { return FStrokes[ALook].get(); }
  // Owned, never nil; the setters copy into them.
  TVKOZRLGraphicsFill* Fill() const { return LookFill(lkNormal); }
  void SetFill(TVKOZRLGraphicsFill* Value) { AssignFill(lkNormal, Value); }
  TVKOZRLGraphicsStroke* Stroke() const { return LookStroke(lkNormal); }
  void SetStroke(TVKOZRLGraphicsStroke* Value) { AssignStroke(lkNormal, Value); }
  TVKOZRLGraphicsFont* Font() const { return LookFont(lkNormal); }
  void SetFont(TVKOZRLGraphicsFont* Value) { AssignFont(lkNormal, Value); }
  TVKOZRLGraphicsFill* DisabledFill() const { return LookFill(lkDisabled); }
  void SetDisabledFill(TVKOZRLGraphicsFill* Value) { AssignFill(lkDisabled, Value); }
  TVKOZRLGraphicsFont* DisabledFont() const { return LookFont(lkDisabled); }
  void SetDisabledFont(TVKOZRLGraphicsFont* Value) { AssignFont(lkDisabled, Value); }
  TVKOZRLGraphicsStroke* DisabledStroke() const { return LookStroke(lkDisabled); }
  void SetDisabledStroke(TVKOZRLGraphicsStroke* Value) { AssignStroke(lkDisabled, Value); }
  TVKOZRLGraphicsFill* HoverFill() const { return LookFill(lkHover); }
  void SetHoverFill(TVKOZRLGraphicsFill* Value) { AssignFill(lkHover, Value); }
  TVKOZRLGraphicsFont* HoverFont() const { return LookFont(lkHover); }
  void SetHoverFont(TVKOZRLGraphicsFont* Value) { AssignFont(lkHover, Value); }
  TVKOZRLGraphicsStroke* HoverStroke() const { return LookStroke(lkHover); }
  void SetHoverStroke(TVKOZRLGraphicsStroke* Value) { AssignStroke(lkHover, Value); }
  TVKOZRLGraphicsFill* DownFill() const { return LookFill(lkDown); }
  void SetDownFill(TVKOZRLGraphicsFill* Value) { AssignFill(lkDown, Value); }
  TVKOZRLGraphicsFont* DownFont() const { return LookFont(lkDown); }
  void SetDownFont(TVKOZRLGraphicsFont* Value) { AssignFont(lkDown, Value); }
  TVKOZRLGraphicsStroke* DownStroke() const { return LookStroke(lkDown); }
  void SetDownStroke(TVKOZRLGraphicsStroke* Value) { AssignStroke(lkDown, Value); }
  TVKOZRLGraphicsFill* SelectedFill() const { return LookFill(lkSelected); }
  void SetSelectedFill(TVKOZRLGraphicsFill* Value) { AssignFill(lkSelected, Value); }
  TVKOZRLGraphicsFont* SelectedFont() const { return LookFont(lkSelected); }
  void SetSelectedFont(TVKOZRLGraphicsFont* Value) { AssignFont(lkSelected, Value); }
  TVKOZRLGraphicsStroke* SelectedStroke() const { return LookStroke(lkSelected); }
  void SetSelectedStroke(TVKOZRLGraphicsStroke* Value) { AssignStroke(lkSelected, Value); }
  // 6 at first.
  rtl::Integer Rounding() const { return FRounding; }
  void SetRounding(rtl::Integer Value);
  // Centre at first.
  TVKOZRLGraphicsTextAlign TextAlignHorizontal() const { return FTextAlignHorizontal; }
  void SetTextAlignHorizontal(TVKOZRLGraphicsTextAlign Value);
  TVKOZRLGraphicsTextAlign TextAlignVertical() const { return FTextAlignVertical; }
  void SetTextAlignVertical(TVKOZRLGraphicsTextAlign Value);
  // True: the face keeps the normal look and a bar along the bottom edge shows the hover,
  // down or selected state. Off at first; the bar is 4 high.
  bool SelectionLine() const { return FSelectionLine; }
  void SetSelectionLine(bool Value);
  rtl::Single SelectionLineWidth() const { return FSelectionLineWidth; }
  void SetSelectionLineWidth(rtl::Single Value);

  const rtl::TNotifyEvent& OnChanged() const { return FOnChanged; }
  void SetOnChanged(rtl::TNotifyEvent Value) { FOnChanged = std::move(Value); }

  // Each calls DoChanged.
  virtual void DoFillChanged(rtl::TObject* Sender);
  virtual void DoFontChanged(rtl::TObject* Sender);
  virtual void DoStrokeChanged(rtl::TObject* Sender);
  // Fires OnChanged with the appearance as Sender.
  void DoChanged(rtl::TObject* Sender);

 protected:
  TVKOZRLEditorButtonAppearance() = default;
  using inherited::Create;
  // AOwner may be nil.
  virtual void Create(TVKOZRLCustomEditorButton* AOwner);
  rtl::TPersistent* GetOwner() override;

 private:
  void AssignFill(TLook ALook, TVKOZRLGraphicsFill* Value);
  void AssignFont(TLook ALook, TVKOZRLGraphicsFont* Value);
  void AssignStroke(TLook ALook, TVKOZRLGraphicsStroke* Value);
  // Sizes, font sizes and stroke widths times M/D (see TVKOZRLCustomEditorButton).
  void ScaleBy(rtl::Integer M, rtl::Integer D);

  static constexpr int kLookCount = lkSelected + 1;
  TVKOZRLCustomEditorButton* FOwner = nullptr;
  std::unique_ptr<TVKOZRLGraphicsFill> FFills[kLookCount];
  std::unique_ptr<TVKOZRLGraphicsFont> FFonts[kLookCount];
  std::unique_ptr<TVKOZRLGraphicsStroke> FStrokes[kLookCount];
  rtl::TNotifyEvent FOnChanged;
  rtl::Integer FRounding = 6;
  TVKOZRLGraphicsTextAlign FTextAlignVertical = gtaCenter;
  TVKOZRLGraphicsTextAlign FTextAlignHorizontal = gtaCenter;
  bool FSelectionLine = false;
  rtl::Single FSelectionLineWidth = 4;
  // While true a change of a font fires nothing (a display-scale change writes sizes).
  bool FQuiet = false;
};

class TVKOZRLCustomEditorButton : public TVKOZRLCustomControl, public fmx::IAcceleratorKeyReceiver {
  RTL_CLASS(TVKOZRLCustomEditorButton, TVKOZRLCustomControl)
  RTL_INTERFACES(TVKOZRLCustomControl, fmx::IAcceleratorKeyReceiver)

 public:
  ~TVKOZRLCustomEditorButton() override;
  // The control base's Assign only: none of the button's own properties are copied.
  void Assign(rtl::TPersistent* Source) override;
  // Each of these repaints.
  void SetEnabled(bool Value) override;
  void BeginUpdate() override;
  void EndUpdate() override;
  // Rounding, SelectionLineWidth, the five font sizes and the five stroke widths times M/D;
  // a D of 0 changes nothing, as in the base.
  void ChangeDPIScale(rtl::Integer M, rtl::Integer D) override;

  // The accelerator-key receiver: the accelerator character case-folded (0 for none),
  // its 1-based position in Text (0 for none), whether it can fire now (it has one and
  // the button is visible and enabled), and firing it (HandleAcceleratorKey).
  rtl::Char GetAcceleratorChar() override { return FAcceleratorChar; }
  rtl::Integer GetAcceleratorCharIndex() override { return FAcceleratorCharPos; }
  bool CanTriggerAcceleratorKey() override;
  void TriggerAcceleratorKey() override;

  // Owned; the setter copies into it and repaints.
  TVKOZRLEditorButtonAppearance* Appearance() const { return FAppearance.get(); }
  void SetAppearance(TVKOZRLEditorButtonAppearance* Value);
  // "Button" at first; the first "&" marks the accelerator character.
  const rtl::String& Text() const { return FText; }
  void SetText(const rtl::String& Value);
  // A click flips Selected.
  bool Toggle() const { return FToggle; }
  void SetToggle(bool Value);
  // Setting it in code, to true or false, unselects the other toggle buttons of the group.
  bool Selected() const { return FSelected; }
  void SetSelected(bool Value);
  // Toggle buttons under the same parent with the same (case-sensitive) name form a group.
  const rtl::String& GroupName() const { return FGroupName; }
  void SetGroupName(const rtl::String& Value);
  TVKOZRLEditorButtonPosition ButtonPosition() const { return FButtonPosition; }
  void SetButtonPosition(TVKOZRLEditorButtonPosition Value);
  TVKOZRLGraphicsCorners ButtonPositionCorners() const { return FButtonPositionCorners; }
  // Handed to the form (the first TCommonCustomForm owning the button's root) on a click;
  // 0 hands nothing.
  fmx::TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(fmx::TModalResult Value) { FModalResult = Value; }
  // Owned; the setters copy into them. DisabledBitmap, when not empty, is drawn while the
  // button is disabled.
  TVKOZRLBitmap* Bitmap() const { return FBitmap.get(); }
  void SetBitmap(TVKOZRLBitmap* Value);
  TVKOZRLBitmap* DisabledBitmap() const { return FDisabledBitmap.get(); }
  void SetDisabledBitmap(TVKOZRLBitmap* Value);
  // Room around the image; copied without a repaint.
  TVKOZRLMargins* BitmapMargins() const { return FBitmapMargins.get(); }
  void SetBitmapMargins(TVKOZRLMargins* Value);

  const rtl::TNotifyEvent& OnButtonClick() const { return FOnButtonClick; }
  void SetOnButtonClick(rtl::TNotifyEvent Value) { FOnButtonClick = std::move(Value); }
  const rtl::TNotifyEvent& OnHandleAcceleratorKey() const { return FOnHandleAcceleratorKey; }
  void SetOnHandleAcceleratorKey(rtl::TNotifyEvent Value) { FOnHandleAcceleratorKey = std::move(Value); }

 protected:
  TVKOZRLCustomEditorButton() = default;
  using inherited::Create;
  // 80 x 25, "Button", ebpAlone; the base paints no background and no fill or stroke.
  void Create(rtl::TComponent* AOwner) override;

  void HandleMouseLeave() override;
  void HandleMouseEnter() override;
  void HandleMouseDown(fmx::TMouseButton Button, fmx::TShiftState Shift, rtl::Single X, rtl::Single Y) override;
  void HandleMouseMove(fmx::TShiftState Shift, rtl::Single X, rtl::Single Y) override;
  void HandleMouseUp(fmx::TMouseButton Button, fmx::TShiftState Shift, rtl::Single X, rtl::Single Y) override;
  void UpdateControlAfterResize() override;
  // Empty: the button paints its own face in Draw.
  void DrawBackground(TVKOZRLGraphics* AGraphics, const TRectF& ARect) override;
  // Face, selection line, image, text, in that order.
  void Draw(TVKOZRLGraphics* AGraphics, const TRectF& ARect) override;

  // Fires OnButtonClick.
  virtual void DoButtonClick();
  // Each repaints.
  virtual void DoAppearanceChanged(rtl::TObject* Sender);
  virtual void DoBitmapChanged(rtl::TObject* Sender);
  virtual void DoBitmapMarginsChanged(rtl::TObject* Sender);
  virtual void DrawStandardBackGround(TVKOZRLGraphics* AGraphics, const TRectF& ARect);
  virtual void DrawSelectionLine(TVKOZRLGraphics* AGraphics, const TRectF& ARect);
  virtual void DrawButtonText(TVKOZRLGraphics* AGraphics, const TRectF& ARect);
  virtual void DrawButtonImage(TVKOZRLGraphics* AGraphics, const TRectF& ARect);
  // Fires OnHandleAcceleratorKey, or else OnClick; neither toggles nor hands ModalResult on.
  virtual void HandleAcceleratorKey();

 private:
  // From the first "&" of FText.
  void SetAcceleratorChar();
  void UpdateOtherGroupButtons();
  void SetSelectedByToggle(bool Value);
  // The state's fill, font and stroke into AGraphics, the stroke width cut to whole units.
  void UseLook(TVKOZRLGraphics* AGraphics, TVKOZRLEditorButtonAppearance::TLook ALook);

  bool FHover = false;
  bool FDown = false;
  bool FSelected = false;
  std::unique_ptr<TVKOZRLEditorButtonAppearance> FAppearance;
  rtl::String FText;
  bool FToggle = false;
  TVKOZRLEditorButtonPosition FButtonPosition = ebpAlone;
  TVKOZRLGraphicsCorners FButtonPositionCorners;
  fmx::TModalResult FModalResult = fmx::mrNone;
  std::unique_ptr<TVKOZRLBitmap> FBitmap;
  std::unique_ptr<TVKOZRLBitmap> FDisabledBitmap;
  rtl::String FGroupName;
  rtl::Char FAcceleratorChar = 0;
  rtl::Integer FAcceleratorCharPos = 0;
  rtl::TNotifyEvent FOnButtonClick;
  std::unique_ptr<TVKOZRLMargins> FBitmapMargins;
  rtl::TNotifyEvent FOnHandleAcceleratorKey;
};

// The editor button with its properties published: Appearance, DisabledBitmap, GroupName,
// Text, Toggle, Selected, Bitmap, BitmapMargins, ButtonPosition, ModalResult, Hint, ShowHint,
// OnClick, OnButtonClick, OnHandleAcceleratorKey.
class TVKOZRLEditorButton : public TVKOZRLCustomEditorButton {
  RTL_CLASS(TVKOZRLEditorButton, TVKOZRLCustomEditorButton)

 public:
  static void PublishProperties(rtl::TPublisher<TVKOZRLEditorButton>& P);

 protected:
  TVKOZRLEditorButton() = default;
  void RegisterRuntimeClasses() override;
};

}  // namespace vkozrl
