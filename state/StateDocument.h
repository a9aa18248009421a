#pragma once
// Internal to state/: how every reader of a state document sees it, whether capture wrote it
// or Optimize pruned it.
#include <unordered_map>
#include <vector>

#include "rtl/Json.h"
#include "rtl/StringFunctions.h"
#include "state/FMX.VKOZRLStateManager.h"

namespace vkozrl::statedocument {

// The "components" array of a parsed document; nil when there is none.
inline rtl::TJSONArray* Components(rtl::TJSONValue* ADocument) {
  auto* document = rtl::AsOrNil<rtl::TJSONObject>(ADocument);
  return document ? rtl::AsOrNil<rtl::TJSONArray>(document->GetValue(u"components")) : nullptr;
}

// The control name of an entry: the name of its first member, empty for an empty object.
inline rtl::String EntryName(const rtl::TJSONObject& AEntry) {
  return AEntry.Count() > 0 ? AEntry.Pairs(0)->Name() : rtl::String();
}

// The names a look-up can match under a root, upper-cased, each with the object the look-up
// finds for it. Built in the look-up's order of preference, the first object of a name
// wins: the root, then at every node its children before anything inside them, and the
// subtrees in child order. Nodes that capture does not write match nothing, but their
// subtrees are searched as capture walks them.
class TControlNames {
 public:
  explicit TControlNames(fmx::TFmxObject* ARoot) {
    if (!ARoot) return;
    Add(ARoot);
    AddBelow(ARoot);
  }

  fmx::TFmxObject* Find(const rtl::String& AName) const {
    const auto found = FNames.find(rtl::UpperCase(AName));
    return found == FNames.end() ? nullptr : found->second;
  }

 private:
  void Add(fmx::TFmxObject* AObject) {
    if (!AObject->Name().empty()) FNames.emplace(rtl::UpperCase(AObject->Name()), AObject);
  }

  void AddBelow(fmx::TFmxObject* ANode) {
    const rtl::Integer count = TVKOZRLCustomStateManager::GetControlsCount(ANode);
    std::vector<fmx::TFmxObject*> children;
    children.reserve(static_cast<size_t>(count));
    for (rtl::Integer i = 0; i < count; ++i)
      if (fmx::TFmxObject* child = TVKOZRLCustomStateManager::GetControls(ANode, i)) children.push_back(child);
    for (fmx::TFmxObject* child : children)
      if (TVKOZRLCustomStateManager::CanPersist(child)) Add(child);
    // A form's owned components are its children already, however deep they sit.
    if (rtl::Is<fmx::TCommonCustomForm>(ANode)) return;
    for (fmx::TFmxObject* child : children) AddBelow(child);
  }

  std::unordered_map<rtl::String, fmx::TFmxObject*> FNames;
};

}  // namespace vkozrl::statedocument
