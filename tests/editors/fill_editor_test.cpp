// The fill editor driven as a user would: kind buttons, colour lists, the opacity track bar,
// the orientation and texture-mode lists, the texture picked in the bitmap editor on top,
// and the answer that decides whether the caller's fill changes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "DialogDriving.h"
#include "EditorTesting.h"
#include "editors/FMX.VKOZRLGraphicsAppearanceEditor.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/PlatformServices.h"
#include "rtl/Utf8.h"
#include "support/TempDir.h"

namespace vkozrl {

// The editor with its controls in reach of the tests.
class TDrivenFillEditor : public TVKOZRLGraphicsFillEditor {
  RTL_CLASS(TDrivenFillEditor, TVKOZRLGraphicsFillEditor)

 public:
  using TVKOZRLGraphicsFillEditor::FButtonCancel;
  using TVKOZRLGraphicsFillEditor::FButtonOk;
  using TVKOZRLGraphicsFillEditor::FColMirToP;
  using TVKOZRLGraphicsFillEditor::FColP;
  using TVKOZRLGraphicsFillEditor::FColToLbl;
  using TVKOZRLGraphicsFillEditor::FColToP;
  using TVKOZRLGraphicsFillEditor::FGradientBtn;
  using TVKOZRLGraphicsFillEditor::FImage;
  using TVKOZRLGraphicsFillEditor::FNoneBtn;
  using TVKOZRLGraphicsFillEditor::FOpacityTB;
  using TVKOZRLGraphicsFillEditor::FOrientationCB;
  using TVKOZRLGraphicsFillEditor::frm;
  using TVKOZRLGraphicsFillEditor::FSolidBtn;
  using TVKOZRLGraphicsFillEditor::FTextureBtn;
  using TVKOZRLGraphicsFillEditor::FTextureImage;
  using TVKOZRLGraphicsFillEditor::FTextureModeCB;
  using TVKOZRLGraphicsFillEditor::FTopPanel;
  // Wraps the live form, so it is usable only inside a session's Run callback; once Execute
  // returns, frm is null, as the no-fill test checks.
  testing::TDialogUser User() { return {*frm}; }
  // The sixteen kind-dependent controls that are visible.
  int VisibleInputs() const {
    int visible = 0;
    // Each bool from Visible() adds 0 or 1, so the count runs from 0 to 16; the opening test
    // expects 0 for none, 4 for solid, 12 for gradient and 4 for texture.
    for (const fmx::TControl* c : std::initializer_list<const fmx::TControl*>{
             FColLbl, FColP, FColToLbl, FColToP, FColMirLbl, FColMirP, FColMirToLbl, FColMirToP, FOpacityLbl,
             FOpacityTB, FOrientationLbl, FOrientationCB, FTextureLbl, FTextureImage, FTextureModeLbl, FTextureModeCB})
      visible += c->Visible();
    return visible;
  }

 protected:
  // Protected, so instances come only through rtl::New, as the sessions and the no-fill test build
  // them.
  TDrivenFillEditor() = default;
};

namespace {

using testing::TDialogUser;

// A gradient fill with colours of the lists, opacity 0.8, vertical.
void MakeGradient(TVKOZRLGraphicsFill& AFill) {
  // Opacity 0.8 and the two colours are the values later rows check. For example, Solid keeps
  // ColorTo blue and Cancel keeps opacity 0.8.
  AFill.SetKind(gfkGradient);
  AFill.SetColor(0xFFFF0000);
  AFill.SetColorTo(0xFF0000FF);
  AFill.SetOpacity(0.8f);
  AFill.SetOrientation(gfoVertical);
}

// The session owns the caller's fill as Target and hands it to the editor through SetFill. Run
// returns the dialog's answer, and the tests read TargetChanges to see whether the fill heard of
// any change.
struct TFillSession : testing::TEditorSession<TDrivenFillEditor, TVKOZRLGraphicsFill> {
  TFillSession() : TEditorSession(&TDrivenFillEditor::SetFill) {}
  // The pointer is borrowed and the session keeps ownership, so the fill outlives the dialog and
  // can be checked after Run.
  TVKOZRLGraphicsFill* Fill() const { return Target.get(); }
};

// Each row seeds the fill, plays the user's input inside the modal loop, then checks the fill and
// that it changed exactly when the answer was OK.
TEST(FillEditor, TheUsersEditsReachTheFillOnlyOnOK) {
  struct Row {
    const char* Why;
    std::function<void(TVKOZRLGraphicsFill&)> Start;
    std::function<void(TDrivenFillEditor&, const TDialogUser&)> Play;
    fmx::TModalResult Result;
    std::function<void(const TVKOZRLGraphicsFill&)> Check;
  } const rows[] = {
      {"Solid on a gradient changes only the kind", MakeGradient,
       [](TDrivenFillEditor& e, const TDialogUser& u) {
         u.Click(*e.FSolidBtn);
         u.Click(*e.FButtonOk);
       },
       fmx::mrOk,
       [](const TVKOZRLGraphicsFill& f) {
         EXPECT_EQ(f.Kind(), gfkSolid);
         EXPECT_EQ(f.Color(), 0xFFFF0000u);
         EXPECT_EQ(f.ColorTo(), 0xFF0000FFu);
         EXPECT_FLOAT_EQ(f.Opacity(), 0.8f);
       }},
      {"the opacity dragged to 40, Enter", MakeGradient,
       [](TDrivenFillEditor& e, const TDialogUser& u) {
         // The opacity bar runs in percent: a value of 40 becomes opacity 0.4. Here OK is reached
         // with Enter rather than a click.
         u.Drag(*e.FOpacityTB, 40);
         u.Key(fmx::vkReturn);
       },
       fmx::mrOk, [](const TVKOZRLGraphicsFill& f) { EXPECT_FLOAT_EQ(f.Opacity(), 0.4f); }},
      {"horizontal chosen from the list", MakeGradient,
       [](TDrivenFillEditor& e, const TDialogUser& u) {
         // The orientation list's first entry maps to gfoHorizontal.
         u.Choose(*e.FOrientationCB, 0);
         u.Key(fmx::vkReturn);
       },
       fmx::mrOk, [](const TVKOZRLGraphicsFill& f) { EXPECT_EQ(f.Orientation(), gfoHorizontal); }},
      {"a typed orientation chooses no line: custom", MakeGradient,
       [](TDrivenFillEditor& e, const TDialogUser& u) {
         // Typing into the combo leaves no entry chosen, and the editor writes that as gfoCustom
         // rather than keeping vertical.
         u.Click(*e.FOrientationCB);
         u.Type(u"x");
         u.Key(fmx::vkReturn);
       },
       fmx::mrOk, [](const TVKOZRLGraphicsFill& f) { EXPECT_EQ(f.Orientation(), gfoCustom); }},
      {"the next colour after red in the Color list", MakeGradient,
       [](TDrivenFillEditor& e, const TDialogUser& u) {
         // Down moves one entry past red in the open list. The check asks only for some non-zero
         // colour other than red, not a particular one.
         u.Click(*e.FColP);
         u.Key(fmx::vkDown);
         u.Key(fmx::vkReturn);
       },
       fmx::mrOk,
       [](const TVKOZRLGraphicsFill& f) {
         EXPECT_NE(f.Color(), 0xFFFF0000u);
         EXPECT_NE(f.Color(), 0u);
       }},
      {"Original chosen for a texture", [](TVKOZRLGraphicsFill& f) { f.SetKind(gfkTexture); },
       [](TDrivenFillEditor& e, const TDialogUser& u) {
         u.Choose(*e.FTextureModeCB, 2);
         u.Key(fmx::vkReturn);
       },
       fmx::mrOk, [](const TVKOZRLGraphicsFill& f) { EXPECT_EQ(f.TextureMode(), gtmOriginal); }},
      {"a typed texture mode chooses no line: stretch",
       [](TVKOZRLGraphicsFill& f) {
         // Tile is set first, so a stretch result can come only from the typed text and not from
         // the fill's earlier mode.
         f.SetKind(gfkTexture);
         f.SetTextureMode(gtmTile);
       },
       [](TDrivenFillEditor& e, const TDialogUser& u) {
         u.Click(*e.FTextureModeCB);
         u.Type(u"q");
         u.Key(fmx::vkReturn);
       },
       fmx::mrOk, [](const TVKOZRLGraphicsFill& f) { EXPECT_EQ(f.TextureMode(), gtmStretch); }},
      {"None, then Cancel: nothing changes", MakeGradient,
       [](TDrivenFillEditor& e, const TDialogUser& u) {
         // None hides the kind controls, yet Cancel must still leave the kind at gradient.
         u.Click(*e.FNoneBtn);
         u.Click(*e.FButtonCancel);
       },
       fmx::mrCancel, [](const TVKOZRLGraphicsFill& f) { EXPECT_EQ(f.Kind(), gfkGradient); }},
      {"a drag, then Escape: nothing changes", MakeGradient,
       [](TDrivenFillEditor& e, const TDialogUser& u) {
         u.Drag(*e.FOpacityTB, 10);
         u.Key(fmx::vkEscape);
       },
       fmx::mrCancel, [](const TVKOZRLGraphicsFill& f) { EXPECT_FLOAT_EQ(f.Opacity(), 0.8f); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Why);
    TFillSession session;
    row.Start(*session.Fill());
    // Play runs while ShowModal is active and must end the dialog itself with OK, Enter, Cancel or
    // Escape.
    EXPECT_EQ(session.Run([&](TDrivenFillEditor& e) { row.Play(e, e.User()); }), row.Result);
    row.Check(*session.Fill());
    // Ties the writes to the answer: some change on OK, none at all on Cancel.
    EXPECT_EQ(session.TargetChanges > 0, row.Result == fmx::mrOk);
  }
}

// Opening sets the controls in code: the caller's fill does not hear of it.
TEST(FillEditor, OpeningShowsTheFillsKindAndChangesNothing) {
  struct Row {
    const char* Why;
    TVKOZRLGraphicsFillKind Kind;
    int Selected;  // 0 None .. 3 Texture
    int Visible;   // kind-dependent controls shown
  } const rows[] = {
      {"none shows only the buttons", gfkNone, 0, 0},
      {"solid: colour and opacity", gfkSolid, 1, 4},
      {"gradient: four colours, opacity, orientation", gfkGradient, 2, 12},
      {"texture: texture and its mode", gfkTexture, 3, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Why);
    TFillSession session;
    session.Fill()->SetKind(row.Kind);
    // Set for every kind, so the texture-mode text and the opacity bar must show them even where
    // those controls are hidden.
    session.Fill()->SetTextureMode(gtmOriginal);
    session.Fill()->SetOpacity(0.25f);
    EXPECT_EQ(session.Run([&](TDrivenFillEditor& e) {
      const TVKOZRLEditorButton* buttons[] = {e.FNoneBtn, e.FSolidBtn, e.FGradientBtn, e.FTextureBtn};
      for (int i = 0; i < 4; ++i) EXPECT_EQ(buttons[i]->Selected(), i == row.Selected) << i;
      EXPECT_EQ(e.VisibleInputs(), row.Visible);
      EXPECT_EQ(e.FTextureModeCB->Text(), u"Original");
      // Opacity 0.25 shows on the percent bar as 25.
      EXPECT_EQ(e.FOpacityTB->Value(), 25);
      EXPECT_EQ(e.FOrientationCB->ItemIndex(), 0);
      // Filling the controls in code before the user acts must not write back to the fill.
      EXPECT_EQ(session.TargetChanges, 0);
      e.User().Key(fmx::vkReturn);
    }),
              fmx::mrOk);
  }
}

// 240 wide at scale 1 is narrow: buttons in two rows; 600 wide puts them in one row.
TEST(FillEditor, TheLayoutFollowsTheWidth) {
  TFillSession session;
  MakeGradient(*session.Fill());
  session.Run([](TDrivenFillEditor& e) {
    // At scale 1 the panel opens 240 wide, under the 300-unit threshold, so the narrow layout
    // applies.
    const rtl::Single panel = e.FTopPanel->Width();
    EXPECT_EQ(panel, 240);
    // Two buttons per row with 15 units of margins: round((240 - 15) / 2) = round(112.5) = 113.
    EXPECT_EQ(e.FNoneBtn->Width(), std::round((panel - 15) / 2));
    EXPECT_EQ(e.FGradientBtn->Position().X, e.FNoneBtn->Position().X);
    // In two rows Gradient sits under None, one button height plus a gap of 5 lower.
    EXPECT_EQ(e.FGradientBtn->Position().Y, e.FNoneBtn->Position().Y + e.FNoneBtn->Height() + 5);
    EXPECT_EQ(e.FColToLbl->Position().X, e.FNoneBtn->Position().X) << "one column";
    EXPECT_LE(e.FColP->Width(), 200);

    // Widening the form while the dialog is up re-lays the controls. At 600 all four buttons share
    // one row: round((600 - 25) / 4) = round(143.75) = 144.
    e.frm->SetWidth(600);
    EXPECT_EQ(e.FTopPanel->Width(), 600);
    EXPECT_EQ(e.FNoneBtn->Width(), std::round((600 - 25) / 4.0));
    EXPECT_EQ(e.FTextureBtn->Position().Y, e.FNoneBtn->Position().Y) << "one row";
    // The colour picker is capped at 200 wide, and the ColorTo picker's right edge lines up with
    // the Texture button's right edge.
    EXPECT_EQ(e.FColP->Width(), 200);
    EXPECT_EQ(e.FColToP->Position().X + e.FColToP->Width(), e.FTextureBtn->Position().X + e.FTextureBtn->Width());
    // The mirror colours' row: a picker, a label (17 high) and the margins below the first.
    EXPECT_EQ(e.FColMirToP->Position().Y, e.FColP->Position().Y + e.FColP->Height() + 5 + 17 + 5);
    e.User().Key(fmx::vkEscape);
  });
}

// The dialog is narrow below 300 units times the screen's scale.
TEST(FillEditor, NarrowDependsOnTheScreensScale) {
  // Widths sit on either side of 300 times the scale: at scale 2, 500 is narrow and 600 is not.
  struct Row {
    rtl::Single Scale;
    int Width;
    bool Narrow;
  } const rows[] = {{1, 240, true}, {1, 299, true}, {1, 300, false}, {2, 500, true}, {2, 600, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Width);
    fmx::TPlatformServiceScope screen(fmx::IFMXScreenService::IID,
                                      new fmx::THeadlessScreenService(rtl::TPointF(1920, 1080), row.Scale));
    TFillSession session;
    session.Run([&](TDrivenFillEditor& e) {
      e.frm->SetWidth(row.Width);
      // Gradient lower than None means the buttons wrapped into two rows, which is the narrow
      // layout.
      EXPECT_EQ(e.FGradientBtn->Position().Y > e.FNoneBtn->Position().Y, row.Narrow);
      e.User().Key(fmx::vkEscape);
    });
  }
}

// The preview paints the working copy; a click on the texture preview opens the bitmap
// editor, whose OK writes the working copy's texture only: Cancel keeps the caller's fill.
TEST(FillEditor, TheTextureComesFromTheBitmapEditorOnTop) {
  testsupport::TempDir dir;
  const rtl::String picture = rtl::Utf8ToString(dir.File("red.png"));
  {
    // A 6 x 4 red bitmap saved to the file gives the texture a known width of 6 to check after OK.
    fmx::TBitmap red(6, 4);
    red.Clear(0xFFFF0000);
    red.SaveRasterToFile(picture);
  }
  for (fmx::TModalResult answer : {fmx::mrOk, fmx::mrCancel}) {
    SCOPED_TRACE(answer);
    TFillSession session;
    session.Fill()->SetKind(gfkTexture);
    // Answers the file dialog opened from the bitmap editor: it sets the red picture's name and
    // returns true to accept it.
    fmx::TFileDialogDriverScope chooser([&](fmx::TCommonFileDialog& d) {
      d.SetFileName(picture);
      return true;
    });
    EXPECT_EQ(session.Run([&](TDrivenFillEditor& e) {
      {
        // Scoped around the click only, so this driver handles the bitmap editor while the
        // session's driver stays with the fill editor.
        fmx::TModalDriverScope inner([](fmx::TCommonCustomForm& ABitmapEditor) {
          EXPECT_EQ(ABitmapEditor.Caption(), u"Bitmap Editor");
          // Alt and then Alt+O reach the bitmap editor's Open accelerator, which brings up the
          // file dialog answered above. Enter then accepts the picture with OK.
          rtl::Word alt = fmx::vkMenu;
          rtl::Char none = 0, o = u'o';
          ABitmapEditor.KeyDown(alt, none, {fmx::ssAlt});
          rtl::Word key = 0;
          ABitmapEditor.KeyDown(key, o, {fmx::ssAlt});
          TDialogUser{ABitmapEditor}.Key(fmx::vkReturn);
        });
        // The click on the texture preview opens the bitmap editor modally and returns only after
        // the inner driver has pressed Enter.
        e.User().Click(*e.FTextureImage);
      }
      EXPECT_EQ(e.Fill()->Texture()->Width(), 0) << "not yet the caller's";
      // A single DrawBitmap shows that the working copy already holds the picked texture while the
      // caller's fill still has none.
      const std::vector<std::string> calls = testing::CallsNamed(testing::PaintCalls(*e.FTextureImage), "DrawBitmap");
      ASSERT_EQ(calls.size(), 1u);
      e.User().Key(answer == fmx::mrOk ? fmx::vkReturn : fmx::vkEscape);
    }),
              answer);
    // OK copies the 6-pixel-wide texture into the caller's fill; Cancel leaves its empty texture
    // at width 0.
    EXPECT_EQ(session.Fill()->Texture()->Width(), answer == fmx::mrOk ? 6 : 0);
  }
}

TEST(FillEditor, ThePreviewPaintsTheWorkingCopy) {
  TFillSession session;
  session.Fill()->SetColor(0xFF00FF00);
  session.Run([](TDrivenFillEditor& e) {
    // The preview paints from the working copy, so its last FillRect must carry the green set
    // before opening.
    const std::vector<std::string> calls = testing::CallsNamed(testing::PaintCalls(*e.FImage), "FillRect");
    ASSERT_FALSE(calls.empty());
    EXPECT_NE(calls.back().find("fill FF00FF00"), std::string::npos) << calls.back();
    e.User().Key(fmx::vkEscape);
  });
}

// With no SetFill call there is no fill to write to, yet OK still returns mrOk and the form is
// freed afterwards.
TEST(FillEditor, OKWithoutAFillWritesNothing) {
  const std::unique_ptr<TDrivenFillEditor> editor(rtl::New<TDrivenFillEditor>(nullptr));
  fmx::TModalDriverScope driver([&](fmx::TCommonCustomForm& AForm) { TDialogUser{AForm}.Key(fmx::vkReturn); });
  EXPECT_EQ(editor->Execute(), fmx::mrOk);
  EXPECT_EQ(editor->frm, nullptr) << "the form is gone";
}

}  // namespace
}  // namespace vkozrl
