#pragma once
// Stand-in for the UIKit views, the colour and image objects and the PNG representation of an
// image.
#include <memory>
#include <vector>

#include "platform/native/CoreFoundation.h"
#include "platform/native/Foundation.h"
#include "platform/native/ImageIO.h"
#include "rtl/Geometry.h"

namespace ios {

// A view: a frame in its superview's coordinates, hidden and interaction flags and subviews
// (front-most last). Views are shared (NSRef); a superview holds its subviews.
class UIView : public NSObject, public std::enable_shared_from_this<UIView> {
 public:
  ~UIView() override;

  // Puts AView in front of the others, taking it from its old superview first.
  void addSubview(const NSRef<UIView>& AView);
  // Nothing for a view without a superview.
  void removeFromSuperview();
  UIView* superview() const { return FSuperview; }
  const std::vector<NSRef<UIView>>& subviews() const { return FSubviews; }

  const CGRect& frame() const { return FFrame; }
  void setFrame(const CGRect& AFrame);
  bool isHidden() const { return FHidden; }
  void setHidden(bool AHidden);
  bool isUserInteractionEnabled() const { return FUserInteractionEnabled; }
  void setUserInteractionEnabled(bool AValue) { FUserInteractionEnabled = AValue; }

  // The front-most visible view that takes touches at APoint (in this view's coordinates),
  // this view itself when no subview does; nil outside, or when hidden or not interactive.
  virtual UIView* hitTest(const rtl::TPointF& APoint);

 protected:
  // A changed frame or hidden flag, for views that show something.
  virtual void FrameChanged() {}
  virtual void HiddenChanged() {}

 private:
  UIView* FSuperview = nullptr;
  std::vector<NSRef<UIView>> FSubviews;
  CGRect FFrame;
  bool FHidden = false;
  bool FUserInteractionEnabled = true;
};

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
