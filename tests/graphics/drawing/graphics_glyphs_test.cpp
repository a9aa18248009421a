// Which drawing calls each glyph makes, with what fill and stroke, through the recording back
// end; the default colours; the images the unstyled symbols load.
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/BitmapTestSupport.h"
#include "graphics/drawing/RecordedGraphics.h"
#include "rtl/Resources.h"
#include "rtl/Utf8.h"

namespace vkozrl {
namespace {

using recorded_graphics::RecordedGraphics;
using TGraphics = TVKOZRLGraphics;

// Eight upper-case hex digits; the ten-character buffer holds them plus the terminator. Colours
// are compared as these strings so that a failure prints them readably.
std::string Hex(TAlphaColor AColor) {
  char text[10];
  std::snprintf(text, sizeof text, "%08X", AColor);
  return text;
}

// The painting calls and font colours of the log; a painting call shows its fill colour or
// its stroke colour and width.
std::vector<std::string> Painting(const TVKOZRLGraphicsContextRecording& AContext) {
  // SetFill, SetStroke and the other state calls are left out, so the rows list only what paints,
  // plus the font colour changes.
  static const std::set<std::string> kShown = {"FillRect", "DrawRect", "FillEllipse", "DrawEllipse",
                                               "DrawLine", "DrawText", "DrawBitmap",  "SetFontColor"};
  std::vector<std::string> lines;
  for (const TVKOZRLRecordedCall& call : AContext.Calls()) {
    if (!kShown.contains(call.Name)) continue;
    std::string line = call.Name + "(" + call.Args + ")";
    // Calls without a fill or stroke, such as DrawText and DrawBitmap, print only their name and
    // arguments.
    if (call.Fill) line += " fill " + Hex(call.Fill->Color());
    // The width is cut to an int, so a stroke of width 2 prints as "2" rather than "2.000000".
    if (call.Stroke) line += " stroke " + Hex(call.Stroke->Color()) + " " + std::to_string(int(call.Stroke->Width()));
    lines.push_back(line);
  }
  return lines;
}

struct TGlyphRow {
  const char* Name;
  std::function<void(TGraphics&)> Draw;
  // The painting lines in the order the glyph must produce them.
  std::vector<std::string> Expected;
};

// gtest prints the row by its name.
void PrintTo(const TGlyphRow& ARow, std::ostream* AOut) { *AOut << ARow.Name; }

// The default colours and the values SetDefaultGraphicColors gives them.
struct TDefaultColor {
  const char* Name;
  // Points at the static colour member, so the tests can read it and reset it.
  TAlphaColor* Variable;
  TAlphaColor Value;
};

void PrintTo(const TDefaultColor& ARow, std::ostream* AOut) { *AOut << ARow.Name; }

// One entry per default colour, each with the value the built-in set gives it.
const TDefaultColor kDefaultColors[] = {
    {"DefaultPopupFillColor", &TGraphics::DefaultPopupFillColor, 0xFFFFFFFF},
    {"DefaultPopupStrokeColor", &TGraphics::DefaultPopupStrokeColor, 0xFFC0C0C0},
    {"DefaultButtonFillColor", &TGraphics::DefaultButtonFillColor, 0xFFE1E1E1},
    {"DefaultButtonStrokeColor", &TGraphics::DefaultButtonStrokeColor, 0xFFA9A9A9},
    {"DefaultTextFontColor", &TGraphics::DefaultTextFontColor, 0xFF000000},
    {"DefaultSelectionFillColor", &TGraphics::DefaultSelectionFillColor, 0xFF000000},
    {"DefaultButtonFillColorFocused", &TGraphics::DefaultButtonFillColorFocused, 0xFFE5F1FB},
    {"DefaultButtonStrokeColorFocused", &TGraphics::DefaultButtonStrokeColorFocused, 0xFF3C7FB1},
    {"DefaultButtonStrokeColorDisabled", &TGraphics::DefaultButtonStrokeColorDisabled, 0xFFA9A9A9},
    {"DefaultButtonFillColorDisabled", &TGraphics::DefaultButtonFillColorDisabled, 0xFFD3D3D3},
};

// Each test starts with the colours a program has before SetDefaultGraphicColors.
class WithoutDefaultColors {
 public:
  // Resetting both on entry and on exit keeps a row's SetDefaultGraphicColors from leaking into
  // the rows that follow.
  WithoutDefaultColors() { Reset(); }
  ~WithoutDefaultColors() { Reset(); }

 private:
  static void Reset() {
    // Writes through each table pointer, so it touches only the colours listed in kDefaultColors.
    for (const TDefaultColor& color : kDefaultColors) *color.Variable = 0;
  }
};

// Inheriting privately from WithoutDefaultColors zeroes every listed colour around each row.
class DefaultColors : public ::testing::TestWithParam<TDefaultColor>, WithoutDefaultColors {};

TEST_P(DefaultColors, AreZeroUntilSetAndThenTheBuiltInSet) {
  // Zero until the colours are set.
  EXPECT_EQ(*GetParam().Variable, 0u);
  // Called on the class operations object, with no drawing object or canvas.
  TGraphics::Of(TGraphics::Class()).SetDefaultGraphicColors();
  EXPECT_EQ(Hex(*GetParam().Variable), Hex(GetParam().Value));
}

INSTANTIATE_TEST_SUITE_P(Table, DefaultColors, ::testing::ValuesIn(kDefaultColors));

// Each row draws through the recording back end, starting from zeroed default colours.
class GlyphCalls : public ::testing::TestWithParam<TGlyphRow>, public RecordedGraphics, WithoutDefaultColors {};

TEST_P(GlyphCalls, PaintAsExpected) {
  GetParam().Draw(Graphics());
  // State calls are filtered out, so only painting and font colour changes are compared.
  EXPECT_EQ(Painting(Context()), GetParam().Expected);
}

// Every row uses this 20 x 20 box unless it passes its own rectangle.
const TRectF kBox(0, 0, 20, 20);

// Rows marked "styled" run after SetDefaultGraphicColors.
INSTANTIATE_TEST_SUITE_P(
    Table, GlyphCalls,
    ::testing::Values(
        TGlyphRow{"CheckBox",
                  [](TGraphics& G) {
                    // The check box is drawn inset by one on each side, at (1, 1, 19, 19), not
                    // over the whole box.
                    G.DrawCheckBox(kBox, false, false, true, 1);
                  },  // The face is light grey lightened by 85%; the border black.
                  {"FillRect(1,1,19,19;2) fill FFF8F8F8", "DrawRect(1,1,19,19;[0,1,2,3];2) stroke FF000000 1"}},
        TGlyphRow{
            "CheckBoxCheckedFocused",
            [](TGraphics& G) {
              // Worked example: the frame is 18 wide, and a fifth of that is 3.6. The corners
              // therefore move to 1 + 3.6 + 1 = 5.6 and 19 - 3.6 - 1 = 14.4.
              G.DrawCheckBox(kBox, true, true, true, 1);
            },  // The cross spans the box shrunk by a fifth, a pixel in from its corners.
            {"FillRect(1,1,19,19;2) fill FFF8F8F8", "DrawRect(1,1,19,19;[0,1,2,3];2) stroke FF4682B4 1",
             "DrawLine(5.6,5.6;14.4,14.4;2;2) stroke FF4682B4 2", "DrawLine(14.4,5.6;5.6,14.4;2;2) stroke FF4682B4 2"}},
        TGlyphRow{
            "CheckBoxDisabledFocused",
            [](TGraphics& G) { G.DrawCheckBox(kBox, true, true, false, 1); },  // Disabled wins over focused.
            {"FillRect(1,1,19,19;2) fill FFD3D3D3", "DrawRect(1,1,19,19;[0,1,2,3];2) stroke FFA9A9A9 1",
             "DrawLine(5.6,5.6;14.4,14.4;2;2) stroke FFA9A9A9 2", "DrawLine(14.4,5.6;5.6,14.4;2;2) stroke FFA9A9A9 2"}},
        TGlyphRow{"RadioButton",
                  [](TGraphics& G) { G.DrawRadioButton(kBox, false, true, true, 1); },
                  {"FillEllipse(1,1,19,19;2) fill FFF8F8F8", "DrawEllipse(1,1,19,19;2) stroke FF4682B4 1"}},
        TGlyphRow{
            "RadioButtonChecked",
            [](TGraphics& G) {
              // The dot's bounds are the frame (1, 1, 19, 19) shrunk by 3.6 on each side, which
              // gives 4.6 and 15.4.
              G.DrawRadioButton(kBox, true, false, true, 1);
            },  // The dot is filled in the border colour.
            {"FillEllipse(1,1,19,19;2) fill FFF8F8F8", "DrawEllipse(1,1,19,19;2) stroke FF000000 1",
             "FillEllipse(4.6,4.6,15.4,15.4;2) fill FF000000", "DrawEllipse(4.6,4.6,15.4,15.4;2) stroke FF000000 1"}},
        TGlyphRow{"Button",
                  [](TGraphics& G) {
                    // With the default colours still 0, this unstyled button uses the same values
                    // the table lists for the default button fill and stroke.
                    G.DrawButton(kBox, false, false, true, false, 1);
                  },  // The inner border has the face colour.
                  {"FillRect(0,0,20,20;2) fill FFE1E1E1", "DrawRect(0,0,20,20;[0,1,2,3];2) stroke FFA9A9A9 1",
                   "DrawRect(1,1,19,19;[0,1,2,3];2) stroke FFE1E1E1 1"}},
        TGlyphRow{"ButtonDownFocused",
                  [](TGraphics& G) {
                    // The fill and outer stroke equal the focused defaults from the table. For the
                    // inner border, one channel traced: 0x3C = 60, and 60 + (255 - 60) * 0.4 = 138
                    // = 0x8A.
                    G.DrawButton(kBox, true, true, true, false, 1);
                  },  // Pressed: the inner border is the stroke lightened by 40%.
                  {"FillRect(0,0,20,20;2) fill FFE5F1FB", "DrawRect(0,0,20,20;[0,1,2,3];2) stroke FF3C7FB1 1",
                   "DrawRect(1,1,19,19;[0,1,2,3];2) stroke FF8AB2D0 1"}},
        TGlyphRow{"ButtonStyledBeforeDefaults",
                  [](TGraphics& G) { G.DrawButton(kBox, false, false, true, true, 1); },  // Colour 0 paints nothing.
                  {}},
        TGlyphRow{"ButtonStyledDisabled",
                  [](TGraphics& G) {
                    G.SetDefaultGraphicColors();
                    // An integer TRect is passed here, and the painting lines come out the same as
                    // with a TRectF. The face and inner border use the disabled fill from the
                    // table, and the outer border uses the disabled stroke.
                    G.DrawButton(TRect(0, 0, 20, 20), false, false, false, true, 1);
                  },
                  {"FillRect(0,0,20,20;2) fill FFD3D3D3", "DrawRect(0,0,20,20;[0,1,2,3];2) stroke FFA9A9A9 1",
                   "DrawRect(1,1,19,19;[0,1,2,3];2) stroke FFD3D3D3 1"}},
        TGlyphRow{"CloseButtonStyled",
                  [](TGraphics& G) {
                    G.SetDefaultGraphicColors();
                    // The styled frame is followed by the symbol, drawn from a source of 32 x 32
                    // into the whole 20 x 20 button.
                    G.DrawCloseButton(kBox, false, false, true, true, 2);
                  },
                  // A 32 x 32 symbol (16 times the scale) fitted into the button.
                  {"FillRect(0,0,20,20;2) fill FFE1E1E1", "DrawRect(0,0,20,20;[0,1,2,3];2) stroke FFA9A9A9 1",
                   "DrawRect(1,1,19,19;[0,1,2,3];2) stroke FFE1E1E1 1", "DrawBitmap(true;0,0,32,32;0,0,20,20;1)"}},
        TGlyphRow{"ExpanderButtonWithoutSymbol",
                  [](TGraphics& G) {
                    // State value 2 paints only the button frame and loads no symbol.
                    G.DrawExpanderButton(kBox, TVKOZRLGraphicsExpanderState(2), false, false, true, false, 1);
                  },
                  {"FillRect(0,0,20,20;2) fill FFE1E1E1", "DrawRect(0,0,20,20;[0,1,2,3];2) stroke FFA9A9A9 1",
                   "DrawRect(1,1,19,19;[0,1,2,3];2) stroke FFE1E1E1 1"}},
        TGlyphRow{"CompactButtonWithoutSymbol",
                  [](TGraphics& G) {
                    // State value 7 also paints the frame alone.
                    G.DrawCompactButton(kBox, TVKOZRLGraphicsCompactState(7), false, false, true, false, 1);
                  },
                  {"FillRect(0,0,20,20;2) fill FFE1E1E1", "DrawRect(0,0,20,20;[0,1,2,3];2) stroke FFA9A9A9 1",
                   "DrawRect(1,1,19,19;[0,1,2,3];2) stroke FFE1E1E1 1"}},
        TGlyphRow{"DropDownButtonStyledAtTheRight",
                  [](TGraphics& G) {
                    G.SetDefaultGraphicColors();
                    // Worked example: the arrow area runs from 23 to 40 across, with its centre at
                    // 31.5, so the 7 wide arrow spans 28 to 35. Vertically, (20 - 7) / 2 = 6.5 is
                    // recorded as 6.
                    G.DrawDropDownButton(TRectF(0, 0, 40, 20), false, false, true, false, true, 1);
                  },
                  // The 7 x 7 arrow centred in (40 - 7 - 10, 0, 40, 20).
                  {"FillRect(0,0,40,20;2) fill FFE1E1E1", "DrawRect(0,0,40,20;[0,1,2,3];2) stroke FFA9A9A9 1",
                   "DrawRect(1,1,39,19;[0,1,2,3];2) stroke FFE1E1E1 1", "DrawBitmap(true;0,0,7,7;28,6,35,13;1)"}},
        TGlyphRow{"DropDownButtonStyledTooNarrow",
                  [](TGraphics& G) {
                    G.SetDefaultGraphicColors();
                    // Worked example: centred in the 16 wide button, the arrow starts at (16 - 7)
                    // / 2 = 4.5, which is recorded as 4. It spans 4 to 11 across and 6 to 13 down.
                    G.DrawDropDownButton(TRectF(0, 0, 16, 20), false, false, true, false, true, 1);
                  },
                  // 16 - 7 - 10 is left of the button: the arrow is centred in it.
                  {"FillRect(0,0,16,20;2) fill FFE1E1E1", "DrawRect(0,0,16,20;[0,1,2,3];2) stroke FFA9A9A9 1",
                   "DrawRect(1,1,15,19;[0,1,2,3];2) stroke FFE1E1E1 1", "DrawBitmap(true;0,0,7,7;4,6,11,13;1)"}},
        TGlyphRow{
            "ProgressBarHalf",
            [](TGraphics& G) { G.DrawProgressBar(kBox, 5, u"%.0f%%", 10, 0xFF00FF00, 0xFF0000FF, true, true, 1); },
            // The bar ends at 1 + 19 * 5 / 10; the text colour is set for the text only.
            {"FillRect(0,0,20,20;2) fill FFF4F4F4", "DrawRect(0,0,20,20;[0,1,2,3];2) stroke FFA9A9A9 1",
             "FillRect(1,1,10.5,19;2) fill FF00FF00", "DrawRect(1,1,10.5,19;[0,1,2,3];2) stroke FF00FF00 1",
             "SetFontColor($FF0000FF)", "DrawText(50%;0,0,20,20;false;0;0;0;0;$FF0000FF)", "SetFontColor($FF000000)"}},
        TGlyphRow{"ProgressBarWithoutMaximum",
                  [](TGraphics& G) { G.DrawProgressBar(kBox, 5, u"%.0f%%", 0, 0xFF00FF00, 0xFF0000FF, true, true, 1); },
                  // The frame only.
                  {"FillRect(0,0,20,20;2) fill FFF4F4F4", "DrawRect(0,0,20,20;[0,1,2,3];2) stroke FFA9A9A9 1"}},
        TGlyphRow{"ProgressBarOverfull",
                  [](TGraphics& G) {
                    // Worked example: 1 + 19 * 10 / 10 = 20, so the bar reaches the frame's right
                    // edge, not 19. This row and the next differ only in their last flag, and the
                    // frame fill changes with it.
                    G.DrawProgressBar(kBox, 50, u"", 10, 0xFF00FF00, 0, false, false, 1);
                  },  // The value is limited to the maximum: a full bar.
                  {"FillRect(0,0,20,20;2) fill FFD3D3D3", "DrawRect(0,0,20,20;[0,1,2,3];2) stroke FFA9A9A9 1",
                   "FillRect(1,1,20,19;2) fill FF00FF00", "DrawRect(1,1,20,19;[0,1,2,3];2) stroke FF00FF00 1"}},
        TGlyphRow{"ProgressBarNegative",
                  [](TGraphics& G) {
                    // Worked example: 1 + 19 * 0 / 10 = 1 gives left and right edges equal. The
                    // fill and outline are still issued.
                    G.DrawProgressBar(kBox, -5, u"", 10, 0xFF00FF00, 0, false, true, 1);
                  },  // The value is limited to 0: a bar of no width.
                  {"FillRect(0,0,20,20;2) fill FFF4F4F4", "DrawRect(0,0,20,20;[0,1,2,3];2) stroke FFA9A9A9 1",
                   "FillRect(1,1,1,19;2) fill FF00FF00", "DrawRect(1,1,1,19;[0,1,2,3];2) stroke FF00FF00 1"}}));

// The importer remembers the SVG text each unstyled symbol loads.
class TLoadedSVG : public bitmaptest::TFakeSVGImport {
  RTL_CLASS(TLoadedSVG, bitmaptest::TFakeSVGImport)

 public:
  // Shared by every instance; the fixture clears it before each row.
  static inline std::vector<std::string> Loaded;

  void LoadFromStream(rtl::TStream& AStream) override {
    // The base load runs first so that Text holds the loaded content before it is recorded.
    TFakeSVGImport::LoadFromStream(AStream);
    // Converted to UTF-8 so it can be compared with the resource's raw bytes.
    Loaded.push_back(rtl::StringToUtf8(Text));
  }
};

struct TSymbolRow {
  const char* Name;
  std::function<void(TGraphics&)> Draw;
  // Name of the RT_RCDATA resource the row's symbol must load.
  const char16_t* Resource;
};

void PrintTo(const TSymbolRow& ARow, std::ostream* AOut) { *AOut << ARow.Name; }

class UnstyledSymbols : public ::testing::TestWithParam<TSymbolRow>, public RecordedGraphics {
 protected:
  // Clears loads left over from earlier rows, since Loaded is static.
  UnstyledSymbols() { TLoadedSVG::Loaded.clear(); }

 private:
  // Held for the fixture's lifetime, so the glyph calls load their images through TLoadedSVG.
  const TVKOZRLSVGImportClassScope FImporter{TLoadedSVG::Class()};
};

TEST_P(UnstyledSymbols, LoadTheirImage) {
  GetParam().Draw(Graphics());
  // Looks the resource up in the running module. A missing resource stops the row before the
  // comparison.
  const rtl::TResourceEntry* entry = rtl::FindResource(rtl::HInstance(), GetParam().Resource, rtl::RT_RCDATA);
  ASSERT_NE(entry, nullptr);
  // Expects exactly one load, byte for byte the resource. The data is taken by its size, not up to
  // a terminator.
  EXPECT_EQ(TLoadedSVG::Loaded,
            std::vector<std::string>{std::string(reinterpret_cast<const char*>(entry->Data), entry->Size)});
}

// Each row must load one image only, so a glyph that loads a second image, or none, fails its row.
INSTANTIATE_TEST_SUITE_P(
    Table, UnstyledSymbols,
    ::testing::Values(
        TSymbolRow{"Close", [](TGraphics& G) { G.DrawCloseButton(kBox, false, false, true, false, 1); },
                   u"vkozrlgraphicsclosesvg"},
        TSymbolRow{"Expanded",
                   [](TGraphics& G) { G.DrawExpanderButton(kBox, gesExpanded, false, false, true, false, 1); },
                   u"vkozrlgraphicsdownsvg"},
        TSymbolRow{"Collapsed",
                   [](TGraphics& G) { G.DrawExpanderButton(kBox, gesCollapsed, false, false, true, false, 1); },
                   u"vkozrlgraphicsupsvg"},
        TSymbolRow{"CompactExpanded",
                   [](TGraphics& G) { G.DrawCompactButton(kBox, gcsExpanded, false, false, true, false, 1); },
                   u"vkozrlgraphicsrightsvg"},
        TSymbolRow{"CompactCollapsed",
                   [](TGraphics& G) { G.DrawCompactButton(kBox, gcsCollapsed, false, false, true, false, 1); },
                   u"vkozrlgraphicsleftsvg"},
        TSymbolRow{"DropDown", [](TGraphics& G) { G.DrawDropDownButton(kBox, false, false, true, false, false, 1); },
                   u"vkozrlgraphicsexpandsvg"}));

}  // namespace
}  // namespace vkozrl
