// The pictures the library carries for its dialogs, drawn in code: the two animation clips
// and the login dialog's banner.
#include <cmath>
#include <numbers>

#include "windows/installer-support/TransferDialogDesign.h"

namespace brantel {
namespace {

using win32::TPicture;
using win32::TShape;
using K = TShape::TKind;

// Every clip frame is drawn on a canvas of this size. The globe and folder coordinates below
// assume it.
constexpr rtl::Integer kClipWidth = 272;
constexpr rtl::Integer kClipHeight = 60;
constexpr rtl::Integer kClipFrames = 16;
constexpr std::uint32_t kInk = 0xFF2B5797;

// Shapes that only need their bounds, colours and stroke width are made here. Callers set Radius
// and the arc angles on the result afterwards.
TShape Box(K AKind, float ALeft, float ATop, float ARight, float ABottom, std::uint32_t AFill, std::uint32_t AStroke,
           float AWidth = 1.5f) {
  return {.Kind = AKind,
          .Left = ALeft,
          .Top = ATop,
          .Right = ARight,
          .Bottom = ABottom,
          .Fill = AFill,
          .Stroke = AStroke,
          .StrokeWidth = AWidth};
}

// A filled circle of radius 22 around (X, Y) with a narrower outline ellipse and two crossing
// lines through the centre.
void AddGlobe(TPicture& APicture, float X, float Y) {
  APicture.push_back(Box(K::Ellipse, X - 22, Y - 22, X + 22, Y + 22, 0xFF7EB6E8, kInk));
  APicture.push_back(Box(K::Ellipse, X - 10, Y - 22, X + 10, Y + 22, 0, kInk));
  APicture.push_back(Box(K::Line, X - 22, Y, X + 22, Y, 0, kInk));
  APicture.push_back(Box(K::Line, X, Y - 22, X, Y + 22, 0, kInk));
}

// A tab above the body, both with corner radius 2. The tab is pushed first so the body is drawn
// over its lower edge.
void AddFolder(TPicture& APicture, float X, float Y) {
  TShape tab = Box(K::Rectangle, X - 24, Y - 20, X - 6, Y - 14, 0xFFF4C542, 0xFF9C7A1C);
  tab.Radius = 2;
  TShape body = Box(K::Rectangle, X - 24, Y - 15, X + 24, Y + 18, 0xFFF4C542, 0xFF9C7A1C);
  body.Radius = 2;
  APicture.push_back(tab);
  APicture.push_back(body);
}

// A sheet of paper on its way between the globe and the folder.
void AddSheet(TPicture& APicture, float AShare) {
  // x runs from 66 at share 0 to 206 at share 1, between the globe at x 40 and the folder at x
  // 232.
  const float x = 66 + AShare * 140;
  // y is 30 at both ends and falls to 10 at share 0.5, where sin(pi / 2) = 1.
  const float y = 30 - 20 * std::sin(std::numbers::pi_v<float> * AShare);
  APicture.push_back(Box(K::Rectangle, x - 7, y - 9, x + 7, y + 9, 0xFFFFFFFF, 0xFF505050));
  // This draws four text lines on the 18-high sheet, at y - 4, y - 1, y + 2 and y + 5.
  for (float line = y - 9 + 5; line < y + 9 - 2; line += 3)
    APicture.push_back(Box(K::Line, x - 7 + 3, line, x + 7 - 3, line, 0, 0xFF505050, 1));
}

// Downloads carry the sheet from the globe to the folder, uploads back.
TPicture ClipFrame(rtl::Integer AFrame, bool AUpload) {
  TPicture frame;
  AddGlobe(frame, 40, 30);
  AddFolder(frame, 232, 30);
  // Dividing by kClipFrames - 1 makes frame 0 give share 0 and frame 15 give share 1, so the first
  // and last frames reach both ends.
  const float share = float(AFrame) / (kClipFrames - 1);
  AddSheet(frame, AUpload ? 1 - share : share);
  return frame;
}

// The generator lambda captures AUpload by value, so each clip draws its frames on demand in its
// own direction.
win32::TAnimationClip MakeClip(rtl::Integer AFramesPerSecond, bool AUpload) {
  return {kClipWidth, kClipHeight, AFramesPerSecond, kClipFrames,
          [AUpload](rtl::Integer AFrame) { return ClipFrame(AFrame, AUpload); }};
}

}  // namespace

// The two clips are function-local statics, built once on first call and returned by address. Any
// other resource id gives nullptr.
const win32::TAnimationClip* TransferClip(int resourceId) {
  static const win32::TAnimationClip download = MakeClip(15, false);
  static const win32::TAnimationClip upload = MakeClip(10, true);
  return resourceId == kDownloadClip ? &download : resourceId == kUploadClip ? &upload : nullptr;
}

win32::TPicture LoginBanner() {
  TPicture banner;
  // A band from dark to light blue.
  for (int x = 0; x < 320; x += 4) {
    // 80 strips of 4 pixels each. shade rises from 0x30 at x 0 to 0x30 + 316 * 0x60 / 320 = 0x30 +
    // 94 at the last strip.
    const auto shade = std::uint32_t(0x30 + x * 0x60 / 320);
    // The top byte is 0xFF as in the other colours. Bits 16 to 23 take half the shade, bits 8 to
    // 15 the shade, and the low byte is fixed at 0xC0.
    banner.push_back(
        Box(K::Rectangle, float(x), 0, float(x + 4), 60, 0xFF000000 | (shade / 2) << 16 | shade << 8 | 0xC0, 0));
  }
  // A padlock.
  banner.push_back(Box(K::Arc, 26, 15, 46, 37, 0, 0xFF9C7A1C, 4));
  // The arc is limited to a 180-degree sweep starting at 180 degrees over the top of the lock
  // body.
  banner.back().StartAngle = 180;
  banner.back().SweepAngle = 180;
  TShape body = Box(K::Rectangle, 22, 26, 50, 50, 0xFFF4C542, 0xFF9C7A1C);
  body.Radius = 3;
  banner.push_back(body);
  banner.push_back(Box(K::Ellipse, 33, 33, 39, 39, 0xFF5A4510, 0));
  return banner;
}

}  // namespace brantel
