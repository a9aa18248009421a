#include "rtl/Component.h"

#include <algorithm>

#include "rtl/Characters.h"
#include "rtl/Collections.h"
#include "rtl/StringFunctions.h"

namespace rtl {

namespace {

// A letter or "_" first, then letters, digits and "_".
bool IsValidIdent(const String& Ident) {
  if (Ident.empty()) return false;
  auto isAlpha = [](Char c) { return c == u'_' || IsLetter(c); };
  if (!isAlpha(Ident.front())) return false;
  return std::all_of(Ident.begin() + 1, Ident.end(), [&](Char c) { return isAlpha(c) || (c >= u'0' && c <= u'9'); });
}

void Unlink(std::vector<TComponent*>& List, TComponent* Item) {
  List.erase(std::remove(List.begin(), List.end(), Item), List.end());
}

void Link(std::vector<TComponent*>& List, TComponent* Item) {
  if (std::find(List.begin(), List.end(), Item) == List.end()) List.push_back(Item);
}

const TTypeInfo kNativeIntType(sizeof(NativeInt) == 8 ? tkInt64 : tkInteger, u"NativeInt");

}  // namespace

void TComponent::PublishProperties(TPublisher<TComponent>& P) {
  P.Property(u"Name", &TComponent::FName, &TComponent::SetName).Stored(false);
  P.Property(u"Tag", &TComponent::FTag, &TComponent::FTag, &kNativeIntType).Default(0);
}

TComponent::~TComponent() {
  Destroying();
  RemoveFreeNotifications();
  DestroyComponents();
  if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::Create(TComponent* AOwner) {
  if (AOwner) AOwner->InsertComponent(this);
}

void TComponent::SetName(const String& NewName) {
  if (FName == NewName) return;
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError(u"'" + NewName + u"' is not a valid component name");
  if (FOwner) FOwner->ValidateRename(this, FName, NewName);
  FName = NewName;
}

TComponent* TComponent::Components(Integer Index) const {
  if (Index < 0 || Index >= ComponentCount()) RaiseListIndexError(Index);
  return FComponents[static_cast<std::size_t>(Index)];
}

Integer TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  const auto& siblings = FOwner->FComponents;
  return static_cast<Integer>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

TComponent* TComponent::FindComponent(const String& AName) const {
  if (AName.empty()) return nullptr;
  for (TComponent* c : FComponents)
    if (SameText(c->FName, AName)) return c;
  return nullptr;
}

void TComponent::ValidateRename(TComponent* /*AComponent*/, const String& CurName, const String& NewName) {
  if (!SameText(CurName, NewName) && FindComponent(NewName))
    throw EComponentError(u"A component named " + NewName + u" already exists");
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (!AComponent) throw EComponentError(u"Cannot insert a nil component");
  for (const TComponent* owner = this; owner; owner = owner->FOwner)
    if (owner == AComponent) throw EComponentError(u"A component cannot own itself or one of its owners");
  if (AComponent->FOwner == this) {
    RemoveComponent(AComponent);
  } else {
    ValidateRename(AComponent, String(), AComponent->FName);
    if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
  }
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
  if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->FOwner != this) return;
  Notification(AComponent, opRemove);
  Remove(AComponent);
}

void TComponent::Remove(TComponent* AComponent) {
  Unlink(FComponents, AComponent);
  AComponent->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
  // As in the owner's own free, every child settles (a timer waits for its running handler)
  // before any is changed or freed.
  DestroyingOwned();
  while (!FComponents.empty()) {
    TComponent* child = FComponents.back();
    // One that joined meanwhile settles before it goes too; its override may change the list.
    if (!child->FComponentState.Contains(csDestroying)) {
      child->Destroying();
      if (FComponents.empty() || FComponents.back() != child) continue;
    }
    // Siblings that watch a child rely on the owner's notification.
    if (child->FComponentState.Contains(csFreeNotification)) {
      RemoveComponent(child);
    } else {
      Remove(child);
    }
    delete child;
  }
}

void TComponent::Destroying() {
  if (FComponentState.Contains(csDestroying)) return;
  FComponentState.Include(csDestroying);
  DestroyingOwned();
}

void TComponent::DestroyingOwned() {
  // First to last, each once. An override, or a call the main thread runs while a timer
  // waits, may free or take components: after a change the walk starts over, passing over
  // those already being destroyed.
  for (std::size_t i = 0; i < FComponents.size();) {
    TComponent* child = FComponents[i];
    if (!child->FComponentState.Contains(csDestroying)) child->Destroying();
    i = i < FComponents.size() && FComponents[i] == child ? i + 1 : 0;
  }
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent) RemoveFreeNotification(AComponent);
  // Walk from the end and re-clamp: a notified component may free or take others.
  Integer i = ComponentCount() - 1;
  while (i >= 0) {
    FComponents[static_cast<std::size_t>(i)]->Notification(AComponent, Operation);
    i = std::min(i - 1, ComponentCount() - 1);
  }
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  if (!FOwner || AComponent->FOwner != FOwner) {
    Link(FFreeNotifies, AComponent);
    Link(AComponent->FFreeNotifies, this);
  }
  // Siblings hear of each other through the owner they share, which tells its components of
  // the end of those marked, whichever of the two asked.
  FComponentState.Include(csFreeNotification);
  AComponent->FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  Unlink(FFreeNotifies, AComponent);
  if (AComponent) Unlink(AComponent->FFreeNotifies, this);
}

void TComponent::RemoveFreeNotifications() {
  while (!FFreeNotifies.empty()) {
    TComponent* observer = FFreeNotifies.back();
    // Unlinked first, so an override that skips the inherited step cannot loop here.
    RemoveFreeNotification(observer);
    observer->Notification(this, opRemove);
  }
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
  if (Value) {
    FComponentState.Include(csDesigning);
  } else {
    FComponentState.Exclude(csDesigning);
  }
  if (SetChildren)
    for (TComponent* child : FComponents) child->SetDesigning(Value, true);
}

void TComponent::Loading() {
  FComponentState.Include(csLoading);
  FComponentState.Include(csReading);
}

void TComponent::BeginReading() { FComponentState.Include(csReading); }

void TComponent::EndReading() { FComponentState.Exclude(csReading); }

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::GetChildren(const TGetChildProc& /*Proc*/, TComponent* /*Root*/) {}

void TComponent::SetParentComponent(TComponent* /*Value*/) {}

HRESULT TComponent::QueryInterface(const TGUID& IID, IInterface** Obj) {
  return detail::QueryObjectInterface(*this, IID, Obj);
}

bool TComponent::GetInterface(const TGUID& IID, IInterface*& Obj) {
  return detail::FindInterface<IInterface>(this, IID, Obj) || TPersistent::GetInterface(IID, Obj);
}

}  // namespace rtl
