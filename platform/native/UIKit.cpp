/*
 * Implements the view tree, colours and images. A superview owns its subviews by shared reference,
 * while each subview keeps a raw back pointer that the destructor and removeFromSuperview clear.
 * Hit testing walks the subviews from front to back in each one's own coordinates. Images decode
 * through an image source given no options.
 */
#include "platform/native/UIKit.h"

#include <algorithm>

namespace ios {

UIView::~UIView() {
  // Subviews may outlive this view through other references, so their raw back pointer is cleared
  // here and never left dangling.
  for (const NSRef<UIView>& view : FSubviews) view->FSuperview = nullptr;
}

void UIView::addSubview(const NSRef<UIView>& AView) {
  if (!AView || AView.get() == this) return;
  // The local reference keeps AView alive while removeFromSuperview drops the old superview's
  // reference, which may be the last one.
  const NSRef<UIView> keep = AView;
  keep->removeFromSuperview();
  FSubviews.push_back(keep);
  keep->FSuperview = this;
}

void UIView::removeFromSuperview() {
  if (!FSuperview) return;
  std::vector<NSRef<UIView>>& siblings = FSuperview->FSubviews;
  FSuperview = nullptr;
  // The superview's reference may be the last one: erase it last.
  const auto found =
      std::find_if(siblings.begin(), siblings.end(), [this](const NSRef<UIView>& v) { return v.get() == this; });
  if (found != siblings.end()) {
    // Moving the reference out means the view can only be destroyed when self goes out of scope,
    // after erase has finished with the vector.
    NSRef<UIView> self = std::move(*found);
    siblings.erase(found);
  }
}

void UIView::setFrame(const CGRect& AFrame) {
  FFrame = AFrame;
  FrameChanged();
}

void UIView::setHidden(bool AHidden) {
  if (FHidden == AHidden) return;
  FHidden = AHidden;
  HiddenChanged();
}

UIView* UIView::hitTest(const rtl::TPointF& APoint) {
  if (FHidden || !FUserInteractionEnabled) return nullptr;
  // Points on the right or bottom edge are outside: for a frame 100 wide, x 100 misses and x 99.9
  // hits.
  if (APoint.X < 0 || APoint.Y < 0 || APoint.X >= FFrame.size.width || APoint.Y >= FFrame.size.height) return nullptr;
  for (auto it = FSubviews.rbegin(); it != FSubviews.rend(); ++it) {
    const CGRect& f = (*it)->frame();
    // The point is moved into the subview's coordinates by subtracting its origin: for a subview
    // at (10, 20), the point (15, 25) becomes (5, 5).
    const rtl::TPointF local(static_cast<float>(APoint.X - f.origin.x), static_cast<float>(APoint.Y - f.origin.y));
    if (UIView* hit = (*it)->hitTest(local)) return hit;
  }
  return this;
}

NSRef<UIColor> UIColor::clearColor() {
  // Created once, so every call returns the same object.
  static const NSRef<UIColor> clear = std::make_shared<UIColor>(0, 0, 0, 0);
  return clear;
}

NSRef<UIColor> UIColor::colorWithRed(double ARed, double AGreen, double ABlue, double AAlpha) {
  return std::make_shared<UIColor>(ARed, AGreen, ABlue, AAlpha);
}

bool UIColor::getRed(double& ARed, double& AGreen, double& ABlue, double& AAlpha) const {
  ARed = FRed;
  AGreen = FGreen;
  ABlue = FBlue;
  AAlpha = FAlpha;
  return true;
}

bool UIColor::isEqual(const UIColor& AOther) const {
  return FRed == AOther.FRed && FGreen == AOther.FGreen && FBlue == AOther.FBlue && FAlpha == AOther.FAlpha;
}

NSRef<UIImage> UIImage::imageWithData(const NSRef<NSData>& AData) {
  // A picture that cannot be decoded gives a nil CGImage, which imageWithCGImage turns into a nil
  // image.
  return imageWithCGImage(CGImageSourceCreateThumbnailAtIndex(CGImageSourceCreateWithData(AData, nullptr), 0, nullptr));
}

NSRef<UIImage> UIImage::imageWithCGImage(const CGImageRef& AImage) {
  return AImage ? std::make_shared<UIImage>(AImage) : nullptr;
}

NSRef<NSData> UIImagePNGRepresentation(const NSRef<UIImage>& AImage) {
  if (!AImage) return nullptr;
  // Wraps the PNG bytes of the image's pixels in a new data object.
  return std::make_shared<NSData>(AImage->CGImage()->PNGBytes());
}

}  // namespace ios
