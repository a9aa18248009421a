#pragma once
// The fill and stroke editors: modal dialogs (the frame of FMX.VKOZRLBitmapEditor.h) that edit
// a copy of one fill or stroke with a live preview and write it back on OK. Every control
// writes into the copy only a value that differs, so the copy's change event fires only on
// real changes; values set into the controls in code fire nothing.
#include <memory>

#include "editors/FMX.VKOZRLBitmapEditor.h"
#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"
#include "platform/ui/ColorComboBox.h"
#include "platform/ui/ComboEdit.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/TrackBar.h"

namespace vkozrl {

// Texts of the dialogs; only OK and Cancel pass through TranslateTextEx.
inline constexpr char16_t sVKOZRLGraphicsAppearanceOK[] = u"OK";
inline constexpr char16_t sVKOZRLGraphicsAppearanceCancel[] = u"Cancel";
inline constexpr char16_t sVKOZRLGraphicsAppearanceColor[] = u"Color";
inline constexpr char16_t sVKOZRLGraphicsAppearanceColorTo[] = u"ColorTo";
inline constexpr char16_t sVKOZRLGraphicsAppearanceColorMirror[] = u"ColorMirror";
inline constexpr char16_t sVKOZRLGraphicsAppearanceColorMirrorTo[] = u"ColorMirrorTo";
inline constexpr char16_t sVKOZRLGraphicsAppearanceOpacity[] = u"Opacity";
inline constexpr char16_t sVKOZRLGraphicsAppearanceOrientation[] = u"Orientation";
inline constexpr char16_t sVKOZRLGraphicsAppearanceTexture[] = u"Texture";
inline constexpr char16_t sVKOZRLGraphicsAppearanceSolid[] = u"Solid";
inline constexpr char16_t sVKOZRLGraphicsAppearanceGradient[] = u"Gradient";
inline constexpr char16_t sVKOZRLGraphicsAppearanceNone[] = u"None";
inline constexpr char16_t sVKOZRLGraphicsAppearanceMode[] = u"Mode";
inline constexpr char16_t sVKOZRLGraphicsAppearanceWidth[] = u"Width";
inline constexpr char16_t sVKOZRLGraphicsAppearanceKind[] = u"Kind";
inline constexpr char16_t sVKOZRLGraphicsAppearanceDot[] = u"Dot";
inline constexpr char16_t sVKOZRLGraphicsAppearanceDash[] = u"Dash";

class TVKOZRLGraphicsFillEditorForm : public TVKOZRLCustomDesignerForm {
  RTL_CLASS(TVKOZRLGraphicsFillEditorForm, TVKOZRLCustomDesignerForm)

 protected:
  TVKOZRLGraphicsFillEditorForm() = default;
};

class TVKOZRLGraphicsStrokeEditorForm : public TVKOZRLCustomDesignerForm {
  RTL_CLASS(TVKOZRLGraphicsStrokeEditorForm, TVKOZRLCustomDesignerForm)

 protected:
  TVKOZRLGraphicsStrokeEditorForm() = default;
};

class TVKOZRLGraphicsAppearanceColorPicker : public fmx::TColorComboBox {
  RTL_CLASS(TVKOZRLGraphicsAppearanceColorPicker, fmx::TColorComboBox)

 protected:
  TVKOZRLGraphicsAppearanceColorPicker() = default;
};

class TVKOZRLGraphicsAppearanceEditorComboBox : public fmx::TComboEdit {
  RTL_CLASS(TVKOZRLGraphicsAppearanceEditorComboBox, fmx::TComboEdit)

 protected:
  TVKOZRLGraphicsAppearanceEditorComboBox() = default;
};

// The fill's kind by four buttons, its colours, opacity, gradient orientation, texture and
// texture mode. Below 300 units of width (at the screen's scale) the dialog is narrow: the
// kind buttons in two rows and every control in one column.
class TVKOZRLGraphicsFillEditor : public TVKOZRLCustomEditorDialog {
  RTL_CLASS(TVKOZRLGraphicsFillEditor, TVKOZRLCustomEditorDialog)

 public:
  // Fill, PreviewStroke.
  static void PublishProperties(rtl::TPublisher<TVKOZRLGraphicsFillEditor>& P);

  ~TVKOZRLGraphicsFillEditor() override;
  // Another fill editor's Fill reference; other sources are ignored.
  void Assign(rtl::TPersistent* Source) override;

  // The caller's fill, not owned; nil: OK writes nothing.
  TVKOZRLGraphicsFill* Fill() const { return FFill; }
  void SetFill(TVKOZRLGraphicsFill* Value) { FFill = Value; }
  // The border of the fill preview (owned; none at first); the setter copies.
  TVKOZRLGraphicsStroke* PreviewStroke() const { return FPreviewStroke.get(); }
  void SetPreviewStroke(TVKOZRLGraphicsStroke* Value) { FPreviewStroke->Assign(Value); }

 protected:
  TVKOZRLGraphicsFillEditor() = default;
  using inherited::Create;
  void Create(rtl::TComponent* AOwner) override;
  void RegisterRuntimeClasses() override;

  TFrame Frame() const override;
  TVKOZRLCustomDesignerForm* CreateForm() override;
  rtl::TPersistent* Target() const override { return FFill; }
  rtl::TPersistent* WorkingCopy() const override { return FCopyFill.get(); }
  void BuildEditor(fmx::TFmxObject* AParent) override;
  void ForgetControls() override;
  void DoFormResize(rtl::TObject* Sender) override;

  // Which controls each kind shows.
  virtual void HideControls();
  virtual void ShowSolidControls();
  virtual void ShowGradientControls();
  virtual void ShowTextureControls();
  // Empties the copy's texture; no control calls it.
  virtual void DoClearFile(rtl::TObject* Sender);
  virtual void DoNoneBtnClick(rtl::TObject* Sender);
  virtual void DoSolidBtnClick(rtl::TObject* Sender);
  virtual void DoGradientBtnClick(rtl::TObject* Sender);
  virtual void DoTextureBtnClick(rtl::TObject* Sender);
  virtual void DoColPickChange(rtl::TObject* Sender);
  virtual void DoColToPickChange(rtl::TObject* Sender);
  virtual void DoColMirPickChange(rtl::TObject* Sender);
  virtual void DoColMirToPickChange(rtl::TObject* Sender);
  virtual void DoOpacityTrackBarChange(rtl::TObject* Sender);
  // 0 horizontal, 1 vertical, anything else (also none chosen) custom.
  virtual void DoOrientationComboChange(rtl::TObject* Sender);
  // Center, Fit, Original, Stretch, Tile; anything else (also none chosen) stretch.
  virtual void DoTextureModeComboChange(rtl::TObject* Sender);
  // The bitmap editor on the copy's texture.
  virtual void DoBitmapAssignClick(rtl::TObject* Sender);
  virtual void SetOrientationValue();
  virtual void SetTextureModeValue();

  // The kind buttons: a new kind shows its controls; the current one does nothing.
  void ChooseKind(TVKOZRLGraphicsFillKind AKind);
  void RepaintPreview();
  void DoAfterDraw(rtl::TObject* Sender, TVKOZRLGraphics* AGraphics, const TRectF& ARect);
  void DoAfterTextureDraw(rtl::TObject* Sender, TVKOZRLGraphics* AGraphics, const TRectF& ARect);
  // Selects the kind's button and shows its controls.
  void GetFillKind();
  void SetFillValues();
  void ClearKindButtons();
  void DoCopyFillChanged(rtl::TObject* Sender);
  void UpdateControlPos();

  bool FSmall = false;
  TVKOZRLEditorButton *FNoneBtn = nullptr, *FSolidBtn = nullptr, *FGradientBtn = nullptr, *FTextureBtn = nullptr;
  TVKOZRLGraphicsAppearanceColorPicker *FColP = nullptr, *FColToP = nullptr, *FColMirP = nullptr, *FColMirToP = nullptr;
  fmx::TLabel *FColLbl = nullptr, *FColToLbl = nullptr, *FColMirLbl = nullptr, *FColMirToLbl = nullptr,
              *FOpacityLbl = nullptr, *FOrientationLbl = nullptr, *FTextureLbl = nullptr, *FTextureModeLbl = nullptr;
  fmx::TTrackBar* FOpacityTB = nullptr;
  TVKOZRLGraphicsAppearanceEditorComboBox *FOrientationCB = nullptr, *FTextureModeCB = nullptr;
  fmx::TVertScrollBox* FVScrlBox = nullptr;
  TVKOZRLGraphicsFill* FFill = nullptr;
  std::unique_ptr<TVKOZRLGraphicsFill> FCopyFill;
  TVKOZRLCustomControl* FTextureImage = nullptr;
  std::unique_ptr<TVKOZRLGraphicsStroke> FPreviewStroke;
};

// The stroke's kind from a list, its colour, opacity in percent and width in half steps
// (0 to 10), with a preview line over PreviewBackGroundColor.
class TVKOZRLGraphicsStrokeEditor : public TVKOZRLCustomEditorDialog {
  RTL_CLASS(TVKOZRLGraphicsStrokeEditor, TVKOZRLCustomEditorDialog)

 public:
  // Stroke, PreviewBackGroundColor.
  static void PublishProperties(rtl::TPublisher<TVKOZRLGraphicsStrokeEditor>& P);

  ~TVKOZRLGraphicsStrokeEditor() override;
  // Another stroke editor's Stroke reference; other sources are ignored.
  void Assign(rtl::TPersistent* Source) override;

  // The caller's stroke, not owned; nil: OK writes nothing.
  TVKOZRLGraphicsStroke* Stroke() const { return FStroke; }
  void SetStroke(TVKOZRLGraphicsStroke* Value) { FStroke = Value; }
  // 0 stands for the theme's background, which the first dialog writes in.
  TAlphaColor PreviewBackGroundColor() const { return FPreviewBackGroundColor; }
  void SetPreviewBackGroundColor(TAlphaColor Value) { FPreviewBackGroundColor = Value; }

 protected:
  TVKOZRLGraphicsStrokeEditor() = default;
  using inherited::Create;
  void Create(rtl::TComponent* AOwner) override;
  void RegisterRuntimeClasses() override;

  TFrame Frame() const override;
  TVKOZRLCustomDesignerForm* CreateForm() override;
  rtl::TPersistent* Target() const override { return FStroke; }
  rtl::TPersistent* WorkingCopy() const override { return FCopyStroke.get(); }
  void BuildEditor(fmx::TFmxObject* AParent) override;
  void ForgetControls() override;
  void DoFormResize(rtl::TObject* Sender) override;

  // Assigns nil into the copy (which keeps it as it is); no control calls it.
  virtual void DoClearFile(rtl::TObject* Sender);
  // Items 1 to 5 the kind of that ordinal; anything else (also none chosen) none.
  virtual void DoKindComboChange(rtl::TObject* Sender);
  virtual void DoColPickChange(rtl::TObject* Sender);
  virtual void DoOpacityTrackBarChange(rtl::TObject* Sender);
  virtual void DoWidthTrackBarChange(rtl::TObject* Sender);
  virtual void SetKindValue();

  void RepaintPreview();
  // The background, then a line at half height over the middle two thirds.
  void DoAfterDraw(rtl::TObject* Sender, TVKOZRLGraphics* AGraphics, const TRectF& ARect);
  void SetStrokeValues();
  void DoCopyStrokeChanged(rtl::TObject* Sender);
  void UpdateControlPos();
  void ShowWidth();

  TVKOZRLGraphicsAppearanceEditorComboBox* FKindCB = nullptr;
  TVKOZRLGraphicsAppearanceColorPicker* FColP = nullptr;
  fmx::TLabel *FColLbl = nullptr, *FKindLbl = nullptr, *FOpacityLbl = nullptr, *FWidthLbl = nullptr,
              *FWidthValLbl = nullptr;
  fmx::TTrackBar *FOpacityTB = nullptr, *FWidthTB = nullptr;
  fmx::TVertScrollBox* FVScrlBox = nullptr;
  TVKOZRLGraphicsStroke* FStroke = nullptr;
  std::unique_ptr<TVKOZRLGraphicsStroke> FCopyStroke;
  TAlphaColor FPreviewBackGroundColor = 0;
};

}  // namespace vkozrl
