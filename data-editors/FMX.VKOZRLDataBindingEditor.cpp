// The binding editor's window: building it, the item list and the handlers of its controls.
#include "data-editors/FMX.VKOZRLDataBindingEditor.h"

#include <functional>

#include "editors/FMX.VKOZRLEditorsTools.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "platform/ui/Application.h"
#include "rtl/ClassRegistry.h"
#include "rtl/ModuleStartup.h"
#include "rtl/StringList.h"
#include "rtl/ValueScope.h"

namespace vkozrl {

namespace {

// Caption of the check box that switches the selected item on and off.
const char16_t* const sVKOZRLDataBindingEditorActive = u"Active";
// Caption of both the top add button and the sub-row add button.
const char16_t* const sVKOZRLDataBindingEditorAdd = u"+";
const char16_t* const sVKOZRLDataBindingEditorDelete = u"-";

// The binder's StartEditor: an editor owned by the binder for one run.
void StartDataBindingEditor(TVKOZRLDataBinder* ADataBinder, rtl::TObject* AObject) {
  // The binder is the editor's owner, while the unique_ptr deletes the editor as soon as Execute
  // returns, so each start gets a new editor.
  const std::unique_ptr<TVKOZRLDataBindingEditor> editor(rtl::New<TVKOZRLDataBindingEditor>(ADataBinder));
  editor->SetDataBinder(ADataBinder);
  editor->SetObject(AObject);
  editor->Execute();
}

// Hands StartDataBindingEditor to SetDataBindingEditorStarter; the startup line below runs this
// when the module starts.
void InstallDataBindingEditor() { SetDataBindingEditorStarter(StartDataBindingEditor); }

}  // namespace

RTL_MODULE_STARTUP(data_binding_editor, InstallDataBindingEditor)

void TVKOZRLDataBindingEditor::PublishProperties(rtl::TPublisher<TVKOZRLDataBindingEditor>& P) {
  using T = TVKOZRLDataBindingEditor;
  // Both properties go through their setters, so assigning them also registers the free
  // notifications.
  P.Property(u"DataBinder", &T::DataBinder, &T::SetDataBinder);
  P.Property(u"Object", &T::Object, &T::SetObject);
}

void TVKOZRLDataBindingEditor::Create(rtl::TComponent* AOwner) { inherited::Create(AOwner); }

TVKOZRLDataBindingEditor::~TVKOZRLDataBindingEditor() = default;

// Assigning to the editor copies nothing.
void TVKOZRLDataBindingEditor::Assign(rtl::TPersistent*) {}

void TVKOZRLDataBindingEditor::RegisterRuntimeClasses() {
  inherited::RegisterRuntimeClasses();
  rtl::RegisterClass(TVKOZRLDataBindingEditor::Class());
}

// FreeNotification makes Notification clear the pointer when the binder is destroyed.
void TVKOZRLDataBindingEditor::SetDataBinder(TVKOZRLDataBinder* Value) {
  if (FDataBinder == Value) return;
  FDataBinder = Value;
  if (FDataBinder) FDataBinder->FreeNotification(this);
}

void TVKOZRLDataBindingEditor::SetObject(rtl::TObject* Value) {
  if (FObject == Value) return;
  FObject = Value;
  // Only a component can send a free notification; any other object is stored without one.
  if (auto* component = rtl::AsOrNil<rtl::TComponent>(FObject)) component->FreeNotification(this);
}

void TVKOZRLDataBindingEditor::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  inherited::Notification(AComponent, AOperation);
  // Only removal matters: a freed binder or object must not be used afterwards.
  if (AOperation != rtl::opRemove) return;
  if (AComponent == FDataBinder) FDataBinder = nullptr;
  if (AComponent == FObject) FObject = nullptr;
}

rtl::Single TVKOZRLDataBindingEditor::Scale() {
  // DPI scale against 96, taken from the window while it exists, else from the editor itself.
  return TVKOZRLUtils::GetDPIScale(frm ? static_cast<rtl::TComponent*>(frm) : this, 96);
}

// The window is created with the application as its owner but freed by the unique_ptr once
// ShowModal returns. The scope below is declared after it, so ForgetControls runs before the
// window and its controls are freed, and no field points at a freed control.
fmx::TModalResult TVKOZRLDataBindingEditor::Execute() {
  const std::unique_ptr<TVKOZRLDataBindingEditorForm> form(
      fmx::TCommonCustomForm::CreateNew<TVKOZRLDataBindingEditorForm>(&fmx::Application()));
  frm = form.get();
  // The controls die with the window; the editor may run again.
  const rtl::TRestoreScope forget([this] { ForgetControls(); });
  // Caption, size, centred, the theme's background, Enter answers OK and Escape closes.
  SetEditorFormAppearance(*frm, u"Database Binding Editor", 1000, 600);
  frm->SetOnResize([this](rtl::TObject* Sender) { DoResizeForm(Sender); });
  // The controls are built before ScaleForCurrentDPI runs, so it scales all of them.
  BuildEditor(frm);
  frm->SetActiveControl(FListBox);
  TVKOZRLUtils::ScaleForCurrentDPI(frm);
  // The item controls find their place once the window's layout stands.
  DoResizeForm(frm);
  return frm->ShowModal();
}

void TVKOZRLDataBindingEditor::ForgetControls() {
  // Dropping the layout also drops the sub combo pointers, whose combos die with FPreview; mode
  // and flags go back to their start values for the next run.
  FBuildItem = TVKOZRLDataBindingEditorBuildItem();
  FCachedComponentScreenShot.reset();
  FMode = dbemView;
  FBlockChange = FSubRowsNew = false;
  frm = nullptr;
  FListBox = nullptr;
  FPanel = FTopPanel = nullptr;
  FButtonOk = FButtonCancel = FButtonEdit = FButtonDelete = FButtonAdd = FSubAdd = FSubDelete = nullptr;
  FVScrlBox = nullptr;
  FPreview = nullptr;
  FCheckBoxActive = nullptr;
  FComboBoxBindType = FComboboxBindComponent = FComboBoxDataSource = nullptr;
  FComboBoxFieldName = FComboBoxPropertyName = FComboBoxColumnsPropertyName = FComboBoxColumnsSubPropertyName = nullptr;
}

TVKOZRLEditorButton* TVKOZRLDataBindingEditor::AddIconButton(
    rtl::TComponent* AOwner, const rtl::String& AText, void (TVKOZRLDataBindingEditor::*AHandler)(rtl::TObject*)) {
  auto* button = rtl::New<TVKOZRLEditorButton>(AOwner);
  // A narrow 30-wide button for the "+" and "-" captions; the bold style is added to all five of
  // its font states.
  button->SetWidth(30);
  button->SetText(TranslateTextEx(AText));
  button->SetOnClick([this, AHandler](rtl::TObject* Sender) { (this->*AHandler)(Sender); });
  SetEditorIconButtonAppearance(button, kAccentColor, 5, 0, 0);
  TVKOZRLEditorButtonAppearance* look = button->Appearance();
  for (TVKOZRLGraphicsFont* font :
       {look->Font(), look->DisabledFont(), look->HoverFont(), look->DownFont(), look->SelectedFont()})
    font->SetStyle(font->Style() + fmx::TFontStyles{fmx::fsBold});
  return button;
}

TVKOZRLDataBindingEditorComboBox* TVKOZRLDataBindingEditor::AddNameCombo(
    fmx::TCommonCustomForm* AOwner, void (TVKOZRLDataBindingEditor::*AHandler)(rtl::TObject*)) {
  // Owned by the window but given no parent; FillEditControls puts it on the preview only in edit
  // mode.
  auto* combo = rtl::New<TVKOZRLDataBindingEditorComboBox>(AOwner);
  combo->SetOnChange([this, AHandler](rtl::TObject* Sender) { (this->*AHandler)(Sender); });
  return combo;
}

void TVKOZRLDataBindingEditor::BuildEditor(fmx::TCommonCustomForm* AParent) {
  if (!AParent) return;
  const TAlphaColor background = EditorTheme().Background;

  FTopPanel = rtl::New<TVKOZRLEditorPanel>(AParent);
  FTopPanel->SetParent(AParent);
  FTopPanel->SetAlign(fmx::TAlignLayout::Top);
  FTopPanel->SetHeight(37);
  FTopPanel->SetPanelPosition(eppTop);
  SetEditorBackPanelAppearance(FTopPanel, 0, 0, 5);

  FButtonEdit = rtl::New<TVKOZRLEditorButton>(AParent);
  FButtonEdit->SetParent(FTopPanel);
  FButtonEdit->SetText(TranslateTextEx(sVKOZRLDataBindingEditorEditMode));
  FButtonEdit->SetAlign(fmx::TAlignLayout::Right);
  FButtonEdit->Margins().SetRect(TRectF(5, 5, 5, 5));
  FButtonEdit->SetOnClick([this](rtl::TObject* Sender) { DoEdit(Sender); });
  FButtonEdit->SetWidth(100);
  // A toggle button; UpdateEditButton unselects it whenever no entry is selected.
  FButtonEdit->SetToggle(true);
  // Disabled until an entry is selected; UpdateEditButton enables it.
  FButtonEdit->SetEnabled(false);
  SetEditorTabButtonAppearance(FButtonEdit, kAccentColor, 5, 0, 0);

  FButtonAdd = AddIconButton(AParent, sVKOZRLDataBindingEditorAdd, &TVKOZRLDataBindingEditor::DoAdd);
  FButtonAdd->SetParent(FTopPanel);
  FButtonAdd->Margins().SetRect(TRectF(5, 5, 5, 5));
  FButtonDelete = AddIconButton(AParent, sVKOZRLDataBindingEditorDelete, &TVKOZRLDataBindingEditor::DoDelete);
  FButtonDelete->SetParent(FTopPanel);
  FButtonDelete->Margins().SetRect(TRectF(0, 5, 5, 5));
  FButtonAdd->SetAlign(fmx::TAlignLayout::Left);
  FButtonDelete->SetAlign(fmx::TAlignLayout::Left);

  FVScrlBox = rtl::New<fmx::TVertScrollBox>(AParent);
  FVScrlBox->SetParent(AParent);
  FVScrlBox->SetAlign(fmx::TAlignLayout::Left);
  FVScrlBox->SetWidth(300);
  FListBox = rtl::New<TVKOZRLEditorList>(AParent);
  // The list sits on the scroll box's content aligned Top; FillControls sizes it to all its items.
  FListBox->SetParent(FVScrlBox->Content());
  FListBox->SetAlign(fmx::TAlignLayout::Top);
  FListBox->SetOnChange([this](rtl::TObject* Sender) { DoListBoxChange(Sender); });
  FListBox->SetMultiSelect(false);
  FListBox->SetDefaultItemHeight(28);
  SetEditorListAppearance(FListBox, kAccentColor, 5, 0, 0);
  FListBox->SetItemsReadOnly(true);
  FListBox->SetOnItemSelected(
      [this](rtl::TObject* Sender, rtl::Integer AIndex, TVKOZRLEditorListItem* AItem, bool ASelected) {
        DoListBoxItemSelectedChange(Sender, AIndex, AItem, ASelected);
      });

  FPreview = rtl::New<TVKOZRLCustomControl>(AParent);
  FPreview->SetParent(AParent);
  FPreview->SetAlign(fmx::TAlignLayout::Client);
  FPreview->SetColor(background);
  FPreview->SetOnAfterDraw([this](rtl::TObject* Sender, TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
    DoAfterDraw(Sender, AGraphics, ARect);
  });

  FPanel = rtl::New<TVKOZRLEditorPanel>(AParent);
  FPanel->SetParent(AParent);
  FPanel->SetAlign(fmx::TAlignLayout::Bottom);
  FPanel->SetHeight(37);
  FPanel->SetPanelPosition(eppBottom);
  SetEditorBackPanelAppearance(FPanel, 0, 0, 5);
  const TVKOZRLEditorDialogButtons answers =
      AddEditorDialogButtons(FPanel, sVKOZRLDataBindingEditorOK, sVKOZRLDataBindingEditorCancel);
  FButtonOk = answers.Ok;
  FButtonCancel = answers.Cancel;

  FComboBoxBindType = rtl::New<fmx::TComboBox>(AParent);
  FComboBoxBindType->SetParent(AParent);
  // The order must match the bind type enum: the index is cast straight to the type in
  // DoBindTypeChanged, and BuildItem selects Integer(BindType()).
  for (const char16_t* type : {u"Single Value", u"List", u"Column List", u"Grid"})
    FComboBoxBindType->AddItem(TranslateTextEx(type));
  FComboBoxBindType->SetOnChange([this](rtl::TObject* Sender) { DoBindTypeChanged(Sender); });

  FComboBoxDataSource = rtl::New<fmx::TComboBox>(AParent);
  FComboBoxDataSource->SetParent(AParent);
  // Entry 0 carries no object and stands for no data source.
  FComboBoxDataSource->AddItem(u"");
  if (FDataBinder) {
    rtl::TStringList sources;
    FDataBinder->GetDataSources(sources);
    for (rtl::Integer i = 0; i < sources.Count(); ++i)
      FComboBoxDataSource->AddItem(sources.Strings(i), sources.Objects(i));
  }
  FComboBoxDataSource->SetOnChange([this](rtl::TObject* Sender) { DoDataSourceChanged(Sender); });

  FCheckBoxActive = rtl::New<fmx::TCheckBox>(AParent);
  FCheckBoxActive->SetParent(AParent);
  FCheckBoxActive->SetText(TranslateTextEx(sVKOZRLDataBindingEditorActive));
  FCheckBoxActive->SetOnChange([this](rtl::TObject* Sender) { DoActiveChanged(Sender); });
  FCheckBoxActive->SetFontColor(EditorTheme().Text);
  FCheckBoxActive->SetCheckColor(kAccentColor);
  FCheckBoxActive->SetWidth(60);

  FComboBoxFieldName = AddNameCombo(AParent, &TVKOZRLDataBindingEditor::DoFieldNameChanged);
  FComboBoxPropertyName = AddNameCombo(AParent, &TVKOZRLDataBindingEditor::DoPropertyNameChanged);
  FComboBoxColumnsPropertyName = AddNameCombo(AParent, &TVKOZRLDataBindingEditor::DoColumnsPropertyNameChanged);
  FComboBoxColumnsSubPropertyName = AddNameCombo(AParent, &TVKOZRLDataBindingEditor::DoColumnsSubPropertyNameChanged);
  // Like the name combos, it gets a parent only in edit mode.
  FComboboxBindComponent = rtl::New<fmx::TComboBox>(AParent);
  FComboboxBindComponent->SetOnChange([this](rtl::TObject* Sender) { DoBindComponentChanged(Sender); });

  // Owned by the preview and put on it only in edit mode; FillEditControls positions them.
  FSubAdd = AddIconButton(FPreview, sVKOZRLDataBindingEditorAdd, &TVKOZRLDataBindingEditor::DoSubAdd);
  FSubDelete = AddIconButton(FPreview, sVKOZRLDataBindingEditorDelete, &TVKOZRLDataBindingEditor::DoSubDelete);

  FillControls();
  rtl::Integer selected = -1;
  // Preselects the entry bound to the object the editor was opened for; -1 (no selection) when
  // there is none.
  if (FObject && FDataBinder)
    for (rtl::Integer i = 0; i < FListBox->ItemCount() && selected < 0; ++i)
      if (rtl::As<TVKOZRLDataBinderItem>(FListBox->Item(i)->Data())->Object() == FObject) selected = i;
  SelectEntry(selected);
  // Lays out the selected item's boxes; the editor opens in view mode, so no edit controls are
  // filled yet.
  BuildItem(true);
}

// Rebuilds the list from the binder's items in collection order, so list index i is item i. Each
// entry carries its binder item; its name falls back to the object's component name, then its
// class name, and stays empty when the item has no object.
void TVKOZRLDataBindingEditor::FillControls() {
  if (!FDataBinder || !FListBox) return;
  FListBox->BeginUpdate();
  FListBox->ClearItems();
  TVKOZRLEditorListItems entries = FListBox->GetItems();
  TVKOZRLDataBinderItems* items = FDataBinder->GetItems();
  for (rtl::Integer i = 0; i < items->Count(); ++i) {
    TVKOZRLDataBinderItem* item = items->GetItemEx(i);
    TVKOZRLEditorListItem* entry = entries.Add();
    entry->SetDataObject(item);
    rtl::String name = item->Name();
    if (name.empty() && item->Object()) {
      auto* component = rtl::AsOrNil<rtl::TComponent>(item->Object());
      name = component && !component->Name().empty() ? component->Name() : item->Object()->ClassName();
    }
    entry->SetName(name);
  }
  FListBox->EndUpdate();
  // The scroll box scrolls the whole list.
  FListBox->SetHeight(rtl::Single(FListBox->GetItemsHeight()));
  FVScrlBox->SetContentHeight(FListBox->Height());
  FListBox->UpdateList();
}

void TVKOZRLDataBindingEditor::SelectEntry(rtl::Integer AIndex) {
  // Marks only AIndex as selected; -1 leaves every entry unselected.
  for (rtl::Integer i = 0; i < FListBox->ItemCount(); ++i) FListBox->Item(i)->SetSelected(i == AIndex);
  FListBox->SetItemIndex(AIndex);
  UpdateEditButton();
}

void TVKOZRLDataBindingEditor::UpdateEditButton() {
  // With no selected entry there is nothing to edit, so the mode drops back to view and the button
  // is unselected and disabled.
  if (FListBox->SelectedCount() > 0) {
    FButtonEdit->SetEnabled(true);
    return;
  }
  FMode = dbemView;
  FButtonEdit->SetSelected(false);
  FButtonEdit->SetEnabled(false);
}

// --- Handlers.

void TVKOZRLDataBindingEditor::DoEdit(rtl::TObject*) {
  // Each opening of edit mode refills the lists; closing it hides the editors and resets the
  // caption.
  FMode = FMode == dbemView ? dbemEdit : dbemView;
  FillEditControls(true);
}

void TVKOZRLDataBindingEditor::DoAdd(rtl::TObject*) {
  // The new item is the last one, so after the list is rebuilt the last entry is selected and laid
  // out.
  if (FDataBinder) FDataBinder->GetItems()->Add();
  FillControls();
  if (FListBox->ItemCount() > 0) SelectEntry(FListBox->ItemCount() - 1);
  BuildItem(true);
  FillEditControls(true);
}

void TVKOZRLDataBindingEditor::DoDelete(rtl::TObject*) {
  const rtl::Integer i = FListBox->ItemIndex();
  // Deletes only when the current index is in range and its entry is marked selected; list index i
  // is binder item i because FillControls builds the list in order.
  if (!FDataBinder || i < 0 || i > FListBox->ItemCount() - 1 || !FListBox->Item(i)->Selected()) return;
  FDataBinder->GetItems()->Delete(i);
  FillControls();
  if (FListBox->ItemCount() > 0)
    SelectEntry(i - 1 < 0 ? i : i - 1);
  else
    SelectEntry(-1);
  BuildItem(true);
  FillEditControls(true);
}

void TVKOZRLDataBindingEditor::DoListBoxChange(rtl::TObject*) {
  BuildItem(true);
  FillEditControls(true);
}

void TVKOZRLDataBindingEditor::DoListBoxItemSelectedChange(rtl::TObject* Sender, rtl::Integer, TVKOZRLEditorListItem*,
                                                           bool ASelected) {
  UpdateEditButton();
  // Only a newly selected entry rebuilds the diagram; a deselection just updates the edit button.
  if (ASelected) DoListBoxChange(Sender);
}

// Applies a change to the shown item, lays it out again with its sub combos kept unless their
// count or the type changed, and refreshes the editors. AFillLists is true for changes that alter
// the offered names, such as a new data source or bind component.
void TVKOZRLDataBindingEditor::ChangeItem(const std::function<void(TVKOZRLDataBinderItem&)>& AChange, bool AFillLists) {
  // Filling the controls fires their change events: nothing of that goes back to the item.
  if (FBlockChange || !FBuildItem.Item) return;
  AChange(*FBuildItem.Item);
  BuildItem(false);
  FillEditControls(AFillLists);
}

// The item field or template of a typed text: HTML goes to the template, anything else to the
// field name; the other one is emptied.
template <class T>
static void StoreFieldOrTemplate(T& ATarget, const rtl::String& AText, void (T::*ASetField)(const rtl::String&)) {
  // Text that IsHTML accepts goes to the template and empties the field; any other text does the
  // reverse, so at most one of the two is set.
  const bool html = TVKOZRLUtils::IsHTML(AText);
  ATarget.SetHTMLTemplate(html ? AText : rtl::String());
  (ATarget.*ASetField)(html ? rtl::String() : AText);
}

void TVKOZRLDataBindingEditor::DoBindTypeChanged(rtl::TObject*) {
  const rtl::Integer index = FComboBoxBindType->ItemIndex();
  // Rejects -1 (nothing selected) and any index beyond the last bind type.
  if (index < dbbtSingleValue || index > dbbtGrid) return;
  ChangeItem([&](TVKOZRLDataBinderItem& AItem) { AItem.SetBindType(static_cast<TVKOZRLDataBinderBindType>(index)); },
             false);
}

void TVKOZRLDataBindingEditor::DoDataSourceChanged(rtl::TObject*) {
  const rtl::Integer index = FComboBoxDataSource->ItemIndex();
  // Rejects -1 before Objects is read.
  if (index < 0 || index >= FComboBoxDataSource->Count()) return;
  ChangeItem(
      [&](TVKOZRLDataBinderItem& AItem) {
        // Entry 0 carries no object, so choosing it clears the item's data source.
        AItem.SetDataSource(rtl::AsOrNil<db::TDataSource>(FComboBoxDataSource->Objects(index)));
      },
      true);
}

void TVKOZRLDataBindingEditor::DoActiveChanged(rtl::TObject*) {
  // Bypasses ChangeItem: the layout does not change, so a repaint is enough.
  if (!FBuildItem.Item) return;
  FBuildItem.Item->SetActive(FCheckBoxActive->IsChecked());
  FPreview->Repaint();
}

void TVKOZRLDataBindingEditor::DoFieldNameChanged(rtl::TObject*) {
  ChangeItem(
      [&](TVKOZRLDataBinderItem& AItem) {
        StoreFieldOrTemplate(AItem, FComboBoxFieldName->Text(), &TVKOZRLDataBinderItem::SetFieldName);
      },
      false);
}

void TVKOZRLDataBindingEditor::DoPropertyNameChanged(rtl::TObject*) {
  ChangeItem([&](TVKOZRLDataBinderItem& AItem) { AItem.SetPropertyName(FComboBoxPropertyName->Text()); }, false);
}

void TVKOZRLDataBindingEditor::DoColumnsPropertyNameChanged(rtl::TObject*) {
  ChangeItem([&](TVKOZRLDataBinderItem& AItem) { AItem.SetColumnsPropertyName(FComboBoxColumnsPropertyName->Text()); },
             false);
}

void TVKOZRLDataBindingEditor::DoColumnsSubPropertyNameChanged(rtl::TObject*) {
  ChangeItem(
      [&](TVKOZRLDataBinderItem& AItem) { AItem.SetColumnsSubPropertyName(FComboBoxColumnsSubPropertyName->Text()); },
      false);
}

void TVKOZRLDataBindingEditor::DoBindComponentChanged(rtl::TObject*) {
  ChangeItem(
      [&](TVKOZRLDataBinderItem& AItem) {
        // The item is deactivated before its object changes; the object is replaced only for a
        // valid index, and entry 0 carries none.
        AItem.SetActive(false);
        const rtl::Integer index = FComboboxBindComponent->ItemIndex();
        if (index >= 0 && index < FComboboxBindComponent->Count())
          AItem.SetObject(FComboboxBindComponent->Objects(index));
      },
      true);
}

void TVKOZRLDataBindingEditor::DoSubAdd(rtl::TObject*) {
  if (!FBuildItem.Item) return;
  // One is added to each list, keeping field and property sub-names paired row by row.
  FBuildItem.Item->SubFieldNames()->Add();
  FBuildItem.Item->SubPropertyNames()->Add();
  BuildItem(true);
  FillEditControls(true);
}

void TVKOZRLDataBindingEditor::DoSubDelete(rtl::TObject*) {
  if (!FBuildItem.Item) return;
  TVKOZRLDataBinderFieldNames* fields = FBuildItem.Item->SubFieldNames();
  // Removes the last entry of each list that has one.
  if (fields->Count() > 0) fields->Delete(fields->Count() - 1);
  TVKOZRLDataBinderPropertyNames* properties = FBuildItem.Item->SubPropertyNames();
  if (properties->Count() > 0) properties->Delete(properties->Count() - 1);
  BuildItem(true);
  FillEditControls(true);
}

void TVKOZRLDataBindingEditor::DoComboSubFieldChanged(rtl::TObject* Sender) {
  // The combo's Tag is the row index BuildItem gave it; it is checked against the current count
  // before use.
  const auto* combo = rtl::As<TVKOZRLDataBindingEditorComboBoxSub>(Sender);
  ChangeItem(
      [&](TVKOZRLDataBinderItem& AItem) {
        TVKOZRLDataBinderFieldNames* fields = AItem.SubFieldNames();
        if (combo->Tag() < 0 || combo->Tag() >= fields->Count()) return;
        StoreFieldOrTemplate(*fields->GetItemEx(rtl::Integer(combo->Tag())), combo->Text(),
                             &TVKOZRLDataBinderFieldName::SetValue);
      },
      false);
}

void TVKOZRLDataBindingEditor::DoComboSubPropertyChanged(rtl::TObject* Sender) {
  const auto* combo = rtl::As<TVKOZRLDataBindingEditorComboBoxSub>(Sender);
  ChangeItem(
      [&](TVKOZRLDataBinderItem& AItem) {
        TVKOZRLDataBinderPropertyNames* properties = AItem.SubPropertyNames();
        if (combo->Tag() < 0 || combo->Tag() >= properties->Count()) return;
        properties->GetItemEx(rtl::Integer(combo->Tag()))->SetValue(combo->Text());
      },
      false);
}

// Places the active check box, bind type combo and data source combo right to left along the
// preview's top edge, 10 apart. The guard covers resize events that come before the controls exist
// or after ForgetControls.
void TVKOZRLDataBindingEditor::DoResizeForm(rtl::TObject*) {
  if (!FCheckBoxActive || !FComboBoxBindType || !FPreview) return;
  const rtl::TRectF preview = FPreview->BoundsRect();
  const rtl::Single top = preview.Top + 10;
  FCheckBoxActive->SetPosition(TPointF(preview.Left + preview.Width() - FCheckBoxActive->Width() - 10, top));
  FComboBoxBindType->SetPosition(TPointF(FCheckBoxActive->Position().X - 10 - FComboBoxBindType->Width(), top));
  FComboBoxDataSource->SetPosition(TPointF(FComboBoxBindType->Position().X - 10 - FComboBoxDataSource->Width(), top));
}

}  // namespace vkozrl
