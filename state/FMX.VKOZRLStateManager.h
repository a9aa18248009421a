#pragma once
// The state manager: named states of a form or of a control subtree, kept as JSON documents
// and switched at run time or while a form is designed.
//
//   auto* states = rtl::New<TVKOZRLStateManager>(Form);
//   states->SetControl(Form);
//   states->SaveToState(states->States()->Add());   // "State 1": the controls as they are now
//   ...change the controls...
//   states->SaveToState(states->States()->Add());   // "State 2"
//   states->LoadStateByName(u"State 1");            // the controls as they were
//
// A state document lists every named control under Control with its persisted properties
// and the name of its parent:
//
//   {"components":[{"Button1":{"content":{"$type":"TButton",...}, "parent":"Form1"}},...]}
//
// A form's children are the components it owns, listed flat; a control's children are its
// child controls, walked depth first. Style books and the library's non-visual components
// are not written, but what lies below them is. Loading finds each entry's control by name,
// applies its properties, moves it to its recorded parent and fires the per-control events.
// Optimize (run once after a form has been read) strips from every state what all states
// share, so a load touches only what differs; FindConflicts lists recorded controls that no
// longer exist.
//
// Split by topic: .cpp (items, capture, loading, look-up), .Optimize.cpp (Optimize and
// FindConflicts).
#include <functional>
#include <memory>

#include "components/FMX.VKOZRLCustomComponent.h"
#include "foundation/FMX.VKOZRLTypes.h"
#include "persistence/FMX.VKOZRLPersistence.h"
#include "platform/ui/Forms.h"
#include "rtl/Collection.h"
#include "rtl/Interfaces.h"
#include "rtl/Json.h"
#include "rtl/StringList.h"

namespace vkozrl {

using rtl::String;

class TVKOZRLCustomStateManager;

class EVKOZRLStateManagerError : public rtl::Exception {
 public:
  using Exception::Exception;
};

// A form seen as the parent of every component it owns: the FMX object at that index of its
// component list, nil for an owned component that is no FMX object.
struct TCustomFormHelper {
  static rtl::Integer ControlsCount(const fmx::TCommonCustomForm& AForm);
  // Raises rtl::EListError for an index out of range.
  static fmx::TFmxObject* Controls(const fmx::TCommonCustomForm& AForm, rtl::Integer AIndex);
};

// One named state: a state document in Content.
class TVKOZRLStateManagerItem : public rtl::TCollectionItem {
  RTL_CLASS(TVKOZRLStateManagerItem, rtl::TCollectionItem)

 public:
  // Name, Content, Default.
  static void PublishProperties(rtl::TPublisher<TVKOZRLStateManagerItem>& P);
  // Copies the name (an unnamed source gives its default name), Content and Default, the
  // last without clearing Default on the other items. Other sources are ignored.
  void Assign(rtl::TPersistent* Source) override;

  // Loads this state through its manager; nothing without one. Raises what the manager's
  // loading raises.
  void Load();
  // The manager whose States hold the item; nil for an item outside such a collection.
  TVKOZRLCustomStateManager* Manager() const;

  // The item's own name, or "State <Index + 1>" when it has none.
  String GetName() const;
  void SetName(const String& Value) { FName = Value; }
  const String& Content() const { return FContent; }
  void SetContent(const String& Value) { FContent = Value; }
  bool Default() const { return FDefault; }
  // True clears Default on every other item of the manager, unless the manager is loading.
  void SetDefault(bool Value);

  // Free slots for the application; never read or written by the component, never stored.
  void* DataPointer() const { return FDataPointer; }
  void SetDataPointer(void* Value) { FDataPointer = Value; }
  bool DataBoolean() const { return FDataBoolean; }
  void SetDataBoolean(bool Value) { FDataBoolean = Value; }
  const String& DataString() const { return FDataString; }
  void SetDataString(const String& Value) { FDataString = Value; }
  rtl::TObject* DataObject() const { return FDataObject; }
  void SetDataObject(rtl::TObject* Value) { FDataObject = Value; }
  rtl::NativeInt DataInteger() const { return FDataInteger; }
  void SetDataInteger(rtl::NativeInt Value) { FDataInteger = Value; }

 protected:
  TVKOZRLStateManagerItem() = default;
  using inherited::Create;
  // At design time a new item is named "State <count>", Default when it is the only one,
  // and captures the controls as they are and becomes the active state.
  void Create(rtl::TCollection* Collection) override;
  // The item's own name, else the inherited display name.
  String GetDisplayName() const override;

 private:
  bool FDefault = false;
  String FName;
  String FContent;
  void* FDataPointer = nullptr;
  bool FDataBoolean = false;
  String FDataString;
  rtl::TObject* FDataObject = nullptr;
  rtl::NativeInt FDataInteger = 0;
};

// The states of a manager. Through its list interfaces the persistence unit creates the
// state items when it reads a manager from JSON.
class TVKOZRLStateManagerItems : public TVKOZRLOwnedCollection<TVKOZRLStateManagerItem>,
                                 public IVKOZRLBaseListIO,
                                 public IVKOZRLBasePersistenceIO {
  RTL_CLASS(TVKOZRLStateManagerItems, rtl::TOwnedCollection)
  RTL_INTERFACES(rtl::TOwnedCollection, IVKOZRLBaseListIO, IVKOZRLBasePersistenceIO)

 public:
  TVKOZRLStateManagerItem* GetItemEx(rtl::Integer Index) const { return Items(Index); }
  void SetItemEx(rtl::Integer Index, TVKOZRLStateManagerItem* Value) { SetItem(Index, Value); }
  TVKOZRLCustomStateManager* Manager() const { return FOwner; }

  // A new state item outside any collection, which the caller owns.
  rtl::TObject* CreateObject(const String& AClassName, rtl::TClass ABaseClass) override;
  rtl::TClass GetInterfaceItemClass() override;
  // S_OK for an interface the collection answers for, else E_NOINTERFACE.
  rtl::HRESULT QueryInterface(const rtl::TGUID& IID, rtl::IInterface** Obj) override;
  // The collection lives as long as its manager: no counting (-1) unless an owner
  // interface counts for it.
  rtl::Integer _AddRef() override;
  rtl::Integer _Release() override;

 protected:
  TVKOZRLStateManagerItems() = default;
  using inherited::Create;
  virtual void Create(TVKOZRLCustomStateManager* AOwner);
  virtual rtl::TCollectionItemClass GetStateManagerStateClass();

 private:
  TVKOZRLCustomStateManager* FOwner = nullptr;
  rtl::IInterface* FOwnerInterface = nullptr;  // never set by the component itself
};

// Sender is the manager in every event.
using TVKOZRLStateManagerBeforeLoadStateEvent =
    std::function<void(rtl::TObject* Sender, TVKOZRLStateManagerItem* AState, bool& ACanLoad)>;
using TVKOZRLStateManagerAfterLoadStateEvent =
    std::function<void(rtl::TObject* Sender, TVKOZRLStateManagerItem* AState)>;
// AValue is the JSON text about to be applied to AControl; a handler may replace it.
using TVKOZRLStateManagerBeforeLoadControlStateEvent = std::function<void(
    rtl::TObject* Sender, TVKOZRLStateManagerItem* AState, fmx::TFmxObject* AControl, String& AValue, bool& ACanLoad)>;
using TVKOZRLStateManagerAfterLoadControlStateEvent = std::function<void(
    rtl::TObject* Sender, TVKOZRLStateManagerItem* AState, fmx::TFmxObject* AControl, const String& AValue)>;
using TVKOZRLStateManagerLoadStateCustomEvent =
    std::function<void(rtl::TObject* Sender, TVKOZRLStateManagerItem* AState, bool& ALoad)>;
using TVKOZRLStateManagerLoadStateCustomCallback = std::function<void(TVKOZRLStateManagerItem* AState, bool& ALoad)>;

// No operation raises an error of its own, except loading a state whose Content is neither
// empty nor JSON (EVKOZRLStateManagerError; nothing changes then). Errors raised while a
// control's properties are applied pass to the caller once every control the load touched
// is back as it was.
class TVKOZRLCustomStateManager : public TVKOZRLCustomComponent {
  RTL_CLASS(TVKOZRLCustomStateManager, TVKOZRLCustomComponent)

 public:
  ~TVKOZRLCustomStateManager() override;
  // Copies the states, Control, AutoSave and the active index of another manager, loading
  // nothing; other sources are ignored.
  void Assign(rtl::TPersistent* Source) override;
  // Outside design time the states are optimized once the form has been read.
  void Loaded() override;
  void BeginUpdate() override;
  void EndUpdate() override;

  // Captures the controls into a state; nothing for nil, an index out of range or a name
  // that no state has. The active state stays.
  void SaveToState(TVKOZRLStateManagerItem* AState);
  void SaveToState(rtl::Integer AIndex);
  void SaveToState(const String& AName);
  // Load a state unless it is the active one; nothing for an unknown name or index.
  void LoadStateByName(const String& AName);
  void LoadStateByIndex(rtl::Integer AIndex);
  // Loads the first state for which the callback (else OnLoadStateCustom) answers True;
  // nothing without either.
  void LoadStateCustom(const TVKOZRLStateManagerLoadStateCustomCallback& ACallBack = nullptr);
  // The first state whose Default is set; nil when none.
  virtual TVKOZRLStateManagerItem* GetDefaultState();
  // The first state whose name (GetName) equals AName ignoring ASCII case; nil when none.
  virtual TVKOZRLStateManagerItem* FindStateByName(const String& AName);
  // Removes from every parsed state document what all of them share. Fewer than two
  // parsable states are left as they are.
  virtual void Optimize();
  // True when some state records a named control that cannot be found under Control; each
  // such name is appended to the list's "<state name>=A,B" line of its state.
  virtual bool FindConflicts(rtl::TStrings& AConflictedControlNames);

  // The state document of the controls under Control as they are now; empty without
  // Control. Raises what converting a control to JSON raises.
  String GenerateContent();
  // The object named AName (ASCII case ignored) under AControl, or under Control when
  // AControl is nil: the root itself, the first child of a node that has that name, else
  // the first match in the children's subtrees (a form's children are all it owns, not
  // descended into). Nil when none. Nodes that capture does not write are not matched,
  // but what lies below them is.
  fmx::TFmxObject* FindControlByName(const String& AName, fmx::TFmxObject* AControl = nullptr);
  // False for a style book and the library's non-visual components.
  static bool CanPersist(fmx::TFmxObject* AControl);
  // The capture's property filter: no events, class references, pointers or procedures.
  void DoCanWrite(rtl::TObject* AObject, const String& APropertyName, rtl::TTypeKind AKind, TVKOZRLJSONWriter& AWriter,
                  bool& ACanWrite);
  // The children of a control (its child controls) or of a form (what it owns); none for
  // anything else.
  static rtl::Integer GetControlsCount(fmx::TFmxObject* AControl);
  // Nil for an index out of range or an owned component that is no FMX object.
  static fmx::TFmxObject* GetControls(fmx::TFmxObject* AControl, rtl::Integer AIndex);

  // The index of the active state, -1 for none. Setting a new value loads that state and
  // keeps the value even when nothing was loaded.
  rtl::Integer ActiveState() const { return FActiveState; }
  void SetActiveState(rtl::Integer Value);
  TVKOZRLStateManagerItems* States() const { return FStates.get(); }
  // Copies the states.
  void SetStates(TVKOZRLStateManagerItems* Value);
  // A form or a control; not owned (the manager forgets a Control that is freed).
  fmx::TFmxObject* Control() const { return FControl; }
  void SetControl(fmx::TFmxObject* Value);
  // At design time, loading a state first captures the state being left.
  bool AutoSave() const { return FAutoSave; }
  void SetAutoSave(bool Value) { FAutoSave = Value; }

  const TVKOZRLStateManagerLoadStateCustomEvent& OnLoadStateCustom() const { return FOnLoadStateCustom; }
  void SetOnLoadStateCustom(TVKOZRLStateManagerLoadStateCustomEvent Value) { FOnLoadStateCustom = std::move(Value); }
  const TVKOZRLStateManagerAfterLoadStateEvent& OnAfterLoadState() const { return FOnAfterLoadState; }
  void SetOnAfterLoadState(TVKOZRLStateManagerAfterLoadStateEvent Value) { FOnAfterLoadState = std::move(Value); }
  const TVKOZRLStateManagerBeforeLoadStateEvent& OnBeforeLoadState() const { return FOnBeforeLoadState; }
  void SetOnBeforeLoadState(TVKOZRLStateManagerBeforeLoadStateEvent Value) { FOnBeforeLoadState = std::move(Value); }
  const TVKOZRLStateManagerAfterLoadControlStateEvent& OnAfterLoadControlState() const {
    return FOnAfterLoadControlState;
  }
  void SetOnAfterLoadControlState(TVKOZRLStateManagerAfterLoadControlStateEvent Value) {
    FOnAfterLoadControlState = std::move(Value);
  }
  const TVKOZRLStateManagerBeforeLoadControlStateEvent& OnBeforeLoadControlState() const {
    return FOnBeforeLoadControlState;
  }
  void SetOnBeforeLoadControlState(TVKOZRLStateManagerBeforeLoadControlStateEvent Value) {
    FOnBeforeLoadControlState = std::move(Value);
  }

 protected:
  TVKOZRLCustomStateManager() = default;
  using inherited::Create;
  // At design time a manager owned by an FMX object works on its owner.
  void Create(rtl::TComponent* AOwner) override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) override;

  virtual std::unique_ptr<TVKOZRLStateManagerItems> CreateStatesCollection();
  // No state is active afterwards, so the one that was can be loaded again.
  virtual void ResetState();
  virtual void BeforeAssignControl() {}
  virtual void AfterAssignControl() {}
  virtual void DoBeforeLoadState(TVKOZRLStateManagerItem* AState, bool& ACanLoad);
  virtual void DoAfterLoadState(TVKOZRLStateManagerItem* AState);
  virtual void DoBeforeLoadControlState(TVKOZRLStateManagerItem* AState, fmx::TFmxObject* AControl, String& AValue,
                                        bool& ACanLoad);
  virtual void DoAfterLoadControlState(TVKOZRLStateManagerItem* AState, fmx::TFmxObject* AControl,
                                       const String& AValue);
  // Called at design time before the controls of AState are applied.
  virtual void BeforeLoadState(TVKOZRLStateManagerItem* /*AState*/) {}
  virtual void InternalLoadState(TVKOZRLStateManagerItem* AState);
  virtual void InternalSaveToState(TVKOZRLStateManagerItem* AState, bool ASetActive);
  virtual void InternalSetActiveState(TVKOZRLStateManagerItem* AState);

 private:
  friend class TVKOZRLStateManagerItem;
  class TLoad;

  rtl::Integer FUpdateCount = 0;
  rtl::Integer FActiveState = -1;
  std::unique_ptr<TVKOZRLStateManagerItems> FStates;
  fmx::TFmxObject* FControl = nullptr;
  TVKOZRLStateManagerLoadStateCustomEvent FOnLoadStateCustom;
  bool FAutoSave = true;
  TVKOZRLStateManagerAfterLoadStateEvent FOnAfterLoadState;
  TVKOZRLStateManagerBeforeLoadStateEvent FOnBeforeLoadState;
  TVKOZRLStateManagerAfterLoadControlStateEvent FOnAfterLoadControlState;
  TVKOZRLStateManagerBeforeLoadControlStateEvent FOnBeforeLoadControlState;
};

// The manager with its properties published: ActiveState, States, Control, AutoSave and the
// five events.
class TVKOZRLStateManager : public TVKOZRLCustomStateManager {
  RTL_CLASS(TVKOZRLStateManager, TVKOZRLCustomStateManager)

 public:
  static void PublishProperties(rtl::TPublisher<TVKOZRLStateManager>& P);

 protected:
  TVKOZRLStateManager() = default;
  void RegisterRuntimeClasses() override;
};

// --- The values Optimize compares (.Optimize.cpp).

// One parsed state: the item (not owned) and its tree (owned).
class TVKOZRLStateManagerRootJSONValue : public rtl::TObject,
                                         public TVKOZRLJSONMembers<TVKOZRLStateManagerRootJSONValue> {
 public:
  TVKOZRLStateManagerRootJSONValue(TVKOZRLStateManagerItem* AState, std::unique_ptr<rtl::TJSONValue> AValue)
      : FState(AState), FValue(std::move(AValue)) {}
  TVKOZRLStateManagerItem* State() const { return FState; }
  rtl::TJSONValue* Value() const { return FValue.get(); }

 private:
  TVKOZRLStateManagerItem* FState;
  std::unique_ptr<rtl::TJSONValue> FValue;
};

// One value of one state at one place of the tree: the value (nil when the state lacks it),
// the object or array that holds it and the member name it sits under; none owned.
class TVKOZRLStateManagerJSONValue : public rtl::TObject, public TVKOZRLJSONMembers<TVKOZRLStateManagerJSONValue> {
 public:
  TVKOZRLStateManagerJSONValue(rtl::TJSONValue* AParentValue, rtl::TJSONValue* AValue, const String& AValueName)
      : FValue(AValue), FParentValue(AParentValue), FValueName(AValueName) {}
  rtl::TJSONValue* Value() const { return FValue; }
  rtl::TJSONValue* ParentValue() const { return FParentValue; }
  const String& ValueName() const { return FValueName; }

 private:
  rtl::TJSONValue* FValue;
  rtl::TJSONValue* FParentValue;
  String FValueName;
};

using TVKOZRLStateManagerJSONValueArray = std::vector<rtl::TJSONValue*>;

}  // namespace vkozrl
