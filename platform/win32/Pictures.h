#pragma once
// Pictures that dialogs draw in code, the same on both systems: a list of shapes painted one
// after the other in the picture's pixels, and animation clips made of such frames. The Linux
// build paints them on the UI stand-in's canvas (DialogControls.h), the Windows build with
// the system's drawing functions (DialogWindow.h).
#include <cstdint>
#include <functional>
#include <vector>

#include "rtl/BaseTypes.h"

namespace win32 {

struct TShape {
  enum class TKind {
    Rectangle,  // the box, with corners rounded by Radius
    Ellipse,    // the ellipse in the box
    Line,       // from (Left, Top) to (Right, Bottom)
    Arc,        // along the ellipse in the box, from StartAngle by SweepAngle degrees, clockwise
                // from three o'clock; stroked only
  };
  TKind Kind = TKind::Rectangle;
  float Left = 0, Top = 0, Right = 0, Bottom = 0;
  float Radius = 0;
  float StartAngle = 0, SweepAngle = 0;
  std::uint32_t Fill = 0;    // ARGB; 0 leaves the inside
  std::uint32_t Stroke = 0;  // ARGB; 0 draws no outline
  float StrokeWidth = 1;
};

using TPicture = std::vector<TShape>;

// FrameCount frames of Width x Height, shown at FramesPerSecond; Frame gives each one.
struct TAnimationClip {
  rtl::Integer Width = 0;
  rtl::Integer Height = 0;
  rtl::Integer FramesPerSecond = 1;
  rtl::Integer FrameCount = 0;
  std::function<TPicture(rtl::Integer AFrame)> Frame;
};

}  // namespace win32
