#pragma once
// The platform's persistent collections: TCollection owns items of one item class,
// created through the class reference; TOwnedCollection adds the owner that streaming
// and the items' owners ask for.
//
// Every add, delete, move and item change reaches the virtual Update: with the item when
// one item changed, with nil when the collection as a whole did. Between BeginUpdate and
// the matching EndUpdate nothing reaches it; the last EndUpdate sends one Update(nil).
// Index errors raise EListError "List index out of bounds (<index>)".
#include <vector>

#include "rtl/BaseTypes.h"
#include "rtl/Object.h"

namespace rtl {

class TCollection;

class TCollectionItem : public TPersistent {
  RTL_CLASS(TCollectionItem, TPersistent)

 public:
  // Leaves its collection first.
  ~TCollectionItem() override;

  TCollection* Collection() const { return FCollection; }
  // Leaves the current collection and joins Value (nil: none). Raises EListError
  // "Invalid property value" when the item is not of Value's item class.
  virtual void SetCollection(TCollection* Value);
  // Unique in its collection, never reused: the collection's count of items created.
  Integer ID() const { return FID; }
  // -1 outside a collection.
  Integer Index() const;
  // Moves the item to position Value.
  virtual void SetIndex(Integer Value);
  String DisplayName() const { return GetDisplayName(); }
  // The base keeps no name of its own; it only reports the change.
  virtual void SetDisplayName(const String& Value);

 protected:
  TCollectionItem() = default;
  using inherited::Create;
  // Joins Collection (nil: none).
  virtual void Create(TCollection* Collection);
  // Reports a change to the collection's Update: this item, or nil for AllItems.
  void Changed(bool AllItems);
  TPersistent* GetOwner() override;
  // The class name; descendants answer their own names.
  virtual String GetDisplayName() const;

 private:
  friend class TCollection;
  TCollection* FCollection = nullptr;
  Integer FID = 0;
};

using TCollectionItemClass = TClassOf<TCollectionItem>;

enum class TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollection : public TPersistent {
  RTL_CLASS(TCollection, TPersistent)

 public:
  // Releases the items without sending Update.
  ~TCollection() override;

  // A new item of the item class, at the end.
  TCollectionItem* Add();
  // A new item at Index (0..Count); an index outside raises before anything is added.
  TCollectionItem* Insert(Integer Index);
  // Releases the item at Index.
  void Delete(Integer Index);
  // Releases every item; one Update(nil) at the end.
  void Clear();
  // From another collection: clears this one and adds one item per source item, each
  // copied with the item's Assign; one Update(nil) at the end. Other sources go to
  // the inherited Assign.
  void Assign(TPersistent* Source) override;
  virtual void BeginUpdate();
  virtual void EndUpdate();

  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  TCollectionItem* Items(Integer Index) const;
  // Copies Value into the item at Index with the item's Assign.
  void SetItem(Integer Index, TCollectionItem* Value);
  // Nil when no item has that ID.
  TCollectionItem* FindItemID(Integer ID) const;
  TCollectionItemClass ItemClass() const { return FItemClass; }
  TPersistent* Owner() { return GetOwner(); }

 protected:
  TCollection() = default;
  using inherited::Create;
  virtual void Create(TCollectionItemClass ItemClass);
  // Update(nil) unless an update is pending.
  void Changed();
  // Called for every change while no update is pending; Item is nil when more than
  // one item (or the order) changed.
  virtual void Update(TCollectionItem* /*Item*/) {}
  // Called when an item joined (cnAdded), is about to leave (cnExtracting) or is about
  // to be released by Delete (cnDeleting, before cnExtracting).
  virtual void Notify(TCollectionItem* /*Item*/, TCollectionNotification /*Action*/) {}

 private:
  friend class TCollectionItem;
  void InsertItem(TCollectionItem* Item);
  void RemoveItem(TCollectionItem* Item);
  void MoveItem(Integer CurIndex, Integer NewIndex);

  TCollectionItemClass FItemClass;
  std::vector<TCollectionItem*> FItems;
  Integer FNextID = 0;
  Integer FUpdateCount = 0;
};

class TOwnedCollection : public TCollection {
  RTL_CLASS(TOwnedCollection, TCollection)

 protected:
  TOwnedCollection() = default;
  using inherited::Create;
  virtual void Create(TPersistent* AOwner, TCollectionItemClass ItemClass);
  TPersistent* GetOwner() override { return FOwner; }

 private:
  TPersistent* FOwner = nullptr;
};

}  // namespace rtl
