// The bitmap editor driven as a user would: Open, Save and Clear, the file dialogs' answers,
// the preview, and the answer that decides whether the caller's bitmap changes. Picture files
// of each format the filter reads are made by ImageMagick at test time.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "DialogDriving.h"
#include "EditorTesting.h"
#include "editors/FMX.VKOZRLBitmapEditor.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Translation.h"
#include "rtl/Utf8.h"
#include "support/ExternalTool.h"
#include "support/TempDir.h"

namespace vkozrl {
namespace {

using testing::TDialogUser;

// A red AWidth x AHeight picture with one blue pixel at (1, 1), as ImageMagick writes APath.
void MakePicture(const std::string& APath, int AWidth = 6, int AHeight = 4) {
  const testsupport::TToolResult made =
      testsupport::RunTool("convert -size " + std::to_string(AWidth) + "x" + std::to_string(AHeight) +
                           " xc:'#FF0000' -fill '#0000FF' -draw 'point 1,1' " + testsupport::Quoted(APath));
  ASSERT_EQ(made.ExitCode, 0) << made.Output;
}

constexpr char kSvg[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"10\"><rect width=\"30\" height=\"10\" "
    "fill=\"#00FF00\"/></svg>";

// The user of the running dialog of AEditor.
TDialogUser UserOf(TVKOZRLBitmapEditor& AEditor) {
  return {*rtl::As<fmx::TCommonCustomForm>(AEditor.ButtonOpen()->Root())};
}

struct TBitmapSession : testing::TEditorSession<TVKOZRLBitmapEditor, TVKOZRLBitmap> {
  TBitmapSession() : TEditorSession(&TVKOZRLBitmapEditor::SetBitmap) {}
  TVKOZRLBitmap* Bitmap() const { return Target.get(); }
};

// The files the user picks in the open or save dialog, and the filter.
fmx::TFileDialogDriverScope Picking(std::vector<std::string> AFiles, rtl::Integer AFilterIndex = 1) {
  return fmx::TFileDialogDriverScope([AFiles, AFilterIndex](fmx::TCommonFileDialog& ADialog) {
    EXPECT_EQ(ADialog.Filter(), TVKOZRLBitmapEditor::kFileFilter);
    std::vector<rtl::String> files;
    for (const std::string& file : AFiles) files.push_back(rtl::Utf8ToString(file));
    ADialog.SetFiles(files);
    ADialog.SetFilterIndex(AFilterIndex);
    return !AFiles.empty();
  });
}

TEST(BitmapEditor, TheAnswerDecidesWhatTheCallersBitmapGets) {
  struct Row {
    const char* Why;
    std::function<void(TVKOZRLBitmapEditor&, const TDialogUser&)> Play;
    fmx::TModalResult Result;
    int Width;  // of the caller's 8 x 8 bitmap afterwards
  } const rows[] = {
      {"Clear, then OK empties it",
       [](TVKOZRLBitmapEditor& e, const TDialogUser& u) {
         u.Click(*e.ButtonClear());
         u.Key(fmx::vkReturn);
       },
       fmx::mrOk, 0},
      {"Clear, then Cancel keeps it",
       [](TVKOZRLBitmapEditor& e, const TDialogUser& u) {
         u.Click(*e.ButtonClear());
         u.Key(fmx::vkEscape);
       },
       fmx::mrCancel, 8},
      {"Alt+C clears too",
       [](TVKOZRLBitmapEditor&, const TDialogUser& u) {
         rtl::Word alt = fmx::vkMenu, none = 0;
         rtl::Char nothing = 0, c = u'c';
         u.Form.KeyDown(alt, nothing, {fmx::ssAlt});
         u.Form.KeyDown(none, c, {fmx::ssAlt});
         u.Key(fmx::vkReturn);
       },
       fmx::mrOk, 0},
      {"OK untouched keeps it", [](TVKOZRLBitmapEditor&, const TDialogUser& u) { u.Key(fmx::vkReturn); }, fmx::mrOk, 8},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Why);
    TBitmapSession session;
    session.Bitmap()->SetSize(8, 8);
    EXPECT_EQ(session.Run([&](TVKOZRLBitmapEditor& e) { row.Play(e, UserOf(e)); }), row.Result);
    EXPECT_EQ(session.Bitmap()->Width(), row.Width);
  }
}

// The five captions are the module's texts, each shown as the translation makes it.
TEST(BitmapEditor, CaptionsPassThroughTheTranslation) {
  EXPECT_EQ(rtl::String(sVKOZRLBitmapEditorOK), u"OK");
  EXPECT_EQ(rtl::String(sVKOZRLBitmapEditorCancel), u"Cancel");
  EXPECT_EQ(rtl::String(sVKOZRLBitmapEditorOpen), u"&Open");
  EXPECT_EQ(rtl::String(sVKOZRLBitmapEditorSave), u"&Save");
  EXPECT_EQ(rtl::String(sVKOZRLBitmapEditorClear), u"&Clear");
  const fmx::TCustomTranslateScope bracketed([](const rtl::String& s) { return u"[" + s + u"]"; });
  TBitmapSession session;
  session.Run([](TVKOZRLBitmapEditor& e) {
    const TDialogUser user = UserOf(e);
    std::vector<rtl::String> captions;
    for (rtl::Integer i = 0; i < user.Form.ComponentCount(); ++i)
      if (auto* button = rtl::AsOrNil<TVKOZRLEditorButton>(user.Form.Components(i))) captions.push_back(button->Text());
    EXPECT_EQ(captions, (std::vector<rtl::String>{u"[&Clear]", u"[&Save]", u"[&Open]", u"[Cancel]", u"[OK]"}));
    user.Key(fmx::vkEscape);
  });
}

// Every format the filter names that a library here reads loads into the working copy.
TEST(BitmapEditor, OpenLoadsEachReadableFormat) {
  testsupport::TempDir dir;
  for (const char* name : {"a.gif", "b.png", "c.jpg", "d.jpeg", "e.bmp", "f.tif", "g.tiff", "h.ico", "i.svg"}) {
    SCOPED_TRACE(name);
    const std::string path = dir.File(name);
    const bool svg = std::filesystem::path(path).extension() == ".svg";
    if (svg)
      std::ofstream(path) << kSvg;
    else
      MakePicture(path);
    TBitmapSession session;
    const auto user = Picking({path});
    EXPECT_EQ(session.Run([](TVKOZRLBitmapEditor& e) {
      const TDialogUser u = UserOf(e);
      u.Click(*e.Image());  // a click on the preview opens too
      u.Key(fmx::vkReturn);
    }),
              fmx::mrOk);
    EXPECT_EQ(session.Bitmap()->Width(), svg ? 30 : 6);
    EXPECT_EQ(session.Bitmap()->HasSVG(), svg);
  }
}

// EMF and WMF are named by the filter but no library here reads them: the load raises and
// the working copy stays.
TEST(BitmapEditor, AMetafileRaisesAndChangesNothing) {
  testsupport::TempDir dir;
  const std::string path = dir.File("a.wmf");
  std::ofstream(path) << std::string("\xD7\xCD\xC6\x9A\0\0\0\0", 8);
  TBitmapSession session;
  session.Bitmap()->SetSize(5, 5);
  const auto user = Picking({path});
  session.Run([](TVKOZRLBitmapEditor& e) {
    EXPECT_THROW(UserOf(e).Click(*e.ButtonOpen()), fmx::EBitmapLoadingFailed);
    EXPECT_EQ(e.CopyBitmap()->Width(), 5);
    UserOf(e).Key(fmx::vkEscape);
  });
}

// The name the user typed and the filter picked decide the file; its extension decides the
// format.
TEST(BitmapEditor, SaveWritesTheFormatTheNameNames) {
  struct Row {
    const char* Typed;
    rtl::Integer Filter;
    const char* Written;  // "" when the save raises and writes nothing
    const char* Start;    // the file's first bytes
  } const rows[] = {
      {"pic", TVKOZRLBitmapEditor::kPngFilterIndex, "pic.png", "\x89PNG"},
      {"pic", 1, "pic", "\x89PNG"},  // the All filter adds nothing; the bitmap's own format
      {"PIC.PnG", TVKOZRLBitmapEditor::kPngFilterIndex, "PIC.PnG", "\x89PNG"},
      {"pic.jpg", 4, "pic.jpg", "\xFF\xD8\xFF"},
      {"pic.bmp", TVKOZRLBitmapEditor::kPngFilterIndex, "pic.bmp", "BM"},
      {"pic.tif", 7, "pic.tif", "II*"},
      {"pic.gif", 2, "", ""},  // nothing here writes GIF
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Typed);
    testsupport::TempDir dir;
    TBitmapSession session;
    session.Bitmap()->SetSize(4, 3);
    session.Bitmap()->Clear(0xFF336699);
    const auto user = Picking({dir.File(row.Typed)}, row.Filter);
    session.Run([&](TVKOZRLBitmapEditor& e) {
      if (*row.Written)
        UserOf(e).Click(*e.ButtonSave());
      else
        EXPECT_THROW(UserOf(e).Click(*e.ButtonSave()), fmx::EBitmapSavingFailed);
      UserOf(e).Key(fmx::vkEscape);
    });
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
      files.push_back(entry.path().filename().string());
    if (!*row.Written) {
      EXPECT_TRUE(files.empty());
      continue;
    }
    EXPECT_EQ(files, std::vector<std::string>{row.Written});
    EXPECT_EQ(testsupport::ReadFileBytes(dir.File(row.Written)).rfind(row.Start, 0), 0u);
  }
}

TEST(BitmapEditor, SVGContentIsSavedAsSVGText) {
  testsupport::TempDir dir;
  TBitmapSession session;
  session.Bitmap()->LoadFromSVG(rtl::Utf8ToString(kSvg));
  const auto user = Picking({dir.File("copy.svg")});
  session.Run([](TVKOZRLBitmapEditor& e) {
    UserOf(e).Click(*e.ButtonSave());
    UserOf(e).Key(fmx::vkEscape);
  });
  EXPECT_NE(testsupport::ReadFileBytes(dir.File("copy.svg")).find("<svg"), std::string::npos);
}

// A small picture keeps its size in the middle of the preview; a large one is scaled down
// to fit 5 inside the edges, keeping its proportions.
TEST(BitmapEditor, ThePreviewCentresThePicture) {
  struct Row {
    int Width, Height;
  } const rows[] = {{20, 20}, {2000, 1000}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Width);
    TBitmapSession session;
    session.Bitmap()->SetSize(row.Width, row.Height);
    session.Run([&](TVKOZRLBitmapEditor& e) {
      const double w = e.Image()->Width() - 10, h = e.Image()->Height() - 10;
      const double scale = std::min({1.0, w / row.Width, h / row.Height});
      const double dw = row.Width * scale, dh = row.Height * scale;
      // The drawing object places the picture on whole units.
      const double left = std::trunc(5 + (w - dw) / 2), top = std::trunc(5 + (h - dh) / 2);
      const std::vector<std::string> calls = testing::CallsNamed(testing::PaintCalls(*e.Image()), "DrawBitmap");
      ASSERT_EQ(calls.size(), 1u);
      char expected[120];
      std::snprintf(expected, sizeof expected, "%g,%g,%g,%g", left, top, left + dw, top + dh);
      EXPECT_NE(calls[0].find(expected), std::string::npos) << calls[0] << " wanted " << expected;
      UserOf(e).Key(fmx::vkEscape);
    });
  }
}

}  // namespace
}  // namespace vkozrl
