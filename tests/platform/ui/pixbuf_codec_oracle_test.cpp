// GIF, BMP, TIFF and ICO judged by ImageMagick: files it writes load with their size and
// colours, and files the bitmap writes are what their extension names.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Bitmap.h"
#include "rtl/Utf8.h"
#include "support/Colours.h"
#include "support/ExternalTool.h"
#include "support/TempDir.h"

namespace fmx {
namespace {

using testsupport::Quoted;
using testsupport::RunTool;

TAlphaColor PixelAt(TBitmap& ABitmap, int X, int Y) {
  TBitmapData data;
  EXPECT_TRUE(ABitmap.Map(TMapAccess::Read, data));
  const TAlphaColor color = data.GetPixel(X, Y);
  ABitmap.Unmap(data);
  return color;
}

TEST(PixbufCodec, ImageMagicksFilesLoad) {
  testsupport::TempDir dir;
  for (const char* name : {"a.gif", "b.bmp", "c.tif", "d.tiff", "e.ico"}) {
    SCOPED_TRACE(name);
    const std::string path = dir.File(name);
    // A red 6 x 4 picture with one blue pixel at (1, 1).
    const testsupport::TToolResult made =
        RunTool("convert -size 6x4 xc:'#FF0000' -fill '#0000FF' -draw 'point 1,1' " + Quoted(path));
    ASSERT_EQ(made.ExitCode, 0) << made.Output;
    TBitmap loaded;
    loaded.LoadFromFile(rtl::Utf8ToString(path));
    EXPECT_EQ(loaded.Width(), 6);
    EXPECT_EQ(loaded.Height(), 4);
    EXPECT_COLOUR_EQ(PixelAt(loaded, 0, 0), 0xFFFF0000);
    EXPECT_COLOUR_EQ(PixelAt(loaded, 1, 1), 0xFF0000FF);
  }
}

TEST(PixbufCodec, SavedFilesAreWhatTheirExtensionNames) {
  testsupport::TempDir dir;
  TBitmap picture(6, 4);
  picture.Clear(0xFF00FF00);
  struct Row {
    const char* Name;
    const char* Format;  // as identify names it
  } const rows[] = {{"a.bmp", "BMP3"}, {"b.tif", "TIFF"}, {"c.TIFF", "TIFF"}, {"d.ico", "ICO"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    const std::string path = dir.File(row.Name);
    picture.SaveToFile(rtl::Utf8ToString(path));
    const testsupport::TToolResult identified =
        RunTool("identify -format '%m %w %h %[fx:round(255*p{2,2}.r)],%[fx:round(255*p{2,2}.g)]\\n' " + Quoted(path));
    ASSERT_EQ(identified.ExitCode, 0) << identified.Output;
    EXPECT_EQ(identified.Output.substr(0, identified.Output.find('\n')), std::string(row.Format) + " 6 4 0,255");
  }
}

}  // namespace
}  // namespace fmx
