// Optimize and FindConflicts: the operations that look at all states at once.
#include <memory>
#include <vector>

#include "foundation/FMX.VKOZRLUtils.h"
#include "state/FMX.VKOZRLStateManager.h"
#include "state/StateDocument.h"

namespace vkozrl {

namespace {

using TGroup = std::vector<std::unique_ptr<TVKOZRLStateManagerJSONValue>>;

// The text values are compared by; empty for a missing value.
String TextOf(const rtl::TJSONValue* AValue) { return AValue ? AValue->ToString() : String(); }

// True when the values' texts differ.
bool CompareValues(const TVKOZRLStateManagerJSONValueArray& AValues) {
  if (AValues.empty()) return false;
  const String reference = TextOf(AValues[0]);
  for (size_t i = 1; i < AValues.size(); ++i)
    if (TextOf(AValues[i]) != reference) return true;
  return false;
}

void RemoveFromParent(const TVKOZRLStateManagerJSONValue& AElement) {
  if (auto* parent = rtl::AsOrNil<rtl::TJSONObject>(AElement.ParentValue())) parent->RemovePair(AElement.ValueName());
}

bool IsEmptyObject(const rtl::TJSONValue* AValue) {
  const auto* object = rtl::AsOrNil<rtl::TJSONObject>(AValue);
  return object && object->Count() == 0;
}

// Strips from the group's values (one per state, the reference first) every leaf that is
// the same in all of them, and the objects that become empty by it. At the root (the
// array entries) nothing is removed, so every entry keeps its place.
void CompareObjects(const TGroup& AGroup, bool ARoot) {
  if (AGroup.empty()) return;
  rtl::TJSONValue* reference = AGroup[0]->Value();
  if (auto* object = rtl::AsOrNil<rtl::TJSONObject>(reference)) {
    std::vector<String> names;
    for (rtl::Integer i = 0; i < object->Count(); ++i) names.push_back(object->Pairs(i)->Name());
    for (const String& name : names) {
      TGroup members;
      for (const auto& element : AGroup)
        members.push_back(std::make_unique<TVKOZRLStateManagerJSONValue>(
            element->Value(), TVKOZRLUtils::GetJSONValue(element->Value(), name), name));
      CompareObjects(members, false);
    }
    if (!ARoot)
      for (const auto& element : AGroup)
        if (IsEmptyObject(element->Value())) RemoveFromParent(*element);
    return;
  }
  if (!reference || ARoot) return;
  TVKOZRLStateManagerJSONValueArray values;
  for (const auto& element : AGroup) values.push_back(element->Value());
  if (CompareValues(values)) return;
  for (const auto& element : AGroup) RemoveFromParent(*element);
}

}  // namespace

void TVKOZRLCustomStateManager::Optimize() {
  std::vector<std::unique_ptr<TVKOZRLStateManagerRootJSONValue>> roots;
  for (TVKOZRLStateManagerItem* state : *FStates)
    if (std::unique_ptr<rtl::TJSONValue> tree = TVKOZRLUtils::ParseJSON(state->Content()))
      roots.push_back(std::make_unique<TVKOZRLStateManagerRootJSONValue>(state, std::move(tree)));
  // One state never differs from itself: pruning it alone would empty every entry.
  if (roots.size() < 2) return;
  rtl::TJSONArray* components = statedocument::Components(roots[0]->Value());
  for (rtl::Integer j = 0; components && j < components->Count(); ++j) {
    rtl::TJSONValue* entry = components->Items(j);
    auto* entryObject = rtl::AsOrNil<rtl::TJSONObject>(entry);
    if (!entryObject) continue;
    const String name = statedocument::EntryName(*entryObject);
    // Entries are paired by position, not by control name.
    TGroup group;
    group.push_back(std::make_unique<TVKOZRLStateManagerJSONValue>(components, entry, name));
    for (size_t k = 1; k < roots.size(); ++k)
      if (rtl::TJSONArray* other = statedocument::Components(roots[k]->Value()))
        group.push_back(std::make_unique<TVKOZRLStateManagerJSONValue>(
            other, j < other->Count() ? other->Items(j) : nullptr, name));
    CompareObjects(group, true);
  }
  for (const auto& root : roots) root->State()->SetContent(root->Value()->ToString());
}

bool TVKOZRLCustomStateManager::FindConflicts(rtl::TStrings& AConflictedControlNames) {
  bool result = false;
  const statedocument::TControlNames names(FControl);
  for (TVKOZRLStateManagerItem* state : *FStates) {
    const std::unique_ptr<rtl::TJSONValue> document = TVKOZRLUtils::ParseJSON(state->Content());
    rtl::TJSONArray* components = statedocument::Components(document.get());
    if (!components) continue;
    for (rtl::Integer i = 0; i < components->Count(); ++i) {
      auto* entry = rtl::AsOrNil<rtl::TJSONObject>(components->Items(i));
      if (!entry) continue;
      const String name = statedocument::EntryName(*entry);
      // An entry Optimize emptied to {} names no control.
      if (name.empty() || names.Find(name)) continue;
      result = true;
      const String stateName = state->GetName();
      const String listed = AConflictedControlNames.Values(stateName);
      AConflictedControlNames.SetValues(stateName, listed.empty() ? name : listed + u"," + name);
    }
  }
  return result;
}

}  // namespace vkozrl
