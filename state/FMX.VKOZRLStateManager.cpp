// The state items, their collection and the manager: capture, loading and the control
// look-up.
#include "state/FMX.VKOZRLStateManager.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "components/FMX.VKOZRLCustomControl.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "platform/ui/StyleBook.h"
#include "rtl/ClassRegistry.h"
#include "rtl/StringFunctions.h"
#include "rtl/ValueScope.h"
#include "state/StateDocument.h"

namespace vkozrl {

namespace {

// Type records for the five event properties that PublishProperties lists. Each is of kind
// tkMethod.
const rtl::TTypeInfo kLoadStateCustomEvent(rtl::tkMethod, u"TVKOZRLStateManagerLoadStateCustomEvent");
const rtl::TTypeInfo kAfterLoadStateEvent(rtl::tkMethod, u"TVKOZRLStateManagerAfterLoadStateEvent");
const rtl::TTypeInfo kBeforeLoadStateEvent(rtl::tkMethod, u"TVKOZRLStateManagerBeforeLoadStateEvent");
const rtl::TTypeInfo kAfterLoadControlStateEvent(rtl::tkMethod, u"TVKOZRLStateManagerAfterLoadControlStateEvent");
const rtl::TTypeInfo kBeforeLoadControlStateEvent(rtl::tkMethod, u"TVKOZRLStateManagerBeforeLoadControlStateEvent");

// A name as a JSON string, quotes and escapes included.
String Quoted(const String& AName) { return rtl::TJSONString(AName).ToString(); }

}  // namespace

// --- The form helper.

rtl::Integer TCustomFormHelper::ControlsCount(const fmx::TCommonCustomForm& AForm) { return AForm.ComponentCount(); }

// A form's controls are its owned components, cast to TFmxObject. A component of another kind
// gives nil, which GenerateContent skips.
fmx::TFmxObject* TCustomFormHelper::Controls(const fmx::TCommonCustomForm& AForm, rtl::Integer AIndex) {
  return rtl::AsOrNil<fmx::TFmxObject>(AForm.Components(AIndex));
}

// --- The state item.

void TVKOZRLStateManagerItem::PublishProperties(rtl::TPublisher<TVKOZRLStateManagerItem>& P) {
  using T = TVKOZRLStateManagerItem;
  // Read through GetName, so an unnamed item is stored under its default name.
  P.Property(u"Name", &T::GetName, &T::SetName);
  P.Property(u"Content", &T::Content, &T::SetContent);
  P.Property(u"Default", &T::Default, &T::SetDefault).Default(false);
}

// Does anything only at design time inside a manager. The new item is named "State N", where N is
// the count after adding, so the third item is "State 3". The first item becomes the default. The
// control tree is captured into the new item, and it becomes the active state.
void TVKOZRLStateManagerItem::Create(rtl::TCollection* Collection) {
  inherited::Create(Collection);
  TVKOZRLCustomStateManager* manager = Manager();
  if (!manager || !manager->IsDesignTime()) return;
  const rtl::Integer count = Collection->Count();
  if (count == 1) FDefault = true;
  FName = u"State " + rtl::IntToStr(count);
  manager->InternalSaveToState(this, true);
}

// A source that is not a state item is ignored. The name is read through GetName, so an unnamed
// source's positional name becomes fixed in the copy.
void TVKOZRLStateManagerItem::Assign(rtl::TPersistent* Source) {
  auto* source = rtl::AsOrNil<TVKOZRLStateManagerItem>(Source);
  if (!source) return;
  FName = source->GetName();
  FContent = source->FContent;
  FDefault = source->FDefault;
}

// An item outside any manager loads nothing.
void TVKOZRLStateManagerItem::Load() {
  if (TVKOZRLCustomStateManager* manager = Manager()) manager->InternalLoadState(this);
}

TVKOZRLCustomStateManager* TVKOZRLStateManagerItem::Manager() const {
  // Read from the collection the item is in now: items read from JSON are made outside it.
  auto* states = rtl::AsOrNil<TVKOZRLStateManagerItems>(Collection());
  return states ? states->Manager() : nullptr;
}

// The default name is the 1-based position: Index 0 gives "State 1". An unnamed item's name
// therefore changes when items are reordered.
String TVKOZRLStateManagerItem::GetName() const {
  return FName.empty() ? u"State " + rtl::IntToStr(Index() + 1) : FName;
}

// Outside streaming, every item's flag is cleared before this one is set, so at most one default
// remains. While the manager is loading, the value is stored without touching the other items.
void TVKOZRLStateManagerItem::SetDefault(bool Value) {
  if (Value == FDefault) return;
  TVKOZRLCustomStateManager* manager = Manager();
  if (manager && !manager->IsLoading())
    for (TVKOZRLStateManagerItem* item : *manager->States()) item->FDefault = false;
  FDefault = Value;
}

String TVKOZRLStateManagerItem::GetDisplayName() const { return FName.empty() ? inherited::GetDisplayName() : FName; }

// --- The collection of states.

void TVKOZRLStateManagerItems::Create(TVKOZRLCustomStateManager* AOwner) {
  // FOwner is what Manager() reaches through Collection().
  inherited::Create(AOwner, GetStateManagerStateClass());
  FOwner = AOwner;
}

rtl::TCollectionItemClass TVKOZRLStateManagerItems::GetStateManagerStateClass() {
  return TVKOZRLStateManagerItem::Class();
}

// Ignores the requested class and creates a state item outside any collection. Its Manager() is
// nil until it is added.
rtl::TObject* TVKOZRLStateManagerItems::CreateObject(const String& /*AClassName*/, rtl::TClass /*ABaseClass*/) {
  return GetStateManagerStateClass().Create(nullptr);
}

rtl::TClass TVKOZRLStateManagerItems::GetInterfaceItemClass() { return GetStateManagerStateClass(); }

rtl::HRESULT TVKOZRLStateManagerItems::QueryInterface(const rtl::TGUID& IID, rtl::IInterface** Obj) {
  return rtl::detail::QueryObjectInterface(*this, IID, Obj);
}

// Reference counting is forwarded to the owner's interface. Without one, the result is -1 and
// nothing is counted.
rtl::Integer TVKOZRLStateManagerItems::_AddRef() { return FOwnerInterface ? FOwnerInterface->_AddRef() : -1; }

rtl::Integer TVKOZRLStateManagerItems::_Release() { return FOwnerInterface ? FOwnerInterface->_Release() : -1; }

// --- The manager.

void TVKOZRLCustomStateManager::Create(rtl::TComponent* AOwner) {
  // -1 means no state is active. At design time an FMX owner becomes the control.
  inherited::Create(AOwner);
  FStates = CreateStatesCollection();
  FActiveState = -1;
  FAutoSave = true;
  if (auto* owner = rtl::AsOrNil<fmx::TFmxObject>(AOwner); owner && IsDesignTime()) SetControl(owner);
}

// Unregisters so the control does not notify a freed manager.
TVKOZRLCustomStateManager::~TVKOZRLCustomStateManager() {
  if (FControl) FControl->RemoveFreeNotification(this);
}

std::unique_ptr<TVKOZRLStateManagerItems> TVKOZRLCustomStateManager::CreateStatesCollection() {
  return std::unique_ptr<TVKOZRLStateManagerItems>(rtl::New<TVKOZRLStateManagerItems>(this));
}

void TVKOZRLCustomStateManager::Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // Drops the pointer when the control is freed, so later loads and captures see no control.
  if (Operation == rtl::opRemove && AComponent == FControl) FControl = nullptr;
}

// A source that is not a manager is ignored. The free notification registration moves with the
// control, so only the new control notifies this manager.
void TVKOZRLCustomStateManager::Assign(rtl::TPersistent* Source) {
  auto* source = rtl::AsOrNil<TVKOZRLCustomStateManager>(Source);
  if (!source) return;
  FStates->Assign(source->FStates.get());
  if (FControl != source->FControl) {
    if (FControl) FControl->RemoveFreeNotification(this);
    FControl = source->FControl;
    if (FControl) FControl->FreeNotification(this);
  }
  FAutoSave = source->FAutoSave;
  FActiveState = source->FActiveState;
}

void TVKOZRLCustomStateManager::Loaded() {
  inherited::Loaded();
  // At run time, Optimize strips the values common to all states once they are streamed in. At
  // design time the full contents stay for editing.
  if (!IsDesignTime()) Optimize();
}

void TVKOZRLCustomStateManager::BeginUpdate() {
  inherited::BeginUpdate();
  ++FUpdateCount;
}

void TVKOZRLCustomStateManager::EndUpdate() {
  inherited::EndUpdate();
  --FUpdateCount;
}

// The load runs before the new index is stored. InternalLoadState skips a state whose index equals
// FActiveState, so FActiveState must still hold the old value during the call.
void TVKOZRLCustomStateManager::SetActiveState(rtl::Integer Value) {
  if (Value == FActiveState) return;
  LoadStateByIndex(Value);
  FActiveState = Value;
}

void TVKOZRLCustomStateManager::SetStates(TVKOZRLStateManagerItems* Value) { FStates->Assign(Value); }

// BeforeAssignControl and AfterAssignControl bracket the switch. The free notification moves from
// the old control to the new one.
void TVKOZRLCustomStateManager::SetControl(fmx::TFmxObject* Value) {
  if (Value == FControl) return;
  BeforeAssignControl();
  if (FControl) FControl->RemoveFreeNotification(this);
  FControl = Value;
  if (FControl) FControl->FreeNotification(this);
  AfterAssignControl();
}

// With no active state, a later load of any state is not skipped as already active.
void TVKOZRLCustomStateManager::ResetState() { FActiveState = -1; }

void TVKOZRLCustomStateManager::InternalSetActiveState(TVKOZRLStateManagerItem* AState) {
  if (AState) FActiveState = AState->Index();
}

// Captures the control tree as it is now. A nil state does nothing.
void TVKOZRLCustomStateManager::InternalSaveToState(TVKOZRLStateManagerItem* AState, bool ASetActive) {
  if (!AState) return;
  AState->SetContent(GenerateContent());
  if (ASetActive) InternalSetActiveState(AState);
}

void TVKOZRLCustomStateManager::SaveToState(TVKOZRLStateManagerItem* AState) { InternalSaveToState(AState, false); }

// An out-of-range index, including -1, is ignored. That is why the AutoSave step in
// InternalLoadState does nothing while no state is active.
void TVKOZRLCustomStateManager::SaveToState(rtl::Integer AIndex) {
  if (AIndex >= 0 && AIndex < FStates->Count()) SaveToState(FStates->Items(AIndex));
}

// An unknown name gives nil, so nothing is saved.
void TVKOZRLCustomStateManager::SaveToState(const String& AName) { SaveToState(FindStateByName(AName)); }

void TVKOZRLCustomStateManager::LoadStateByName(const String& AName) { InternalLoadState(FindStateByName(AName)); }

void TVKOZRLCustomStateManager::LoadStateByIndex(rtl::Integer AIndex) {
  if (AIndex >= 0 && AIndex < FStates->Count()) InternalLoadState(FStates->Items(AIndex));
}

// The callback, or the event if there is no callback, is asked for each item in order. The first
// item answered true is loaded and the loop stops. With neither set, nothing loads.
void TVKOZRLCustomStateManager::LoadStateCustom(const TVKOZRLStateManagerLoadStateCustomCallback& ACallBack) {
  for (TVKOZRLStateManagerItem* item : *FStates) {
    bool load = false;
    if (ACallBack)
      ACallBack(item, load);
    else if (FOnLoadStateCustom)
      FOnLoadStateCustom(this, item, load);
    if (load) {
      item->Load();
      return;
    }
  }
}

TVKOZRLStateManagerItem* TVKOZRLCustomStateManager::GetDefaultState() {
  for (TVKOZRLStateManagerItem* item : *FStates)
    if (item->Default()) return item;
  return nullptr;
}

// Case-insensitive: both sides are upper-cased. GetName is used, so unnamed items match "State N".
// With duplicate names the first item wins.
TVKOZRLStateManagerItem* TVKOZRLCustomStateManager::FindStateByName(const String& AName) {
  const String name = rtl::UpperCase(AName);
  for (TVKOZRLStateManagerItem* item : *FStates)
    if (rtl::UpperCase(item->GetName()) == name) return item;
  return nullptr;
}

void TVKOZRLCustomStateManager::DoBeforeLoadState(TVKOZRLStateManagerItem* AState, bool& ACanLoad) {
  if (FOnBeforeLoadState) FOnBeforeLoadState(this, AState, ACanLoad);
}

void TVKOZRLCustomStateManager::DoAfterLoadState(TVKOZRLStateManagerItem* AState) {
  if (FOnAfterLoadState) FOnAfterLoadState(this, AState);
}

// AValue is the content's JSON text. The handler may rewrite it before it is applied, or clear
// ACanLoad to skip the entry.
void TVKOZRLCustomStateManager::DoBeforeLoadControlState(TVKOZRLStateManagerItem* AState, fmx::TFmxObject* AControl,
                                                         String& AValue, bool& ACanLoad) {
  if (FOnBeforeLoadControlState) FOnBeforeLoadControlState(this, AState, AControl, AValue, ACanLoad);
}

void TVKOZRLCustomStateManager::DoAfterLoadControlState(TVKOZRLStateManagerItem* AState, fmx::TFmxObject* AControl,
                                                        const String& AValue) {
  if (FOnAfterLoadControlState) FOnAfterLoadControlState(this, AState, AControl, AValue);
}

// --- Children, the property filter and capture.

rtl::Integer TVKOZRLCustomStateManager::GetControlsCount(fmx::TFmxObject* AControl) {
  // A TControl reports its child controls and a form its components. Any other object counts as a
  // leaf with 0.
  if (auto* control = rtl::AsOrNil<fmx::TControl>(AControl)) return control->ControlsCount();
  if (auto* form = rtl::AsOrNil<fmx::TCommonCustomForm>(AControl)) return TCustomFormHelper::ControlsCount(*form);
  return 0;
}

// Any other kind reports 0 children, so an in-range index that reaches the form branch means
// AControl is a form.
fmx::TFmxObject* TVKOZRLCustomStateManager::GetControls(fmx::TFmxObject* AControl, rtl::Integer AIndex) {
  if (AIndex < 0 || AIndex >= GetControlsCount(AControl)) return nullptr;
  if (auto* control = rtl::AsOrNil<fmx::TControl>(AControl)) return control->Controls(AIndex);
  return TCustomFormHelper::Controls(*rtl::As<fmx::TCommonCustomForm>(AControl), AIndex);
}

bool TVKOZRLCustomStateManager::CanPersist(fmx::TFmxObject* AControl) {
  // Style books and the library's own components are left out of state content.
  return !rtl::Is<fmx::TStyleBook>(AControl) && !rtl::Is<TVKOZRLCustomComponent>(AControl);
}

// Event handlers, class references, pointers and procedures are not written. Only data properties
// reach the JSON.
void TVKOZRLCustomStateManager::DoCanWrite(rtl::TObject* /*AObject*/, const String& /*APropertyName*/,
                                           rtl::TTypeKind AKind, TVKOZRLJSONWriter& /*AWriter*/, bool& ACanWrite) {
  ACanWrite =
      AKind != rtl::tkMethod && AKind != rtl::tkClassRef && AKind != rtl::tkPointer && AKind != rtl::tkProcedure;
}

namespace {

// The capture's write filter and the control base's block, for the life of the scope.
class TCaptureScope {
 public:
  // Installs DoCanWrite as the persistence write filter and sets FBlockPersistenceInterface. Both
  // come back when the scope ends, including on an exception. Keep uses the same scope, so undo
  // snapshots are written like captures.
  explicit TCaptureScope(TVKOZRLCustomStateManager& AManager)
      : FFilter(
            TVKOZRLPersistence::FOnCustomWriteProperty,
            [&AManager](rtl::TObject* AObject, const String& AName, rtl::TTypeKind AKind, TVKOZRLJSONWriter& AWriter,
                        bool& ACanWrite) { AManager.DoCanWrite(AObject, AName, AKind, AWriter, ACanWrite); }),
        FBlock(TVKOZRLCustomControl::FBlockPersistenceInterface, true) {}

 private:
  rtl::TValueScope<TVKOZRLCustomWritePropertyEvent> FFilter;
  rtl::TValueScope<bool> FBlock;
};

}  // namespace

// Builds {"components":[{"Name":{"content":<json>, "parent":"ParentName"}}, ...]}, depth-first for
// controls. Without a control the result is the empty string, which ParseStateDocument reads as no
// entries.
String TVKOZRLCustomStateManager::GenerateContent() {
  if (!FControl) return String();
  const TCaptureScope capture(*this);
  String result = u"{\"components\":[";
  bool first = true;
  std::function<void(fmx::TFmxObject*)> addControls = [&](fmx::TFmxObject* ANode) {
    // A form's components already span the whole tree, so a form is not recursed into. Controls
    // are recursed, and an unnamed or skipped control still has its children written.
    const bool form = rtl::Is<fmx::TCommonCustomForm>(ANode);
    const rtl::Integer count = GetControlsCount(ANode);
    for (rtl::Integer i = 0; i < count; ++i) {
      fmx::TFmxObject* control = GetControls(ANode, i);
      if (!control) continue;
      if (CanPersist(control) && !control->Name().empty()) {
        const String content = TVKOZRLObjectHelper(control).ToJSON();
        // A control without a parent records "", which Find treats as no parent.
        const String parent = control->Parent() ? control->Parent()->Name() : String();
        // std::exchange returns the old flag, so every entry but the first gets a comma before it.
        if (!std::exchange(first, false)) result += u',';
        result +=
            u'{' + Quoted(control->Name()) + u":{\"content\":" + content + u", \"parent\":" + Quoted(parent) + u"}}";
      }
      if (!form) addControls(control);
    }
  };
  addControls(FControl);
  result += u"]}";
  return result;
}

fmx::TFmxObject* TVKOZRLCustomStateManager::FindControlByName(const String& AName, fmx::TFmxObject* AControl) {
  return statedocument::TControlNames(AControl ? AControl : FControl).Find(AName);
}

// --- Loading.

// One load of a state document into the controls. What it changes is kept, so a load that
// fails puts every control it touched back as it was.
class TVKOZRLCustomStateManager::TLoad {
 public:
  // Names are resolved once, against the tree as it was before this load.
  TLoad(TVKOZRLCustomStateManager& AManager, TVKOZRLStateManagerItem* AState)
      : FManager(AManager), FState(AState), FNames(AManager.FControl) {}

  // First all entries are resolved. For each control that has a parent, the last entry that moves
  // it goes into FMoves. Move can then see moves still to come. The entries are applied in order,
  // and any failure undoes everything and rethrows.
  void Apply(rtl::TJSONArray& AComponents) {
    std::vector<TEntry> entries;
    for (rtl::Integer i = 0; i < AComponents.Count(); ++i)
      if (auto* entry = rtl::AsOrNil<rtl::TJSONObject>(AComponents.Items(i)))
        if (std::optional<TEntry> found = Find(*entry)) entries.push_back(*found);
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].Parent) FMoves[entries[i].Control] = {i, entries[i].Parent};
    try {
      for (size_t i = 0; i < entries.size(); ++i) ApplyEntry(entries[i], i);
    } catch (...) {
      Undo();
      throw;
    }
  }

 private:
  // An entry whose control exists, with its content (nil when none) and its recorded
  // parent (nil when none is named or the name matches no control).
  struct TEntry {
    fmx::TFmxObject* Control;
    rtl::TJSONValue* Content;
    fmx::TFmxObject* Parent;
  };
  // The last entry that moves a control, and where to.
  struct TMove {
    // The position of that entry in the list Apply builds.
    size_t Entry;
    fmx::TFmxObject* Parent;
  };
  struct TKept {
    fmx::TFmxObject* Control;
    String Content;
    fmx::TFmxObject* Parent;
    // The control's place among its siblings before this load.
    rtl::Integer Index;
  };

  // An entry is dropped when its name matches no control or holds no value under that name. A
  // parent name that matches nothing leaves Parent nil, so the control is not moved.
  std::optional<TEntry> Find(rtl::TJSONObject& AEntry) const {
    const String name = statedocument::EntryName(AEntry);
    fmx::TFmxObject* control = FNames.Find(name);
    rtl::TJSONValue* value = control ? AEntry.GetValue(name) : nullptr;
    if (!value) return std::nullopt;
    const auto* parentName = rtl::AsOrNil<rtl::TJSONString>(TVKOZRLUtils::GetJSONValue(value, u"parent"));
    fmx::TFmxObject* parent = parentName && !parentName->Value().empty() ? FNames.Find(parentName->Value()) : nullptr;
    return TEntry{control, TVKOZRLUtils::GetJSONValue(value, u"content"), parent};
  }

  // A veto skips the content, the move and the after event. A handler that empties the text skips
  // only the content. Keep runs before FromJSON so the snapshot precedes the change.
  void ApplyEntry(const TEntry& AEntry, size_t AIndex) {
    String text = TVKOZRLUtils::GetJSONValueAsString(AEntry.Content);
    bool canLoad = true;
    FManager.DoBeforeLoadControlState(FState, AEntry.Control, text, canLoad);
    if (!canLoad) return;
    if (AEntry.Content && !text.empty()) {
      Keep(AEntry.Control);
      TVKOZRLObjectHelper(AEntry.Control).FromJSON(text);
    }
    if (AEntry.Parent) Move(AEntry.Control, AEntry.Parent, AIndex);
    FManager.DoAfterLoadControlState(FState, AEntry.Control, text);
  }

  // The recorded tree is reached one entry at a time. When the recorded parent lies below
  // the control now, a control between them that a later entry moves elsewhere is lifted to
  // the root first (swapped nesting); without one the move would close a cycle: refused.
  void Move(fmx::TFmxObject* AControl, fmx::TFmxObject* AParent, size_t AIndex) {
    if (AParent == AControl->Parent()) return;
    // Putting a control under itself or under its own descendant would close a cycle. That is
    // allowed only after LiftBetween lifts a node out from between them.
    if (AControl == AParent || (AControl->IsParentOf(AParent) && !LiftBetween(AControl, AParent, AIndex))) return;
    Keep(AControl);
    AControl->SetParent(AParent);
  }

  // Walks up from ABelow toward AControl. The first node that a later entry moves to a different
  // parent is lifted to the root. For example, with the tree now root>A>B and entries [A under B,
  // B under root], entry 0 lifts B to the root, and then A goes under B.
  bool LiftBetween(fmx::TFmxObject* AControl, fmx::TFmxObject* ABelow, size_t AIndex) {
    fmx::TFmxObject* root = FManager.FControl;
    for (fmx::TFmxObject* node = ABelow; node && node != AControl; node = node->Parent()) {
      const auto move = FMoves.find(node);
      if (move == FMoves.end() || move->second.Entry <= AIndex || move->second.Parent == node->Parent()) continue;
      // Lifting the root or one of its ancestors under the root would itself close a cycle.
      if (node == root || node->IsParentOf(root)) return false;
      Keep(node);
      node->SetParent(root);
      return true;
    }
    return false;
  }

  // The control as it was before this load first changed it.
  void Keep(fmx::TFmxObject* AControl) {
    // Only a control's first change is recorded, so Undo returns to the state before the load, not
    // to a halfway one.
    if (!FKeptControls.insert(AControl).second) return;
    const TCaptureScope capture(FManager);
    FKept.push_back({AControl, TVKOZRLObjectHelper(AControl).ToJSON(), AControl->Parent(), AControl->Index()});
  }

  // Every moved control leaves its place before any goes back, so each lands in the old
  // tree, which has no cycle; positions are set lowest first, so siblings keep them.
  void Undo() {
    // Moved controls are detached, then reattached, and then sibling positions are set. Restoring
    // positions in ascending order means setting index 2 cannot push the control already set at 0.
    // Contents are restored last.
    std::vector<TKept*> moved;
    for (TKept& kept : FKept)
      if (kept.Control->Parent() != kept.Parent) moved.push_back(&kept);
    for (TKept* kept : moved) kept->Control->SetParent(nullptr);
    for (TKept* kept : moved) kept->Control->SetParent(kept->Parent);
    std::vector<TKept*> byIndex;
    for (TKept& kept : FKept) byIndex.push_back(&kept);
    std::stable_sort(byIndex.begin(), byIndex.end(),
                     [](const TKept* A, const TKept* B) { return A->Index < B->Index; });
    for (TKept* kept : byIndex) kept->Control->SetIndex(kept->Index);
    for (auto kept = FKept.rbegin(); kept != FKept.rend(); ++kept)
      TVKOZRLObjectHelper(kept->Control).FromJSON(kept->Content);
  }

  TVKOZRLCustomStateManager& FManager;
  TVKOZRLStateManagerItem* FState;
  statedocument::TControlNames FNames;
  std::unordered_map<fmx::TFmxObject*, TMove> FMoves;
  // Snapshots in the order the controls were first changed. FKeptControls guards against
  // duplicates.
  std::vector<TKept> FKept;
  std::unordered_set<fmx::TFmxObject*> FKeptControls;
};

namespace {

// The parsed Content; nil for an empty one, which holds no entries. Anything else that is
// no JSON is refused, so a damaged state never passes for an empty one.
std::unique_ptr<rtl::TJSONValue> ParseStateDocument(TVKOZRLStateManagerItem& AState) {
  // Blank or whitespace-only content means no entries. Content that does not parse throws.
  if (rtl::Trim(AState.Content()).empty()) return nullptr;
  std::unique_ptr<rtl::TJSONValue> document = TVKOZRLUtils::ParseJSON(AState.Content());
  if (!document)
    throw EVKOZRLStateManagerError(u"TVKOZRLStateManager: the state \"" + AState.GetName() +
                                   u"\" holds no JSON document");
  return document;
}

// The update bracket of a form or a control.
void BracketUpdate(fmx::TFmxObject* AControl, bool ABegin) {
  // Only controls and forms are bracketed, the same kinds on begin and end, so the bracket stays
  // balanced.
  if (auto* control = rtl::AsOrNil<fmx::TControl>(AControl))
    ABegin ? control->BeginUpdate() : control->EndUpdate();
  else if (auto* form = rtl::AsOrNil<fmx::TCommonCustomForm>(AControl))
    ABegin ? form->BeginUpdate() : form->EndUpdate();
}

}  // namespace

// Skips a nil state or the state already active. At design time with AutoSave, the edits to the
// active state are saved first. The document is parsed before the before event, so a damaged state
// throws without firing it.
void TVKOZRLCustomStateManager::InternalLoadState(TVKOZRLStateManagerItem* AState) {
  if (!AState || AState->Index() == FActiveState) return;
  if (IsDesignTime() && FAutoSave) SaveToState(FActiveState);
  const std::unique_ptr<rtl::TJSONValue> document = ParseStateDocument(*AState);
  bool canLoad = true;
  DoBeforeLoadState(AState, canLoad);
  if (!canLoad) return;
  const rtl::Integer previous = FActiveState;
  // Set before applying, so the control handlers see the new index.
  InternalSetActiveState(AState);
  if (document) {
    try {
      const rtl::TValueScope<bool> ignore(TVKOZRLPersistence::IgnoreExceptions, true);
      const rtl::TValueScope<bool> block(TVKOZRLCustomControl::FBlockPersistenceInterface, true);
      if (rtl::TJSONArray* components = statedocument::Components(document.get())) {
        BracketUpdate(FControl, true);
        // Closes the update bracket on every exit, including after Apply has undone a failed load.
        const rtl::TRestoreScope endUpdate([this] { BracketUpdate(FControl, false); });
        if (FControl && IsDesignTime()) BeforeLoadState(AState);
        TLoad(*this, AState).Apply(*components);
      }
    } catch (...) {
      // On failure the previous active index comes back. The exception passes on, and
      // DoAfterLoadState is not called.
      FActiveState = previous;
      throw;
    }
  }
  // Also reached for an empty document or one without a components array.
  DoAfterLoadState(AState);
}

// --- The published manager.

void TVKOZRLStateManager::PublishProperties(rtl::TPublisher<TVKOZRLStateManager>& P) {
  using T = TVKOZRLStateManager;
  P.Property(u"ActiveState", &T::ActiveState, &T::SetActiveState).Default(-1);
  P.Property(u"States", &T::States, &T::SetStates);
  P.Property(u"Control", &T::Control, &T::SetControl);
  P.Property(u"AutoSave", &T::AutoSave, &T::SetAutoSave).Default(true);
  P.Property(u"OnLoadStateCustom", &kLoadStateCustomEvent);
  P.Property(u"OnAfterLoadState", &kAfterLoadStateEvent);
  P.Property(u"OnBeforeLoadState", &kBeforeLoadStateEvent);
  P.Property(u"OnAfterLoadControlState", &kAfterLoadControlStateEvent);
  P.Property(u"OnBeforeLoadControlState", &kBeforeLoadControlStateEvent);
}

void TVKOZRLStateManager::RegisterRuntimeClasses() {
  // Registers both classes so streaming can create them by name.
  rtl::RegisterClass(TVKOZRLStateManager::Class());
  rtl::RegisterClass(TVKOZRLStateManagerItem::Class());
}

}  // namespace vkozrl
