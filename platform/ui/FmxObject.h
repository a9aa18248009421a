#pragma once
// TFmxObject: a component in a tree of parents and children, as controls and forms are.
//
//   TControl* panel = New<TControl>(Form);   // Form owns the panel (frees it)...
//   panel->SetParent(Form);                  // ...and shows it as its last child
//
// A parent frees its children with itself, whoever owns them; a child that is freed first
// leaves its parent. Children keep the order in which they joined.
#include <vector>

#include "rtl/Component.h"

namespace fmx {

class TFmxObject : public rtl::TComponent {
  RTL_CLASS(TFmxObject, TComponent)

 public:
  // Frees the children (the last first), then leaves the parent.
  ~TFmxObject() override;

  TFmxObject* Parent() const { return FParent; }
  // Leaves the current parent and joins AParent as its last child; nil leaves only.
  // Raises EInvalidOperation for this object or one of its children; then nothing
  // has changed.
  void SetParent(TFmxObject* AParent);
  rtl::Integer ChildrenCount() const { return static_cast<rtl::Integer>(FChildren.size()); }
  // Raises EListError "List index out of bounds (Index)".
  TFmxObject* Children(rtl::Integer Index) const;
  // The position among the parent's children; -1 without a parent.
  rtl::Integer Index() const;
  // Moves this object to that position among its siblings (clamped to them); nothing
  // without a parent.
  void SetIndex(rtl::Integer Value);
  // The nearest object up the parent chain, this one included, that is a root (a form);
  // nil when there is none.
  TFmxObject* Root();
  // True when AObject is this object or lies below it.
  bool IsParentOf(const TFmxObject* AObject) const;

  // Places the children again; the default has nothing to place.
  virtual void Realign() {}

 protected:
  TFmxObject() = default;
  // True for the objects at the top of a tree that take input (forms).
  virtual bool IsRoot() const { return false; }
  // The children changed (one joined, left or moved).
  virtual void ChildrenChanged() {}
  // AObject and its children are leaving the tree below this object (moved elsewhere
  // or freed). The default tells the parent; a root drops what it holds of them.
  virtual void ObjectLeaving(TFmxObject& AObject);

 private:
  void Detach();

  TFmxObject* FParent = nullptr;
  std::vector<TFmxObject*> FChildren;  // owned, in order
};

}  // namespace fmx
