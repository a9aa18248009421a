// The stroke editor driven as a user would: the kind list, the colour list, the opacity and
// width track bars, and the answer that decides whether the caller's stroke changes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "DialogDriving.h"
#include "EditorTesting.h"
#include "editors/FMX.VKOZRLGraphicsAppearanceEditor.h"

namespace vkozrl {

class TDrivenStrokeEditor : public TVKOZRLGraphicsStrokeEditor {
  RTL_CLASS(TDrivenStrokeEditor, TVKOZRLGraphicsStrokeEditor)

 public:
  using TVKOZRLGraphicsStrokeEditor::FButtonCancel;
  using TVKOZRLGraphicsStrokeEditor::FColP;
  using TVKOZRLGraphicsStrokeEditor::FImage;
  using TVKOZRLGraphicsStrokeEditor::FKindCB;
  using TVKOZRLGraphicsStrokeEditor::FOpacityTB;
  using TVKOZRLGraphicsStrokeEditor::frm;
  using TVKOZRLGraphicsStrokeEditor::FWidthLbl;
  using TVKOZRLGraphicsStrokeEditor::FWidthTB;
  using TVKOZRLGraphicsStrokeEditor::FWidthValLbl;
  // Usable only inside Run, while frm is the live form.
  testing::TDialogUser User() { return {*frm}; }

 protected:
  TDrivenStrokeEditor() = default;
};

namespace {

using testing::TDialogUser;

// Same session shape as the fill editor's, with SetStroke handing the caller's stroke to the
// editor.
struct TStrokeSession : testing::TEditorSession<TDrivenStrokeEditor, TVKOZRLGraphicsStroke> {
  TStrokeSession() : TEditorSession(&TDrivenStrokeEditor::SetStroke) {}
  TVKOZRLGraphicsStroke* Stroke() const { return Target.get(); }
};

// Rows set only width and opacity, so colour and kind are whatever a new stroke holds; the Cancel
// row shows the colour is 0xFF808080.
TEST(StrokeEditor, TheUsersEditsReachTheStrokeOnlyOnOK) {
  struct Row {
    const char* Why;
    rtl::Single Width, Opacity;
    std::function<void(TDrivenStrokeEditor&, const TDialogUser&)> Play;
    fmx::TModalResult Result;
    std::function<void(const TVKOZRLGraphicsStroke&)> Check;
  } const rows[] = {
      {"the width dragged to 7 is 3.5", 1.5f, 1,
       [](TDrivenStrokeEditor& e, const TDialogUser& u) {
         // The width bar counts half units, so value 7 is width 3.5. The value label follows the
         // drag before OK.
         u.Drag(*e.FWidthTB, 7);
         EXPECT_EQ(e.FWidthValLbl->Text(), u"3.5");
         u.Key(fmx::vkReturn);
       },
       fmx::mrOk, [](const TVKOZRLGraphicsStroke& s) { EXPECT_FLOAT_EQ(s.Width(), 3.5f); }},
      {"a width above 10 stays until the bar moves", 12, 1,
       [](TDrivenStrokeEditor&, const TDialogUser& u) { u.Key(fmx::vkReturn); }, fmx::mrOk,
       [](const TVKOZRLGraphicsStroke& s) { EXPECT_FLOAT_EQ(s.Width(), 12); }},
      {"the opacity bar one step right of 50 is 0.55", 1, 0.5f,
       [](TDrivenStrokeEditor& e, const TDialogUser& u) {
         u.Click(*e.FOpacityTB);  // the press lands on the thumb: the value stays
         // Right moves the percent bar one step of 5, from 50 to 55, hence opacity 0.55.
         u.Key(fmx::vkRight);
         u.Key(fmx::vkReturn);
       },
       fmx::mrOk, [](const TVKOZRLGraphicsStroke& s) { EXPECT_FLOAT_EQ(s.Opacity(), 0.55f); }},
      {"DashDot is kind 4", 1, 1,
       [](TDrivenStrokeEditor& e, const TDialogUser& u) {
         // Entries follow the kind order, so index 4 is DashDot and index 5 is DashDotDot.
         u.Choose(*e.FKindCB, 4);
         u.Key(fmx::vkReturn);
       },
       fmx::mrOk, [](const TVKOZRLGraphicsStroke& s) { EXPECT_EQ(s.Kind(), gskDashDot); }},
      {"DashDotDot is kind 5", 1, 1,
       [](TDrivenStrokeEditor& e, const TDialogUser& u) {
         u.Choose(*e.FKindCB, 5);
         u.Key(fmx::vkReturn);
       },
       fmx::mrOk, [](const TVKOZRLGraphicsStroke& s) { EXPECT_EQ(s.Kind(), gskDashDotDot); }},
      {"a typed kind chooses no line: none", 1, 1,
       [](TDrivenStrokeEditor& e, const TDialogUser& u) {
         // Text that matches no entry leaves the kind list without a choice, which the editor
         // writes as gskNone.
         u.Click(*e.FKindCB);
         u.Type(u"Zigzag");
         u.Key(fmx::vkReturn);
       },
       fmx::mrOk, [](const TVKOZRLGraphicsStroke& s) { EXPECT_EQ(s.Kind(), gskNone); }},
      {"a colour chosen, then Cancel", 1, 1,
       [](TDrivenStrokeEditor& e, const TDialogUser& u) {
         // Home picks the list's first colour in the working copy only; Cancel keeps the stroke's
         // grey.
         u.Click(*e.FColP);
         u.Key(fmx::vkHome);
         u.Click(*e.FButtonCancel);
       },
       fmx::mrCancel, [](const TVKOZRLGraphicsStroke& s) { EXPECT_EQ(s.Color(), 0xFF808080u); }},
      {"a width dragged, then Escape", 1, 1,
       [](TDrivenStrokeEditor& e, const TDialogUser& u) {
         // Bar value 20 would be width 10, but Escape discards it and the width stays 1.
         u.Drag(*e.FWidthTB, 20);
         u.Key(fmx::vkEscape);
       },
       fmx::mrCancel, [](const TVKOZRLGraphicsStroke& s) { EXPECT_FLOAT_EQ(s.Width(), 1); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Why);
    TStrokeSession session;
    // Width and opacity are set before Run, so the editor opens on them.
    session.Stroke()->SetWidth(row.Width);
    session.Stroke()->SetOpacity(row.Opacity);
    EXPECT_EQ(session.Run([&](TDrivenStrokeEditor& e) { row.Play(e, e.User()); }), row.Result);
    row.Check(*session.Stroke());
    EXPECT_EQ(session.TargetChanges > 0, row.Result == fmx::mrOk);
  }
}

// Opening sets the controls in code: the caller's stroke does not hear of it.
TEST(StrokeEditor, OpeningShowsTheStrokesValues) {
  TStrokeSession session;
  session.Stroke()->SetWidth(1.5f);
  session.Stroke()->SetOpacity(0.5f);
  session.Stroke()->SetKind(gskDot);
  session.Stroke()->SetWidth(1.5f);
  session.Run([&](TDrivenStrokeEditor& e) {
    // Width 1.5 shows as 3 on the half-unit bar, and opacity 0.5 shows as 50 on the percent bar.
    EXPECT_EQ(e.FWidthTB->Value(), 3);
    EXPECT_EQ(e.FWidthValLbl->Text(), u"1.5");
    EXPECT_EQ(e.FOpacityTB->Value(), 50);
    EXPECT_EQ(e.FKindCB->Text(), u"Dot");
    // The value label sits on the Width label's line, right-aligned with the bars.
    EXPECT_EQ(e.FWidthValLbl->Position().Y, e.FWidthLbl->Position().Y);
    // There is a 25-unit gap: the label's X plus 25 reaches the bar's right edge.
    EXPECT_EQ(e.FWidthValLbl->Position().X + 25, e.FWidthTB->Position().X + e.FWidthTB->Width());
    EXPECT_LE(e.FKindCB->Width(), 200);
    // Setting the controls from the stroke at opening must not write back to it.
    EXPECT_EQ(session.TargetChanges, 0);
    e.User().Key(fmx::vkEscape);
  });
}

// A 240 x 80 preview: the background, then the line from (40, 40) to (200, 40); a stroke of
// kind none or colour 0 leaves the background alone.
TEST(StrokeEditor, ThePreviewDrawsALineOverTheBackground) {
  struct Row {
    const char* Why;
    TVKOZRLGraphicsStrokeKind Kind;
    TAlphaColor Color;
    size_t Lines;
  } const rows[] = {
      {"a solid stroke", gskSolid, 0xFF0000FF, 1},
      {"kind none", gskNone, 0xFF0000FF, 0},
      {"colour 0", gskSolid, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Why);
    TStrokeSession session;
    session.Stroke()->SetKind(row.Kind);
    session.Stroke()->SetColor(row.Color);
    session.Run([&](TDrivenStrokeEditor& e) {
      // At 240 wide the line runs 40 in from each side, so it spans 40 to 200.
      e.FImage->SetWidth(240);
      const std::vector<std::string> paint = testing::PaintCalls(*e.FImage);
      const std::vector<std::string> fills = testing::CallsNamed(paint, "FillRect");
      ASSERT_FALSE(fills.empty());
      // The background fill is the light theme's colour, since no style scope is set in this test.
      EXPECT_NE(fills.back().find("fill FFF5F5F5"), std::string::npos) << fills.back();
      const std::vector<std::string> lines = testing::CallsNamed(paint, "DrawLine");
      ASSERT_EQ(lines.size(), row.Lines);
      // Kind none and colour 0 each skip the line, so only the background is checked for them.
      if (row.Lines) {
        EXPECT_EQ(lines[0].rfind("DrawLine 40,40;200,40;", 0), 0u) << lines[0];
      }
      e.User().Key(fmx::vkEscape);
    });
  }
}

// 0 takes the theme's background at the first dialog and keeps it; a colour set before stays.
TEST(StrokeEditor, ThePreviewBackgroundDefaultsToTheTheme) {
  struct Row {
    const char* Why;
    TAlphaColor Before;
    TAlphaColor StyleBackground;  // 0: no style
    TAlphaColor After;
  } const rows[] = {
      {"light theme", 0, 0, 0xFFF5F5F5},
      {"dark theme", 0, 0xFF202020, 0xFF3E3E43},
      {"set before", 0xFF112233, 0xFF202020, 0xFF112233},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Why);
    // Sets the platform style's background for this row only; 0 means no style, which leaves the
    // theme light.
    const auto style = testing::StyleBackgroundScope(row.StyleBackground);
    TStrokeSession session;
    session.Editor->SetPreviewBackGroundColor(row.Before);
    EXPECT_EQ(session.Run([](TDrivenStrokeEditor& e) { e.User().Key(fmx::vkReturn); }), fmx::mrOk);
    // Read after the dialog has closed: a 0 was replaced at opening by the theme's form colour,
    // 0xFFF5F5F5 light or 0xFF3E3E43 dark, and kept.
    EXPECT_EQ(session.Editor->PreviewBackGroundColor(), row.After);
  }
}

// Execute without SetStroke still opens the full dialog, 410 high with no border icons, and OK
// returns mrOk.
TEST(StrokeEditor, OKWithoutAStrokeWritesNothing) {
  const std::unique_ptr<TDrivenStrokeEditor> editor(rtl::New<TDrivenStrokeEditor>(nullptr));
  fmx::TModalDriverScope driver([&](fmx::TCommonCustomForm& AForm) {
    EXPECT_EQ(AForm.Caption(), u"Stroke Editor");
    EXPECT_EQ(AForm.Height(), 410);
    EXPECT_TRUE(AForm.BorderIcons().Empty());
    TDialogUser{AForm}.Key(fmx::vkReturn);
  });
  EXPECT_EQ(editor->Execute(), fmx::mrOk);
}

}  // namespace
}  // namespace vkozrl
