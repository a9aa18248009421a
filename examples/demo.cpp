// Prints the library version and a few values computed by the library (geometry, MIME
// lookup, an ISO 8601 time stamp, Base64, a JSON document) and draws a small picture into
// a PNG file in the output folder: the first argument, else "vkozrl-demo-output" in the
// current folder; it is created when missing. A file that cannot be written is reported in
// one line on stderr and the exit code is 1.
#include <filesystem>
#include <iostream>
#include <system_error>

#include "foundation/FMX.VKOZRLTypes.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "platform/fmx/Canvas.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Utf8.h"

namespace {

std::string Text(const rtl::String& s) { return rtl::StringToUtf8(s); }

// Writes APicture as APath, creating its folder; reports in one line why it could not.
bool SavePicture(vkozrl::TVKOZRLBitmap& APicture, const std::filesystem::path& APath) {
  const auto fail = [&](const std::string& AReason) {
    std::cerr << "vkozrl_demo: cannot write " << APath.string() << ": " << AReason << '\n';
    return false;
  };
  std::error_code error;
  std::filesystem::create_directories(APath.parent_path(), error);
  if (error) return fail(error.message());
  try {
    APicture.SaveToFile(rtl::Utf8ToString(APath.string()));
  } catch (const rtl::Exception& e) {
    return fail(e.what());
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using vkozrl::TVKOZRLUtils;
  vkozrl::InitializeVKOZRLUtils();
  vkozrl::InitializeVKOZRLTypes();

  std::cout << "vkozrl " << VKOZRL_VERSION << '\n';
  std::cout << "new GUID: " << Text(vkozrl::CreateNewGUID()) << '\n';

  const vkozrl::TRectF source(0, 0, 200, 100);
  const vkozrl::TRectF frame(10, 10, 110, 110);
  rtl::Single ratio = 0;
  const vkozrl::TRectF fitted = vkozrl::RectFitIntoEx(source, frame, ratio);
  std::cout << "200 x 100 fitted into " << frame << ": " << fitted << ", ratio " << ratio << '\n';

  std::cout << "MIME type of report.PDF: " << Text(TVKOZRLUtils::GetMimeType(u"report.PDF")) << '\n';
  std::cout << "now (UTC, ISO 8601): " << Text(TVKOZRLUtils::DateTimeToISO(rtl::NowUTC(), true, true)) << '\n';
  std::cout << "Base64 of \"Grüße\": " << Text(TVKOZRLUtils::Encode64(u"Grüße", false)) << '\n';

  const auto json = TVKOZRLUtils::ParseJSON(u"{\"name\":\"demo\",\"sizes\":[1,2.50,3]}");
  std::cout << "JSON sizes[1]: " << Text(TVKOZRLUtils::FindJSONValue(json.get(), u"sizes[1]")->Value()) << '\n';

  vkozrl::TVKOZRLBitmap picture(240, 120);
  fmx::TCanvas& canvas = *picture.Canvas();
  if (canvas.BeginScene()) {
    canvas.Clear(fmx::TAlphaColors::White);
    canvas.Fill.Color = 0xFF1E90FF;
    canvas.FillRect(vkozrl::TRectF(10, 10, 110, 110), 12, 12, fmx::AllCorners, 1);
    canvas.Fill.Color = 0xFFFF8C00;
    canvas.FillEllipse(vkozrl::TRectF(130, 10, 230, 110), 0.8f);
    canvas.Fill.Color = fmx::TAlphaColors::Black;
    canvas.Font.SetSize(28);
    fmx::TTextOptions centred;
    centred.HorzAlign = centred.VertAlign = fmx::TTextAlign::Center;
    canvas.FillText(vkozrl::TRectF(0, 0, 240, 120), u"vkozrl", centred, 1);
    canvas.EndScene();
  }
  const std::filesystem::path png =
      std::filesystem::path(argc > 1 ? argv[1] : "vkozrl-demo-output") / "vkozrl-demo.png";
  const bool saved = SavePicture(picture, png);
  if (saved) std::cout << "picture: " << png.string() << '\n';

  vkozrl::FinalizeVKOZRLTypes();
  vkozrl::FinalizeVKOZRLUtils();
  return saved ? 0 : 1;
}
