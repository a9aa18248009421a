#pragma once
// Components: named objects in ownership trees. An owner frees what it owns, and
// components tell each other when one joins or leaves an owner or is freed.
//
//   TComponent* panel = New<TPanel>(Form);    // Form owns panel and frees it
//   Binder->FreeNotification(Source);         // Binder hears Notification(Source, opRemove)
//                                             // when Source is freed
#include <cstdint>
#include <functional>
#include <vector>

#include "rtl/Exceptions.h"
#include "rtl/Interfaces.h"
#include "rtl/Object.h"
#include "rtl/Set.h"

namespace rtl {

class EComponentError : public Exception {
 public:
  using Exception::Exception;
};

enum TOperation { opInsert, opRemove };

enum TComponentStateFlag {
  csLoading,           // between Loading and Loaded
  csReading,           // while the stored properties are read
  csDestroying,        // the component or its owner is being destroyed
  csDesigning,         // the component is being edited in a designer
  csFreeNotification,  // linked with another component that hears when this one is freed
};
using TComponentState = TSet<TComponentStateFlag>;

using NativeInt = std::intptr_t;

class TComponent;
using TGetChildProc = std::function<void(TComponent* Child)>;

class TComponent : public TPersistent, public virtual IInterface {
  RTL_CLASS(TComponent, TPersistent)

 public:
  // Frees the owned components (last first, each one notifying its observers), tells the
  // components that observe this one, and leaves the owner.
  ~TComponent() override;

  // Name (not stored, as the stored form names components itself) and Tag (default 0).
  static void PublishProperties(TPublisher<TComponent>& P);

  TComponent* Owner() const { return FOwner; }
  const String& Name() const { return FName; }
  // Raises EComponentError "'X' is not a valid component name" for a non-empty name that
  // is no identifier, and "A component named X already exists" when a sibling has the
  // name (compared ignoring case). Empty names are allowed and never clash.
  virtual void SetName(const String& NewName);
  NativeInt Tag() const { return FTag; }
  void SetTag(NativeInt Value) { FTag = Value; }

  Integer ComponentCount() const { return static_cast<Integer>(FComponents.size()); }
  // Raises EListError "List index out of bounds (Index)".
  TComponent* Components(Integer Index) const;
  // The position in the owner's components; -1 without an owner.
  Integer ComponentIndex() const;
  // The owned component with that name, ignoring case; nil for an empty name or none.
  TComponent* FindComponent(const String& AName) const;

  // Takes AComponent over (from its former owner) as the last owned component and sends
  // Notification(AComponent, opInsert). Raises EComponentError for nil, for this component
  // or one of its owners, and for a name that an owned component already has; then
  // nothing has changed.
  void InsertComponent(TComponent* AComponent);
  // Sends Notification(AComponent, opRemove) and gives the component up; nothing for a
  // component this one does not own.
  void RemoveComponent(TComponent* AComponent);
  // Frees every owned component, the last first, as this component's own free does: each
  // first gets Destroying, so a timer among them waits for its running handler before any
  // is changed or freed.
  void DestroyComponents();
  // Sets csDestroying on this component and everything it owns: the first step of an
  // owner's free, before it changes any owned component. An override that must settle
  // something first (a timer waiting for its running handler) does so, then calls the
  // inherited step. It may free or take its owner's components. It may run more than once
  // in one free (the component's own free calls it again), so it lets go of what it holds
  // once.
  virtual void Destroying();

  // AComponent hears Notification(this, opRemove) when this component is freed (and this
  // one hears of AComponent's end). Siblings need no link: their owner tells them, also
  // when it frees them itself.
  void FreeNotification(TComponent* AComponent);
  // Drops the link in both directions.
  void RemoveFreeNotification(TComponent* AComponent);

  TComponentState ComponentState() const { return FComponentState; }
  // Design mode for this component and, with SetChildren, everything it owns; components
  // inserted into a designing owner design too.
  void SetDesigning(bool Value, bool SetChildren = true);
  // Reader protocol: Loading sets csLoading and csReading before the stored properties
  // are read, EndReading clears csReading, Loaded clears csLoading once everything read
  // is in place. Overrides of Loaded call the inherited step first. A reader that sets
  // properties of a component already in place (an object read from JSON) brackets them
  // with BeginReading and EndReading alone.
  void Loading();
  void BeginReading();
  void EndReading();
  virtual void Loaded();
  // Streaming (ComponentStreams.h): calls Proc for each child that is stored with this
  // component, in order; Root is the component at the top of the stored tree. The default
  // stores no children.
  virtual void GetChildren(const TGetChildProc& Proc, TComponent* Root);
  // A child read from a stream is placed under Value (the component it was stored with)
  // before its properties are read. The default does nothing.
  virtual void SetParentComponent(TComponent* Value);

  // Components do not count references.
  HRESULT QueryInterface(const TGUID& IID, IInterface** Obj) override;
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }
  bool GetInterface(const TGUID& IID, IInterface*& Obj) override;

 protected:
  TComponent() = default;
  using inherited::Create;
  // The constructor Create(AOwner): joins AOwner's components when AOwner is not nil.
  virtual void Create(TComponent* AOwner);
  // AComponent joined (opInsert) or left or is being freed (opRemove). The default drops
  // the free-notification link to a removed component and passes the notification on to
  // every owned component. Overrides call the inherited step.
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  // Raises EComponentError when NewName differs from CurName (ignoring case) and an owned
  // component already has it.
  virtual void ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName);
  TPersistent* GetOwner() override { return FOwner; }

 private:
  // Takes an owned component out of the list without notifications.
  void Remove(TComponent* AComponent);
  void RemoveFreeNotifications();
  // Destroying for each owned component not being destroyed yet.
  void DestroyingOwned();

  TComponent* FOwner = nullptr;
  String FName;
  NativeInt FTag = 0;
  TComponentState FComponentState;
  std::vector<TComponent*> FComponents;    // owned, in insertion order
  std::vector<TComponent*> FFreeNotifies;  // linked both ways, not owned
};

using TComponentClass = TClassOf<TComponent>;

}  // namespace rtl
