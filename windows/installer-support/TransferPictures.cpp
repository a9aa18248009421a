#include "windows/installer-support/TransferPictures.h"

#include <cmath>
#include <numbers>

#include "platform/ui/Canvas.h"
#include "windows/installer-support/TransferDialogs.h"

namespace brantel {
namespace {

constexpr rtl::Integer kClipWidth = 272;
constexpr rtl::Integer kClipHeight = 60;
constexpr rtl::Integer kClipFrames = 16;
constexpr fmx::TAlphaColor kInk = 0xFF2B5797;

void Solid(fmx::TCanvas& ACanvas, fmx::TAlphaColor AFill, fmx::TAlphaColor AStroke) {
  ACanvas.Fill.Kind = fmx::TBrushKind::Solid;
  ACanvas.Fill.Color = AFill;
  ACanvas.Stroke.Kind = fmx::TBrushKind::Solid;
  ACanvas.Stroke.Color = AStroke;
  ACanvas.Stroke.Thickness = 1.5f;
}

void DrawGlobe(fmx::TCanvas& ACanvas, rtl::Single X, rtl::Single Y) {
  const rtl::TRectF globe(X - 22, Y - 22, X + 22, Y + 22);
  Solid(ACanvas, 0xFF7EB6E8, kInk);
  ACanvas.FillEllipse(globe, 1);
  ACanvas.DrawEllipse(globe, 1);
  ACanvas.DrawEllipse(rtl::TRectF(X - 10, Y - 22, X + 10, Y + 22), 1);
  ACanvas.DrawLine(rtl::TPointF(X - 22, Y), rtl::TPointF(X + 22, Y), 1);
  ACanvas.DrawLine(rtl::TPointF(X, Y - 22), rtl::TPointF(X, Y + 22), 1);
}

void DrawFolder(fmx::TCanvas& ACanvas, rtl::Single X, rtl::Single Y) {
  Solid(ACanvas, 0xFFF4C542, 0xFF9C7A1C);
  const rtl::TRectF tab(X - 24, Y - 20, X - 6, Y - 14);
  ACanvas.FillRect(tab, 2, 2, fmx::AllCorners, 1);
  ACanvas.DrawRect(tab, 2, 2, fmx::AllCorners, 1);
  const rtl::TRectF body(X - 24, Y - 15, X + 24, Y + 18);
  ACanvas.FillRect(body, 2, 2, fmx::AllCorners, 1);
  ACanvas.DrawRect(body, 2, 2, fmx::AllCorners, 1);
}

// A sheet of paper on its way between the globe and the folder.
void DrawSheet(fmx::TCanvas& ACanvas, rtl::Single AShare) {
  const rtl::Single x = 66 + AShare * 140;
  const rtl::Single y = 30 - 20 * std::sin(std::numbers::pi_v<float> * AShare);
  const rtl::TRectF sheet(x - 7, y - 9, x + 7, y + 9);
  Solid(ACanvas, 0xFFFFFFFF, 0xFF505050);
  ACanvas.FillRect(sheet, 0, 0, fmx::AllCorners, 1);
  ACanvas.DrawRect(sheet, 0, 0, fmx::AllCorners, 1);
  ACanvas.Stroke.Thickness = 1;
  for (rtl::Single line = sheet.Top + 5; line < sheet.Bottom - 2; line += 3)
    ACanvas.DrawLine(rtl::TPointF(sheet.Left + 3, line), rtl::TPointF(sheet.Right - 3, line), 1);
}

// Downloads carry the sheet from the globe to the folder, uploads back.
void PaintClipFrame(fmx::TCanvas& ACanvas, const rtl::TRectF& ARect, rtl::Integer AFrame, bool AUpload) {
  ACanvas.SetMatrix(fmx::TMatrix::CreateTranslation(ARect.Left, ARect.Top) * ACanvas.Matrix());
  DrawGlobe(ACanvas, 40, 30);
  DrawFolder(ACanvas, 232, 30);
  const rtl::Single share = rtl::Single(AFrame) / (kClipFrames - 1);
  DrawSheet(ACanvas, AUpload ? 1 - share : share);
}

win32::TAnimationClip MakeClip(rtl::Integer AFramesPerSecond, bool AUpload) {
  win32::TAnimationClip clip;
  clip.Width = kClipWidth;
  clip.Height = kClipHeight;
  clip.FramesPerSecond = AFramesPerSecond;
  clip.FrameCount = kClipFrames;
  clip.PaintFrame = [AUpload](fmx::TCanvas& ACanvas, const rtl::TRectF& ARect, rtl::Integer AFrame) {
    PaintClipFrame(ACanvas, ARect, AFrame, AUpload);
  };
  return clip;
}

}  // namespace

const win32::TAnimationClip* TransferClip(int resourceId) {
  static const win32::TAnimationClip download = MakeClip(15, false);
  static const win32::TAnimationClip upload = MakeClip(10, true);
  return resourceId == 257 ? &download : resourceId == 258 ? &upload : nullptr;
}

std::unique_ptr<fmx::TBitmap> MakeLoginBanner() {
  auto banner = std::make_unique<fmx::TBitmap>(320, 60);
  fmx::TCanvas& canvas = *banner->Canvas();
  if (!canvas.BeginScene()) return banner;
  // A band from dark to light blue.
  for (int x = 0; x < 320; x += 4) {
    const auto shade = fmx::TAlphaColor(0x30 + x * 0x60 / 320);
    canvas.Fill.Kind = fmx::TBrushKind::Solid;
    canvas.Fill.Color = 0xFF000000 | (shade / 2) << 16 | shade << 8 | 0xC0;
    canvas.FillRect(rtl::TRectF(rtl::Single(x), 0, rtl::Single(x + 4), 60), 0, 0, fmx::AllCorners, 1);
  }
  // A padlock.
  Solid(canvas, 0xFFF4C542, 0xFF9C7A1C);
  canvas.Stroke.Thickness = 4;
  canvas.DrawArc(rtl::TPointF(36, 26), rtl::TPointF(10, 11), 180, 180, 1);
  canvas.Stroke.Thickness = 1.5f;
  const rtl::TRectF body(22, 26, 50, 50);
  canvas.FillRect(body, 3, 3, fmx::AllCorners, 1);
  canvas.DrawRect(body, 3, 3, fmx::AllCorners, 1);
  canvas.Fill.Color = 0xFF5A4510;
  canvas.FillEllipse(rtl::TRectF(33, 33, 39, 39), 1);
  canvas.EndScene();
  return banner;
}

}  // namespace brantel
