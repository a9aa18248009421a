// The dialog frame the editors share, built with the editor tools and run modally: the
// user's keys and clicks end it, Alt with a character reaches the action buttons, a second
// dialog opens on top of the first, captions are translated and the theme decides colours.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "DialogDriving.h"
#include "editors/FMX.VKOZRLEditorsTools.h"
#include "platform/ui/Application.h"
#include "platform/ui/PlatformServices.h"
#include "platform/ui/StyleService.h"
#include "platform/ui/Translation.h"

namespace vkozrl {
namespace {

// A dialog as the editors build it: a top panel with an "&Open" tab, a bottom panel with OK
// and Cancel.
struct TEditorDialog {
  std::unique_ptr<TVKOZRLCustomDesignerForm> Form{
      fmx::TCommonCustomForm::CreateNew<TVKOZRLCustomDesignerForm>(&fmx::Application())};
  TVKOZRLEditorPanel* Top = AddPanel(eppTop, fmx::TAlignLayout::Top);
  TVKOZRLEditorPanel* Bottom = AddPanel(eppBottom, fmx::TAlignLayout::Bottom);
  TVKOZRLEditorButton* Open = rtl::New<TVKOZRLEditorButton>(Form.get());
  TVKOZRLEditorDialogButtons Answers = AddEditorDialogButtons(Bottom, u"OK", u"Cancel");
  int Opened = 0;

  TEditorDialog() {
    SetEditorFormAppearance(*Form, u"Bitmap Editor", 400, 500);
    Open->SetParent(Top);
    Open->SetText(u"&Open");
    Open->SetAlign(fmx::TAlignLayout::Left);
    SetEditorTabButtonAppearance(Open, 0xFF0077BE, 5, 0, 0);
    Open->SetOnClick([this](rtl::TObject*) { ++Opened; });
  }
  TVKOZRLEditorPanel* AddPanel(TVKOZRLEditorPanelPosition APosition, fmx::TAlignLayout AAlign) {
    auto* panel = rtl::New<TVKOZRLEditorPanel>(Form.get());
    panel->SetParent(Form.get());
    panel->SetAlign(AAlign);
    panel->SetPanelPosition(APosition);
    SetEditorBackPanelAppearance(panel, 0, 0, 5);
    return panel;
  }
  void Click(const fmx::TControl& AControl) {
    const TRectF r = AControl.AbsoluteRect();
    const TPointF p((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    Form->MouseDown(fmx::mbLeft, {fmx::ssLeft}, p.X, p.Y);
    Form->MouseUp(fmx::mbLeft, {}, p.X, p.Y);
  }
  void Key(rtl::Word AKey, rtl::Char AChar = 0, fmx::TShiftState AShift = {}) { Form->KeyDown(AKey, AChar, AShift); }
};

TEST(EditorDialog, TheUsersAnswerEndsTheDialog) {
  struct Row {
    const char* Why;
    std::function<void(TEditorDialog&)> Play;
    fmx::TModalResult Expected;
    int Opened;
  } const rows[] = {
      {"Enter answers OK", [](TEditorDialog& d) { d.Key(fmx::vkReturn); }, fmx::mrOk, 0},
      {"Escape closes", [](TEditorDialog& d) { d.Key(fmx::vkEscape); }, fmx::mrCancel, 0},
      {"the OK button", [](TEditorDialog& d) { d.Click(*d.Answers.Ok); }, fmx::mrOk, 0},
      {"the Cancel button", [](TEditorDialog& d) { d.Click(*d.Answers.Cancel); }, fmx::mrCancel, 0},
      {"an action leaves the dialog open",
       [](TEditorDialog& d) {
         d.Click(*d.Open);
         d.Key(fmx::vkEscape);
       },
       fmx::mrCancel, 1},
      {"Alt+O reaches the action's accelerator",
       [](TEditorDialog& d) {
         d.Key(fmx::vkMenu, 0, {fmx::ssAlt});
         d.Key(0, u'o', {fmx::ssAlt});
         d.Key(fmx::vkReturn);
       },
       fmx::mrOk, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Why);
    TEditorDialog dialog;
    fmx::TModalDriverScope driver([&](fmx::TCommonCustomForm&) { row.Play(dialog); });
    EXPECT_EQ(dialog.Form->ShowModal(), row.Expected);
    EXPECT_EQ(dialog.Opened, row.Opened);
    EXPECT_FALSE(dialog.Form->Visible());
  }
}

// The fill editor opens the bitmap editor on top of itself: each answers for itself.
TEST(EditorDialog, ADialogOpensOnTopOfAnother) {
  TEditorDialog outer, inner;
  fmx::TModalResult innerResult = fmx::mrNone;
  outer.Open->SetOnClick([&](rtl::TObject*) { innerResult = inner.Form->ShowModal(); });
  fmx::TModalDriverScope outerDriver([&](fmx::TCommonCustomForm&) {
    fmx::TModalDriverScope innerDriver([&](fmx::TCommonCustomForm& ADialog) {
      EXPECT_EQ(&ADialog, inner.Form.get());
      EXPECT_TRUE(outer.Form->Visible());
      inner.Key(fmx::vkReturn);
    });
    outer.Click(*outer.Open);
    EXPECT_TRUE(outer.Form->Visible());
    outer.Click(*outer.Answers.Cancel);
  });
  EXPECT_EQ(outer.Form->ShowModal(), fmx::mrCancel);
  EXPECT_EQ(innerResult, fmx::mrOk);
}

TEST(EditorDialog, TheFrameIsCentredCaptionedAndSized) {
  TEditorDialog dialog;
  EXPECT_EQ(dialog.Form->Caption(), u"Bitmap Editor");
  EXPECT_EQ(dialog.Form->Width(), 400);
  EXPECT_EQ(dialog.Form->Height(), 500);
  EXPECT_EQ(dialog.Form->Position(), fmx::TFormPosition::ScreenCenter);
  // OK sits left of Cancel at the bottom right, both with their results.
  EXPECT_LT(dialog.Answers.Ok->AbsoluteRect().Right, dialog.Answers.Cancel->AbsoluteRect().Left);
  EXPECT_EQ(dialog.Answers.Ok->ModalResult(), fmx::mrOk);
  EXPECT_EQ(dialog.Answers.Cancel->ModalResult(), fmx::mrCancel);
  EXPECT_EQ(dialog.Answers.Ok->Text(), u"OK");
}

TEST(EditorDialog, CaptionsPassThroughTheTranslation) {
  fmx::TCustomTranslateScope german([](const rtl::String& s) {
    return s == u"Cancel" ? rtl::String(u"Abbrechen") : s == u"OK" ? rtl::String(u"Übernehmen") : s;
  });
  TEditorDialog dialog;
  EXPECT_EQ(dialog.Answers.Cancel->Text(), u"Abbrechen");
  EXPECT_EQ(dialog.Answers.Ok->Text(), u"Übernehmen");
  EXPECT_EQ(TranslateTextEx(u"Cancel"), u"Abbrechen");
}

// Without a platform style the theme is light; a dark style background makes it dark.
TEST(EditorDialog, TheThemeDecidesTheColours) {
  struct Row {
    const char* Why;
    TAlphaColor StyleBackground;  // 0: no style
    bool Light;
    TAlphaColor Form, Panel, Text;
  } const rows[] = {
      {"no style", 0, true, 0xFFF5F5F5, 0xFFFFFFFF, 0xFF000000},
      {"a light style", 0xFFE0E0E0, true, 0xFFF5F5F5, 0xFFFFFFFF, 0xFF000000},
      {"a dark style", 0xFF202020, false, 0xFF3E3E43, 0xFF2D2D30, 0xFFF0F0F0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Why);
    const auto style = testing::StyleBackgroundScope(row.StyleBackground);
    EXPECT_EQ(IsLightTheme(), row.Light);
    TEditorDialog dialog;
    EXPECT_EQ(dialog.Form->Fill().Color, row.Form);
    EXPECT_EQ(dialog.Top->Color(), row.Panel);
    EXPECT_EQ(dialog.Open->Appearance()->Font()->Color(), row.Text);
  }
}

}  // namespace
}  // namespace vkozrl
