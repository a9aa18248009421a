// The reader's link passes (class rules, clip paths, paint servers, templates) and the view
// rectangle. The passes look ids and classes up in hash indexes built once per pass, so a
// large document links in linear time; what they link is what a pairwise comparison in
// document order would link.
#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"

namespace vkozrl {

namespace {

using TElement = TVKOZRLGraphicsSVGElement;

// The first position of a key, and every element with an id, in list order.
struct TDefinitionIndex {
  std::unordered_map<String, rtl::Integer> FirstByClass;      // ClassRefID
  std::unordered_map<String, rtl::Integer> FirstByReference;  // URLRefID or ClipPathRefID
  std::unordered_map<String, std::vector<TElement*>> ByID;

  explicit TDefinitionIndex(const TVKOZRLGraphicsSVGElementList& AList) {
    for (rtl::Integer i = 0; i < AList.Count(); ++i) {
      TElement* d = AList.Items(i);
      if (!d->ClassRefID().empty()) FirstByClass.emplace(d->ClassRefID(), i);
      if (!d->URLRefID().empty()) FirstByReference.emplace(d->URLRefID(), i);
      if (!d->ClipPathRefID().empty()) FirstByReference.emplace(d->ClipPathRefID(), i);
      if (!d->ID().empty()) ByID[d->ID()].push_back(d);
    }
  }

  static std::optional<rtl::Integer> Find(const std::unordered_map<String, rtl::Integer>& AMap, const String& AKey) {
    if (AKey.empty()) return std::nullopt;
    const auto found = AMap.find(AKey);
    return found == AMap.end() ? std::nullopt : std::optional<rtl::Integer>(found->second);
  }

  const std::vector<TElement*>& WithID(const String& AID) const {
    static const std::vector<TElement*> kNone;
    const auto found = ByID.find(AID);
    return found == ByID.end() ? kNone : found->second;
  }
};

// The last element of AList with each id: a later one replaces an earlier.
std::unordered_map<String, TElement*> LastByID(const TVKOZRLGraphicsSVGElementClassList& AList) {
  std::unordered_map<String, TElement*> index;
  for (TElement* p : AList)
    if (!p->ID().empty()) index[p->ID()] = p;
  return index;
}

TElement* Lookup(const std::unordered_map<String, TElement*>& AIndex, const String& AID) {
  if (AID.empty()) return nullptr;
  const auto found = AIndex.find(AID);
  return found == AIndex.end() ? nullptr : found->second;
}

// The shape that stands for a definition: its last child; nil for a definition without
// children, which links nothing.
TElement* LastChild(TElement* AElement) {
  if (!AElement->HasElements() || AElement->GetElements()->Count() == 0) return nullptr;
  return AElement->GetElements()->Last();
}

bool IsFinite(const TRectF& R) {
  return std::isfinite(R.Left) && std::isfinite(R.Top) && std::isfinite(R.Right) && std::isfinite(R.Bottom);
}

}  // namespace

void TVKOZRLGraphicsSVGImport::UpdateViewRect(TVKOZRLGraphicsSVGElement* AElement, const TRectF& ARect) {
  TVKOZRLGraphicsMatrix toRoot = MatrixIdentity();
  for (const TElement* e = AElement; e->FParent; e = e->FParent) {
    const TVKOZRLGraphicsSVGElementType type = e->FParent->FType;
    if (type != etContainer && type != etText && type != etTextSpan && type != etTextPath) break;
    if (!IsMatrixEmpty(e->FParent->FMatrix)) toRoot = MatrixMultiply(toRoot, e->FParent->FMatrix);
  }
  TVKOZRLGraphicsPath box;
  box.AddRectangle(ARect, 0, 0);
  box.ApplyMatrix(toRoot);
  const TRectF b = box.GetBounds();
  // A coordinate out of range would stretch the view over everything else.
  if (!IsFinite(b)) return;
  FViewRect = TRectF(std::min(FViewRect.Left, b.Left), std::min(FViewRect.Top, b.Top),
                     std::max(FViewRect.Right, b.Right), std::max(FViewRect.Bottom, b.Bottom));
}

void TVKOZRLGraphicsSVGImport::LinkClasses(const TVKOZRLGraphicsSVGElementClassList& AClassList,
                                           TVKOZRLGraphicsSVGElementList& AList) {
  if (AList.Count() == 0) return;
  const TDefinitionIndex index(AList);
  // Depth first, a referenced element's children right after it, as nested passes would.
  const auto link = [&](const auto& self, TElement* c) -> void {
    const std::optional<rtl::Integer> byClass = TDefinitionIndex::Find(index.FirstByClass, c->FClassRefID);
    const std::optional<rtl::Integer> byReference = TDefinitionIndex::Find(index.FirstByReference, c->FID);
    if (!byClass && !byReference) return;
    if (byClass && (!byReference || *byClass <= *byReference)) {
      TElement* d = AList.Items(*byClass);
      if (!d->FClipPathRefID.empty()) {
        for (TElement* g : index.WithID(d->FClipPathRefID))
          if (TElement* shape = LastChild(g)) {
            c->FClipPathRef = shape;
            c->FClassRef = shape->FClassRef;
          }
      } else if (!d->FURLRefID.empty()) {
        for (TElement* g : index.WithID(d->FURLRefID)) {
          if (g->FType == etLinearGradient || g->FType == etRadialGradient)
            c->FPatternRef = g;
          else if (TElement* shape = LastChild(g))
            c->FClassRef = shape->FClassRef;
        }
      } else {
        c->FClassRef = d;
      }
    } else if (c->HasElements()) {
      for (TElement* child : *c->GetElements()) self(self, child);
    }
  };
  for (TElement* c : AClassList) link(link, c);
}

void TVKOZRLGraphicsSVGImport::LinkPatterns(const TVKOZRLGraphicsSVGElementClassList& APatternList,
                                            TVKOZRLGraphicsSVGElementList& AList) {
  if (AList.Count() == 0) return;
  const std::unordered_map<String, TElement*> patterns = LastByID(APatternList);
  const auto link = [&](const auto& self, const TVKOZRLGraphicsSVGElementList& AElements) -> void {
    for (TElement* e : AElements) {
      if (TElement* p = Lookup(patterns, e->FURLRefID)) e->FPatternRef = p;
      if (e->HasElements()) self(self, *e->GetElements());
    }
  };
  link(link, AList);
}

void TVKOZRLGraphicsSVGImport::LinkPatternHRef(const TVKOZRLGraphicsSVGElementClassList& AList1,
                                               const TVKOZRLGraphicsSVGElementClassList& AList2) {
  if (AList2.Count() == 0) return;
  const std::unordered_map<String, TElement*> templates = LastByID(AList1);
  for (TElement* q : AList2)
    if (TElement* p = Lookup(templates, q->FHRefID)) q->FHRefRef = p;
  // A template chain that comes back to where it started would be followed for ever: the
  // link that closes the loop is dropped.
  std::unordered_set<TElement*> finished;
  for (TElement* q : AList2) {
    std::unordered_set<TElement*> chain;
    for (TElement* e = q; e && !finished.contains(e); e = e->FHRefRef) {
      if (e->FHRefRef && chain.contains(e->FHRefRef)) {
        e->FHRefRef = nullptr;
        break;
      }
      chain.insert(e);
    }
    finished.insert(chain.begin(), chain.end());
  }
}

}  // namespace vkozrl
