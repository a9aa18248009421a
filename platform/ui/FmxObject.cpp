/*
 * Keeps each object's parent pointer and its parent's ordered child list in step. SetParent,
 * SetIndex and Detach change them together and report each change to the parent through
 * ChildrenChanged. Before a child is taken out, ObjectLeaving runs up the parent chain while the
 * child is still listed. Destruction frees the children from the back, and each one removes itself
 * from the list, so the loop ends when the list is empty.
 */
#include "platform/ui/FmxObject.h"

#include <algorithm>

#include "rtl/Exceptions.h"

namespace fmx {

TFmxObject::~TFmxObject() {
  Destroying();
  while (!FChildren.empty()) delete FChildren.back();  // each child detaches itself
  Detach();
}

void TFmxObject::SetParent(TFmxObject* AParent) {
  if (AParent == FParent) return;
  // The check runs before Detach, so a refused parent leaves the tree as it was.
  // IsParentOf(AParent) is also true when AParent is this object.
  if (AParent && IsParentOf(AParent))
    throw rtl::EInvalidOperation(u"TFmxObject: an object cannot be the parent of itself or of one of its parents");
  Detach();
  if (!AParent) return;
  FParent = AParent;
  AParent->FChildren.push_back(this);
  AParent->ChildrenChanged();
}

TFmxObject* TFmxObject::Children(rtl::Integer Index) const {
  if (Index < 0 || Index >= ChildrenCount()) rtl::RaiseListIndexError(Index);
  return FChildren[static_cast<std::size_t>(Index)];
}

rtl::Integer TFmxObject::Index() const {
  if (!FParent) return -1;
  const auto& siblings = FParent->FChildren;
  return static_cast<rtl::Integer>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void TFmxObject::SetIndex(rtl::Integer Value) {
  if (!FParent) return;
  auto& siblings = FParent->FChildren;
  const auto last = static_cast<rtl::Integer>(siblings.size()) - 1;
  const rtl::Integer from = Index();
  // With three siblings, last is 2, so a Value of 7 becomes 2 and -1 becomes 0. Erasing first
  // means inserting at to always stays within the shortened list.
  const rtl::Integer to = std::clamp(Value, 0, last);
  if (from == to) return;
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + to, this);
  FParent->ChildrenChanged();
}

TFmxObject* TFmxObject::Root() {
  for (TFmxObject* object = this; object; object = object->FParent)
    if (object->IsRoot()) return object;
  return nullptr;
}

void TFmxObject::ObjectLeaving(TFmxObject& AObject) {
  if (FParent) FParent->ObjectLeaving(AObject);
}

bool TFmxObject::IsParentOf(const TFmxObject* AObject) const {
  for (const TFmxObject* object = AObject; object; object = object->FParent)
    if (object == this) return true;
  return false;
}

void TFmxObject::Detach() {
  TFmxObject* parent = FParent;
  if (!parent) return;
  parent->ObjectLeaving(*this);
  std::erase(parent->FChildren, this);
  FParent = nullptr;
  // A parent being freed has nothing left to place.
  if (!parent->ComponentState().Contains(rtl::csDestroying)) parent->ChildrenChanged();
}

}  // namespace fmx
