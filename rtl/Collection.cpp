/*
 * Items and collections keep each other's links in step. An item joins or leaves only through
 * SetCollection, which calls the private InsertItem and RemoveItem; these set FCollection, hand
 * out IDs and send Notify and Changed. FUpdateCount gates Update, so BeginUpdate and EndUpdate
 * pairs fold many changes into one Update(nil). Items are owned: Delete, Clear and the destructor
 * detach each item and then release it.
 */
#include "rtl/Collection.h"

#include <algorithm>

#include "rtl/Collections.h"
#include "rtl/Exceptions.h"
#include "rtl/ValueScope.h"

namespace rtl {

// ---- TCollectionItem ----

TCollectionItem::~TCollectionItem() { SetCollection(nullptr); }

void TCollectionItem::Create(TCollection* Collection) {
  inherited::Create();
  SetCollection(Collection);
}

void TCollectionItem::SetCollection(TCollection* Value) {
  // Setting the same collection again changes nothing, so no Notify or Update is sent.
  if (Value == FCollection) return;
  if (FCollection) FCollection->RemoveItem(this);
  if (Value) Value->InsertItem(this);
}

Integer TCollectionItem::Index() const {
  if (!FCollection) return -1;
  const auto& items = FCollection->FItems;
  // An item is listed exactly while FCollection points at its collection, so find always finds it
  // here.
  return static_cast<Integer>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(Integer Value) {
  const Integer current = Index();
  if (current < 0 || current == Value) return;
  FCollection->MoveItem(current, Value);
  // Reports nil, because the order of several items changed.
  Changed(true);
}

void TCollectionItem::SetDisplayName(const String& /*Value*/) { Changed(false); }

void TCollectionItem::Changed(bool AllItems) {
  // Skipped while an update is pending; the final EndUpdate's Update(nil) covers it.
  if (FCollection && FCollection->FUpdateCount == 0) FCollection->Update(AllItems ? nullptr : this);
}

TPersistent* TCollectionItem::GetOwner() { return FCollection; }

String TCollectionItem::GetDisplayName() const { return ClassName(); }

// ---- TCollection ----

void TCollection::Create(TCollectionItemClass ItemClass) {
  inherited::Create();
  FItemClass = ItemClass;
}

TCollection::~TCollection() {
  // Keeping the count above zero means that neither RemoveItem nor Clear's EndUpdate, which only
  // brings the count back to 1, calls Update.
  FUpdateCount = 1;  // the owner is going away: nobody to tell
  Clear();
}

TCollectionItem* TCollection::Add() { return FItemClass.Create(this); }

TCollectionItem* TCollection::Insert(Integer Index) {
  // Checked before Add, so a bad index leaves the collection untouched. Add appends and SetIndex
  // then moves the item: with Count 2, Insert(0) adds at index 2 and moves the item to 0.
  if (Index < 0 || Index > Count()) RaiseListIndexError(Index);
  TCollectionItem* item = Add();
  item->SetIndex(Index);
  return item;
}

void TCollection::Delete(Integer Index) {
  TCollectionItem* item = Items(Index);
  Notify(item, TCollectionNotification::cnDeleting);
  // Leaves while still whole, so Notify and Update see the complete item.
  item->SetCollection(nullptr);
  delete item;
}

void TCollection::Clear() {
  if (FItems.empty()) return;
  BeginUpdate();
  const TRestoreScope endUpdate([this] { EndUpdate(); });
  while (!FItems.empty()) {
    // Released from the last item backwards. SetCollection detaches the item before delete, so its
    // destructor finds no collection to leave.
    TCollectionItem* item = FItems.back();
    item->SetCollection(nullptr);
    delete item;
  }
}

void TCollection::Assign(TPersistent* Source) {
  auto* source = AsOrNil<TCollection>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  if (source == this) return;  // clearing first would lose every item
  BeginUpdate();
  const TRestoreScope endUpdate([this] { EndUpdate(); });
  Clear();
  for (TCollectionItem* item : source->FItems) Add()->Assign(item);
}

void TCollection::BeginUpdate() { ++FUpdateCount; }

void TCollection::EndUpdate() {
  // Changed sends Update(nil) only when this brings the count back to zero, so nested pairs send
  // one Update.
  --FUpdateCount;
  Changed();
}

TCollectionItem* TCollection::Items(Integer Index) const {
  if (Index < 0 || Index >= Count()) RaiseListIndexError(Index);
  return FItems[static_cast<std::size_t>(Index)];
}

void TCollection::SetItem(Integer Index, TCollectionItem* Value) { Items(Index)->Assign(Value); }

TCollectionItem* TCollection::FindItemID(Integer ID) const {
  const auto found =
      std::find_if(FItems.begin(), FItems.end(), [ID](const TCollectionItem* item) { return item->FID == ID; });
  return found == FItems.end() ? nullptr : *found;
}

void TCollection::Changed() {
  if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::InsertItem(TCollectionItem* Item) {
  // Checked before any change, so a rejected item stays outside. FNextID only grows, so a removed
  // item's ID is never handed out again.
  if (!Item->InheritsFrom(FItemClass)) throw EListError(u"Invalid property value");
  FItems.push_back(Item);
  Item->FCollection = this;
  Item->FID = FNextID++;
  Notify(Item, TCollectionNotification::cnAdded);
  Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item) {
  // Notify still sees the item listed and linked to this collection.
  Notify(Item, TCollectionNotification::cnExtracting);
  std::erase(FItems, Item);
  Item->FCollection = nullptr;
  Changed();
}

void TCollection::MoveItem(Integer CurIndex, Integer NewIndex) {
  // Only NewIndex needs a check, because CurIndex comes from Index() of a listed item.
  if (NewIndex < 0 || NewIndex >= Count()) RaiseListIndexError(NewIndex);
  const auto from = FItems.begin() + CurIndex;
  const auto to = FItems.begin() + NewIndex;
  // Rotation keeps the order of the other items: moving index 1 to 3 in A B C D gives A C D B, and
  // moving 3 to 1 gives A D B C.
  if (CurIndex < NewIndex)
    std::rotate(from, from + 1, to + 1);
  else
    std::rotate(to, from, from + 1);
}

// ---- TOwnedCollection ----

void TOwnedCollection::Create(TPersistent* AOwner, TCollectionItemClass ItemClass) {
  inherited::Create(ItemClass);
  FOwner = AOwner;
}

}  // namespace rtl
