#pragma once
// The bitmap editor: a modal dialog that loads a picture from a file, saves it or clears it,
// with a preview; OK copies the result into the caller's bitmap, Cancel leaves it untouched.
//
// Also the dialog frame the bitmap, fill and stroke editors share (TVKOZRLCustomEditorDialog):
// each works on a copy of the caller's object and writes the copy back only on OK.
#include <memory>

#include "components/FMX.VKOZRLCustomControl.h"
#include "editors/FMX.VKOZRLEditorsTools.h"
#include "foundation/FMX.VKOZRLTypes.h"
#include "graphics/drawing/FMX.VKOZRLBitmapContainer.h"
#include "platform/ui/ComboEdit.h"

namespace vkozrl {

// The frame: Execute copies the target into the working copy, builds the dialog on a new
// form (caption, size, theme background, Enter answers OK and Escape closes), runs it
// modally, writes the copy back on OK and frees the form. The control fields are valid while
// Execute runs and nil after.
class TVKOZRLCustomEditorDialog : public TVKOZRLCustomComponent {
  RTL_CLASS(TVKOZRLCustomEditorDialog, TVKOZRLCustomComponent)

 public:
  ~TVKOZRLCustomEditorDialog() override;
  // The dialog's modal result: mrOk (1) when the user answered OK.
  fmx::TModalResult Execute();

 protected:
  // What Execute needs to know of a dialog.
  struct TFrame {
    rtl::String Caption;
    rtl::Integer Width, Height;
    // No caption-bar buttons, and DoFormResize follows every change of size.
    bool Fixed;
  };

  TVKOZRLCustomEditorDialog() = default;
  virtual TFrame Frame() const = 0;
  // A new form of the editor's own form class.
  virtual TVKOZRLCustomDesignerForm* CreateForm() = 0;
  // The caller's object (nil: OK writes nothing) and the working copy; Execute assigns the
  // target into the copy, and on OK nil then the copy into the target.
  virtual rtl::TPersistent* Target() const = 0;
  virtual rtl::TPersistent* WorkingCopy() const = 0;
  // Puts the controls on AParent; nothing for nil.
  virtual void BuildEditor(fmx::TFmxObject* AParent) = 0;
  // Forgets the controls of the released form.
  virtual void ForgetControls();
  virtual void DoFormResize(rtl::TObject* Sender);

  // Escape closes, Enter answers OK.
  void DoFormKeyDown(rtl::TObject* Sender, rtl::Word& Key, rtl::Char& KeyChar, fmx::TShiftState Shift);
  // A panel of the dialog owned by the form, on AParent: FTopPanel (aligned top) or FPanel
  // (aligned bottom, 37 high, with FButtonCancel and FButtonOk showing the dialog's captions).
  void AddTopPanel(fmx::TFmxObject* AParent);
  void AddBottomPanel(fmx::TFmxObject* AParent, const rtl::String& AOkCaption, const rtl::String& ACancelCaption);
  // A preview area owned by AOwner on AParent that paints through ADraw.
  TVKOZRLCustomControl* AddPreview(rtl::TComponent* AOwner, fmx::TFmxObject* AParent, TVKOZRLAfterDrawEvent ADraw);

  TVKOZRLCustomDesignerForm* frm = nullptr;
  TVKOZRLEditorPanel* FPanel = nullptr;
  TVKOZRLEditorPanel* FTopPanel = nullptr;
  TVKOZRLEditorButton* FButtonOk = nullptr;
  TVKOZRLEditorButton* FButtonCancel = nullptr;
  TVKOZRLCustomControl* FImage = nullptr;
};

// The captions of the bitmap editor's buttons, passed through TranslateTextEx.
inline constexpr char16_t sVKOZRLBitmapEditorOK[] = u"OK";
inline constexpr char16_t sVKOZRLBitmapEditorCancel[] = u"Cancel";
inline constexpr char16_t sVKOZRLBitmapEditorOpen[] = u"&Open";
inline constexpr char16_t sVKOZRLBitmapEditorSave[] = u"&Save";
inline constexpr char16_t sVKOZRLBitmapEditorClear[] = u"&Clear";

// The form class of the bitmap editor's dialog.
class TVKOZRLBitmapEditorForm : public TVKOZRLCustomDesignerForm {
  RTL_CLASS(TVKOZRLBitmapEditorForm, TVKOZRLCustomDesignerForm)

 protected:
  TVKOZRLBitmapEditorForm() = default;
};

// Declared for designers; the dialog does not use it.
class TVKOZRLBitmapEditorComboBox : public fmx::TComboEdit {
  RTL_CLASS(TVKOZRLBitmapEditorComboBox, fmx::TComboEdit)

 protected:
  TVKOZRLBitmapEditorComboBox() = default;
};

class TVKOZRLBitmapEditor : public TVKOZRLCustomEditorDialog {
  RTL_CLASS(TVKOZRLBitmapEditor, TVKOZRLCustomEditorDialog)

 public:
  // The open and save dialogs' filter: All, then GIF, PNG, JPG, JPEG, BMP, TIF, TIFF, ICO,
  // EMF, WMF and SVG (filter indexes 1 to 12).
  static const rtl::String kFileFilter;
  static constexpr rtl::Integer kPngFilterIndex = 3;

  // Bitmap, BitmapContainer.
  static void PublishProperties(rtl::TPublisher<TVKOZRLBitmapEditor>& P);

  // Another bitmap editor's Bitmap reference; other sources are ignored.
  void Assign(rtl::TPersistent* Source) override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) override;

  // The caller's bitmap, not owned; nil: OK writes nothing.
  fmx::TBitmap* Bitmap() const { return FBitmap; }
  void SetBitmap(fmx::TBitmap* Value) { FBitmap = Value; }
  // Kept for the caller; the dialog does not use it.
  TVKOZRLBitmapContainer* BitmapContainer() const { return FBitmapContainer; }
  void SetBitmapContainer(TVKOZRLBitmapContainer* Value);
  // The working copy (owned).
  TVKOZRLBitmap* CopyBitmap() const { return FCopyBitmap.get(); }

  // Controls of the running dialog.
  TVKOZRLEditorButton* ButtonOpen() const { return FButtonOpen; }
  TVKOZRLEditorButton* ButtonSave() const { return FButtonSave; }
  TVKOZRLEditorButton* ButtonClear() const { return FButtonClear; }
  TVKOZRLCustomControl* Image() const { return FImage; }

 protected:
  TVKOZRLBitmapEditor() = default;
  using inherited::Create;
  void Create(rtl::TComponent* AOwner) override;
  void RegisterRuntimeClasses() override;

  TFrame Frame() const override;
  TVKOZRLCustomDesignerForm* CreateForm() override;
  rtl::TPersistent* Target() const override { return FBitmap; }
  rtl::TPersistent* WorkingCopy() const override { return FCopyBitmap.get(); }
  void BuildEditor(fmx::TFmxObject* AParent) override;
  void ForgetControls() override;
  // The working copy, 5 in from the edges: a larger picture scaled down keeping its
  // proportions, a smaller one at its size, both centred.
  virtual void DoAfterDraw(rtl::TObject* Sender, TVKOZRLGraphics* AGraphics, const TRectF& ARect);
  // Every picked file is loaded in turn (the last stays); load errors leave the handler.
  virtual void DoOpenFile(rtl::TObject* Sender);
  // A name without extension gets ".png" when the PNG filter was picked. The format follows
  // the extension: PNG, JPEG, BMP, TIFF or ICO pixels, or the SVG text of SVG content in an
  // ".svg" file; a name still without extension gets the bitmap's own format (SVG text, else
  // PNG). The file is replaced atomically; a format nothing here writes (GIF, EMF, WMF, SVG
  // without SVG content) raises fmx::EBitmapSavingFailed before the file is touched.
  virtual void DoSaveFile(rtl::TObject* Sender);
  virtual void DoClearFile(rtl::TObject* Sender);
  void DoCopyBitmapChange(rtl::TObject* Sender);

 private:
  fmx::TBitmap* FBitmap = nullptr;
  std::unique_ptr<TVKOZRLBitmap> FCopyBitmap;
  TVKOZRLEditorButton* FButtonOpen = nullptr;
  TVKOZRLEditorButton* FButtonSave = nullptr;
  TVKOZRLEditorButton* FButtonClear = nullptr;
  TVKOZRLBitmapContainer* FBitmapContainer = nullptr;
};

}  // namespace vkozrl
