// A multi-page PDF of gallery-like pages (shapes, text, a raster bitmap and an SVG bitmap drawn
// as vectors), written into memory through the PDF export component, and the same pages drawn
// straight on a cairo PDF surface with pango text. The counters give each document's size.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/FMX.VKOZRLTypes.h"
#include "graphics/backends/FMX.VKOZRLGraphics.Backends.h"
#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"
#include "pdf/FMX.VKOZRLGraphicsPDFEngine.h"
#include "rtl/Utf8.h"

namespace {

using vkozrl::TPointF;
using vkozrl::TRectF;

// Page count for the ours and peer benchmarks; the scale benchmark takes its count from the
// argument instead.
constexpr int kPages = 7;  // as many as the example gallery
// A4 in PDF points for the cairo surface. kLeft and kTop are the origin the peer page draws from,
// while ours offsets everything by the rectangle the export passes to Export.
constexpr double kPageWidth = 595, kPageHeight = 842, kLeft = 20, kTop = 50;
// The raster is 64 pixels square and is drawn into a 128-unit square on both sides, so it is
// scaled by 2. The ramp's x * 4 reaches 252 at x = 63, which still fits in a byte.
constexpr int kImageSide = 64;
// The five text lines of every page, placed 24 units apart from 170 units below the page origin.
constexpr const char* kReportLines[] = {"Quarterly figures", "Sales grew in every region",
                                        "Costs stayed within the budget", "The outlook is steady",
                                        "See the chart below"};
// A 100-unit square with two rectangles and a circle. DrawPeerPage repeats these three shapes by
// hand, so a change here must be made there too.
constexpr const char16_t* kSVG =
    u"<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
    u"<rect x='5' y='5' width='40' height='40' fill='#DC143C'/>"
    u"<circle cx='70' cy='30' r='25' fill='#2E8B57'/>"
    u"<rect x='10' y='60' width='80' height='30' fill='#4682B4'/></svg>";

// A box placed relative to the page origin, with its fill as an $AARRGGBB word.
struct TColoredBox {
  double X, Y, W, H;
  std::uint32_t Fill;
};
// Two rows of three 120 x 60 boxes with 20-unit gaps: x at 0, 140 and 280, and y at 0 and 80.
constexpr TColoredBox kRects[] = {{0, 0, 120, 60, 0xFFFFA500},    {140, 0, 120, 60, 0xFF4682B4},
                                  {280, 0, 120, 60, 0xFF2E8B57},  {0, 80, 120, 60, 0xFFDC143C},
                                  {140, 80, 120, 60, 0xFF9370DB}, {280, 80, 120, 60, 0xFFFFD700}};
// A fourth column at x = 420, holding one ellipse per row of boxes.
constexpr TColoredBox kEllipses[] = {{420, 0, 100, 60, 0xFF00CED1}, {420, 80, 100, 60, 0xFFFF69B4}};
// The opaque outline colour of every box and ellipse, on both sides.
constexpr std::uint32_t kStroke = 0xFF000080;
constexpr double kOutlineWidth = 2;

// The library started once for the whole program.
struct TLibrary {
  TLibrary() {
    vkozrl::InitializeVKOZRLTypes();
    vkozrl::InitializeVKOZRLGraphicsBackends();
    vkozrl::InitializeVKOZRLGraphicsSVGEngine();
    vkozrl::InitializeVKOZRLPDFLib();
  }
};

// A function-local static, so the four initialisers run on the first call only. Every benchmark
// calls this before its loop.
void Start() { static TLibrary library; }

// The raster bitmap: a colour ramp.
std::unique_ptr<fmx::TBitmap> RasterBitmap() {
  // Pixel (x, y) is opaque, with red x * 4, green y * 4 and blue 0x80. For example, (63, 10) gives
  // 0xFFFC2880. ExportPeer writes the same words into its cairo surface.
  auto bitmap = std::make_unique<fmx::TBitmap>(kImageSide, kImageSide);
  fmx::TBitmapData data;
  if (bitmap->Map(fmx::TMapAccess::Write, data)) {
    for (int y = 0; y < kImageSide; ++y)
      for (int x = 0; x < kImageSide; ++x) data.SetPixel(x, y, 0xFF000000 | (x * 4) << 16 | (y * 4) << 8 | 0x80);
    // If Map fails, the bitmap is returned unpainted.
    bitmap->Unmap(data);
  }
  return bitmap;
}

// One page drawn through whatever drawing object the export hands over.
class TBenchPage : public rtl::TComponent, public vkozrl::IVKOZRLGraphicsExport {
  RTL_CLASS(TBenchPage, rtl::TComponent)
  RTL_INTERFACES(rtl::TComponent, vkozrl::IVKOZRLGraphicsExport)

 public:
  // Not owned: ExportOurs keeps both alive until Save has returned.
  fmx::TBitmap* Raster = nullptr;
  vkozrl::TVKOZRLBitmap* SVG = nullptr;

  void Export(vkozrl::TVKOZRLGraphics* G, const TRectF& R) override {
    // Shifts a box by R's top-left corner. With R.Left = 20, the first rectangle becomes 20 to 140
    // across and R.Top to R.Top + 60 down.
    const auto at = [&](const TColoredBox& B) {
      return TRectF(R.Left + rtl::Single(B.X), R.Top + rtl::Single(B.Y), R.Left + rtl::Single(B.X + B.W),
                    R.Top + rtl::Single(B.Y + B.H));
    };
    // Stroke colour and width are set once and hold for every rectangle and ellipse below.
    G->SetStrokeColor(kStroke);
    G->SetStrokeWidth(kOutlineWidth);
    for (const TColoredBox& b : kRects) {
      G->SetFillColor(b.Fill);
      G->DrawRectangle(at(b), vkozrl::gcrmNone);
    }
    for (const TColoredBox& b : kEllipses) {
      G->SetFillColor(b.Fill);
      G->DrawEllipse(at(b), vkozrl::gcrmNone);
    }
    G->SetFontColor(0xFF000000);
    G->Font()->SetSize(14);
    // The lines sit at 170, 194, 218, 242 and 266 units below R.Top.
    for (int i = 0; i < 5; ++i)
      G->DrawText(TPointF(R.Left, R.Top + 170 + 24 * i), rtl::Utf8ToString(kReportLines[i]), 0, false, false, -1, -1);
    // Both bitmaps fill 128-unit squares 300 units down, the SVG one 200 units to the right of the
    // raster.
    G->DrawBitmap(TRectF(R.Left, R.Top + 300, R.Left + 128, R.Top + 428), Raster, false, true, false, false);
    G->DrawBitmap(TRectF(R.Left + 200, R.Top + 300, R.Left + 328, R.Top + 428), SVG, true, true, false, false);
  }
};

// --- Ours: the export component on the native back end

std::string ExportOurs(int APages) {
  const std::unique_ptr<fmx::TBitmap> raster = RasterBitmap();
  const std::unique_ptr<vkozrl::TVKOZRLBitmap> svg(rtl::New<vkozrl::TVKOZRLBitmap>());
  svg->LoadFromSVG(kSVG);
  // Pages owns the page components, while objects holds raw pointers to them for Save, so pages
  // must outlive the Save call.
  std::vector<std::unique_ptr<TBenchPage>> pages;
  vkozrl::TVKOZRLPDFIOExportObjectArray objects;
  // One component per page, all sharing the same raster and SVG. Everything here is built anew on
  // each call, so the timed work includes this setup.
  for (int i = 0; i < APages; ++i) {
    pages.emplace_back(rtl::New<TBenchPage>(nullptr));
    pages.back()->Raster = raster.get();
    pages.back()->SVG = svg.get();
    objects.push_back(pages.back().get());
  }
  const std::unique_ptr<vkozrl::TVKOZRLGraphicsPDFIO> pdfExport(rtl::New<vkozrl::TVKOZRLGraphicsPDFIO>(nullptr));
  rtl::TMemoryStream stream;
  pdfExport->Save(stream, objects);
  // The memory stream's bytes are copied into the string before the stream is destroyed.
  return std::string(reinterpret_cast<const char*>(stream.Memory()), std::size_t(stream.Size()));
}

// --- Peer: raw cairo on a PDF surface

void SetColour(cairo_t* cr, std::uint32_t AColour) {
  // Splits $AARRGGBB into cairo's 0 to 1 channels, with alpha from the top byte. For example,
  // 0xFFFFA500 gives (1, 0.647, 0, 1).
  cairo_set_source_rgba(cr, ((AColour >> 16) & 0xFF) / 255.0, ((AColour >> 8) & 0xFF) / 255.0, (AColour & 0xFF) / 255.0,
                        (AColour >> 24) / 255.0);
}

void FillAndStroke(cairo_t* cr, std::uint32_t AFill) {
  SetColour(cr, AFill);
  // The preserve form keeps the path, so the stroke outlines the same shape that was filled.
  cairo_fill_preserve(cr);
  SetColour(cr, kStroke);
  cairo_set_line_width(cr, kOutlineWidth);
  cairo_stroke(cr);
}

void DrawPeerPage(cairo_t* cr, PangoLayout* ALayout, cairo_surface_t* ARaster) {
  for (const TColoredBox& b : kRects) {
    cairo_rectangle(cr, kLeft + b.X, kTop + b.Y, b.W, b.H);
    FillAndStroke(cr, b.Fill);
  }
  for (const TColoredBox& b : kEllipses) {
    // Cairo records the arc's path when it is added, so restoring the matrix before FillAndStroke
    // keeps the 2-unit stroke width unscaled. Stroking inside the scaled matrix would stretch the
    // line by W/2 and H/2.
    cairo_save(cr);
    cairo_translate(cr, kLeft + b.X + b.W / 2, kTop + b.Y + b.H / 2);
    cairo_scale(cr, b.W / 2, b.H / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(cr);
    FillAndStroke(cr, b.Fill);
  }
  SetColour(cr, 0xFF000000);
  for (int i = 0; i < 5; ++i) {
    // Pango draws the layout with its top-left corner at the current point set by cairo_move_to.
    pango_layout_set_text(ALayout, kReportLines[i], -1);
    cairo_move_to(cr, kLeft, kTop + 170 + 24 * i);
    pango_cairo_show_layout(cr, ALayout);
  }
  cairo_save(cr);
  cairo_translate(cr, kLeft, kTop + 300);
  // 128 / 64 = 2, matching the 128-unit square ours draws into.
  cairo_scale(cr, 128.0 / kImageSide, 128.0 / kImageSide);
  cairo_set_source_surface(cr, ARaster, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  // The SVG's three shapes, scaled from 100 to 128 units.
  cairo_save(cr);
  cairo_translate(cr, kLeft + 200, kTop + 300);
  // 1.28 = 128 / 100 maps the SVG's 100-unit square onto 128 units.
  cairo_scale(cr, 1.28, 1.28);
  SetColour(cr, 0xFFDC143C);
  cairo_rectangle(cr, 5, 5, 40, 40);
  cairo_fill(cr);
  SetColour(cr, 0xFF2E8B57);
  cairo_arc(cr, 70, 30, 25, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
  SetColour(cr, 0xFF4682B4);
  cairo_rectangle(cr, 10, 60, 80, 30);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The cairo stream callback: it appends each chunk to the string passed as the closure and always
// reports success.
cairo_status_t Append(void* AClosure, const unsigned char* AData, unsigned int ALength) {
  static_cast<std::string*>(AClosure)->append(reinterpret_cast<const char*>(AData), ALength);
  return CAIRO_STATUS_SUCCESS;
}

std::string ExportPeer(int APages) {
  std::string document;
  cairo_surface_t* raster = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kImageSide, kImageSide);
  unsigned char* pixels = cairo_image_surface_get_data(raster);
  const int stride = cairo_image_surface_get_stride(raster);
  // ARGB32 pixels are native-endian words at stride-spaced rows. With alpha at 0xFF, the
  // premultiplied and straight forms agree.
  for (int y = 0; y < kImageSide; ++y)
    for (int x = 0; x < kImageSide; ++x)
      reinterpret_cast<std::uint32_t*>(pixels + y * stride)[x] = 0xFF000000 | (x * 4) << 16 | (y * 4) << 8 | 0x80;
  // Tells cairo its pixels were written directly, before the surface is used as a source.
  cairo_surface_mark_dirty(raster);
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(Append, &document, kPageWidth, kPageHeight);
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Sans 10.5");
  pango_layout_set_font_description(layout, font);
  for (int i = 0; i < APages; ++i) {
    DrawPeerPage(cr, layout, raster);
    // Ends the page, so the next DrawPeerPage call starts a fresh page.
    cairo_show_page(cr);
  }
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_destroy(cr);
  // Finishing writes the rest of the PDF through Append. It runs before the string is returned,
  // and after the cairo context that drew on the surface has been destroyed.
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  cairo_surface_destroy(raster);
  return document;
}

void BM_PDFExport_Ours(benchmark::State& state) {
  Start();
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string document = ExportOurs(kPages);
    // Only the last document's size survives the loop and becomes the bytes counter.
    size = document.size();
    benchmark::DoNotOptimize(document.data());
  }
  state.counters["bytes"] = double(size);
  state.SetLabel("export component, native back end");
}
BENCHMARK(BM_PDFExport_Ours)->Unit(benchmark::kMillisecond);

void BM_PDFExport_Peer(benchmark::State& state) {
  Start();
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string document = ExportPeer(kPages);
    size = document.size();
    benchmark::DoNotOptimize(document.data());
  }
  state.counters["bytes"] = double(size);
  state.SetLabel("cairo PDF surface");
}
BENCHMARK(BM_PDFExport_Peer)->Unit(benchmark::kMillisecond);

void BM_PDFExport_Scale(benchmark::State& state) {
  Start();
  std::size_t size = 0;
  for (auto _ : state) {
    // The argument sets the page count, at 1, 10 and 100 pages.
    const std::string document = ExportOurs(int(state.range(0)));
    size = document.size();
    benchmark::DoNotOptimize(document.data());
  }
  state.counters["bytes"] = double(size);
}
BENCHMARK(BM_PDFExport_Scale)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
