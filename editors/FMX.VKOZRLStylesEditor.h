#pragma once
// The styles editor: a dialog that lists the program's built-in styles and the style files
// the user opens, previews the selected ones as coloured chips, applies them to a form one
// after the other, combines them into a new style file and takes files off the list. The
// styles manager (components/FMX.VKOZRLStyles.h) does the reading, applying and combining.
//
//   TVKOZRLStylesEditor* editor = rtl::New<TVKOZRLStylesEditor>(owner);
//   editor->SetStylesForm(form);
//   editor->Execute();
#include <memory>
#include <vector>

#include "components/FMX.VKOZRLCustomComponent.h"
#include "components/FMX.VKOZRLCustomControl.h"
#include "components/FMX.VKOZRLStyles.h"
#include "foundation/FMX.VKOZRLTypes.h"
#include "platform/ui/UITypes.h"

namespace fmx {
class TCustomForm;
class TFmxObject;
class TLabel;
class TSplitter;
class TVertScrollBox;
}  // namespace fmx

namespace rtl {
class TStrings;
}

namespace vkozrl {

class TVKOZRLEditorButton;
class TVKOZRLEditorList;
class TVKOZRLEditorListItem;
class TVKOZRLEditorPanel;

// The captions of the buttons, passed through TranslateTextEx.
inline constexpr char16_t sVKOZRLStylesEditorOK[] = u"OK";
inline constexpr char16_t sVKOZRLStylesEditorOpen[] = u"&Open";
inline constexpr char16_t sVKOZRLStylesEditorApply[] = u"&Apply";
inline constexpr char16_t sVKOZRLStylesEditorCombine[] = u"&Combine";
inline constexpr char16_t sVKOZRLStylesEditorDelete[] = u"&Delete";

// The prefix of the built-in styles' resource names, as the resource section keeps them.
inline constexpr char16_t kVKOZRLStyleResourcePrefix[] = u"TVKOZRLSTYLE_";

// One entry of the list: a built-in style resource or a style file.
class TVKOZRLStylesListItem : public rtl::TObject, public TVKOZRLJSONMembers<TVKOZRLStylesListItem> {
  RTL_CLASS(TVKOZRLStylesListItem, rtl::TObject)

 public:
  TVKOZRLStylesListItem() = default;
  TVKOZRLStylesListItem(bool AResource, const String& AName, const String& ADisplayName)
      : FResource(AResource), FName(AName), FDisplayName(ADisplayName) {}

  // True: a built-in style resource; false: a style file.
  bool Resource() const { return FResource; }
  // The resource name, or the file's full path.
  const String& Name() const { return FName; }
  // What the list and the preview show.
  const String& DisplayName() const { return FDisplayName; }
  String JSON() { return ToJSON(); }
  void SetJSON(const String& Value) { FromJSON(Value); }

 private:
  bool FResource = false;
  String FName;
  String FDisplayName;
};

// Every entry an editor made (owned), and the entries a preview shows (not owned).
using TVKOZRLStylesListItems = std::vector<std::unique_ptr<TVKOZRLStylesListItem>>;
using TVKOZRLStylesListItemsRef = std::vector<TVKOZRLStylesListItem*>;

// The preview: a legend, then a chip per entry, in rows that wrap at the control's width.
class TVKOZRLStylesVisualizer : public TVKOZRLCustomControl {
  RTL_CLASS(TVKOZRLStylesVisualizer, TVKOZRLCustomControl)

 public:
  // The chip colours of the two kinds of entry.
  static constexpr TAlphaColor kResourceColor = 0xFFBE7700;
  static constexpr TAlphaColor kFileColor = 0xFF0077BE;

  TVKOZRLStylesListItemsRef& Items() { return FItems; }
  void SetItems(const TVKOZRLStylesListItemsRef& Value) { FItems = Value; }

 protected:
  TVKOZRLStylesVisualizer() = default;
  using inherited::Create;
  void Create(rtl::TComponent* AOwner) override;
  void Draw(TVKOZRLGraphics* AGraphics, const TRectF& ARect) override;

 private:
  TVKOZRLStylesListItemsRef FItems;
};

class TVKOZRLStylesEditorForm : public TVKOZRLCustomDesignerForm {
  RTL_CLASS(TVKOZRLStylesEditorForm, TVKOZRLCustomDesignerForm)

 protected:
  TVKOZRLStylesEditorForm() = default;
};

class TVKOZRLStylesEditor : public TVKOZRLCustomComponent {
  RTL_CLASS(TVKOZRLStylesEditor, TVKOZRLCustomComponent)

 public:
  ~TVKOZRLStylesEditor() override;

  // Copies nothing: an editor has no settings to take over.
  void Assign(rtl::TPersistent* Source) override;
  // The module that holds the built-in styles.
  rtl::HMODULE GetInstance() override;

  // Shows the dialog modally and returns its result: mrOk after OK or Enter, the cancel
  // result after Escape or closing. What the styles manager, the file dialogs or the
  // writing of a combined file raise reaches the caller of the button's handler.
  fmx::TModalResult Execute();
  // The names of the built-in style resources of the program (upper case, each beginning
  // with kVKOZRLStyleResourcePrefix), added to AStrings in the order they were embedded.
  static void LoadStylesFromResources(rtl::TStrings* AStrings);

  // The form Apply styles; not owned. The editor forgets it when it is freed.
  fmx::TCustomForm* StylesForm() const { return FStylesForm; }
  void SetStylesForm(fmx::TCustomForm* Value);

  // The dialog's parts while Execute runs (nil before the first run); tests and
  // descendants reach them here.
  fmx::TCustomForm* Form() const { return frm; }
  TVKOZRLEditorList* ListBox() const { return FListBox; }
  TVKOZRLStylesVisualizer* Visualizer() const { return FVisualizer; }
  TVKOZRLEditorButton* ButtonOpen() const { return FButtonOpen; }
  TVKOZRLEditorButton* ButtonApply() const { return FButtonApply; }
  TVKOZRLEditorButton* ButtonCombine() const { return FButtonCombine; }
  TVKOZRLEditorButton* ButtonDelete() const { return FButtonDelete; }
  TVKOZRLEditorButton* ButtonOk() const { return FButtonOk; }
  fmx::TVertScrollBox* ScrollBox() const { return FVScrlBox; }
  TVKOZRLStylesManager& StylesManager() const { return *FStylesManager; }
  // The entries of the current or last run.
  const TVKOZRLStylesListItems& Items() const { return FItems; }

 protected:
  TVKOZRLStylesEditor() = default;
  using inherited::Create;
  void Create(rtl::TComponent* AOwner) override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) override;
  void RegisterRuntimeClasses() override;
  // Builds the dialog's controls on AParent (the dialog); nothing for nil.
  virtual void BuildEditor(fmx::TFmxObject* AParent);
  virtual void DoOpenFile(rtl::TObject* Sender);

 private:
  void RealignControls();
  void SetListHeight();
  // A new file entry for AFileName, listed under its name without the last extension.
  void AddFileEntry(const String& AFileName);
  TVKOZRLStylesListItem& AddEntry(bool AResource, const String& AName, const String& ADisplayName);
  void DoListClick(rtl::TObject* Sender, rtl::Integer AIndex, TVKOZRLEditorListItem* AItem, bool ASelected);
  void DoApply(rtl::TObject* Sender);
  void DoCombine(rtl::TObject* Sender);
  void DoDelete(rtl::TObject* Sender);
  void DoListBoxResize(rtl::TObject* Sender);
  void DoFormKeyDown(rtl::TObject* Sender, rtl::Word& Key, rtl::Char& KeyChar, fmx::TShiftState Shift);
  void DoFormResize(rtl::TObject* Sender);
  // The buttons that act on the selection follow how many entries the preview holds.
  void UpdateButtons();

  fmx::TCustomForm* frm = nullptr;
  TVKOZRLStylesListItems FItems;
  TVKOZRLEditorPanel* FPanel = nullptr;
  TVKOZRLEditorPanel* FTopPanel = nullptr;
  TVKOZRLEditorPanel* FSidePanel = nullptr;
  TVKOZRLStylesVisualizer* FVisualizer = nullptr;
  fmx::TLabel* FSelectedStyle = nullptr;
  TVKOZRLEditorButton* FButtonOk = nullptr;
  TVKOZRLEditorButton* FButtonCombine = nullptr;
  TVKOZRLEditorButton* FButtonDelete = nullptr;
  TVKOZRLEditorButton* FButtonApply = nullptr;
  TVKOZRLEditorButton* FButtonOpen = nullptr;
  TVKOZRLEditorList* FListBox = nullptr;
  fmx::TVertScrollBox* FVScrlBox = nullptr;
  fmx::TSplitter* FSplitter = nullptr;
  std::unique_ptr<TVKOZRLStylesManager> FStylesManager;
  fmx::TCustomForm* FStylesForm = nullptr;
};

}  // namespace vkozrl
