// The transfer dialogs of the demo: every state painted at its window's size, with the bar,
// the buttons and the banner where the dialogs put them.
#include <gtest/gtest.h>

#ifdef VKOZRL_DEMO_TRANSFER_DIALOGS
#include "examples/TransferDialogDemo.h"
#include "platform/ui/PixelHelpers.h"
#include "platform/win32/DialogControls.h"
#include "platform/win32/System.h"

namespace vkozrl::gallery {
namespace {

using fmx::uitest::PixelAt;

TEST(TransferDialogDemo, PaintsEveryStateAtItsWindowsSize) {
  const std::vector<TTransferDialogPicture> states = DrawTransferDialogDemo();
  const int frame = win32::GetSystemMetrics(win32::SM_CXFIXEDFRAME);
  const int client = frame + win32::GetSystemMetrics(win32::SM_CYCAPTION);  // the client area's top
  const struct {
    const char* Name;
    int Height;     // the caption, 188, and 20 for each time line
    int BarFilled;  // pixels of the 280 wide bar that are filled, -1 for no bar
  } rows[] = {
      {"download", client - frame + 40 + 188, 131},  // 47 % of the bar's 278 inner pixels
      {"unknown-size", client - frame + 188, 0},     // no total: an empty bar
      {"upload", client - frame + 40 + 188, 208},    // 75 %
      {"finished", client - frame + 188, 278},
      {"cancelled", client - frame + 188, 70},  // 25 %
      {"login", 223, -1},
  };
  ASSERT_EQ(states.size(), std::size(rows));
  // The bar's row: filled up to its share, the track after it.
  const int barY = client + 66, barLeft = frame + 11;
  const fmx::TAlphaColor filled = PixelAt(*states[0].Picture, barLeft + 10, barY);
  const fmx::TAlphaColor track = PixelAt(*states[1].Picture, barLeft + 10, barY);
  ASSERT_NE(filled, track);
  for (std::size_t i = 0; i < states.size(); ++i) {
    SCOPED_TRACE(rows[i].Name);
    fmx::TBitmap& picture = *states[i].Picture;
    EXPECT_EQ(states[i].Name, rows[i].Name);
    EXPECT_EQ(picture.Width(), rows[i].Name == std::string("login") ? 328 : 300);
    EXPECT_EQ(picture.Height(), rows[i].Height);
    if (rows[i].BarFilled < 0) {
      // The banner fills the top of the client area; below it the button face.
      EXPECT_NE(PixelAt(picture, frame + 200, client + 30), win32::clBtnFace);
      EXPECT_EQ(PixelAt(picture, frame + 8, client + 140), win32::clBtnFace);
      continue;
    }
    if (rows[i].BarFilled > 2) {
      EXPECT_EQ(PixelAt(picture, barLeft + rows[i].BarFilled - 2, barY), filled);
    }
    if (rows[i].BarFilled < 276) {
      EXPECT_EQ(PixelAt(picture, barLeft + rows[i].BarFilled + 2, barY), track);
    }
  }
}

}  // namespace
}  // namespace vkozrl::gallery
#endif
