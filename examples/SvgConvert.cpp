/*
 * Renders a single SVG file to a picture from command arguments. Convert checks the four
 * arguments, starts the utility, type, back-end and SVG engine layers, lets Render load and draw
 * the file, then finalises the layers in reverse order. Render fits the SVG's view rectangle into
 * the requested size and passes the bitmap to SavePicture. The example program also uses
 * SavePicture for its own pictures. A file that cannot be read or written becomes one line on
 * stderr and exit code 1, not an exception.
 */
#include "examples/SvgConvert.h"

#include <charconv>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>

#include "foundation/FMX.VKOZRLTypes.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "graphics/backends/FMX.VKOZRLGraphics.Backends.h"
#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"
#include "rtl/Exceptions.h"
#include "rtl/Utf8.h"

namespace vkozrl::svgconvert {
namespace {

// A side length: a whole number of pixels from 1 to the bitmap's limit.
bool ParseSide(const char* AText, int& ASide) {
  const char* end = AText + std::char_traits<char>::length(AText);
  const auto [last, error] = std::from_chars(AText, end, ASide);
  // from_chars must consume the whole text, so "12px" or "12 " fails, and so does a leading '+' or
  // blank, which it does not accept. An empty text gives an error; "0" or "-5" parse but fail the
  // range check.
  return error == std::errc() && last == end && ASide > 0 && ASide <= fmx::TBitmap::MaxBitmapSize;
}

int Render(const char* AProgram, const std::string& AInput, const std::filesystem::path& AOutput, int AWidth,
           int AHeight) {
  // Held by unique_ptr so the import is destroyed on the early return after a failed load.
  const std::unique_ptr<TVKOZRLSVGImport> svg(GetSVGImportClass().Create());
  try {
    svg->LoadFromFile(rtl::Utf8ToString(AInput));
  } catch (const rtl::Exception& e) {
    std::cerr << AProgram << ": cannot read " << AInput << ": " << e.what() << '\n';
    return 1;
  }
  const std::unique_ptr<TVKOZRLGraphics> graphics(
      TVKOZRLGraphicsClass(TVKOZRLGraphics::Class()).CreateBitmapCanvas(AWidth, AHeight, false, false));
  graphics->BeginScene();
  // The view rectangle is scaled to fit with its aspect kept, as the header describes: a 200 x 100
  // view in a 64 x 64 bitmap becomes 64 x 32, centred at y 16.
  svg->Draw(graphics.get(), RectFitIntoEx(svg->ViewRect(), TRectF(0, 0, AWidth, AHeight)), false, true);
  graphics->EndScene();
  // The bitmap is saved only after EndScene, so it holds the finished drawing.
  return SavePicture(*graphics->Bitmap(), AOutput, AProgram) ? 0 : 1;
}

}  // namespace

bool SavePicture(fmx::TBitmap& APicture, const std::filesystem::path& APath, const char* AProgram) {
  const auto fail = [&](const std::string& AReason) {
    std::cerr << AProgram << ": cannot write " << APath.string() << ": " << AReason << '\n';
    return false;
  };
  // A bare file name goes into the current folder, which is there.
  if (APath.has_parent_path()) {
    std::error_code error;
    // The error_code form turns a failure into a message instead of an exception; a folder that
    // already exists is no error.
    std::filesystem::create_directories(APath.parent_path(), error);
    if (error) return fail(error.message());
  }
  try {
    APicture.SaveToFile(rtl::Utf8ToString(APath.string()));
  } catch (const rtl::Exception& e) {
    return fail(e.what());
  }
  return true;
}

int Convert(const char* AProgram, const char* AUsage, int ACount, char** AArgs) {
  int width = 0, height = 0;
  // Exit code 2 keeps argument errors apart from the file errors that give 1, and the check runs
  // before any layer is started.
  if (ACount != 4 || !ParseSide(AArgs[2], width) || !ParseSide(AArgs[3], height)) {
    std::cerr << AUsage << '\n';
    return 2;
  }
  // Layers start lowest first and are finalised in reverse; Render's result is kept until the
  // finalisation is done.
  InitializeVKOZRLUtils();
  InitializeVKOZRLTypes();
  InitializeVKOZRLGraphicsBackends();
  InitializeVKOZRLGraphicsSVGEngine();
  const int result = Render(AProgram, AArgs[0], AArgs[1], width, height);
  FinalizeVKOZRLGraphicsSVGEngine();
  FinalizeVKOZRLGraphicsBackends();
  FinalizeVKOZRLTypes();
  FinalizeVKOZRLUtils();
  return result;
}

}  // namespace vkozrl::svgconvert
