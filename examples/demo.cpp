// Prints the library version and a few values computed by the library (geometry, MIME
// lookup, an ISO 8601 time stamp, Base64, a JSON document), draws a small picture, paints a
// small form's control tree, draws the drawing object's gallery through the general and the
// native back end (printing the anchor its HTML hit test finds), writes a form of library
// controls to JSON and builds it again from that text, writes the gallery once more as SVG
// files, outlines a region of one of its pictures with the magic wand and paints the scroll bar
// in each orientation and state, paints the editor button in each of its states, scrolls a list by the wheel, a thumb
// drag and a fling, prints a two-page report, exports and prints the gallery as PDF, draws an invoice page through the
// PDF library and binds a SQLite table to a few controls, editing one name through them, shows the binding editor over
// it for each bind type, paints the fill, stroke and bitmap editors on samples, fills a chart from a SQLite
// table, paints the installer library's transfer dialogs in each of their states, and runs a web-page control of its
// own in the web engine (when there is a display), printing the events its bridge delivered, each into a file in the
// output folder: the first argument, else "vkozrl-demo-output" in the current folder; it is created when missing. A
// file that cannot be written is reported in one line on stderr and the exit code is 1.
//
// "vkozrl_demo svg INPUT.svg OUTPUT.png WIDTH HEIGHT" renders one SVG file instead, scaled to
// fit WIDTH x HEIGHT with its aspect kept, on a transparent background; a file it cannot read
// or write is reported in one line and the exit code is 1 (2 for wrong arguments).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <system_error>

#include "examples/BindingDemo.h"
#include "examples/BindingEditorDemo.h"
#include "examples/ChartDemo.h"
#include "examples/EditorButtonDemo.h"
#include "examples/EditorDialogsDemo.h"
#include "examples/FormJSON.h"
#include "examples/Gallery.h"
#include "examples/GallerySVG.h"
#include "examples/NativePDFDemo.h"
#include "examples/PDFExportDemo.h"
#include "examples/PDFLibDemo.h"
#include "examples/PrintDemo.h"
#include "examples/ScrollBarDemo.h"
#include "examples/ScrollControlDemo.h"
#include "examples/StateDemo.h"
#include "examples/StylesDemo.h"
#include "examples/SvgConvert.h"
#ifdef VKOZRL_DEMO_TRANSFER_DIALOGS
#include "examples/TransferDialogDemo.h"
#endif
#include "examples/WandDemo.h"
#include "examples/WebControlDemo.h"
#include "foundation/FMX.VKOZRLTypes.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "graphics/backends/FMX.VKOZRLGraphics.Backends.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Forms.h"
#include "rtl/DateTime.h"
#include "rtl/Streams.h"
#include "rtl/Utf8.h"

namespace {

std::string Text(const rtl::String& s) { return rtl::StringToUtf8(s); }

// Writes APicture as APath, creating its folder; reports in one line why it could not.
bool SavePicture(fmx::TBitmap& APicture, const std::filesystem::path& APath) {
  return vkozrl::svgconvert::SavePicture(APicture, APath, "vkozrl_demo");
}

// A control that fills itself with one colour and writes its caption in the middle.
class TDemoBox : public fmx::TControl {
  RTL_CLASS(TDemoBox, TControl)

 public:
  fmx::TAlphaColor Color = fmx::TAlphaColors::White;
  rtl::String Caption;

 protected:
  TDemoBox() = default;
  void Paint(fmx::TCanvas& ACanvas) override {
    ACanvas.Fill.Color = Color;
    ACanvas.FillRect(LocalRect(), 4, 4, fmx::AllCorners, 1);
    ACanvas.Fill.Color = fmx::TAlphaColors::Black;
    ACanvas.Font.SetSize(11);
    fmx::TTextOptions centred;
    centred.HorzAlign = centred.VertAlign = fmx::TTextAlign::Center;
    ACanvas.FillText(LocalRect(), Caption, centred, 1);
  }
};

TDemoBox* AddBox(fmx::TFmxObject& AParent, fmx::TAlignLayout AAlign, rtl::Single ASize, fmx::TAlphaColor AColor,
                 const rtl::String& ACaption) {
  auto* box = rtl::New<TDemoBox>(&AParent);
  box->SetBounds(0, 0, ASize, ASize);
  box->Margins().SetRect(vkozrl::TRectF(4, 4, 4, 4));
  box->Color = AColor;
  box->Caption = ACaption;
  box->SetParent(&AParent);
  box->SetAlign(AAlign);
  return box;
}

// A 240 x 120 dialog laid out by alignment: a title bar, a side bar, a content area and a
// button bar with OK and Cancel docked to its right.
void PaintDemoForm(vkozrl::TVKOZRLBitmap& APicture) {
  std::unique_ptr<fmx::TForm> form(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
  form->SetBounds(0, 0, 240, 120);
  form->Fill().Color = 0xFFF5F5F5;
  AddBox(*form, fmx::TAlignLayout::Top, 24, 0xFF1E90FF, u"Dialog");
  fmx::TControl* buttons = AddBox(*form, fmx::TAlignLayout::Bottom, 32, 0xFFDCDCDC, u"");
  buttons->Margins().SetRect(vkozrl::TRectF());
  AddBox(*buttons, fmx::TAlignLayout::Right, 60, 0xFFFFFFFF, u"Cancel");
  AddBox(*buttons, fmx::TAlignLayout::Right, 60, 0xFF90EE90, u"OK");
  AddBox(*form, fmx::TAlignLayout::Left, 50, 0xFFFFA500, u"Side");
  AddBox(*form, fmx::TAlignLayout::Client, 0, 0xFFFFFFFF, u"Content");
  form->PaintTo(*APicture.Canvas(), vkozrl::TRectF(0, 0, 240, 120));
}

// The dialog of library controls written to form.json, built again from that text, and both
// painted side by side into form-json.png.
bool SaveFormRoundTrip(const std::filesystem::path& AFolder) {
  const std::unique_ptr<fmx::TForm> form = vkozrl::formjson::MakeDemoForm();
  const rtl::String json = vkozrl::formjson::SaveFormToJSON(*form);
  const std::unique_ptr<fmx::TForm> rebuilt = vkozrl::formjson::LoadFormFromJSON(json);
  const std::filesystem::path jsonFile = AFolder / "form.json";
  if (!(std::ofstream(jsonFile, std::ios::binary) << Text(json))) {
    std::cerr << "vkozrl_demo: cannot write " << jsonFile.string() << '\n';
    return false;
  }
  const std::filesystem::path png = AFolder / "form-json.png";
  if (!SavePicture(*vkozrl::formjson::PaintSideBySide(*form, *rebuilt), png)) return false;
  std::cout << "form as JSON: " << jsonFile.string() << ", painted again beside the original: " << png.string() << '\n';
  return true;
}

// The dialog in the two states its state manager keeps, each loaded and painted into
// state-<name>.png.
bool SaveStateDemo(const std::filesystem::path& AFolder) {
  for (const vkozrl::gallery::TStateDemoFrame& frame : vkozrl::gallery::RunStateDemo()) {
    const std::filesystem::path png = AFolder / ("state-" + frame.Name + ".png");
    if (!SavePicture(*frame.Picture, png)) return false;
    std::cout << "state " << frame.Name << ": " << png.string() << '\n';
  }
  return true;
}

// The gallery's scenes once more as SVG files through the writer, in AFolder/gallery-svg.
bool SaveGalleryAsSVG(const std::filesystem::path& AFolder) {
  const std::filesystem::path svgFolder = AFolder / "gallery-svg";
  std::error_code error;
  std::filesystem::create_directories(svgFolder, error);
  try {
    const std::vector<rtl::String> files = vkozrl::gallery::WriteGallerySVG(rtl::Utf8ToString(svgFolder.string()));
    std::cout << "gallery as SVG: " << files.size() << " files in " << svgFolder.string() << '\n';
  } catch (const rtl::Exception& e) {
    std::cerr << "vkozrl_demo: cannot write " << svgFolder.string() << ": " << e.what() << '\n';
    return false;
  }
  return true;
}

// The gold triangle of the shapes scene selected with the magic wand, outlined, in wand.png.
bool SaveWandSelection(const std::filesystem::path& AFolder) {
  const vkozrl::gallery::TWandSelection selection =
      vkozrl::gallery::SelectWithWand(vkozrl::gallery::GalleryScenes().front());
  const std::filesystem::path png = AFolder / "wand.png";
  if (!SavePicture(*selection.Picture, png)) return false;
  std::cout << "magic wand: " << selection.Outline.size() << " outline points, " << png.string() << '\n';
  return true;
}

// The scroll bar in each orientation and state, in scroll-bars.png.
bool SaveScrollBars(const std::filesystem::path& AFolder) {
  const std::filesystem::path png = AFolder / "scroll-bars.png";
  if (!SavePicture(*vkozrl::gallery::DrawScrollBarDemo(), png)) return false;
  std::cout << "scroll bars: " << png.string() << '\n';
  return true;
}

// The editor button in each state, in editor-button-<state>.png.
bool SaveEditorButtons(const std::filesystem::path& AFolder) {
  for (const vkozrl::gallery::TEditorButtonDemoState& state : vkozrl::gallery::EditorButtonDemoStates()) {
    const std::filesystem::path png = AFolder / ("editor-button-" + std::string(state.Name) + ".png");
    if (!SavePicture(*vkozrl::gallery::DrawEditorButtonDemo(state), png)) return false;
    std::cout << "editor button (" << state.Name << "): " << png.string() << '\n';
  }
  return true;
}

// A SQLite table bound to controls, one name edited through its editor and posted: the
// database in people.sqlite, the controls in binding.png.
bool SaveBindingDemo(const std::filesystem::path& AFolder) {
  const std::filesystem::path png = AFolder / "binding.png";
  try {
    std::filesystem::create_directories(AFolder);
    const vkozrl::gallery::TBindingDemoOutput demo = vkozrl::gallery::RunBindingDemo(AFolder);
    if (!SavePicture(*demo.Picture, png)) return false;
    std::cout << "data binding: " << demo.DatabaseFile.string() << ", " << png.string() << '\n';
  } catch (const std::exception& e) {
    std::cerr << "vkozrl_demo: cannot write the binding demo in " << AFolder.string() << ": " << e.what() << '\n';
    return false;
  }
  return true;
}

// The binding editor over a SQLite table, once per bind type and once in the edit mode: the
// database in binding-editor.sqlite, the windows in binding-editor-<kind>.png.
bool SaveBindingEditorDemo(const std::filesystem::path& AFolder) {
  try {
    std::filesystem::create_directories(AFolder);
    for (const vkozrl::gallery::TBindingEditorDemoShot& shot : vkozrl::gallery::RunBindingEditorDemo(AFolder)) {
      const std::filesystem::path png = AFolder / ("binding-editor-" + std::string(shot.Name) + ".png");
      if (!SavePicture(*shot.Picture, png)) return false;
      std::cout << "binding editor: " << png.string() << '\n';
    }
  } catch (const std::exception& e) {
    std::cerr << "vkozrl_demo: cannot write the binding editor demo in " << AFolder.string() << ": " << e.what()
              << '\n';
    return false;
  }
  return true;
}

// A chart filled from a SQLite table by the chart database adapter: the database in
// sales.sqlite, the chart in chart.png.
bool SaveChartDemo(const std::filesystem::path& AFolder) {
  const std::filesystem::path png = AFolder / "chart.png";
  try {
    std::filesystem::create_directories(AFolder);
    const vkozrl::gallery::TChartDemoOutput demo = vkozrl::gallery::RunChartDemo(AFolder);
    if (!SavePicture(*demo.Picture, png)) return false;
    std::cout << "chart: " << demo.SeriesCount << " series from " << demo.DatabaseFile.string() << ", " << png.string()
              << '\n';
  } catch (const std::exception& e) {
    std::cerr << "vkozrl_demo: cannot write the chart demo in " << AFolder.string() << ": " << e.what() << '\n';
    return false;
  }
  return true;
}

// The styles editor: the dark style applied to a form and two styles combined, in
// styles-editor.png, styled-form.png and combined.style; the form in each built-in style in
// built-in-styles.png.
bool SaveStylesDemo(const std::filesystem::path& AFolder) {
  try {
    std::filesystem::create_directories(AFolder);
    const vkozrl::gallery::TStylesDemoOutput demo = vkozrl::gallery::RunStylesDemo(AFolder);
    if (!SavePicture(*demo.Dialog, AFolder / "styles-editor.png") ||
        !SavePicture(*demo.Form, AFolder / "styled-form.png") ||
        !SavePicture(*demo.BuiltInStyles, AFolder / "built-in-styles.png"))
      return false;
    std::cout << "styles editor: " << (AFolder / "styles-editor.png").string() << ", "
              << (AFolder / "styled-form.png").string() << ", " << demo.CombinedFile.string() << ", "
              << (AFolder / "built-in-styles.png").string() << '\n';
  } catch (const std::exception& e) {
    std::cerr << "vkozrl_demo: cannot write the styles demo in " << AFolder.string() << ": " << e.what() << '\n';
    return false;
  }
  return true;
}

// The fill, stroke and bitmap editors on their samples, in <editor>-editor.png.
bool SaveEditorDialogs(const std::filesystem::path& AFolder) {
  for (const vkozrl::gallery::TEditorDialogShot& shot : vkozrl::gallery::DrawEditorDialogs()) {
    const std::filesystem::path png = AFolder / (std::string(shot.Name) + ".png");
    if (!SavePicture(*shot.Picture, png)) return false;
    std::cout << shot.Name << ": " << png.string() << '\n';
  }
  return true;
}

// The list scrolled by the wheel, a thumb drag and a fling, in scroll-control-<step>.png.
bool SaveScrollControl(const std::filesystem::path& AFolder) {
  for (const vkozrl::gallery::TScrollDemoFrame& frame : vkozrl::gallery::DrawScrollControlDemo()) {
    const std::filesystem::path png = AFolder / ("scroll-control-" + frame.Name + ".png");
    if (!SavePicture(*frame.Picture, png)) return false;
    std::cout << "scroll control (" << frame.Name << ", offset " << frame.Offset << "): " << png.string() << '\n';
  }
  return true;
}

// ABytes into APath; false (and a message) when it cannot be written.
bool SaveBytes(const std::filesystem::path& APath, const rtl::TBytes& ABytes) {
  try {
    rtl::SaveFileAtomically(APath.string(),
                            [&](rtl::TStream& AStream) { AStream.Write(ABytes.data(), rtl::Int64(ABytes.size())); });
  } catch (const rtl::Exception& e) {
    std::cerr << "vkozrl_demo: cannot write " << APath.string() << ": " << e.what() << '\n';
    return false;
  }
  return true;
}

// A two-page report printed through the print dialog stand-in, in print-report.pdf.
bool SavePrintedReport(const std::filesystem::path& AFolder) {
  const std::filesystem::path pdf = AFolder / "print-report.pdf";
  const vkozrl::gallery::TPrintDemoResult report = vkozrl::gallery::PrintDemoReport();
  if (!SaveBytes(pdf, report.Document)) return false;
  std::cout << "printed report: " << report.Pages << " pages, " << pdf.string() << '\n';
  return true;
}

// One page drawn through the PDF library's graphics library, in pdflib-invoice.pdf.
bool SavePDFLibPage(const std::filesystem::path& AFolder) {
  const std::filesystem::path pdf = AFolder / "pdflib-invoice.pdf";
  if (!SaveBytes(pdf, vkozrl::gallery::DrawPDFLibDemo())) return false;
  std::cout << "PDF library page: " << pdf.string() << '\n';
  return true;
}

// A two-page document written by the native PDF back end, in native-pdf.pdf.
bool SaveNativePDF(const std::filesystem::path& AFolder) {
  const std::filesystem::path pdf = AFolder / "native-pdf.pdf";
  if (!SaveBytes(pdf, vkozrl::gallery::WriteNativePDFDemo())) return false;
  std::cout << "native PDF back end: " << pdf.string() << '\n';
  return true;
}

// The gallery exported through the PDF export component and printed through the print
// component, in gallery-export.pdf and gallery-print.pdf.
bool SaveGalleryPDF(const std::filesystem::path& AFolder) {
  const std::filesystem::path exported = AFolder / "gallery-export.pdf", printed = AFolder / "gallery-print.pdf";
  const vkozrl::gallery::TPDFExportDemoResult pdf = vkozrl::gallery::ExportGalleryToPDF();
  if (!SaveBytes(exported, pdf.Exported) || !SaveBytes(printed, pdf.Printed)) return false;
  std::cout << "gallery as PDF: " << exported.string() << ", printed: " << printed.string() << '\n';
  return true;
}

// The transfer dialogs of the installer library, each state in transfer-<state>.png.
bool SaveTransferDialogs(const std::filesystem::path& AFolder) {
#ifdef VKOZRL_DEMO_TRANSFER_DIALOGS
  for (const vkozrl::gallery::TTransferDialogPicture& state : vkozrl::gallery::DrawTransferDialogDemo()) {
    const std::filesystem::path png = AFolder / ("transfer-" + state.Name + ".png");
    if (!SavePicture(*state.Picture, png)) return false;
    std::cout << "transfer dialog (" << state.Name << "): " << png.string() << '\n';
  }
#else
  (void)AFolder;
#endif
  return true;
}

// The example's web-page control in the web engine: the events its bridge delivered, and the
// page after the round trips in web-control.png. Without a display it says so and goes on.
bool SaveWebControlDemo(const std::filesystem::path& AFolder) {
  const vkozrl::gallery::TWebControlDemoResult demo = vkozrl::gallery::RunWebControlDemo();
  for (const std::string& event : demo.Events) std::cout << "web control event: " << event << '\n';
  if (!demo.Snapshot) {
    std::cout << "web control: not shown, " << demo.Failure << '\n';
    return true;
  }
  const std::filesystem::path png = AFolder / "web-control.png";
  if (!SavePicture(*demo.Snapshot, png)) return false;
  std::cout << "web control: " << png.string() << '\n';
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[1]) == "svg")
    return vkozrl::svgconvert::Convert("vkozrl_demo", "usage: vkozrl_demo svg INPUT.svg OUTPUT.png WIDTH HEIGHT",
                                       argc - 2, argv + 2);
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
  vkozrl::TVKOZRLBitmap formPicture(240, 120);
  PaintDemoForm(formPicture);

  const std::filesystem::path folder(argc > 1 ? argv[1] : "vkozrl-demo-output");
  const std::filesystem::path png = folder / "vkozrl-demo.png";
  const std::filesystem::path formPng = folder / "vkozrl-demo-form.png";
  bool saved = SavePicture(picture, png) && SavePicture(formPicture, formPng);
  if (saved) std::cout << "picture: " << png.string() << "\nform: " << formPng.string() << '\n';

  vkozrl::InitializeVKOZRLGraphicsBackends();
  for (const auto& [backEnd, name] : {std::pair{vkozrl::gallery::TGalleryBackEnd::General, "general"},
                                      {vkozrl::gallery::TGalleryBackEnd::Native, "native"}}) {
    if (!saved) break;
    rtl::String anchor;
    const std::unique_ptr<fmx::TBitmap> gallery = vkozrl::gallery::DrawGallery(backEnd, anchor);
    const std::filesystem::path galleryPng = folder / ("gallery-" + std::string(name) + ".png");
    saved = SavePicture(*gallery, galleryPng);
    if (saved)
      std::cout << "gallery (" << name << "): " << galleryPng.string() << ", anchor hit: " << Text(anchor) << '\n';
  }
  saved = saved && SaveFormRoundTrip(folder) && SaveStateDemo(folder) && SaveGalleryAsSVG(folder) &&
          SaveWandSelection(folder) && SaveScrollBars(folder) && SaveEditorButtons(folder) && SaveBindingDemo(folder) &&
          SaveBindingEditorDemo(folder) && SaveChartDemo(folder) && SaveStylesDemo(folder) &&
          SaveEditorDialogs(folder) && SaveScrollControl(folder) && SavePrintedReport(folder) &&
          SavePDFLibPage(folder) && SaveNativePDF(folder) && SaveGalleryPDF(folder) && SaveTransferDialogs(folder) &&
          SaveWebControlDemo(folder);
  vkozrl::FinalizeVKOZRLGraphicsBackends();

  vkozrl::FinalizeVKOZRLTypes();
  vkozrl::FinalizeVKOZRLUtils();
  return saved ? 0 : 1;
}
