/*
 * Runs a modal dialog that lists the built-in style resources and style files, previews the
 * selected ones as coloured chips, and hands them to a TVKOZRLStylesManager. The editor owns every
 * list entry in FItems. Each list row points at its entry through DataObject, and the visualizer
 * keeps non-owning pointers to the selected entries in list order. Apply loads those styles into
 * the manager, which targets the form set by SetStylesForm. Combine merges them into a saved file,
 * Open adds files, and Delete removes selected file entries, while resource entries always stay.
 * Each Execute builds a new window and entry list, and the fields are cleared when the run ends.
 */
#include "editors/FMX.VKOZRLStylesEditor.h"

#include <algorithm>

#include "editors/FMX.VKOZRLEditorButton.h"
#include "editors/FMX.VKOZRLEditorListView.h"
#include "editors/FMX.VKOZRLEditorPanel.h"
#include "editors/FMX.VKOZRLEditorsTools.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/Splitter.h"
#include "rtl/ClassRegistry.h"
#include "rtl/FilePaths.h"
#include "rtl/Resources.h"
#include "rtl/StringFunctions.h"
#include "rtl/StringList.h"
#include "rtl/ValueScope.h"

// The module holding the built-in styles (editors/CMakeLists.txt).
rtl::HMODULE vkozrl_editors_resources();

namespace vkozrl {
namespace {

// Pairs of description and pattern, so there are three filters: All, JSON and Style.
constexpr char16_t kStyleFilter[] = u"All (*.*)|*.*|JSON file (*.json)|*.json|Style file (*.style)|*.style";
// The filters of kStyleFilter, one-based.
constexpr rtl::Integer kJSONFilter = 2, kStyleFilterIndex = 3;

// What the list shows for a file: its name without the last extension, so inner dots stay.
String FileDisplayName(const String& AFileName) {
  // Example: for a path to "dark.v2.style" the extension is ".style" and the list shows "dark.v2".
  // A name that does not end with the extension is shown whole.
  const String name = ExtractFileNameEx(AFileName);
  const String ext = rtl::ExtractFileExt(AFileName);
  if (ext.empty() || name.size() < ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
    return name;
  return name.substr(0, name.size() - ext.size());
}

// A resource name without the prefix of the built-in styles (wherever it occurs, in this
// letter case only).
String ResourceDisplayName(const String& AName) {
  return rtl::StringReplace(AName, kVKOZRLStyleResourcePrefix, u"", {rtl::rfReplaceAll});
}

}  // namespace

// ---- TVKOZRLStylesVisualizer ----

void TVKOZRLStylesVisualizer::Create(rtl::TComponent* AOwner) {
  // The visualizer starts with no chips; the editor fills its Items on each list click.
  inherited::Create(AOwner);
  FItems.clear();
}

void TVKOZRLStylesVisualizer::Draw(TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
  // Draws a legend first, then one chip per item in the order of Items, wrapping into rows.
  inherited::Draw(AGraphics, ARect);
  // S turns design units into paint units at the current scale, so every offset below is in design
  // units.
  const auto S = [this](double AValue) { return ScalePaintValue(AValue); };
  AGraphics->SetFontSize(ScalePaintValue(11));
  // Each legend entry is a filled 5-by-15 swatch followed by its text in the same colour.
  const auto legend = [&](double ALeft, TAlphaColor AColor, const String& AText) {
    AGraphics->SetStrokeColor(AColor);
    AGraphics->SetFillColor(AColor);
    AGraphics->DrawRectangle(TRectF(S(ALeft), S(5), S(ALeft + 5), S(20)), gcrmExpandAll);
    AGraphics->SetFontColor(AColor);
    AGraphics->DrawText(TPointF(S(ALeft + 7), S(5)), AText, 0, true, false, -1, -1);
  };
  legend(5, kResourceColor, u" = Resource");
  legend(80, kFileColor, u" = File");

  // Chips start below the legend, at 5 across and 25 down.
  double x = S(5), y = S(25);
  for (TVKOZRLStylesListItem* item : FItems) {
    const double w = AGraphics->CalculateText(item->DisplayName()).Width();
    // The lambda reads x and y when it is called, so calling it again after a wrap gives the
    // rectangle on the new row.
    const auto chip = [&] { return TRectF(x, y, x + w + S(15), y + S(25)); };
    TRectF r = chip();
    // A chip that does not fit starts a new row, even the first of a row.
    if (r.Right + S(5) > Width()) {
      x = S(5);
      y += S(30);
      r = chip();
    }
    x = r.Right + S(5);
    const TAlphaColor colour = item->Resource() ? kResourceColor : kFileColor;
    // The chip body is drawn in the theme background with a coloured outline; a solid 5-unit band
    // on its right edge and its text use the kind's colour.
    AGraphics->SetFillColor(EditorTheme().Background);
    AGraphics->SetStrokeColor(colour);
    AGraphics->DrawRectangle(r, gcrmExpandAll);
    AGraphics->SetFillColor(colour);
    AGraphics->SetFontColor(colour);
    AGraphics->DrawRectangle(TRectF(r.Right - S(5), r.Top, r.Right, r.Bottom), gcrmExpandAll);
    AGraphics->DrawText(r, item->DisplayName(), false, gtaCenter, gtaCenter, gttNone, 0, -1, -1, true, false, -1, -1);
  }
}

// ---- TVKOZRLStylesEditor ----

void TVKOZRLStylesEditor::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  // A single manager serves every run of this editor; Execute only resets its target form.
  FStylesManager = std::make_unique<TVKOZRLStylesManager>();
}

TVKOZRLStylesEditor::~TVKOZRLStylesEditor() {
  // Unregisters from the form, so a form freed later does not notify an editor that no longer
  // exists.
  if (FStylesForm) FStylesForm->RemoveFreeNotification(this);
}

// The editor has no state to copy, so every source is ignored.
void TVKOZRLStylesEditor::Assign(rtl::TPersistent*) {}

void TVKOZRLStylesEditor::Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // A freed form is forgotten, so neither Execute nor Apply reach it afterwards.
  if (Operation != rtl::opRemove || AComponent != FStylesForm) return;
  FStylesForm = nullptr;
  // The manager's target is cleared only if it still is the freed form.
  if (FStylesManager->StyleForm() == AComponent) FStylesManager->SetStyleForm(nullptr);
}

rtl::HMODULE TVKOZRLStylesEditor::GetInstance() { return vkozrl_editors_resources(); }

void TVKOZRLStylesEditor::RegisterRuntimeClasses() {
  inherited::RegisterRuntimeClasses();
  rtl::RegisterClass(TVKOZRLStylesEditor::Class());
}

void TVKOZRLStylesEditor::SetStylesForm(fmx::TCustomForm* Value) {
  // Setting the same form again returns early, so the free notification is never registered twice.
  if (FStylesForm == Value) return;
  if (FStylesForm) FStylesForm->RemoveFreeNotification(this);
  FStylesForm = Value;
  if (FStylesForm) FStylesForm->FreeNotification(this);
}

void TVKOZRLStylesEditor::LoadStylesFromResources(rtl::TStrings* AStrings) {
  for (const String& name : rtl::ResourceNames(vkozrl_editors_resources(), rtl::RT_RCDATA))
    if (name.rfind(kVKOZRLStyleResourcePrefix, 0) == 0) AStrings->Add(name);
}

fmx::TModalResult TVKOZRLStylesEditor::Execute() {
  std::unique_ptr<TVKOZRLStylesEditorForm> form(
      fmx::TCommonCustomForm::CreateNew<TVKOZRLStylesEditorForm>(&fmx::Application(), 0));
  // The controls die with the window; the fields forget them when the run ends.
  const rtl::TRestoreScope forget([this] {
    frm = nullptr;
    FPanel = FTopPanel = FSidePanel = nullptr;
    FVisualizer = nullptr;
    FSelectedStyle = nullptr;
    FButtonOk = FButtonCombine = FButtonDelete = FButtonApply = FButtonOpen = nullptr;
    FListBox = nullptr;
    FVScrlBox = nullptr;
    FSplitter = nullptr;
  });
  frm = form.get();
  // The entries of an earlier run are shown nowhere any more.
  FItems.clear();
  SetEditorFormAppearance(*form, u"Styles Manager", 600, 400);
  form->SetOnKeyDown([this](rtl::TObject* Sender, rtl::Word& Key, rtl::Char& KeyChar, fmx::TShiftState Shift) {
    DoFormKeyDown(Sender, Key, KeyChar, Shift);
  });
  // Picks up the current StylesForm for this run, since it may have changed since the last one.
  FStylesManager->SetStyleForm(FStylesForm);
  BuildEditor(form.get());
  form->SetActiveControl(FTopPanel);
  TVKOZRLUtils::ScaleForCurrentDPI(form.get());
  RealignControls();  // the laid-out window's sizes, before any resize
  form->SetOnResize([this](rtl::TObject* Sender) { DoFormResize(Sender); });
  // Only the OK button carries mrOk; other keys go through HandleEditorDialogKey.
  return form->ShowModal();
}

void TVKOZRLStylesEditor::BuildEditor(fmx::TFmxObject* AParent) {
  // Without a parent nothing is built and the fields stay null; RealignControls checks FVisualizer
  // for that case.
  if (!AParent) return;
  // Each panel is owned by AParent, so it is freed together with the window.
  const auto panel = [&](fmx::TAlignLayout AAlign, TVKOZRLEditorPanelPosition APosition) {
    auto* result = rtl::New<TVKOZRLEditorPanel>(AParent);
    result->SetAlign(AAlign);
    result->SetParent(AParent);
    result->SetPanelPosition(APosition);
    SetEditorBackPanelAppearance(result, 0, 0, 5);
    return result;
  };
  // Buttons are owned by AParent but placed inside AButtonParent. A null AClick leaves the button
  // without a click handler.
  const auto button = [&](fmx::TFmxObject* AButtonParent, const String& AText,
                          void (TVKOZRLStylesEditor::*AClick)(rtl::TObject*)) {
    auto* result = rtl::New<TVKOZRLEditorButton>(AParent);
    result->SetParent(AButtonParent);
    result->SetText(TranslateTextEx(AText));
    if (AClick) result->SetOnClick([this, AClick](rtl::TObject* Sender) { (this->*AClick)(Sender); });
    return result;
  };

  FTopPanel = panel(fmx::TAlignLayout::Top, eppTop);
  FButtonOpen = button(FTopPanel, sVKOZRLStylesEditorOpen, &TVKOZRLStylesEditor::DoOpenFile);
  FButtonOpen->SetAlign(fmx::TAlignLayout::Left);
  FButtonOpen->Margins().SetRect(TRectF(5, 5, 0, 5));
  SetEditorTabButtonAppearance(FButtonOpen, kEditorAccent, 5, 0, 0);
  FTopPanel->SetHeight(37);

  // The left column: a 200-wide scroll box whose content holds the list of styles.
  FVScrlBox = rtl::New<fmx::TVertScrollBox>(AParent);
  FVScrlBox->SetParent(AParent);
  FVScrlBox->SetWidth(200);
  FListBox = rtl::New<TVKOZRLEditorList>(AParent);
  FListBox->SetParent(FVScrlBox->Content());
  FListBox->SetAlign(fmx::TAlignLayout::Top);
  FListBox->SetDefaultItemHeight(28);
  FListBox->SetItemsReadOnly(true);
  SetEditorListAppearance(FListBox, kEditorAccent, 5, 0, 0);
  FListBox->SetOnItemSelected([this](rtl::TObject* Sender, rtl::Integer AIndex, TVKOZRLEditorListItem* AItem,
                                     bool ASelected) { DoListClick(Sender, AIndex, AItem, ASelected); });
  // Built-in styles are added first, so they always head the list.
  rtl::TStringList names;
  LoadStylesFromResources(&names);
  FListBox->BeginUpdate();
  for (rtl::Integer i = 0; i < names.Count(); ++i)
    AddEntry(true, names.Strings(i), ResourceDisplayName(names.Strings(i)));
  FListBox->EndUpdate();
  SetListHeight();

  FSidePanel = panel(fmx::TAlignLayout::Client, eppCenter);
  FSelectedStyle = rtl::New<fmx::TLabel>(AParent);
  FSelectedStyle->SetParent(FSidePanel);
  FSelectedStyle->SetText(u"Selected Style(s)");
  FSelectedStyle->SetPosition(TPointF(0, 0));
  SetEditorLabelAppearance(FSelectedStyle, 0);
  FSplitter = rtl::New<fmx::TSplitter>(AParent);
  FSplitter->SetParent(AParent);
  FVScrlBox->SetAlign(fmx::TAlignLayout::Left);  // only now, after the splitter
  FVisualizer = rtl::New<TVKOZRLStylesVisualizer>(AParent);
  FVisualizer->SetParent(FSidePanel);
  FVisualizer->SetControlAlignment(caClient);
  // The margins leave the label's height plus 5 above the chips and 37 below them for the action
  // buttons.
  FVisualizer->SetControlMargins(0, FSelectedStyle->Height() + 5, 0, 37);
  FVisualizer->DisableBackground();

  // Action buttons start disabled, and UpdateButtons enables them by selection count. The height
  // 293 is only a start; RealignControls moves them below the visualizer.
  const auto action = [&](const String& AText, void (TVKOZRLStylesEditor::*AClick)(rtl::TObject*), rtl::Single X) {
    TVKOZRLEditorButton* result = button(FSidePanel, AText, AClick);
    result->SetPosition(TPointF(X, 293));
    result->SetEnabled(false);
    result->SetHeight(27);
    SetEditorIconButtonAppearance(result, kEditorAccent, 5, 0, 0);
    return result;
  };
  FButtonApply = action(sVKOZRLStylesEditorApply, &TVKOZRLStylesEditor::DoApply, 5);
  // Each button sits 5 units after the previous one, with widths accumulated: if Apply is 80 wide
  // and Combine 90, Combine is placed at x 90 and Delete at x 190.
  FButtonCombine = action(sVKOZRLStylesEditorCombine, &TVKOZRLStylesEditor::DoCombine, FButtonApply->Width() + 10);
  FButtonDelete = action(sVKOZRLStylesEditorDelete, &TVKOZRLStylesEditor::DoDelete,
                         FButtonApply->Width() + FButtonCombine->Width() + 20);

  FPanel = panel(fmx::TAlignLayout::Bottom, eppBottom);
  FPanel->SetHeight(37);
  // OK closes the dialog through its modal result, so it needs no click handler.
  FButtonOk = button(FPanel, sVKOZRLStylesEditorOK, nullptr);
  FButtonOk->SetModalResult(fmx::mrOk);
  FButtonOk->SetAlign(fmx::TAlignLayout::Right);
  FButtonOk->Margins().SetRect(TRectF(5, 5, 5, 5));
  SetEditorOKButtonAppearance(FButtonOk, kEditorAccent, 5, 0xFFFFFFFF);
  FVisualizer->SetOnResize([this](rtl::TObject* Sender) { DoListBoxResize(Sender); });
}

TVKOZRLStylesListItem& TVKOZRLStylesEditor::AddEntry(bool AResource, const String& AName, const String& ADisplayName) {
  // FItems owns the entry, and the list row only points at it through DataObject, which
  // DoListClick and DoDelete cast back.
  FItems.push_back(std::make_unique<TVKOZRLStylesListItem>(AResource, AName, ADisplayName));
  TVKOZRLEditorListItem* item = FListBox->GetItems().Add();
  item->SetName(ADisplayName);
  item->SetDataObject(FItems.back().get());
  return *FItems.back();
}

void TVKOZRLStylesEditor::AddFileEntry(const String& AFileName) {
  AddEntry(false, AFileName, FileDisplayName(AFileName));
}

void TVKOZRLStylesEditor::SetListHeight() {
  // The list is at least as tall as the scroll box; with 20 rows of 28 (560) in a 300-high box,
  // the content grows to 560 and scrolls.
  const rtl::Single height = std::max(rtl::Single(FListBox->GetItemsHeight()), FVScrlBox->Height());
  FListBox->SetHeight(height);
  FVScrlBox->SetContentHeight(height);
}

void TVKOZRLStylesEditor::RealignControls() {
  if (!FVisualizer) return;
  // The action row follows the visualizer's bottom edge, 5 units lower.
  const rtl::Single y = FVisualizer->Position().Y + FVisualizer->Height() + 5;
  FButtonApply->SetPosition(TPointF(5, y));
  FButtonCombine->SetPosition(TPointF(FButtonApply->Width() + 10, y));
  FButtonDelete->SetPosition(TPointF(FButtonApply->Width() + FButtonCombine->Width() + 20, y));
  FSelectedStyle->SetPosition(TPointF(5, 5));
  FListBox->UpdateList();
  SetListHeight();
}

void TVKOZRLStylesEditor::UpdateButtons() {
  const size_t count = FVisualizer->Items().size();
  FButtonApply->SetEnabled(count >= 1);
  // Combine needs at least two styles to merge; Apply and Delete need one.
  FButtonCombine->SetEnabled(count >= 2);
  FButtonDelete->SetEnabled(count >= 1);
}

void TVKOZRLStylesEditor::DoListClick(rtl::TObject*, rtl::Integer, TVKOZRLEditorListItem*, bool) {
  // The preview is rebuilt from every selected row on each click, so the event's own arguments are
  // not needed.
  TVKOZRLStylesListItemsRef& preview = FVisualizer->Items();
  preview.clear();
  // List order, whatever order the user picked them in.
  TVKOZRLEditorListItems items = FListBox->GetItems();
  for (rtl::Integer i = 0; i < items.Count(); ++i)
    if (TVKOZRLEditorListItem* item = items.GetItemEx(i); item->Selected())
      preview.push_back(rtl::As<TVKOZRLStylesListItem>(item->DataObject()));
  FVisualizer->Repaint();
  UpdateButtons();
}

void TVKOZRLStylesEditor::DoApply(rtl::TObject*) {
  // Styles are loaded one after another in list order, each into the same manager.
  for (TVKOZRLStylesListItem* entry : FVisualizer->Items()) {
    if (entry->Resource())
      FStylesManager->LoadStyleFromResource(entry->Name());
    else
      FStylesManager->LoadStyleFromFile(entry->Name());
  }
}

void TVKOZRLStylesEditor::DoCombine(rtl::TObject*) {
  if (FVisualizer->Items().empty()) return;
  TVKOZRLStylesManagerFileArray styles;
  for (TVKOZRLStylesListItem* entry : FVisualizer->Items())
    styles.push_back(entry->Resource() ? FStylesManager->GetStyleFromResource(entry->Name())
                                       : FStylesManager->GetStyleFromFile(entry->Name()));
  rtl::TStringList text;
  // Merges the selected styles in list order, and the result is saved as lines of text.
  text.SetText(FStylesManager->CombineStyles(styles));
  const std::unique_ptr<fmx::TSaveDialog> dialog(rtl::New<fmx::TSaveDialog>(nullptr));
  dialog->SetFilter(kStyleFilter);
  dialog->SetDefaultExt(u"style");
  dialog->SetOptions(dialog->Options() + fmx::TOpenOptions{fmx::ofOverwritePrompt});
  dialog->SetFilterIndex(kStyleFilterIndex);
  if (!dialog->Execute()) return;
  String fileName = dialog->FileName();
  // An extension is added only when none was typed and the JSON or Style filter is chosen: "theme"
  // with filter 2 becomes "theme.json".
  if (rtl::UpperCase(rtl::ExtractFileExt(fileName)).empty()) {
    if (dialog->FilterIndex() == kJSONFilter) fileName += u".json";
    if (dialog->FilterIndex() == kStyleFilterIndex) fileName += u".style";
  }
  text.SaveToFile(fileName);
  // The combined file joins the list as a file entry, so it can be applied or deleted like any
  // opened file.
  AddFileEntry(fileName);
  SetListHeight();  // the new row must be reachable
}

void TVKOZRLStylesEditor::DoOpenFile(rtl::TObject*) {
  const std::unique_ptr<fmx::TOpenDialog> dialog(rtl::New<fmx::TOpenDialog>(nullptr));
  dialog->SetFilter(kStyleFilter);
  dialog->SetFilterIndex(kStyleFilterIndex);
  // Several files can be picked at once. No check for duplicates is made, so opening a file twice
  // lists it twice.
  dialog->SetOptions(dialog->Options() + fmx::TOpenOptions{fmx::ofAllowMultiSelect});
  if (!dialog->Execute()) return;
  FListBox->BeginUpdate();
  for (const String& file : dialog->Files()) AddFileEntry(file);
  FListBox->EndUpdate();
  SetListHeight();  // the new rows must be reachable
}

void TVKOZRLStylesEditor::DoDelete(rtl::TObject*) {
  // The preview is emptied first, so it holds no pointer to a removed row's entry. Selected
  // resource rows stay in the list but leave the preview.
  FVisualizer->Items().clear();
  TVKOZRLEditorListItems items = FListBox->GetItems();
  // Deleting from the last index down keeps the indices of rows not yet visited valid.
  for (rtl::Integer i = items.Count() - 1; i >= 0; --i) {
    TVKOZRLEditorListItem* item = items.GetItemEx(i);
    if (item->Selected() && !rtl::As<TVKOZRLStylesListItem>(item->DataObject())->Resource()) items.Delete(i);
  }
  FVisualizer->Repaint();
  UpdateButtons();
  SetListHeight();
}

void TVKOZRLStylesEditor::DoListBoxResize(rtl::TObject*) { RealignControls(); }

void TVKOZRLStylesEditor::DoFormKeyDown(rtl::TObject*, rtl::Word& Key, rtl::Char&, fmx::TShiftState) {
  // frm is the running window, set only during Execute.
  HandleEditorDialogKey(*frm, Key);
}

void TVKOZRLStylesEditor::DoFormResize(rtl::TObject*) { RealignControls(); }

}  // namespace vkozrl
