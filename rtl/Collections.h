#pragma once
// The platform's generic lists: TList<T> and TObjectList<T>, which owns its objects.
// Index errors raise EArgumentOutOfRangeException "Argument out of range" as the
// platform's generic lists do. Each instantiation has a class reference named after it
// ("TList<string>", "TObjectList<TShape>"), and every list can be read and filled through
// TGenericList without knowing its item type, as persistence and data binding do.
#include <algorithm>
#include <functional>
#include <vector>

#include "rtl/BaseTypes.h"
#include "rtl/Exceptions.h"
#include "rtl/Object.h"

namespace rtl {

enum class TListNotification { cnAdded, cnRemoved, cnExtracted };

// A generic list seen without its item type. Values travel in the storage classes of
// Rtti.h; a value of another storage class raises EPropertyConvertError, and a list whose
// items have no type description raises it for every value.
class TGenericList : public TObject {
 public:
  virtual Integer Count() const = 0;
  // Nil when the items have no type description.
  virtual const TTypeInfo* ItemType() const = 0;
  virtual TPropValue ItemValue(Integer Index) const = 0;
  virtual void SetItemValue(Integer Index, const TPropValue& Value) = 0;
  // Index may be Count (appends).
  virtual void InsertValue(Integer Index, const TPropValue& Value) = 0;
  virtual void Clear() = 0;
  // True when the list frees the objects it holds.
  virtual bool OwnsItems() const { return false; }
};

namespace detail {

[[noreturn]] void RaiseUntypedListItems();

// The class reference of a generic list instantiation, named "<AGeneric><item type name>".
template <class TListType, class T>
TClass GenericListClass(const char16_t* AGeneric) {
  static const TMetaClass meta(
      std::type_identity<TListType>(),
      [AGeneric] {
        if constexpr (requires { RttiTypeOf(std::type_identity<T>()); }) {
          return String(AGeneric) + TypeInfo<T>()->Name + u">";
        } else {
          return String(AGeneric) + u"?>";
        }
      }(),
      TObject::Class());
  return &meta;
}

}  // namespace detail

template <typename T>
class TList : public TGenericList {
 public:
  static TClass Class() { return detail::GenericListClass<TList, T>(u"TList<"); }
  TClass ClassType() const override { return Class(); }

  // Answers <0, 0 or >0 like the platform's comparers.
  using TComparison = std::function<int(const T& Left, const T& Right)>;
  using const_iterator = typename std::vector<T>::const_iterator;

  TList() = default;
  // Runs no notifications: a list that owns its items releases them in its own destructor.
  ~TList() override = default;

  Integer Count() const override { return static_cast<Integer>(FItems.size()); }
  const T& Items(Integer Index) const {
    CheckIndex(Index, Count() - 1);
    return FItems[static_cast<std::size_t>(Index)];
  }
  // Storing the item that is already there changes nothing (an owning list keeps it).
  void SetItem(Integer Index, const T& Value) {
    CheckIndex(Index, Count() - 1);
    if (FItems[static_cast<std::size_t>(Index)] == Value) return;
    T old = std::move(FItems[static_cast<std::size_t>(Index)]);
    FItems[static_cast<std::size_t>(Index)] = Value;
    Notify(old, TListNotification::cnRemoved);
    Notify(Value, TListNotification::cnAdded);
  }
  const T& First() const { return Items(0); }
  const T& Last() const { return Items(Count() - 1); }

  // The new item's index.
  Integer Add(const T& Value) {
    FItems.push_back(Value);
    Notify(Value, TListNotification::cnAdded);
    return Count() - 1;
  }
  // Index may be Count (appends).
  void Insert(Integer Index, const T& Value) {
    CheckIndex(Index, Count());
    FItems.insert(FItems.begin() + Index, Value);
    Notify(Value, TListNotification::cnAdded);
  }
  void Delete(Integer Index) { RemoveAt(Index, TListNotification::cnRemoved); }
  // Removes the first item equal to Value; its former index, -1 when there is none.
  Integer Remove(const T& Value) {
    const Integer index = IndexOf(Value);
    if (index >= 0) RemoveAt(index, TListNotification::cnRemoved);
    return index;
  }
  // Takes the first item equal to Value out of the list without releasing it; a
  // default T when there is none.
  T Extract(const T& Value) {
    const Integer index = IndexOf(Value);
    if (index < 0) return T();
    return RemoveAt(index, TListNotification::cnExtracted);
  }
  void Clear() override {
    while (!FItems.empty()) RemoveAt(Count() - 1, TListNotification::cnRemoved);
  }

  // -1 when absent.
  Integer IndexOf(const T& Value) const {
    const auto found = std::find(FItems.begin(), FItems.end(), Value);
    return found == FItems.end() ? -1 : static_cast<Integer>(found - FItems.begin());
  }
  bool Contains(const T& Value) const { return IndexOf(Value) >= 0; }

  // Stable, so equal items keep their order; a comparer that is not a consistent order
  // gives an unspecified order but never touches memory outside the list.
  void Sort() { std::stable_sort(FItems.begin(), FItems.end()); }
  void Sort(const TComparison& Comparer) {
    std::stable_sort(FItems.begin(), FItems.end(), [&Comparer](const T& a, const T& b) { return Comparer(a, b) < 0; });
  }

  const_iterator begin() const { return FItems.begin(); }
  const_iterator end() const { return FItems.end(); }

  const TTypeInfo* ItemType() const override {
    if constexpr (kTyped) {
      return TypeInfo<T>();
    } else {
      return nullptr;
    }
  }
  TPropValue ItemValue(Integer Index) const override {
    if constexpr (kTyped) {
      return detail::ToPropValue<T>(Items(Index));
    } else {
      detail::RaiseUntypedListItems();
    }
  }
  void SetItemValue(Integer Index, const TPropValue& Value) override { SetItem(Index, FromValue(Value)); }
  void InsertValue(Integer Index, const TPropValue& Value) override { Insert(Index, FromValue(Value)); }

 protected:
  // Called after an item entered or left the list.
  virtual void Notify(const T& /*Item*/, TListNotification /*Action*/) {}

 private:
  static constexpr bool kTyped = requires { RttiTypeOf(std::type_identity<T>()); };

  static T FromValue(const TPropValue& Value) {
    if constexpr (kTyped) {
      return detail::FromPropValue<T>(detail::ConvertPropValue(Value, TypeInfo<T>()->Kind));
    } else {
      detail::RaiseUntypedListItems();
    }
  }
  static void CheckIndex(Integer Index, Integer Max) {
    if (Index < 0 || Index > Max) RaiseArgumentOutOfRange();
  }
  T RemoveAt(Integer Index, TListNotification Action) {
    CheckIndex(Index, Count() - 1);
    T item = std::move(FItems[static_cast<std::size_t>(Index)]);
    FItems.erase(FItems.begin() + Index);
    Notify(item, Action);
    return item;
  }

  std::vector<T> FItems;
};

// A list of objects that, while OwnsObjects is on, releases every object that is
// deleted, removed, replaced or cleared, and all it holds when it is destroyed.
// Extract hands an object back without releasing it.
template <typename T>
class TObjectList : public TList<T*> {
 public:
  static TClass Class() { return detail::GenericListClass<TObjectList, T*>(u"TObjectList<"); }
  TClass ClassType() const override { return Class(); }
  explicit TObjectList(bool AOwnsObjects = true) : FOwnsObjects(AOwnsObjects) {}
  ~TObjectList() override {
    if (FOwnsObjects)
      for (T* item : *this) delete item;
  }

  bool OwnsObjects() const { return FOwnsObjects; }
  bool OwnsItems() const override { return FOwnsObjects; }
  void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }

 protected:
  void Notify(T* const& Item, TListNotification Action) override {
    if (FOwnsObjects && Action == TListNotification::cnRemoved) delete Item;
  }

 private:
  bool FOwnsObjects;
};

}  // namespace rtl
