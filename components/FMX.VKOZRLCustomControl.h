#pragma once
// The base of the library's visual controls: TVKOZRLCustomControlBaseCommon ->
// TVKOZRLCustomControlBase -> TVKOZRLCustomControl on the framework's TControl.
//
// A control paints through a drawing object on its canvas, in this order:
//   DoBeforeDraw (clearing ADefaultDraw skips the next two)
//   DrawBackground, unless DisableBackground was called
//   Draw
//   DoAfterDraw, which fires OnAfterDraw, after every paint
// Input reaches descendants only through the Handle… hooks, with local coordinates; a press
// captures the pointer until its release. Settings are saved and loaded as JSON through
// TVKOZRLPersistence.
#include <functional>
#include <memory>

#include "components/FMX.VKOZRLCustomComponent.h"
#include "graphics/drawing/FMX.VKOZRLGraphics.h"
#include "platform/ui/Accelerators.h"
#include "platform/ui/Forms.h"

namespace vkozrl {

class TVKOZRLHint;

// Where SetControlAlignment places a control in its parent; caClient fills the room the
// docked siblings leave.
enum TVKOZRLControlAlignment : rtl::Byte { caNone, caTop, caBottom, caLeft, caRight, caClient };

using TVKOZRLAfterDrawEvent =
    std::function<void(rtl::TObject* Sender, TVKOZRLGraphics* AGraphics, const TRectF& ARect)>;

class TVKOZRLCustomControlBaseCommon : public fmx::TControl,
                                       public IVKOZRLPersistencePropertyFilter,
                                       public fmx::IAcceleratorKeyDisplay {
  RTL_CLASS(TVKOZRLCustomControlBaseCommon, fmx::TControl)

 public:
  // While true no control answers IVKOZRLPersistencePropertyFilter, so a save or load
  // follows only the persistence class's own rules. Whoever sets it restores it after.
  static inline bool FBlockPersistenceInterface = false;

  // Left and Top.
  static void PublishProperties(rtl::TPublisher<TVKOZRLCustomControlBaseCommon>& P);

  bool GetInterface(const rtl::TGUID& IID, rtl::IInterface*& Obj) override;

  void SetControlAlignment(TVKOZRLControlAlignment AAlignment);
  void SetControlMargins(rtl::Single ALeft, rtl::Single ATop, rtl::Single ARight, rtl::Single ABottom);
  // AValue at the display scale that ChangeDPIScale brought (1 at first), rounded.
  rtl::Integer ScalePaintValue(rtl::Integer AValue) const;
  double ScalePaintValue(double AValue) const;
  rtl::Single GetL() const { return Position().X; }
  rtl::Single GetT() const { return Position().Y; }
  void SetLeft(rtl::Single AValue);
  void SetTop(rtl::Single AValue);
  // No background painting (DrawBackground is skipped), no border.
  void DisableBackground() { FBackgroundDisabled = true; }
  void DisableStroke() { FStrokeDisabled = true; }
  bool BackgroundDisabled() const { return FBackgroundDisabled; }
  bool StrokeDisabled() const { return FStrokeDisabled; }
  // Whether the form shows accelerators now (the user holds Alt); captions underline their
  // accelerator character while it holds. A change repaints.
  bool ShowAccelerators() const { return FShowAccelerators; }
  void ShowAcceleratorsChanged(bool AShow) override;

  // --- The control chain's own virtual operations, in slot order.

  // "major.minor.release.build" of TVKOZRLCustomComponent's version parts.
  virtual String GetVersion();
  // Empty: the base has no documentation of its own.
  virtual String GetDocURL();
  virtual String GetTipsURL();
  // False: the designer handles every pointer event.
  virtual bool HandleDesignHitTest(const TPointF& APoint);
  // The pointer's last position in local coordinates.
  virtual TPointF GetClientMousePos();
  virtual TPointF ConvertScreenToClient(const TPointF& P);
  virtual TPointF ConvertClientToScreen(const TPointF& P);
  // MakeScreenshot.
  virtual std::unique_ptr<fmx::TBitmap> GetDragObjectScreenShot();
  virtual bool GetAdaptToStyle();
  // The base has no shortcuts: none is found, handled or hinted.
  virtual bool HasShortCut(const String& S);
  virtual void HandleShortCut(const String& S);
  virtual void ExecuteShortCutMethod(const String& S);
  virtual bool IsShortCutHintActive();
  // The display scale changes by M/D (a D of 0 changes nothing); overrides call this first,
  // then rescale their own sizes inside BeginUpdate/EndUpdate.
  virtual void ChangeDPIScale(rtl::Integer M, rtl::Integer D);
  virtual void DestroyGraphicElements();
  virtual void SetDefaultGraphicColors();
  // True applies the platform style now (ApplyStyle), false restores the defaults.
  virtual void SetAdaptToStyle(bool AValue);
  virtual void CancelHint();
  virtual void BeginDrag();
  virtual void ApplyStyle();
  virtual void ResetToDefaultStyle();

 protected:
  // The input hooks; the default HandleMouseDown captures the pointer and HandleMouseUp
  // releases it. Overrides call the inherited hook first.
  virtual void HandleMouseLeave();
  virtual void HandleMouseEnter();
  virtual void HandleMouseDown(fmx::TMouseButton Button, fmx::TShiftState Shift, rtl::Single X, rtl::Single Y);
  virtual void HandleMouseMove(fmx::TShiftState Shift, rtl::Single X, rtl::Single Y);
  virtual void HandleDblClick(rtl::Single X, rtl::Single Y);
  virtual void HandleMouseUp(fmx::TMouseButton Button, fmx::TShiftState Shift, rtl::Single X, rtl::Single Y);
  virtual void HandleKeyPress(rtl::Char& Key);
  virtual void HandleKeyDown(rtl::Word& Key, fmx::TShiftState Shift);
  // A key that HandleKeyDown left.
  virtual void HandleDialogKey(rtl::Word& Key, fmx::TShiftState Shift);
  virtual void HandleKeyUp(rtl::Word& Key, fmx::TShiftState Shift);
  virtual void HandleMouseWheel(fmx::TShiftState Shift, rtl::Integer WheelDelta, bool& Handled);
  virtual void HandleDragOver(rtl::TObject* Source, const TPointF& Point, bool& Accept);
  virtual void HandleDragDrop(rtl::TObject* Source, const TPointF& Point);

 public:
  virtual void GetShortCutHints(rtl::TStrings& AList);
  virtual void ShowShortCutHint();
  virtual void CustomizeShortCut(TVKOZRLHint* AHint, const String& S, const TRectF& R, TPointF& P);
  virtual void CancelShortCutHint(bool AClearShortCut);
  // A style change: ApplyStyle when the control adapts to the style.
  virtual void StyleChangedHandler(rtl::TObject* Sender, rtl::TObject* Message);
  // Hint, and whether it is not empty.
  virtual String GetHintString();
  virtual bool HasHint();
  // DrawControl.
  virtual void Invalidate();
  virtual bool IsAppearanceProperty(rtl::TObject* AObject, const String& APropertyName, rtl::TTypeKind AKind);
  // True unless the running save is appearance-only and the property is none, then as
  // DoCanSaveProperty decides.
  bool CanSaveProperty(rtl::TObject* AObject, const String& APropertyName, rtl::TTypeKind AKind) override;
  // As DoCanLoadProperty decides.
  bool CanLoadProperty(rtl::TObject* AObject, const String& APropertyName, rtl::TTypeKind AKind) override;
  // Screen coordinates are the form's place on the screen plus its own.
  virtual TPointF LocalToScreenEx(const TPointF& P);
  virtual TPointF ScreenToLocalEx(const TPointF& P);
  // GetControlRect; descendants take their borders off.
  virtual TRectF GetContentRect();
  // The local rectangle.
  virtual TRectF GetControlRect();
  // True while Export runs.
  virtual bool IsExporting();

 protected:
  // Registers the classes for streaming; called once by the Create step.
  virtual void RegisterRuntimeClasses();

 public:
  // Paints the control into ARect with AGraphics (BeforeExport, the paint sequence,
  // AfterExport), as IVKOZRLGraphicsExport asks.
  virtual void Export(TVKOZRLGraphics* AGraphics, const TRectF& ARect);

 protected:
  virtual void BeforeExport();
  virtual void AfterExport();
  virtual void TurnOffAnimation(rtl::TObject* AObject);
  // After every change of size.
  virtual void UpdateControlAfterResize();
  // The base draws no check box, radio button or button bitmaps: the Create… operations
  // make none and the Get… ones answer nil.
  virtual void CreateCheckBoxBitmaps();
  virtual void CreateRadioButtonBitmaps();
  virtual void CreateButtonBitmaps(rtl::Single AWidth, rtl::Single AHeight);
  // The paint hooks (see the top of this file); the defaults draw nothing.
  virtual void DoBeforeDraw(TVKOZRLGraphics* AGraphics, const TRectF& ARect, bool& ADefaultDraw);
  virtual void DoAfterDraw(TVKOZRLGraphics* AGraphics, const TRectF& ARect);
  // Leave ACanSave (ACanLoad) as it is to answer "yes".
  virtual void DoCanSaveProperty(rtl::TObject* AObject, const String& APropertyName, rtl::TTypeKind AKind,
                                 bool& ACanSave);
  virtual void DoCanLoadProperty(rtl::TObject* AObject, const String& APropertyName, rtl::TTypeKind AKind,
                                 bool& ACanLoad);
  virtual void DrawBackground(TVKOZRLGraphics* AGraphics, const TRectF& ARect);
  virtual void Draw(TVKOZRLGraphics* AGraphics, const TRectF& ARect);
  // Asks for a repaint.
  virtual void DrawControl();

 public:
  // The pointer capture of the framework (TControl::Capture).
  virtual void CaptureEx();
  virtual void ReleaseCaptureEx();

 protected:
  virtual fmx::TBitmap* GetCheckBoxBitmap(bool AChecked, bool AFocused, bool AEnabled);
  virtual fmx::TBitmap* GetRadioButtonBitmap(bool AChecked, bool AFocused, bool AEnabled);
  virtual fmx::TBitmap* GetButtonBitmap(rtl::Single AWidth, rtl::Single AHeight, bool ADown, bool AFocused,
                                        bool AEnabled);

 public:
  // Design time is the design state (rtl::TComponent::SetDesigning) outside the library's
  // own editor windows (IsDesignerForm).
  virtual bool IsDesignTime();
  virtual bool IsLoading();
  virtual bool IsReading();
  virtual bool IsDesigning();
  // True on a TVKOZRLCustomDesignerForm.
  virtual bool IsDesignerForm();
  virtual bool IsDestroying();
  // The JSON form of TVKOZRLPersistence; AAppearanceOnly leaves out every property that
  // IsAppearanceProperty refuses. Raise what the persistence class raises.
  virtual void SaveSettingsToFile(const String& AFileName, bool AAppearanceOnly);
  virtual void LoadSettingsFromFile(const String& AFileName);
  virtual void SaveSettingsToStream(rtl::TStream& AStream, bool AAppearanceOnly);
  virtual void LoadSettingsFromStream(rtl::TStream& AStream);

 protected:
  TVKOZRLCustomControlBaseCommon() = default;
  using inherited::Create;
  void Create(rtl::TComponent* AOwner) override;

  // The paint sequence into ARect.
  void PaintControl(TVKOZRLGraphics* AGraphics, const TRectF& ARect);
  // Remembers where the pointer is, in local coordinates.
  void SetClientMousePos(const TPointF& P) { FClientMousePos = P; }

 private:
  TVKOZRLSettingsFilter FSettings;
  double FPaintScale = 1;
  TPointF FClientMousePos;
  bool FBackgroundDisabled = false;
  bool FStrokeDisabled = false;
  bool FShowAccelerators = false;
  bool FAdaptToStyle = false;
  bool FExporting = false;
};

// The framework glue: paints through a drawing object on the control's canvas and turns the
// framework's input into the Handle… hooks.
class TVKOZRLCustomControlBase : public TVKOZRLCustomControlBaseCommon {
  RTL_CLASS(TVKOZRLCustomControlBase, TVKOZRLCustomControlBaseCommon)

 protected:
  TVKOZRLCustomControlBase() = default;

  // A general drawing object on ACanvas, through the paint sequence into LocalRect.
  void Paint(fmx::TCanvas& ACanvas) override;
  void DoMouseDown(fmx::TMouseButton Button, fmx::TShiftState Shift, rtl::Single X, rtl::Single Y) override;
  void DoMouseMove(fmx::TShiftState Shift, rtl::Single X, rtl::Single Y) override;
  void DoMouseUp(fmx::TMouseButton Button, fmx::TShiftState Shift, rtl::Single X, rtl::Single Y) override;
  // At the press that made it a double click.
  void DoDblClick() override;
  void DoMouseWheel(fmx::TShiftState Shift, rtl::Integer WheelDelta, bool& Handled) override;
  void DoMouseEnter() override;
  void DoMouseLeave() override;
  // HandleKeyDown, HandleDialogKey with what is left of Key, then HandleKeyPress with a
  // typed character.
  void DoKeyDown(rtl::Word& Key, rtl::Char& KeyChar, fmx::TShiftState Shift) override;
  void DoKeyUp(rtl::Word& Key, rtl::Char& KeyChar, fmx::TShiftState Shift) override;
  void DoDragOver(rtl::TObject* Source, const TPointF& Point, bool& Accept) override;
  void DoDragDrop(rtl::TObject* Source, const TPointF& Point) override;
  // Then UpdateControlAfterResize.
  void DoResize() override;
};

// The base of every visual control, and a plain drawing area: a background in Color with a
// border in Stroke. Changing Color, Fill or Stroke repaints.
class TVKOZRLCustomControl : public TVKOZRLCustomControlBase {
  RTL_CLASS(TVKOZRLCustomControl, TVKOZRLCustomControlBase)

 public:
  static constexpr TAlphaColor kDefaultColor = fmx::TAlphaColors::White;

  // Color, OnAfterDraw.
  static void PublishProperties(rtl::TPublisher<TVKOZRLCustomControl>& P);

  // Color, Fill and Stroke of another custom control; else as the framework does.
  void Assign(rtl::TPersistent* Source) override;
  // 0 paints no background.
  TAlphaColor Color() const { return FColor; }
  void SetColor(TAlphaColor AValue);
  const TVKOZRLAfterDrawEvent& OnAfterDraw() const { return FOnAfterDraw; }
  void SetOnAfterDraw(TVKOZRLAfterDrawEvent Value) { FOnAfterDraw = std::move(Value); }
  void SetEnabled(bool Value) override;

  // Takes the background colour of the platform style, when it has one.
  void ApplyStyle() override;
  // kDefaultColor.
  void ResetToDefaultStyle() override;

 protected:
  TVKOZRLCustomControl() = default;
  using inherited::Create;
  void Create(rtl::TComponent* AOwner) override;

  // For descendants to publish.
  TVKOZRLGraphicsFill* Fill() const { return FFill.get(); }
  void SetFill(TVKOZRLGraphicsFill* AValue);
  TVKOZRLGraphicsStroke* Stroke() const { return FStroke.get(); }
  void SetStroke(TVKOZRLGraphicsStroke* AValue);

  void RegisterRuntimeClasses() override;
  // Fires OnAfterDraw.
  void DoAfterDraw(TVKOZRLGraphics* AGraphics, const TRectF& ARect) override;
  // ARect in Color, bordered with Stroke unless DisableStroke was called.
  void DrawBackground(TVKOZRLGraphics* AGraphics, const TRectF& ARect) override;

 private:
  TAlphaColor FColor = kDefaultColor;
  std::unique_ptr<TVKOZRLGraphicsFill> FFill;
  std::unique_ptr<TVKOZRLGraphicsStroke> FStroke;
  TVKOZRLAfterDrawEvent FOnAfterDraw;
};

// The form class of the library's editor windows, created with CreateNew(Application, 0).
class TVKOZRLCustomDesignerForm : public fmx::TForm {
  RTL_CLASS(TVKOZRLCustomDesignerForm, fmx::TForm)

 protected:
  TVKOZRLCustomDesignerForm() = default;
};

}  // namespace vkozrl
