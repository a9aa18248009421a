#pragma once
// The data binder's editor: a modal window that lists the binder's items on the left and shows
// the selected one as a diagram on the right: a box for the bound component, boxes for the field
// (or HTML template) and property names, rows of sub field and sub property names, connector
// lines and a live picture of the bound control. Three controls above the diagram edit the
// item's data source, bind type and active flag; the edit mode puts drop-down editors exactly
// over the boxes. Every change goes to the binder item at once: OK and Cancel only close.
//
//   binder->StartEditor(Label);   // this module installs itself as the binder's editor
//
// or on its own:
//
//   auto* editor = rtl::New<TVKOZRLDataBindingEditor>(binder);
//   editor->SetDataBinder(binder);
//   editor->Execute();
//
// Layout and drawing of the diagram are in .Diagram.cpp.
#include <functional>
#include <memory>
#include <vector>

#include "components/FMX.VKOZRLCustomComponent.h"
#include "components/FMX.VKOZRLCustomControl.h"
#include "data/FMX.VKOZRLDataBinding.h"
#include "editors/FMX.VKOZRLEditorButton.h"
#include "editors/FMX.VKOZRLEditorListView.h"
#include "editors/FMX.VKOZRLEditorPanel.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboEdit.h"
#include "platform/ui/ScrollBox.h"

namespace rtl {
class TStrings;
}

namespace vkozrl {

enum TVKOZRLDataBindingEditorMode : rtl::Byte { dbemView, dbemEdit };

// The editor's window.
class TVKOZRLDataBindingEditorForm : public TVKOZRLCustomDesignerForm {
  RTL_CLASS(TVKOZRLDataBindingEditorForm, TVKOZRLCustomDesignerForm)

 protected:
  TVKOZRLDataBindingEditorForm() = default;
};

// The editable drop-downs over the diagram's boxes; a sub-name row's carries its row in Tag.
class TVKOZRLDataBindingEditorComboBox : public fmx::TComboEdit {
  RTL_CLASS(TVKOZRLDataBindingEditorComboBox, fmx::TComboEdit)

 protected:
  TVKOZRLDataBindingEditorComboBox() = default;
};

class TVKOZRLDataBindingEditorComboBoxSub : public fmx::TComboEdit {
  RTL_CLASS(TVKOZRLDataBindingEditorComboBoxSub, fmx::TComboEdit)

 protected:
  TVKOZRLDataBindingEditorComboBoxSub() = default;
};

using TVKOZRLDataBindingTRectFArray = std::vector<TRectF>;
using TVKOZRLDataBindingStringArray = std::vector<rtl::String>;
using TVKOZRLDataBindingTComboArray = std::vector<TVKOZRLDataBindingEditorComboBoxSub*>;

// The diagram's layout, in the preview's coordinates. Item is the binding item shown (nil for
// none); the sub combo boxes are owned by the preview.
struct TVKOZRLDataBindingEditorBuildItem {
  TRectF BindComponentRect;
  rtl::String BindComponentText;
  TRectF FieldNameRect;
  rtl::String FieldNameText;
  TRectF PropertyNameRect;
  rtl::String PropertyNameText;
  TRectF ColumnsPropertyNameRect;
  rtl::String ColumnsPropertyNameText;
  TRectF ColumnsSubPropertyNameRect;
  rtl::String ColumnsSubPropertyNameText;
  TVKOZRLDataBinderItem* Item = nullptr;
  TVKOZRLDataBindingTRectFArray SubPropertyNamesRects, SubFieldNamesRects;
  TVKOZRLDataBindingStringArray SubPropertyNamesTexts, SubFieldNamesTexts;
  TVKOZRLDataBindingTComboArray SubPropertyNamesCombos, SubFieldNamesCombos;
};

// The caption of the button that turns the diagram's edit mode on.
inline constexpr const char16_t* sVKOZRLDataBindingEditorEditMode = u"&Edit Mode";
// The captions of the answers, passed through TranslateTextEx.
inline constexpr const char16_t* sVKOZRLDataBindingEditorOK = u"OK";
inline constexpr const char16_t* sVKOZRLDataBindingEditorCancel = u"Cancel";

class TVKOZRLDataBindingEditor : public TVKOZRLCustomComponent {
  RTL_CLASS(TVKOZRLDataBindingEditor, TVKOZRLCustomComponent)

 public:
  // The diagram's accent colour: boxes, lines, chips.
  static constexpr TAlphaColor kAccentColor = 0xFF0077BE;

  ~TVKOZRLDataBindingEditor() override;
  static void PublishProperties(rtl::TPublisher<TVKOZRLDataBindingEditor>& P);
  // Copies nothing.
  void Assign(rtl::TPersistent* Source) override;

  // Builds a new window, shows it modally and releases it; the window's modal result. The
  // editor may run several times.
  fmx::TModalResult Execute();

  // Not owned; each is forgotten when it is freed.
  TVKOZRLDataBinder* DataBinder() const { return FDataBinder; }
  void SetDataBinder(TVKOZRLDataBinder* Value);
  // The object whose binding is selected when the window opens; nil selects none.
  rtl::TObject* Object() const { return FObject; }
  void SetObject(rtl::TObject* Value);

  // The diagram as last laid out, and the mode.
  const TVKOZRLDataBindingEditorBuildItem& BuildItemState() const { return FBuildItem; }
  TVKOZRLDataBindingEditorMode Mode() const { return FMode; }

 protected:
  TVKOZRLDataBindingEditor() = default;
  using inherited::Create;
  void Create(rtl::TComponent* AOwner) override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;
  void RegisterRuntimeClasses() override;

  // The window's controls on AParent (nothing for nil); the list filled and the entry of
  // Object selected.
  virtual void BuildEditor(fmx::TCommonCustomForm* AParent);
  // Lays out the diagram of the list's current entry (.Diagram.cpp). New sub combo boxes are
  // made with ACreateCombos, and whenever the item or its number of sub-names changed.
  virtual void BuildItem(bool ACreateCombos);
  // One list entry per binding item.
  virtual void FillControls();
  // Places the edit-mode editors over the boxes, or hides them in view mode (also when no
  // item is shown); AFill fills their lists first (.Diagram.cpp).
  virtual void FillEditControls(bool AFill);
  // The preview's after-draw event: the diagram (.Diagram.cpp).
  virtual void DoAfterDraw(rtl::TObject* Sender, TVKOZRLGraphics* AGraphics, const TRectF& ARect);

  // The handlers of the window's controls.
  void DoEdit(rtl::TObject* Sender);
  void DoAdd(rtl::TObject* Sender);
  void DoDelete(rtl::TObject* Sender);
  void DoListBoxChange(rtl::TObject* Sender);
  void DoListBoxItemSelectedChange(rtl::TObject* Sender, rtl::Integer AIndex, TVKOZRLEditorListItem* AItem,
                                   bool ASelected);
  void DoBindTypeChanged(rtl::TObject* Sender);
  void DoDataSourceChanged(rtl::TObject* Sender);
  void DoActiveChanged(rtl::TObject* Sender);
  void DoFieldNameChanged(rtl::TObject* Sender);
  void DoPropertyNameChanged(rtl::TObject* Sender);
  void DoColumnsPropertyNameChanged(rtl::TObject* Sender);
  void DoColumnsSubPropertyNameChanged(rtl::TObject* Sender);
  void DoBindComponentChanged(rtl::TObject* Sender);
  void DoSubAdd(rtl::TObject* Sender);
  void DoSubDelete(rtl::TObject* Sender);
  void DoComboSubFieldChanged(rtl::TObject* Sender);
  void DoComboSubPropertyChanged(rtl::TObject* Sender);
  // Keeps the item's data source, bind type and active controls in the preview's top right.
  void DoResizeForm(rtl::TObject* Sender);

 private:
  // The names of AObject's properties, or of the object its property APropertyName holds (of
  // a collection: of its item class), appended to AList.
  static void FillPropertyNames(rtl::TObject* AObject, const rtl::String& APropertyName, rtl::TStrings& AList);
  // The fields of ADataSource's dataset; AList unchanged without one.
  static void FillFieldNames(db::TDataSource* ADataSource, rtl::TStrings& AList);
  void MakeComponentScreenShot();
  // Destroys the sub combo boxes and empties the six arrays.
  void ClearSubRows();
  // Selects list entry AIndex in code (-1: none) and keeps the Edit button with the selection.
  void SelectEntry(rtl::Integer AIndex);
  void UpdateEditButton();
  // Runs AChange on the item shown, unless the controls are being filled, then lays the
  // diagram out again; AFillLists refills the edit-mode lists.
  void ChangeItem(const std::function<void(TVKOZRLDataBinderItem&)>& AChange, bool AFillLists);
  // The window's controls, forgotten when the window is released.
  void ForgetControls();
  // The scale of the window's display.
  rtl::Single Scale();
  TVKOZRLDataBindingEditorComboBox* AddNameCombo(fmx::TCommonCustomForm* AOwner,
                                                 void (TVKOZRLDataBindingEditor::*AHandler)(rtl::TObject*));
  TVKOZRLEditorButton* AddIconButton(rtl::TComponent* AOwner, const rtl::String& AText,
                                     void (TVKOZRLDataBindingEditor::*AHandler)(rtl::TObject*));

  std::unique_ptr<fmx::TBitmap> FCachedComponentScreenShot;
  bool FBlockChange = false;
  // BuildItem made sub combo boxes whose lists FillEditControls has not filled yet.
  bool FSubRowsNew = false;
  TVKOZRLDataBindingEditorMode FMode = dbemView;
  TVKOZRLDataBindingEditorBuildItem FBuildItem;
  TVKOZRLEditorList* FListBox = nullptr;
  TVKOZRLDataBindingEditorForm* frm = nullptr;
  TVKOZRLEditorPanel* FPanel = nullptr;
  TVKOZRLEditorPanel* FTopPanel = nullptr;
  TVKOZRLEditorButton* FButtonOk = nullptr;
  TVKOZRLEditorButton* FButtonCancel = nullptr;
  TVKOZRLEditorButton* FButtonEdit = nullptr;
  TVKOZRLEditorButton* FButtonDelete = nullptr;
  TVKOZRLEditorButton* FButtonAdd = nullptr;
  fmx::TVertScrollBox* FVScrlBox = nullptr;
  TVKOZRLCustomControl* FPreview = nullptr;
  TVKOZRLDataBinder* FDataBinder = nullptr;
  fmx::TCheckBox* FCheckBoxActive = nullptr;
  fmx::TComboBox* FComboBoxBindType = nullptr;
  fmx::TComboBox* FComboboxBindComponent = nullptr;
  fmx::TComboBox* FComboBoxDataSource = nullptr;
  TVKOZRLDataBindingEditorComboBox* FComboBoxFieldName = nullptr;
  TVKOZRLDataBindingEditorComboBox* FComboBoxPropertyName = nullptr;
  TVKOZRLDataBindingEditorComboBox* FComboBoxColumnsPropertyName = nullptr;
  TVKOZRLDataBindingEditorComboBox* FComboBoxColumnsSubPropertyName = nullptr;
  TVKOZRLEditorButton* FSubAdd = nullptr;
  TVKOZRLEditorButton* FSubDelete = nullptr;
  rtl::TObject* FObject = nullptr;
};

}  // namespace vkozrl
