#pragma once
// A list on the scroll control base with more rows than fit, scrolled by the wheel, by a drag
// of its bar's thumb and by a fling, painted after each step. The fling runs on a manual
// clock that the demo installs for its run. Needs the drawing back ends installed
// (InitializeVKOZRLGraphicsBackends).
#include <memory>
#include <string>
#include <vector>

#include "controls/FMX.VKOZRLCustomScrollControl.h"
#include "platform/ui/Bitmap.h"

namespace vkozrl::gallery {

// ItemCount rows of kRowHeight under custom bars with touch scrolling; only the rows that
// show are painted, and each wheel notch scrolls three rows.
class TScrollDemoList : public TVKOZRLCustomScrollControl {
  RTL_CLASS(TScrollDemoList, TVKOZRLCustomScrollControl)

 public:
  static constexpr rtl::Single kRowHeight = 24;
  static constexpr int kRowsPerNotch = 3;

  rtl::Integer ItemCount() const { return FItemCount; }
  // Lays the bars out again.
  void SetItemCount(rtl::Integer AValue);
  // Rows the last paint drew.
  rtl::Integer PaintedRows() const { return FPaintedRows; }
  double Offset() { return GetVerticalScrollPosition(); }

 protected:
  TScrollDemoList() = default;
  using inherited::Create;
  void Create(rtl::TComponent* AOwner) override;
  bool ColumnStretchingActive() override { return false; }
  double GetTotalContentHeight() override { return FItemCount * double(kRowHeight); }
  void DrawContent(TVKOZRLGraphics* AGraphics, const TRectF& ARect) override;
  // Repaints.
  void UpdateControlScroll(double AHorizontalPos, double AVerticalPos, double ANewHorizontalPos,
                           double ANewVerticalPos) override;
  void HandleMouseWheel(fmx::TShiftState Shift, rtl::Integer WheelDelta, bool& Handled) override;

 private:
  rtl::Integer FItemCount = 0;
  rtl::Integer FPaintedRows = 0;
};

struct TScrollDemoFrame {
  std::string Name;  // start, wheel, thumb, fling
  double Offset;     // the scroll value painted
  std::unique_ptr<fmx::TBitmap> Picture;
};

inline constexpr int kScrollDemoRows = 200;
inline constexpr int kScrollDemoWidth = 240, kScrollDemoHeight = 200;

// The list at the start and after each of the three gestures, in that order.
std::vector<TScrollDemoFrame> DrawScrollControlDemo();

}  // namespace vkozrl::gallery
