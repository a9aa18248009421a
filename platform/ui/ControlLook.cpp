/*
 * Shared painting helpers. Each one sets the canvas's fill or stroke itself before drawing, so
 * callers need not prepare the canvas, and earlier brush settings are overwritten.
 */
#include "platform/ui/ControlLook.h"

namespace fmx::look {

void PaintBox(TCanvas& ACanvas, const rtl::TRectF& ARect, TAlphaColor AFace, TAlphaColor ABorder, rtl::Single ARadius) {
  // A zero colour skips this step, so a caller can draw only an outline or only a face.
  if (AFace != 0) {
    ACanvas.Fill.Kind = TBrushKind::Solid;
    ACanvas.Fill.Color = AFace;
    ACanvas.FillRect(ARect, ARadius, ARadius, AllCorners, 1);
  }
  if (ABorder != 0) {
    ACanvas.Stroke.Kind = TBrushKind::Solid;
    ACanvas.Stroke.Color = ABorder;
    ACanvas.Stroke.Thickness = 1;
    // Half a unit in, so the one-unit line covers whole pixels at scale 1.
    const rtl::TRectF line(ARect.Left + 0.5f, ARect.Top + 0.5f, ARect.Right - 0.5f, ARect.Bottom - 0.5f);
    ACanvas.DrawRect(line, ARadius, ARadius, AllCorners, 1);
  }
}

void PaintLine(TCanvas& ACanvas, const rtl::TRectF& ARect, const rtl::String& AText, TFont& AFont, TAlphaColor AColor,
               TTextAlign AAlign) {
  ACanvas.Font.Assign(&AFont);
  ACanvas.Fill.Kind = TBrushKind::Solid;
  ACanvas.Fill.Color = AColor;
  TTextOptions options;
  options.HorzAlign = AAlign;
  options.VertAlign = TTextAlign::Center;
  // Trimming by character keeps an overlong text within ARect on its single line.
  options.Trimming = TTextTrimming::Character;
  ACanvas.FillText(ARect, AText, options, 1);
}

void PaintDropArrow(TCanvas& ACanvas, const rtl::TRectF& ARect, TAlphaColor AColor) {
  // The arrow is a triangle 8 units wide and 4 high, centred on cx, cy.
  const rtl::Single cx = (ARect.Left + ARect.Right) / 2, cy = (ARect.Top + ARect.Bottom) / 2;
  TPathData arrow;
  arrow.MoveTo(rtl::TPointF(cx - 4, cy - 2));
  arrow.LineTo(rtl::TPointF(cx + 4, cy - 2));
  arrow.LineTo(rtl::TPointF(cx, cy + 2));
  arrow.ClosePath();
  ACanvas.Fill.Kind = TBrushKind::Solid;
  ACanvas.Fill.Color = AColor;
  ACanvas.FillPath(arrow, 1);
}

}  // namespace fmx::look
