#pragma once
// Named bitmaps that controls, HTML text and the drawing object look up by name.
#include <memory>

#include "graphics/html/FMX.VKOZRLHTMLEngine.h"
#include "platform/ui/Bitmap.h"
#include "rtl/Collection.h"
#include "rtl/Component.h"
#include "rtl/Interfaces.h"

namespace vkozrl {

// One named bitmap. The bitmap comes from the texture factory, so once the library's
// bitmap module has started it is a library bitmap that may hold SVG content.
class TVKOZRLBitmapItem : public rtl::TCollectionItem {
  RTL_CLASS(TVKOZRLBitmapItem, rtl::TCollectionItem)

 public:
  // Copies another item's bitmap, tag and name; other sources are ignored.
  void Assign(rtl::TPersistent* Source) override;

  fmx::TBitmap* Bitmap() const { return FBitmap.get(); }
  // Copies Value into the item's own bitmap; the caller keeps Value.
  void SetBitmap(fmx::TBitmap* Value);
  rtl::Integer Tag() const { return FTag; }
  void SetTag(rtl::Integer Value);
  const rtl::String& Name() const { return FName; }
  void SetName(const rtl::String& Value);

 protected:
  TVKOZRLBitmapItem() = default;
  using inherited::Create;
  void Create(rtl::TCollection* Collection) override;
  // The name.
  rtl::String GetDisplayName() const override;

 private:
  std::unique_ptr<fmx::TBitmap> FBitmap;
  rtl::Integer FTag = 0;
  rtl::String FName;
};

class TVKOZRLBitmapContainer;

// The items of a container; every add, delete and item change reaches the container's
// Changed.
class TVKOZRLBitmapCollection : public rtl::TOwnedCollection {
  RTL_CLASS(TVKOZRLBitmapCollection, rtl::TOwnedCollection)

 public:
  TVKOZRLBitmapItem* Add();
  TVKOZRLBitmapItem* Insert(rtl::Integer Index);
  // Raise rtl::EListError for an index out of range.
  TVKOZRLBitmapItem* Items(rtl::Integer Index) const;
  // Copies Value into the item at Index.
  void SetItems(rtl::Integer Index, TVKOZRLBitmapItem* Value);

 protected:
  TVKOZRLBitmapCollection() = default;
  using rtl::TOwnedCollection::Create;
  // A collection owned by AOwner whose items are of GetBitmapItemClass.
  virtual void Create(TVKOZRLBitmapContainer* AOwner);
  // The item class; descendants answer their own.
  virtual rtl::TCollectionItemClass GetBitmapItemClass() const;
  void Update(rtl::TCollectionItem* Item) override;
};

// A component holding named bitmaps.
class TVKOZRLBitmapContainer : public rtl::TComponent, public TVKOZRLHTMLBitmapLookup {
  RTL_CLASS(TVKOZRLBitmapContainer, rtl::TComponent)

 public:
  // The items changed: DoChange.
  virtual void Changed();
  // The bitmap of the item at AIndex; nil outside the items.
  virtual fmx::TBitmap* FindBitmap(rtl::Integer AIndex) const;
  // The item at AIndex; nil outside the items.
  virtual TVKOZRLBitmapItem* GetItem(rtl::Integer AIndex) const;
  // The bitmap of the first item whose name equals AName ignoring case; nil when none does
  // or AName is empty.
  fmx::TBitmap* FindBitmap(const rtl::String& AName) const override;

  TVKOZRLBitmapCollection* Items() const { return FItems.get(); }
  // Copies Value's items; the caller keeps Value.
  void SetItems(TVKOZRLBitmapCollection* Value);

  const rtl::TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(rtl::TNotifyEvent Value) { FOnChange = std::move(Value); }

 protected:
  TVKOZRLBitmapContainer() = default;
  using inherited::Create;
  void Create(rtl::TComponent* AOwner) override;
  // The collection the container holds; descendants create their own kind.
  virtual std::unique_ptr<TVKOZRLBitmapCollection> CreateItems();
  // Calls OnChange with the container as Sender when it is assigned.
  virtual void DoChange();

 private:
  std::unique_ptr<TVKOZRLBitmapCollection> FItems;
  rtl::TNotifyEvent FOnChange;
};

// Implemented by objects that draw with a bitmap container (exports, prints, hints).
struct IVKOZRLBitmapContainer : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{ED26710D-395F-4971-8AC9-A31083BF2A3C}");
  virtual TVKOZRLBitmapContainer* GetBitmapContainer() = 0;
  virtual void SetBitmapContainer(TVKOZRLBitmapContainer* Value) = 0;
};

}  // namespace vkozrl
