// The built-in styles and the styles editor judged by independent tools: python3's json
// module reads each built-in style and takes out its image fields, pngcheck judges every
// PNG among them, and the dialog, driven as a user would, is painted to a PNG that
// pngcheck passes and whose preview shows the selected entries' chips.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "editors/FMX.VKOZRLEditorListView.h"
#include "editors/FMX.VKOZRLStylesEditor.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Forms.h"
#include "platform/ui/PixelHelpers.h"
#include "rtl/StringList.h"
#include "rtl/Utf8.h"
#include "support/ExternalTool.h"
#include "support/Python.h"
#include "support/TempDir.h"

namespace vkozrl {
namespace {

using testsupport::Quoted;
using testsupport::RunTool;

// For each style file named on a line of the input: its form colour, its number of
// entries, and each PNG among its image fields written as <file>.<n>.png.
constexpr char kImageFields[] =
    "import json, re, sys\n"
    "def strings(v):\n"
    "    if isinstance(v, dict):\n"
    "        for x in v.values(): yield from strings(x)\n"
    "    elif isinstance(v, list):\n"
    "        for x in v: yield from strings(x)\n"
    "    elif isinstance(v, str): yield v\n"
    "for name in sys.stdin.read().split():\n"
    "    doc = json.loads(open(name, 'rb').read().decode('utf-8'))\n"
    "    pngs = [s for s in strings(doc) if re.fullmatch('89504E47([0-9A-F]{2})+', s)]\n"
    "    for i, s in enumerate(pngs): open('%s.%d.png' % (name, i), 'wb').write(bytes.fromhex(s))\n"
    "    print(doc['FormColor'], len(doc['Styles']), len(pngs))\n";

TEST(StylesEditorOracle, TheBuiltInStylesAreJSONWithValidPNGs) {
  const testsupport::TempDir dir;
  rtl::TStringList names;
  TVKOZRLStylesEditor::LoadStylesFromResources(&names);
  ASSERT_EQ(names.Count(), 6);
  TVKOZRLStylesManager manager;
  std::string files;
  for (rtl::Integer i = 0; i < names.Count(); ++i) {
    const std::string file = dir.File(rtl::StringToUtf8(names.Strings(i)) + ".style");
    std::ofstream(file, std::ios::binary) << rtl::StringToUtf8(manager.GetStyleFromResource(names.Strings(i)));
    files += file + "\n";
  }
  EXPECT_EQ(testsupport::RunPython(kImageFields, files),
            "#F0F0F0 2 1\n#FFFFFF 2 1\n#484848 2 1\n#3B3B3B 2 1\n#6A6A6A 2 1\n#FFFFFE 2 1\n");
  for (rtl::Integer i = 0; i < names.Count(); ++i) {
    const std::string png = dir.File(rtl::StringToUtf8(names.Strings(i)) + ".style.0.png");
    const testsupport::TToolResult check = RunTool("pngcheck -q " + Quoted(png));
    EXPECT_EQ(check.ExitCode, 0) << check.Output;
  }
}

TEST(StylesEditorOracle, TheDialogPaintsItsListAndPreview) {
  const testsupport::TempDir dir;
  const std::string png = dir.File("styles-editor.png");
  std::unique_ptr<rtl::TComponent> owner(rtl::New<rtl::TComponent>(nullptr));
  auto* editor = rtl::New<TVKOZRLStylesEditor>(owner.get());
  TRectF preview;
  fmx::TModalDriverScope driver([&](fmx::TCommonCustomForm& ADialog) {
    const TRectF list = editor->ListBox()->AbsoluteRect();
    for (int row : {0, 2}) {
      const rtl::Single y = list.Top + 28 * rtl::Single(row) + 14;
      ADialog.MouseDown(fmx::mbLeft, {fmx::ssLeft}, list.Left + 50, y);
      ADialog.MouseUp(fmx::mbLeft, {}, list.Left + 50, y);
    }
    preview = editor->Visualizer()->AbsoluteRect();
    fmx::TBitmap picture(600, 400);
    rtl::As<fmx::TCustomForm>(&ADialog)->PaintTo(*picture.Canvas(), TRectF(0, 0, 600, 400));
    picture.SaveToFile(rtl::Utf8ToString(png));
    rtl::Word escape = fmx::vkEscape;
    rtl::Char none = 0;
    ADialog.KeyDown(escape, none, {});
  });
  editor->Execute();
  const testsupport::TToolResult check = RunTool("pngcheck -q " + Quoted(png));
  ASSERT_EQ(check.ExitCode, 0) << check.Output;
  fmx::TBitmap picture;
  picture.LoadFromFile(rtl::Utf8ToString(png));
  // Two resource chips side by side in the preview's first chip row: their bands' colour
  // at the height of the row's middle.
  const int y = int(preview.Top) + 37;
  int band = 0;
  for (int x = int(preview.Left); x < int(preview.Right); ++x)
    band += fmx::uitest::PixelAt(picture, x, y) == TVKOZRLStylesVisualizer::kResourceColor;
  EXPECT_GE(band, 2 * 5) << "two bands of five pixels";
}

}  // namespace
}  // namespace vkozrl
