// The editor panel on pixels: its face, and the separator on the side facing the content.
#include "editors/FMX.VKOZRLEditorPanel.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PixelHelpers.h"

namespace vkozrl {
namespace {

using fmx::uitest::PixelAt;

TEST(EditorPanel, TheSeparatorFacesTheContent) {
  constexpr TAlphaColor kFace = 0xFFFFFFFF, kLine = 0xFF0000FF;
  struct Row {
    TVKOZRLEditorPanelPosition Position;
    // Pixels of the 40 x 20 panel: top row, bottom row, left column, right column (middles).
    TAlphaColor Top, Bottom, Left, Right;
  } const rows[] = {
      {eppTop, kFace, kLine, kFace, kFace},   {eppBottom, kLine, kFace, kFace, kFace},
      {eppLeft, kFace, kFace, kFace, kLine},  {eppRight, kFace, kFace, kLine, kFace},
      {eppAlone, kLine, kLine, kLine, kLine},  // framed all round
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(int(row.Position));
    std::unique_ptr<TVKOZRLEditorPanel> panel(rtl::New<TVKOZRLEditorPanel>(nullptr));
    panel->SetBounds(0, 0, 40, 20);
    panel->SetColor(kFace);
    panel->SetBorderColor(kLine);
    panel->SetPanelPosition(row.Position);
    fmx::TBitmap bitmap(40, 20);
    panel->PaintTo(*bitmap.Canvas(), TRectF(0, 0, 40, 20));
    EXPECT_EQ(PixelAt(bitmap, 20, 0), row.Top);
    EXPECT_EQ(PixelAt(bitmap, 20, 19), row.Bottom);
    EXPECT_EQ(PixelAt(bitmap, 0, 10), row.Left);
    EXPECT_EQ(PixelAt(bitmap, 39, 10), row.Right);
    EXPECT_EQ(PixelAt(bitmap, 20, 10), kFace);
  }
}

}  // namespace
}  // namespace vkozrl
