#pragma once
// Internal to platform/ui: the plain look the framework's stand-in controls paint in, one
// set of colours and two painting steps they share.
#include "platform/ui/Canvas.h"

namespace fmx::look {

inline constexpr TAlphaColor kFace = 0xFFFFFFFF;
inline constexpr TAlphaColor kBorder = 0xFFA0A0A0;
inline constexpr TAlphaColor kText = 0xFF000000;
inline constexpr TAlphaColor kDisabledText = 0xFFA0A0A0;
inline constexpr TAlphaColor kTrack = 0xFFD0D0D0;
inline constexpr TAlphaColor kAccent = 0xFF1E90FF;
inline constexpr TAlphaColor kSelection = 0xFFCCE4F7;

// ARect filled with AFace (0: no fill) and outlined in ABorder (0: no outline), with
// corners of ARadius.
void PaintBox(TCanvas& ACanvas, const rtl::TRectF& ARect, TAlphaColor AFace, TAlphaColor ABorder,
              rtl::Single ARadius = 0);
// AText on one line in AFont and AColor, centred vertically in ARect, placed by AAlign.
void PaintLine(TCanvas& ACanvas, const rtl::TRectF& ARect, const rtl::String& AText, TFont& AFont, TAlphaColor AColor,
               TTextAlign AAlign = TTextAlign::Leading);
// A small downward arrow in the middle of ARect.
void PaintDropArrow(TCanvas& ACanvas, const rtl::TRectF& ARect, TAlphaColor AColor);

}  // namespace fmx::look
