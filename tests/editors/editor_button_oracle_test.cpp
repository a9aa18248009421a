// The editor button's states on pixels: each state painted through the control tree to a PNG
// and judged by ImageMagick's compare (10% fuzz) against the same face drawn as SVG by
// rsvg-convert. The caption is empty, so fonts play no part.
#include <gtest/gtest.h>

#include <string>

#include "EditorTesting.h"
#include "platform/ui/Canvas.h"
#include "rtl/Utf8.h"
#include "support/ExternalTool.h"
#include "support/TempDir.h"

namespace vkozrl {
namespace {

using testing::TButtonForm;

// The button at (10, 10) on a white 120 x 45 panel. Its face is drawn on the paint rectangle
// grown by half a unit (whole-pixel mode): a rounded rectangle of radius 6 from 9.5 to 90.5
// and 9.5 to 35.5 whose 1-unit border lies just outside the button. The selection bar
// (2..78 x 20..24 in the button, grown the same way, radius 2) has the state's fill and
// stroke.
std::string FaceSvg(const char* AFace, const char* ABorder, const char* ABarFill, const char* ABarStroke) {
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="45">)"
                    R"(<rect width="120" height="45" fill="#fff"/>)"
                    R"(<rect x="9.5" y="9.5" width="81" height="26" rx="6" fill=")" +
                    std::string(AFace) + R"(" stroke=")" + ABorder + R"(" stroke-width="1"/>)";
  if (ABarFill)
    svg += R"(<rect x="11.5" y="29.5" width="77" height="5" rx="2" fill=")" + std::string(ABarFill) + R"(" stroke=")" +
           ABarStroke + R"(" stroke-width="1"/>)";
  return svg + "</svg>";
}

TEST(EditorButtonOracle, EachStateMatchesItsReferenceFace) {
  struct Row {
    const char* State;
    bool Hover, Down, Selected, Enabled, SelectionLine;
    const char *Face, *Border, *BarFill, *BarStroke;
  } const rows[] = {
      {"normal", false, false, false, true, false, "#ffffff", "#c0c0c0", nullptr, nullptr},
      {"hover", true, false, false, true, false, "#4edbfa", "#1badf8", nullptr, nullptr},
      {"down", true, true, false, true, false, "#1badf8", "#4edbfa", nullptr, nullptr},
      {"selected", false, false, true, true, false, "#1badf8", "#1badf8", nullptr, nullptr},
      {"disabled", false, false, false, false, false, "#ffffff", "#a0a0a0", nullptr, nullptr},
      // The face stays normal; the bar shows the hover state.
      {"selection line, hovered", true, false, false, true, true, "#ffffff", "#c0c0c0", "#4edbfa", "#1badf8"},
  };
  const testsupport::TempDir dir;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.State);
    TButtonForm f;
    f.Panel->SetBounds(0, 0, 120, 45);
    f.Panel->SetColor(fmx::TAlphaColors::White);
    f.Panel->SetBorderColor(0);
    TVKOZRLEditorButton* b = f.Add(0);
    b->SetText(u"");
    b->Appearance()->SetSelectionLine(row.SelectionLine);
    b->SetSelected(row.Selected);
    if (row.Hover) f.Form->MouseMove({}, f.Middle(*b).X, f.Middle(*b).Y);
    if (row.Down) f.Press(*b);
    b->SetEnabled(row.Enabled);
    fmx::TBitmap bitmap(120, 45);
    f.Panel->PaintTo(*bitmap.Canvas(), TRectF(0, 0, 120, 45));
    const std::string png = dir.File("button.png");
    bitmap.SaveRasterToFile(rtl::Utf8ToString(png));
    // The anti-aliased rim may differ in a few pixels; a wrong colour differs in hundreds.
    EXPECT_LT(testsupport::PixelsDifferingFromSvg(dir, png, FaceSvg(row.Face, row.Border, row.BarFill, row.BarStroke),
                                                  120, 45),
              10);
  }
}

}  // namespace
}  // namespace vkozrl
