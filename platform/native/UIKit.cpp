#include "platform/native/UIKit.h"

namespace ios {

NSRef<UIColor> UIColor::clearColor() {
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
  return imageWithCGImage(CGImageSourceCreateThumbnailAtIndex(CGImageSourceCreateWithData(AData, nullptr), 0, nullptr));
}

NSRef<UIImage> UIImage::imageWithCGImage(const CGImageRef& AImage) {
  return AImage ? std::make_shared<UIImage>(AImage) : nullptr;
}

NSRef<NSData> UIImagePNGRepresentation(const NSRef<UIImage>& AImage) {
  if (!AImage) return nullptr;
  return std::make_shared<NSData>(AImage->CGImage()->PNGBytes());
}

}  // namespace ios
