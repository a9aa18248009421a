// The styles editor driven as a user would: the built-in styles listed, rows clicked, the
// buttons that follow the selection, Apply and Combine in list order, the save and open
// dialogs answered, Delete, the dialog keys, a freed form, and the preview's chips.
#include "editors/FMX.VKOZRLStylesEditor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

#include "EditorTesting.h"
#include "editors/FMX.VKOZRLEditorListView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/PixelHelpers.h"
#include "platform/ui/ScrollBox.h"
#include "rtl/StringFunctions.h"
#include "rtl/StringList.h"
#include "rtl/Utf8.h"
#include "support/TempDir.h"

namespace vkozrl {
namespace {

using rtl::String;
using TPlay = std::function<void(struct TSession&)>;

// A target form with an editor button (a class the built-in styles name) and the editor;
// Run executes the editor with APlay as the user.
struct TSession {
  // Styled is created with Target as its owner, so it sits on the form the editor styles; Owner
  // holds the editor apart from that form.
  std::unique_ptr<fmx::TForm> Target{fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr)};
  TVKOZRLEditorButton* Styled = rtl::New<TVKOZRLEditorButton>(Target.get());
  std::unique_ptr<rtl::TComponent> Owner{rtl::New<rtl::TComponent>(nullptr)};
  TVKOZRLStylesEditor* Editor = rtl::New<TVKOZRLStylesEditor>(Owner.get());

  // The editor is pointed at Target before any Run, so Apply and the form checks after Run see
  // Target's colours.
  TSession() { Editor->SetStylesForm(Target.get()); }
  // The driver's callback receives the shown dialog and plays APlay on it; every play here ends
  // with Return or Escape, and Execute returns the resulting modal result, mrOk or mrCancel.
  fmx::TModalResult Run(const TPlay& APlay) {
    fmx::TModalDriverScope driver([&](fmx::TCommonCustomForm&) { APlay(*this); });
    return Editor->Execute();
  }
  fmx::TCommonCustomForm& Dialog() { return *Editor->Form(); }
  // A move, a press and a release at one point, as a real click arrives.
  void ClickAt(TPointF P) {
    Dialog().MouseMove({}, P.X, P.Y);
    Dialog().MouseDown(fmx::mbLeft, {fmx::ssLeft}, P.X, P.Y);
    Dialog().MouseUp(fmx::mbLeft, {}, P.X, P.Y);
  }
  // Clicks the centre of the control's absolute rectangle: a rect (10,20)-(90,44) is clicked at
  // (50,32).
  void Click(const fmx::TControl& AControl) {
    const TRectF r = AControl.AbsoluteRect();
    ClickAt(TPointF((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
  }
  // Rows are taken as 28 tall and each is clicked at its middle, 50 in from the list's left edge:
  // row 2 lands at Top + 28 * 2 + 14 = Top + 70.
  void ClickRow(int AIndex) {
    const TRectF r = Editor->ListBox()->AbsoluteRect();
    ClickAt(TPointF(r.Left + 50, r.Top + 28 * rtl::Single(AIndex) + 14));
  }
  void Key(rtl::Word AKey) {
    rtl::Char none = 0;
    Dialog().KeyDown(AKey, none, {});
  }
  // Names in list order, the order compared against kBuiltIn.
  std::vector<String> Rows() {
    std::vector<String> rows;
    TVKOZRLEditorListItems items = Editor->ListBox()->GetItems();
    for (rtl::Integer i = 0; i < items.Count(); ++i) rows.push_back(items.GetItemEx(i)->Name());
    return rows;
  }
  // The preview's entries come in list order, not click order, as the first test's table shows.
  std::vector<String> Preview() {
    std::vector<String> names;
    for (TVKOZRLStylesListItem* item : Editor->Visualizer()->Items()) names.push_back(item->DisplayName());
    return names;
  }
  // "A-D", for example, means Apply and Delete are enabled and Combine is not.
  std::string Buttons() {  // the enabled action buttons
    return std::string(Editor->ButtonApply()->Enabled() ? "A" : "-") +
           (Editor->ButtonCombine()->Enabled() ? "C" : "-") + (Editor->ButtonDelete()->Enabled() ? "D" : "-");
  }
};

// The listed rows: the resource names LoadStylesFromResources gives, without their TVKOZRLSTYLE_
// prefix.
const std::vector<String> kBuiltIn = {u"ZRL_DEFAULT",         u"ZRL_LIGHT",          u"ZRL_DARK",
                                      u"ZRL_OFFICE2019BLACK", u"ZRL_OFFICE2019GRAY", u"ZRL_OFFICE2019WHITE"};
// The rows of the built-in styles the tests click.
constexpr int kDefaultRow = 0, kDarkRow = 2, kOfficeWhiteRow = 5;

TEST(StylesEditor, ListsTheBuiltInStylesAndItsButtonsFollowTheSelection) {
  rtl::TStringList names;
  TVKOZRLStylesEditor::LoadStylesFromResources(&names);
  // One name per line in resource order, so Text ends in a newline.
  EXPECT_EQ(
      names.Text(),
      u"TVKOZRLSTYLE_ZRL_DEFAULT\nTVKOZRLSTYLE_ZRL_LIGHT\nTVKOZRLSTYLE_ZRL_DARK\nTVKOZRLSTYLE_ZRL_OFFICE2019BLACK\n"
      u"TVKOZRLSTYLE_ZRL_OFFICE2019GRAY\nTVKOZRLSTYLE_ZRL_OFFICE2019WHITE\n");
  // Each row gets a fresh session: Clicks toggles rows in order, then Buttons and Preview must
  // read as given; Combine is enabled only once two entries are selected.
  struct Row {
    const char* Why;
    std::vector<int> Clicks;
    std::string Buttons;
    std::vector<String> Preview;
  } const rows[] = {
      {"nothing selected", {}, "---", {}},
      {"one enables Apply and Delete", {kDarkRow}, "A-D", {u"ZRL_DARK"}},
      {"two enable all three", {kDarkRow, kDefaultRow}, "ACD", {u"ZRL_DEFAULT", u"ZRL_DARK"}},  // list order
      {"a second click takes a row back", {kDarkRow, kDefaultRow, kDarkRow}, "A-D", {u"ZRL_DEFAULT"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Why);
    TSession s;
    EXPECT_EQ(s.Run([&](TSession& S) {
      EXPECT_EQ(S.Dialog().Caption(), u"Styles Manager");
      EXPECT_EQ(S.Rows(), kBuiltIn);
      for (int i : row.Clicks) S.ClickRow(i);
      EXPECT_EQ(S.Buttons(), row.Buttons);
      EXPECT_EQ(S.Preview(), row.Preview);
      // Return closes the dialog with mrOk, which Run hands back for the check below.
      S.Key(fmx::vkReturn);
    }),
              fmx::mrOk);
  }
}

// Each built-in style reaches the form and its editor button, in either shape of font.
TEST(StylesEditor, EachBuiltInStyleStylesTheFormAndItsButton) {
  // Colours are ARGB with full alpha; the form colour is the style's #RRGGBB FormColor, so #484848
  // becomes 0xFF484848.
  struct Row {
    const char16_t* Name;
    TAlphaColor Form, ButtonFill, ButtonFont;
  } const rows[] = {
      {u"TVKOZRLSTYLE_ZRL_DEFAULT", 0xFFF0F0F0, 0xFFE6E6E6, 0xFF1E1E1E},
      {u"TVKOZRLSTYLE_ZRL_LIGHT", 0xFFFFFFFF, 0xFFF5F5F5, 0xFF242424},
      {u"TVKOZRLSTYLE_ZRL_DARK", 0xFF484848, 0xFF5A5A5A, 0xFFF2F2F2},
      {u"TVKOZRLSTYLE_ZRL_OFFICE2019BLACK", 0xFF3B3B3B, 0xFF474747, 0xFFF0F0F0},
      {u"TVKOZRLSTYLE_ZRL_OFFICE2019GRAY", 0xFF6A6A6A, 0xFF7B7B7B, 0xFFF5F5F5},
      {u"TVKOZRLSTYLE_ZRL_OFFICE2019WHITE", 0xFFFFFFFE, 0xFFFAFAFA, 0xFF262626},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(rtl::StringToUtf8(row.Name));
    TSession s;
    TVKOZRLStylesManager manager;
    // The form is set before loading, since loading styles the form the manager holds.
    manager.SetStyleForm(s.Target.get());
    manager.LoadStyleFromResource(row.Name);
    EXPECT_EQ(s.Target->Fill().Color, row.Form);
    EXPECT_EQ(s.Styled->Appearance()->Fill()->Color(), row.ButtonFill);
    EXPECT_EQ(s.Styled->Appearance()->Font()->Color(), row.ButtonFont);
  }
}

TEST(StylesEditor, ApplyStylesTheFormInListOrder) {
  TSession s;
  // Starting from white, a changed colour shows that Apply reached the form.
  s.Target->Fill().Color = 0xFFFFFFFF;
  s.Run([](TSession& S) {
    S.ClickRow(kDarkRow);  // dark, then default: applied default first, dark over it
    S.ClickRow(kDefaultRow);
    S.Click(*S.Editor->ButtonApply());
    EXPECT_TRUE(S.Dialog().Visible()) << "the window stays open";
    S.Key(fmx::vkEscape);
  });
  // The dark row's colours from the table above win, dark being applied last.
  EXPECT_EQ(s.Target->Fill().Color, 0xFF484848u);
  EXPECT_EQ(s.Styled->Appearance()->Fill()->Color(), 0xFF5A5A5Au);
  EXPECT_EQ(s.Styled->Appearance()->Font()->Color(), 0xFFF2F2F2u);
}

TEST(StylesEditor, CombineSavesUnderTheNameTheDialogGives) {
  // Filter indexes follow the dialog's filter string: 1 all files, 2 JSON, 3 style. Listed is the
  // saved name without its last extension, and a typed name that already has one is kept as typed.
  struct Row {
    const char* Why;
    const char* Typed;
    rtl::Integer Filter;
    const char* Saved;
    const char16_t* Listed;
  } const rows[] = {
      {"the JSON filter appends .json", "a", 2, "a.json", u"a"},
      {"the style filter appends .style", "b", 3, "b.style", u"b"},
      {"all files: as typed", "c", 1, "c", u"c"},
      {"a name with an extension: as typed", "d.txt", 3, "d.txt", u"d"},
      {"inner dots stay in the listed name", "my.stylesheet.style", 3, "my.stylesheet.style", u"my.stylesheet"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Why);
    const testsupport::TempDir dir;
    TSession s;
    std::vector<String> asked;
    // Answers the save dialog: records what it was asked, then types the row's name and filter.
    fmx::TFileDialogDriverScope user([&](fmx::TCommonFileDialog& D) {
      asked = {D.Filter(), D.DefaultExt(), rtl::IntToStr(D.FilterIndex())};
      EXPECT_TRUE(D.Options().Contains(fmx::ofOverwritePrompt));
      D.SetFileName(rtl::Utf8ToString(dir.File(row.Typed)));
      D.SetFilterIndex(row.Filter);
      return true;
    });
    s.Run([&](TSession& S) {
      // Combined in list order, dark (row 2) before office white (row 5), so office white's form
      // colour 0xFFFFFFFE is the one kept.
      S.ClickRow(kOfficeWhiteRow);
      S.ClickRow(kDarkRow);
      S.Click(*S.Editor->ButtonCombine());
      EXPECT_EQ(S.Rows().size(), kBuiltIn.size() + 1);
      EXPECT_EQ(S.Rows().back(), row.Listed);
      EXPECT_EQ(S.Preview().size(), 2u) << "the new entry is not selected";
      S.Key(fmx::vkEscape);
    });
    EXPECT_EQ(asked, (std::vector<String>{u"All (*.*)|*.*|JSON file (*.json)|*.json|Style file (*.style)|*.style",
                                          u"style", u"3"}));
    TVKOZRLStylesManager manager;
    const TVKOZRLStyleDocument combined =
        TVKOZRLStyleDocument::Parse(manager.GetStyleFromFile(rtl::Utf8ToString(dir.File(row.Saved))));
    EXPECT_EQ(combined.FormColor(), 0xFFFFFFFEu) << "list order: office last";
    EXPECT_EQ(combined.Count(), 2);
  }
}

TEST(StylesEditor, OpenListsFilesAndDeleteTakesOnlyThemOff) {
  const testsupport::TempDir dir;
  // Style text with a form colour and no entries, enough to be opened and applied.
  for (const char* name : {"my.stylesheet.style", "plain"})
    std::ofstream(dir.File(name)) << R"({"FormColor":"#102030","Styles":[]})";
  fmx::TFileDialogDriverScope user([&](fmx::TCommonFileDialog& D) {
    EXPECT_TRUE(D.Options().Contains(fmx::ofAllowMultiSelect));
    EXPECT_EQ(D.FilterIndex(), 3);
    D.SetFiles({rtl::Utf8ToString(dir.File("my.stylesheet.style")), rtl::Utf8ToString(dir.File("plain"))});
    return true;
  });
  TSession s;
  s.Run([&](TSession& S) {
    S.Click(*S.Editor->ButtonOpen());
    S.Click(*S.Editor->ButtonOpen());  // the same files twice are listed twice
    std::vector<String> rows = kBuiltIn;
    rows.insert(rows.end(), {u"my.stylesheet", u"plain", u"my.stylesheet", u"plain"});
    EXPECT_EQ(S.Rows(), rows);
    // Row 6 + 1 = 7 is the first "plain"; applying it sets the form to #102030.
    S.ClickRow(int(kBuiltIn.size()) + 1);  // a file ...

    S.Click(*S.Editor->ButtonApply());
    S.ClickRow(kDefaultRow);  // ... and a resource
    // Delete takes off the file entry but leaves the selected resource row, and both selections
    // are dropped.
    S.Click(*S.Editor->ButtonDelete());
    rows.erase(rows.begin() + int(kBuiltIn.size()) + 1);
    EXPECT_EQ(S.Rows(), rows);
    EXPECT_EQ(S.Preview(), std::vector<String>());
    EXPECT_EQ(S.Buttons(), "---");
    S.Key(fmx::vkEscape);
  });
  EXPECT_EQ(s.Target->Fill().Color, 0xFF102030u) << "the opened file was applied";
  // Read after Execute returns: 6 built-in entries plus 4 opened ones.
  EXPECT_EQ(s.Editor->Items().size(), kBuiltIn.size() + 4);
  // A second window starts again from the resources, and Escape gives mrCancel.
  EXPECT_EQ(s.Run([](TSession& S) {
    EXPECT_EQ(S.Rows(), kBuiltIn) << "a new window lists the built-in styles only";
    EXPECT_EQ(S.Editor->Items().size(), kBuiltIn.size()) << "and holds no entries of the last one";
    S.Key(fmx::vkEscape);
  }),
            fmx::mrCancel);
}

TEST(StylesEditor, AFreedFormIsForgotten) {
  TSession s;
  // Freeing the form clears the editor's StylesForm, so Apply later has nothing to style.
  s.Target.reset();
  EXPECT_EQ(s.Editor->StylesForm(), nullptr);
  s.Run([](TSession& S) {
    S.ClickRow(1);
    S.Click(*S.Editor->ButtonApply());  // nothing to style: nothing happens
    S.Key(fmx::vkEscape);
  });
  // Once Execute returns, ListBox is null.
  EXPECT_EQ(s.Editor->ListBox(), nullptr) << "the controls are gone with the window";
}

// Images of a style may be SVG documents: they go through the SVG engine's reader, and one it
// refuses fails the entry by name, leaving the image as it was.
TEST(StylesEditor, AStyleImageInSVGGoesThroughTheSVGReader) {
  struct Row {
    const char* Why;
    std::string Svg;
    bool Loads;
  } const rows[] = {
      {"an SVG document",
       R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="4" height="6"><rect width="4" )"
       R"(height="6"/></svg>)",
       true},
      {"an unclosed one", R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg")", false},
      {"one that asks for an outside entity",
       R"(<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY x SYSTEM "file:///etc/passwd">]>)"
       R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="6"><text>&x;</text></svg>)",
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Why);
    TSession s;
    String hex;
    // Each byte becomes two upper-case hex digits, '<' (0x3C) giving "3C", the form the style's
    // Bitmap field carries.
    for (unsigned char c : row.Svg) {
      hex += u"0123456789ABCDEF"[c >> 4];
      hex += u"0123456789ABCDEF"[c & 15];
    }
    const String style = u"{\"Styles\":[{\"$type\":\"TVKOZRLEditorButton\",\"Bitmap\":\"" + hex + u"\"}]}";
    // A refused SVG throws EVKOZRLStyleError whose message names TVKOZRLEditorButton.Bitmap, and
    // the button keeps no SVG.
    try {
      // Loaded through the editor's own manager, without the dialog.
      s.Editor->StylesManager().SetStyleForm(s.Target.get());
      s.Editor->StylesManager().LoadStyleFromText(style);
      EXPECT_TRUE(row.Loads) << "no error";
      EXPECT_TRUE(s.Styled->Bitmap()->HasSVG());
      EXPECT_EQ(s.Styled->Bitmap()->Width(), 4);
    } catch (const EVKOZRLStyleError& e) {
      EXPECT_FALSE(row.Loads) << rtl::StringToUtf8(e.Message());
      EXPECT_NE(rtl::StringToUtf8(e.Message()).find("TVKOZRLEditorButton.Bitmap"), std::string::npos);
      EXPECT_FALSE(s.Styled->Bitmap()->HasSVG());
    }
  }
}

// The preview on the recording back end: the legend, then chips that wrap at the preview's
// width; a chip too wide for its row starts the next one even as the first of its row.
TEST(StylesEditor, ThePreviewDrawsTheLegendAndWrapsItsChips) {
  std::unique_ptr<fmx::TForm> form(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
  auto* preview = rtl::New<TVKOZRLStylesVisualizer>(form.get());
  preview->SetParent(form.get());
  // 160 wide, narrower than the wide entry's chip, so the chips must wrap.
  preview->SetBounds(0, 0, 160, 150);
  preview->DisableBackground();
  // The first argument marks a resource entry, drawn in the resource colour FFBE7700; files use
  // FF0077BE.
  TVKOZRLStylesListItem wide(false, u"/w", u"a name far wider than the preview"), resource(true, u"R", u"ZRL_DARK"),
      file(false, u"/f.style", u"f");
  preview->Items() = {&wide, &resource, &file};
  const std::vector<std::string> calls = testing::PaintCalls(*preview);
  const std::vector<std::string> texts = testing::CallsNamed(calls, "DrawText");
  // Two legend labels and a name per chip; rfind(prefix, 0) == 0 checks that a call begins with
  // its prefix.
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[0].rfind("DrawText  = Resource;12,5,", 0), 0u) << texts[0];
  EXPECT_EQ(texts[1].rfind("DrawText  = File;87,5,", 0), 0u) << texts[1];
  const std::vector<std::string> rects = testing::CallsNamed(calls, "DrawRect");
  // With 2 legend boxes and 3 chips at 2 rects each, that makes 8; rect 3 is the wide chip's band
  // and is left unchecked.
  ASSERT_EQ(rects.size(), 8u);  // two legend boxes, a frame and a band per chip
  struct Row {
    size_t Index;
    const char* Begins;
    const char* Colour;
  } const rows[] = {
      {0, "DrawRect 5,5,10,20;", "FFBE7700"},     // legend: resource
      {1, "DrawRect 80,5,85,20;", "FF0077BE"},    // legend: file
      {2, "DrawRect 5,55,", "FF0077BE"},          // the wide chip: the first row stays empty
      {4, "DrawRect 5,85,", "FFBE7700"},          // then the next row
      {5, "DrawRect 79,85,84,110;", "FFBE7700"},  // its band, 5 wide at its right end
      {6, "DrawRect 89,85,", "FF0077BE"},         // the file's chip 5 further on
  };
  for (const Row& row : rows) {
    EXPECT_EQ(rects[row.Index].rfind(row.Begins, 0), 0u) << rects[row.Index];
    EXPECT_NE(rects[row.Index].find(std::string("stroke ") + row.Colour), std::string::npos) << rects[row.Index];
  }
}

}  // namespace
}  // namespace vkozrl
