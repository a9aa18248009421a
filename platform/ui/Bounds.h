#pragma once
// TBounds: the four distances of a control's margins or padding.
#include <utility>

#include "rtl/Geometry.h"
#include "rtl/Object.h"

namespace fmx {

class TBounds : public rtl::TPersistent {
  RTL_CLASS(TBounds, TPersistent)

 public:
  TBounds() = default;

  // Left, Top, Right, Bottom.
  static void PublishProperties(rtl::TPublisher<TBounds>& P);

  rtl::Single Left() const { return FRect.Left; }
  void SetLeft(rtl::Single Value) { SetSide(FRect.Left, Value); }
  rtl::Single Top() const { return FRect.Top; }
  void SetTop(rtl::Single Value) { SetSide(FRect.Top, Value); }
  rtl::Single Right() const { return FRect.Right; }
  void SetRight(rtl::Single Value) { SetSide(FRect.Right, Value); }
  rtl::Single Bottom() const { return FRect.Bottom; }
  void SetBottom(rtl::Single Value) { SetSide(FRect.Bottom, Value); }
  // The four distances as the sides of a rectangle; one OnChange when any differs.
  const rtl::TRectF& Rect() const { return FRect; }
  void SetRect(const rtl::TRectF& Value);

  // ARect with each side moved inwards by its distance.
  rtl::TRectF PaddingRect(const rtl::TRectF& ARect) const;

  // Fired after a distance changed.
  const rtl::TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(rtl::TNotifyEvent Value) { FOnChange = std::move(Value); }

 protected:
  virtual void DoChange();

 private:
  void SetSide(rtl::Single& ASide, rtl::Single Value);

  rtl::TRectF FRect;
  rtl::TNotifyEvent FOnChange;
};

}  // namespace fmx
