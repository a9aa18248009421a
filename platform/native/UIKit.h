#pragma once
// Stand-in for the UIKit colour and image objects and the PNG representation of an image.
#include "platform/native/Foundation.h"
#include "platform/native/ImageIO.h"

namespace ios {

// Components are fractions 0..1, kept as given.
class UIColor : public NSObject {
 public:
  UIColor(double ARed, double AGreen, double ABlue, double AAlpha)
      : FRed(ARed), FGreen(AGreen), FBlue(ABlue), FAlpha(AAlpha) {}
  // The one clear colour object (all components 0).
  static NSRef<UIColor> clearColor();
  static NSRef<UIColor> colorWithRed(double ARed, double AGreen, double ABlue, double AAlpha);

  // Always true: every colour of the stand-in is in the RGB space.
  bool getRed(double& ARed, double& AGreen, double& ABlue, double& AAlpha) const;
  bool isEqual(const UIColor& AOther) const;

 private:
  double FRed, FGreen, FBlue, FAlpha;
};

// A decoded picture; its pixels never change.
class UIImage : public NSObject {
 public:
  explicit UIImage(CGImageRef AImage) : FImage(std::move(AImage)) {}
  // Nil when the data is no PNG or JPEG picture.
  static NSRef<UIImage> imageWithData(const NSRef<NSData>& AData);
  // Nil for a nil image.
  static NSRef<UIImage> imageWithCGImage(const CGImageRef& AImage);

  const CGImageRef& CGImage() const { return FImage; }

 private:
  CGImageRef FImage;
};

// The image encoded as PNG; nil for a nil image.
NSRef<NSData> UIImagePNGRepresentation(const NSRef<UIImage>& AImage);

}  // namespace ios
