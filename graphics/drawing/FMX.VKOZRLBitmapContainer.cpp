// Named bitmaps: the item, the collection and the container.
#include "graphics/drawing/FMX.VKOZRLBitmapContainer.h"

#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"
#include "rtl/StringFunctions.h"

namespace vkozrl {

// ---- TVKOZRLBitmapItem ----

void TVKOZRLBitmapItem::Create(rtl::TCollection* Collection) {
  inherited::Create(Collection);
  FBitmap = CreateTexture();
  // Any edit of the bitmap, including the copies made by SetBitmap and Assign, reports through
  // Changed(false). That reaches the collection's Update and then the container's OnChange.
  FBitmap->SetOnChange([this](rtl::TObject*) { Changed(false); });
}

void TVKOZRLBitmapItem::Assign(rtl::TPersistent* Source) {
  auto* source = rtl::AsOrNil<TVKOZRLBitmapItem>(Source);
  // Any source that is not a TVKOZRLBitmapItem leaves this item untouched and raises no change.
  if (!source) return;
  FBitmap->Assign(source->Bitmap());
  FTag = source->FTag;
  FName = source->FName;
  Changed(false);
}

// The bitmap's own change event reports the change.
void TVKOZRLBitmapItem::SetBitmap(fmx::TBitmap* Value) {
  // The copy fires the bitmap's change handler, so this setter needs no Changed call of its own.
  // Passing the item's own bitmap does nothing.
  if (Value != FBitmap.get()) FBitmap->Assign(Value);
}

void TVKOZRLBitmapItem::SetTag(rtl::Integer Value) {
  // Equal values return early, so listeners hear only real changes. SetName below does the same.
  if (Value == FTag) return;
  FTag = Value;
  Changed(false);
}

void TVKOZRLBitmapItem::SetName(const rtl::String& Value) {
  if (Value == FName) return;
  FName = Value;
  Changed(false);
}

rtl::String TVKOZRLBitmapItem::GetDisplayName() const { return FName; }

// ---- TVKOZRLBitmapCollection ----

void TVKOZRLBitmapCollection::Create(TVKOZRLBitmapContainer* AOwner) {
  inherited::Create(AOwner, GetBitmapItemClass());
}

rtl::TCollectionItemClass TVKOZRLBitmapCollection::GetBitmapItemClass() const { return TVKOZRLBitmapItem::Class(); }

void TVKOZRLBitmapCollection::Update(rtl::TCollectionItem* Item) {
  inherited::Update(Item);
  // Only an owner that is a TVKOZRLBitmapContainer is told. A nil owner or any other kind of owner
  // gets only the base handling.
  if (auto* container = rtl::AsOrNil<TVKOZRLBitmapContainer>(Owner())) container->Changed();
}

// The casts hold because the collection was created with GetBitmapItemClass, whose items are
// TVKOZRLBitmapItem.
TVKOZRLBitmapItem* TVKOZRLBitmapCollection::Add() { return static_cast<TVKOZRLBitmapItem*>(inherited::Add()); }

TVKOZRLBitmapItem* TVKOZRLBitmapCollection::Insert(rtl::Integer Index) {
  return static_cast<TVKOZRLBitmapItem*>(inherited::Insert(Index));
}

TVKOZRLBitmapItem* TVKOZRLBitmapCollection::Items(rtl::Integer Index) const {
  return static_cast<TVKOZRLBitmapItem*>(inherited::Items(Index));
}

void TVKOZRLBitmapCollection::SetItems(rtl::Integer Index, TVKOZRLBitmapItem* Value) { SetItem(Index, Value); }

// ---- TVKOZRLBitmapContainer ----

void TVKOZRLBitmapContainer::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  // The collection comes from the virtual CreateItems, so a descendant can hold its own kind. The
  // unique_ptr makes the container its owner.
  FItems = CreateItems();
}

std::unique_ptr<TVKOZRLBitmapCollection> TVKOZRLBitmapContainer::CreateItems() {
  return std::unique_ptr<TVKOZRLBitmapCollection>(rtl::New<TVKOZRLBitmapCollection>(this));
}

void TVKOZRLBitmapContainer::Changed() { DoChange(); }

void TVKOZRLBitmapContainer::DoChange() {
  if (FOnChange) FOnChange(this);
}

TVKOZRLBitmapItem* TVKOZRLBitmapContainer::GetItem(rtl::Integer AIndex) const {
  // With Count 3, indexes 0 to 2 give items, while -1 or 3 give nullptr instead of reaching the
  // collection's range check.
  return AIndex >= 0 && AIndex < FItems->Count() ? FItems->Items(AIndex) : nullptr;
}

fmx::TBitmap* TVKOZRLBitmapContainer::FindBitmap(rtl::Integer AIndex) const {
  const TVKOZRLBitmapItem* item = GetItem(AIndex);
  return item ? item->Bitmap() : nullptr;
}

fmx::TBitmap* TVKOZRLBitmapContainer::FindBitmap(const rtl::String& AName) const {
  // An empty name returns nil at once, so items with an empty name are never found by name.
  if (AName.empty()) return nullptr;
  // This is a linear scan in index order. When names repeat ignoring case, the lowest index wins.
  for (rtl::Integer i = 0; i < FItems->Count(); ++i)
    if (rtl::AnsiSameText(FItems->Items(i)->Name(), AName)) return FItems->Items(i)->Bitmap();
  return nullptr;
}

void TVKOZRLBitmapContainer::SetItems(TVKOZRLBitmapCollection* Value) { FItems->Assign(Value); }

}  // namespace vkozrl
