#pragma once
// The scroll bar in each orientation and state, painted side by side on one picture: the
// vertical bars in a row, the horizontal ones stacked beside them. Needs the drawing back
// ends installed (InitializeVKOZRLGraphicsBackends).
#include <memory>
#include <span>

#include "controls/FMX.VKOZRLScrollBar.h"
#include "platform/ui/Bitmap.h"

namespace vkozrl::gallery {

enum class TScrollBarDemoState { Normal, HoveredMaxButton, PressedMinThumbButton, FixedThumb };

struct TScrollBarDemoCell {
  TVKOZRLScrollBarKind Kind;
  TScrollBarDemoState State;
  TRectF Bounds;  // on the picture
};

inline constexpr int kScrollBarDemoWidth = 340, kScrollBarDemoHeight = 141;
// Every bar shows this Value of 0..100.
inline constexpr double kScrollBarDemoValue = 30;

// Each kind in each state, in painting order.
std::span<const TScrollBarDemoCell> ScrollBarDemoCells();

// The cells on white.
std::unique_ptr<fmx::TBitmap> DrawScrollBarDemo();

}  // namespace vkozrl::gallery
