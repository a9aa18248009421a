// Bitmaps by display scale: the collection item and the owned collection.
#include "foundation/FMX.VKOZRLTypes.h"

namespace vkozrl {

// ---- TVKOZRLScaledBitmap ----

void TVKOZRLScaledBitmap::PublishProperties(rtl::TPublisher<TVKOZRLScaledBitmap>& P) {
  using T = TVKOZRLScaledBitmap;
  P.Property(u"Bitmap", &T::Bitmap, &T::SetBitmap);
  P.Property(u"BitmapName", &T::BitmapName, &T::SetBitmapName);
  // Scale is written only when IsScaleStored says it should be.
  P.Property(u"Scale", &T::Scale, &T::SetScale).Stored(&T::IsScaleStored);
}

void TVKOZRLScaledBitmap::Create(rtl::TCollection* Collection) {
  inherited::Create(Collection);
  FBitmap = std::make_unique<TVKOZRLBitmap>();
  // Any change to the owned bitmap is reported as a change of this item, which reaches the
  // collection's Update and so its OnChange.
  FBitmap->SetOnChange([this](rtl::TObject*) { Changed(false); });
  // Items start at scale 1.0; Add(1.0) therefore sends no extra notification from SetScale.
  FScale = 1.0f;
}

void TVKOZRLScaledBitmap::Assign(rtl::TPersistent* Source) {
  auto* source = rtl::AsOrNil<TVKOZRLScaledBitmap>(Source);
  // A source that is not a scaled bitmap is ignored, with no error.
  if (!source) return;
  FBitmap->Assign(source->Bitmap());
  FBitmapName = source->FBitmapName;
  FScale = source->FScale;
}

void TVKOZRLScaledBitmap::SetBitmap(TVKOZRLBitmap* Value) {
  // Passing the item's own bitmap is a no-op; any other bitmap is copied, so the caller keeps
  // ownership.
  if (Value == FBitmap.get()) return;
  FBitmap->Assign(Value);
  Changed(false);
}

void TVKOZRLScaledBitmap::SetBitmapName(const rtl::String& Value) {
  if (Value == FBitmapName) return;
  FBitmapName = Value;
  Changed(false);
}

void TVKOZRLScaledBitmap::SetScale(rtl::Single Value) {
  // Unordered (NaN) comparisons count as equal.
  if (!(Value < FScale || Value > FScale)) return;
  FScale = Value;
  Changed(false);
}

// ---- TVKOZRLScaledBitmaps ----

void TVKOZRLScaledBitmaps::PublishProperties(rtl::TPublisher<TVKOZRLScaledBitmaps>& P) {
  P.Property(u"OnChange", rtl::TypeInfo<rtl::TNotifyEvent>());
}

void TVKOZRLScaledBitmaps::Create(rtl::TPersistent* AOwner) { inherited::Create(AOwner, TVKOZRLScaledBitmap::Class()); }

void TVKOZRLScaledBitmaps::Update(rtl::TCollectionItem* Item) {
  inherited::Update(Item);
  // Each item change runs the base update first and then fires OnChange.
  DoChange();
}

void TVKOZRLScaledBitmaps::DoChange() {
  if (FOnChange) FOnChange(this);
}

TVKOZRLScaledBitmap* TVKOZRLScaledBitmaps::Add(rtl::Single Scale) {
  // The base collection creates the item from the class given in Create, which makes this cast
  // sound.
  auto* item = static_cast<TVKOZRLScaledBitmap*>(inherited::Add());
  item->SetScale(Scale);
  return item;
}

TVKOZRLScaledBitmap* TVKOZRLScaledBitmaps::Insert(rtl::Integer Index) {
  return static_cast<TVKOZRLScaledBitmap*>(inherited::Insert(Index));
}

TVKOZRLScaledBitmap* TVKOZRLScaledBitmaps::Insert(rtl::Integer Index, rtl::Single Scale) {
  TVKOZRLScaledBitmap* item = Insert(Index);
  item->SetScale(Scale);
  return item;
}

TVKOZRLScaledBitmap* TVKOZRLScaledBitmaps::AddBitmapFromFile(const rtl::String& FileName, rtl::Single Scale) {
  TVKOZRLScaledBitmap* item = Add(Scale);
  // The item is added before loading, so if the load throws the item stays in the collection with
  // an empty bitmap.
  item->Bitmap()->LoadFromFile(FileName);
  return item;
}

TVKOZRLScaledBitmap* TVKOZRLScaledBitmaps::AddBitmapFromResource(const rtl::String& ResourceName, rtl::Single Scale) {
  return AddBitmapFromResource(ResourceName, rtl::HInstance(), Scale);
}

TVKOZRLScaledBitmap* TVKOZRLScaledBitmaps::AddBitmapFromResource(const rtl::String& ResourceName,
                                                                 rtl::HMODULE AInstance, rtl::Single Scale) {
  TVKOZRLScaledBitmap* item = Add(Scale);
  TVKOZRLBitmapHelper::LoadFromResource(*item->Bitmap(), ResourceName, AInstance);
  return item;
}

TVKOZRLScaledBitmap* TVKOZRLScaledBitmaps::AddBitmap(TVKOZRLBitmap* Bitmap, rtl::Single Scale) {
  return AddDrawBitmap(Bitmap, Scale);
}

TVKOZRLScaledBitmap* TVKOZRLScaledBitmaps::AddDrawBitmap(fmx::TBitmap* Bitmap, rtl::Single Scale) {
  TVKOZRLScaledBitmap* item = Add(Scale);
  item->Bitmap()->Assign(Bitmap);
  return item;
}

TVKOZRLScaledBitmap* TVKOZRLScaledBitmaps::AddBitmapName(const rtl::String& BitmapName, rtl::Single Scale) {
  TVKOZRLScaledBitmap* item = Add(Scale);
  item->SetBitmapName(BitmapName);
  return item;
}

TVKOZRLScaledBitmap* TVKOZRLScaledBitmaps::Items(rtl::Integer Index) const {
  return static_cast<TVKOZRLScaledBitmap*>(inherited::Items(Index));
}

void TVKOZRLScaledBitmaps::SetItems(rtl::Integer Index, TVKOZRLScaledBitmap* Value) { SetItem(Index, Value); }

TVKOZRLScaledBitmap* TVKOZRLScaledBitmaps::GetItemByScale(rtl::Single Scale) const {
  TVKOZRLScaledBitmap* best = nullptr;
  rtl::Single bestScale = 0;
  for (rtl::Integer i = 0; i < Count(); ++i) {
    TVKOZRLScaledBitmap* item = Items(i);
    // An exact match is returned at once.
    if (item->Scale() == Scale) return item;
    // Otherwise the item with the largest scale wins, and the first one is kept on ties. Scales 1,
    // 2 and 3 asked for 1.5 give the item with 3. Items with scale 0 or below are never the
    // fallback, and an empty collection gives nil.
    if (item->Scale() > bestScale) {
      best = item;
      bestScale = item->Scale();
    }
  }
  return best;
}

TVKOZRLBitmap* TVKOZRLScaledBitmaps::GetBitmapByScale(rtl::Single Scale) const {
  TVKOZRLScaledBitmap* item = GetItemByScale(Scale);
  // Nil when no item qualifies.
  return item ? item->Bitmap() : nullptr;
}

void TVKOZRLScaledBitmaps::SetBitmap(rtl::Single Scale, fmx::TBitmap* Value) {
  TVKOZRLScaledBitmap* item = nullptr;
  for (rtl::Integer i = 0; i < Count() && !item; ++i)
    if (Items(i)->Scale() == Scale) item = Items(i);
  if (!item) item = Add(Scale);
  // The value is copied into the item's bitmap, so the caller keeps ownership.
  item->Bitmap()->Assign(Value);
}

}  // namespace vkozrl
