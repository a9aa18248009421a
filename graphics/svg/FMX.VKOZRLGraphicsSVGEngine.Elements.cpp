// The SVG element model: presence tests and the sub-objects made on first use.
#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"

namespace vkozrl {

namespace {

// The string "default" marks a value that was not given; every test below compares with it
// case-sensitively.
const String kDefault = u"default";

// A colour value that paints: not "none", "transparent" or "default" (exact case).
bool IsColorGiven(const String& AValue) { return AValue != u"none" && AValue != u"transparent" && AValue != kDefault; }

}  // namespace

TVKOZRLGraphicsSVGElement::~TVKOZRLGraphicsSVGElement() = default;

// Colour tests also treat "none" and "transparent" as absent, unlike the tests below, which
// exclude only "default".
bool TVKOZRLGraphicsSVGElement::HasFillColor() const { return IsColorGiven(FFillColorValue); }
bool TVKOZRLGraphicsSVGElement::HasStrokeColor() const { return IsColorGiven(FStrokeColorValue); }
bool TVKOZRLGraphicsSVGElement::HasStopColor() const { return IsColorGiven(FStopColorValue); }
bool TVKOZRLGraphicsSVGElement::HasStrokeWidth() const { return FStrokeWidthValue != kDefault; }
bool TVKOZRLGraphicsSVGElement::HasOpacity() const { return FOpacityValue != kDefault; }
bool TVKOZRLGraphicsSVGElement::HasFillOpacity() const { return FFillOpacityValue != kDefault; }
bool TVKOZRLGraphicsSVGElement::HasOffset() const { return FOffsetValue != kDefault; }
bool TVKOZRLGraphicsSVGElement::HasStopOpacity() const { return FStopOpacityValue != kDefault; }
bool TVKOZRLGraphicsSVGElement::HasFontSize() const { return FFontSizeValue != kDefault; }
bool TVKOZRLGraphicsSVGElement::HasPreserveAspectRatio() const { return FPreserveAspectRatioValue != kDefault; }

// The list is created on the first request, so callers never receive null.
TVKOZRLGraphicsSVGElementList* TVKOZRLGraphicsSVGElement::GetElements() {
  if (!FElements) FElements = std::make_unique<TVKOZRLGraphicsSVGElementList>(true);
  return FElements.get();
}

TVKOZRLGraphicsSVGElementPathList* TVKOZRLGraphicsSVGElement::GetPaths() {
  if (!FPaths) FPaths = std::make_unique<TVKOZRLGraphicsSVGElementPathList>(true);
  return FPaths.get();
}

TVKOZRLBitmap* TVKOZRLGraphicsSVGElement::GetBitmap() {
  // The bitmap, made by rtl::New on first use, is owned by FBitmap and freed with the element.
  if (!FBitmap) FBitmap.reset(rtl::New<TVKOZRLBitmap>());
  return FBitmap.get();
}

// This creates nothing: it returns null when no path list exists or the list is empty; otherwise
// it returns the path added last.
TVKOZRLGraphicsPath* TVKOZRLGraphicsSVGElement::GetActivePath() const {
  if (!FPaths || FPaths->Count() == 0) return nullptr;
  return FPaths->Last();
}

// The combined path is null when no path list was ever made, and empty when the list has no paths.
// Paths added after the first call are not included, because the path is never rebuilt.
TVKOZRLGraphicsPath* TVKOZRLGraphicsSVGElement::GetCombinedPath() {
  // Built once: the reader has finished the paths by the time anyone asks.
  if (!FCombinedPath && FPaths) {
    FCombinedPath = std::make_unique<TVKOZRLGraphicsPath>();
    for (const TVKOZRLGraphicsPath* path : *FPaths) FCombinedPath->AddPath(path);
  }
  return FCombinedPath.get();
}

}  // namespace vkozrl
