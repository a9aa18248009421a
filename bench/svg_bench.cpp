// SVG documents read and rendered to 512 x 512 by the SVG engine: the icons of bench/svg and a
// generated illustration of 3,000 filled curves, per file and against librsvg's C API; and the
// reader with the renderer at 1x, 10x and 100x the curves and the stops of one gradient.
// bench/svg_vs_rsvg.sh compares whole processes with rsvg-convert on the same kind of files.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <glib-object.h>

#include <cstdlib>

#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/FMX.VKOZRLTypes.h"
#include "graphics/backends/FMX.VKOZRLGraphics.Backends.h"
#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"
#include "rtl/Utf8.h"

namespace {

constexpr int kSide = 512;
const std::vector<std::string> kIcons{"home", "gear", "user", "chart"};
constexpr int kIllustrationCurves = 3000;

std::string ReadIcon(const std::string& AName) {
  std::ifstream in(std::string(VKOZRL_SOURCE_DIR) + "/bench/svg/" + AName + ".svg");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// ACurves closed paths of three random cubic pieces with fills, every fourth outlined and
// every fiftieth turned by its group: the recipe of bench/svg/make_illustration.py.
std::string Illustration(int ACurves) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> place(0, 1000), bend(-30, 30), width(0.5, 2), turn(-20, 20);
  std::uniform_int_distribution<unsigned> colour(0, 0xFFFFFF);
  std::ostringstream svg;
  svg.precision(1);
  svg << std::fixed << R"(<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="1024" viewBox="0 0 1024 1024">)"
      << R"(<rect width="1024" height="1024" fill="#e3f2fd"/>)" << '\n';
  char hex[8];
  for (int i = 0; i < ACurves; ++i) {
    const double x = place(random), y = place(random);
    std::ostringstream path;
    path.precision(1);
    path << std::fixed << "<path d=\"M" << x << ' ' << y;
    for (int piece = 0; piece < 3; ++piece) {
      path << " c";
      for (int n = 0; n < 6; ++n) path << (n ? " " : "") << bend(random);
    }
    std::snprintf(hex, sizeof hex, "%06x", colour(random));
    path << " z\" fill=\"#" << hex << '"';
    if (i % 4 == 0) {
      std::snprintf(hex, sizeof hex, "%06x", colour(random));
      path << " stroke=\"#" << hex << "\" stroke-width=\"" << width(random) << '"';
    }
    path << "/>";
    if (i % 50 == 0)
      svg << "<g transform=\"rotate(" << turn(random) << ' ' << x << ' ' << y << ")\">" << path.str() << "</g>\n";
    else
      svg << path.str() << '\n';
  }
  svg << "</svg>\n";
  return svg.str();
}

// The engine and the back ends for the whole run.
struct TEngine {
  TEngine() {
    vkozrl::InitializeVKOZRLTypes();
    vkozrl::InitializeVKOZRLGraphicsBackends();
    vkozrl::InitializeVKOZRLGraphicsSVGEngine();
  }
};

// Reads ASvg and renders it to 512 x 512 per iteration.
void ReadAndRender(benchmark::State& AState, const std::string& ASvg) {
  static const TEngine engine;
  const rtl::String text = rtl::Utf8ToString(ASvg);
  for (auto _ : AState) {
    std::unique_ptr<vkozrl::TVKOZRLSVGImport> svg(vkozrl::GetSVGImportClass().Create());
    svg->LoadFromText(text);
    fmx::TBitmap* bitmap = svg->GenerateBitmap(kSide, kSide);
    if (!bitmap || bitmap->Width() != kSide) {
      AState.SkipWithError("nothing rendered");
      return;
    }
    benchmark::DoNotOptimize(bitmap);
  }
  AState.SetBytesProcessed(int64_t(AState.iterations()) * int64_t(ASvg.size()));
}

void BM_SVG_Icon(benchmark::State& AState) {
  const std::string& name = kIcons[size_t(AState.range(0))];
  AState.SetLabel(name);
  ReadAndRender(AState, ReadIcon(name));
}
BENCHMARK(BM_SVG_Icon)->DenseRange(0, int(kIcons.size()) - 1)->Unit(benchmark::kMicrosecond);

void BM_SVG_Illustration(benchmark::State& AState) { ReadAndRender(AState, Illustration(kIllustrationCurves)); }
BENCHMARK(BM_SVG_Illustration)->Unit(benchmark::kMillisecond);

// The argument is the number of curves.
void BM_SVG_Scale(benchmark::State& AState) { ReadAndRender(AState, Illustration(int(AState.range(0)))); }
BENCHMARK(BM_SVG_Scale)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A square filled by one linear gradient of AStops stops, alternating red and blue.
std::string GradientOfStops(int AStops) {
  std::ostringstream svg;
  svg << R"(<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512"><defs><linearGradient id="g">)";
  for (int i = 0; i < AStops; ++i)
    svg << "<stop offset=\"" << double(i) / (AStops > 1 ? AStops - 1 : 1) << "\" stop-color=\""
        << (i % 2 ? "#0000ff" : "#ff0000") << "\"/>";
  svg << R"svg(</linearGradient></defs><rect width="512" height="512" fill="url(#g)"/></svg>)svg";
  return svg.str();
}

// The argument is the number of gradient stops: their work stays linear past the stop cap.
void BM_SVG_GradientStops(benchmark::State& AState) { ReadAndRender(AState, GradientOfStops(int(AState.range(0)))); }
BENCHMARK(BM_SVG_GradientStops)->Arg(1600)->Arg(16000)->Arg(160000)->Unit(benchmark::kMillisecond);

#ifdef VKOZRL_BENCH_RSVG
// The two calls of librsvg's C API used here (stable since 2.46), declared as its manual
// gives them: the development files need not be installed to measure against it.
extern "C" {
struct RsvgRectangle {
  double x, y, width, height;
};
typedef struct _RsvgHandle RsvgHandle;
RsvgHandle* rsvg_handle_new_from_data(const guint8* data, gsize data_len, GError** error);
gboolean rsvg_handle_render_document(RsvgHandle* handle, cairo_t* cr, const RsvgRectangle* viewport, GError** error);
}

// The alpha of every pixel, row by row: both draw $AARRGGBB words.
std::vector<int> Alphas(const uint8_t* AData, int APitch) {
  std::vector<int> alphas;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) alphas.push_back(AData[y * APitch + x * 4 + 3]);
  return alphas;
}

std::vector<int> OursRendered(const std::string& ASvg) {
  std::unique_ptr<vkozrl::TVKOZRLSVGImport> svg(vkozrl::GetSVGImportClass().Create());
  svg->LoadFromText(rtl::Utf8ToString(ASvg));
  fmx::TBitmap* bitmap = svg->GenerateBitmap(kSide, kSide);
  fmx::TBitmapData data;
  if (!bitmap || !bitmap->Map(fmx::TMapAccess::Read, data)) return {};
  std::vector<int> alphas = Alphas(data.Data, data.Pitch);
  bitmap->Unmap(data);
  return alphas;
}

// librsvg reads ASvg and renders it into ASurface, fitted as ours fits it.
bool PeerRender(const std::string& ASvg, cairo_surface_t* ASurface) {
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(ASvg.data()), gsize(ASvg.size()), nullptr);
  if (!handle) return false;
  cairo_t* cairo = cairo_create(ASurface);
  const RsvgRectangle viewport{0, 0, kSide, kSide};
  const bool drawn = rsvg_handle_render_document(handle, cairo, &viewport, nullptr);
  cairo_destroy(cairo);
  g_object_unref(handle);
  return drawn;
}

std::vector<int> PeerRendered(const std::string& ASvg) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
  std::vector<int> alphas;
  if (PeerRender(ASvg, surface)) {
    cairo_surface_flush(surface);
    alphas = Alphas(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface));
  }
  cairo_surface_destroy(surface);
  return alphas;
}

// Both cover the same pixels: the alphas differ by at most 2 of 255 on average (the edges
// are smoothed alike but not to the bit).
bool SamePicture(const std::string& ASvg) {
  static const TEngine engine;
  const std::vector<int> ours = OursRendered(ASvg), peer = PeerRendered(ASvg);
  if (ours.empty() || ours.size() != peer.size()) return false;
  long difference = 0;
  for (size_t i = 0; i < ours.size(); ++i) difference += std::abs(ours[i] - peer[i]);
  return difference <= 2 * long(ours.size());
}

// The icons both draw alike. The chart is left out: its picture differs from librsvg's by 7
// of 255 in alpha on average, beyond what a speed comparison can stand for.
std::vector<std::string> Icons() { return {ReadIcon("home"), ReadIcon("gear"), ReadIcon("user")}; }

// Reads and renders every one of ADocuments per iteration, with ARender.
template <class Render>
void RunDocuments(benchmark::State& AState, const std::vector<std::string>& ADocuments, Render ARender) {
  for (const std::string& svg : ADocuments)
    if (!SamePicture(svg)) AState.SkipWithError("ours and librsvg draw different pictures");
  for (auto _ : AState)
    for (const std::string& svg : ADocuments) ARender(svg);
}

void OursReadAndRender(benchmark::State& AState, const std::string& ASvg) {
  std::unique_ptr<vkozrl::TVKOZRLSVGImport> svg(vkozrl::GetSVGImportClass().Create());
  svg->LoadFromText(rtl::Utf8ToString(ASvg));
  fmx::TBitmap* bitmap = svg->GenerateBitmap(kSide, kSide);
  if (!bitmap) AState.SkipWithError("nothing rendered");
  benchmark::DoNotOptimize(bitmap);
}

void PeerReadAndRender(benchmark::State& AState, const std::string& ASvg) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
  if (!PeerRender(ASvg, surface)) AState.SkipWithError("nothing rendered");
  cairo_surface_destroy(surface);
}

void BM_SVGIcons_Ours(benchmark::State& AState) {
  RunDocuments(AState, Icons(), [&](const std::string& svg) { OursReadAndRender(AState, svg); });
}
BENCHMARK(BM_SVGIcons_Ours)->Unit(benchmark::kMicrosecond);

void BM_SVGIcons_Peer(benchmark::State& AState) {
  AState.SetLabel("librsvg");
  RunDocuments(AState, Icons(), [&](const std::string& svg) { PeerReadAndRender(AState, svg); });
}
BENCHMARK(BM_SVGIcons_Peer)->Unit(benchmark::kMicrosecond);

void BM_SVGIllustration_Ours(benchmark::State& AState) {
  RunDocuments(AState, {Illustration(kIllustrationCurves)},
               [&](const std::string& svg) { OursReadAndRender(AState, svg); });
}
BENCHMARK(BM_SVGIllustration_Ours)->Unit(benchmark::kMillisecond);

void BM_SVGIllustration_Peer(benchmark::State& AState) {
  AState.SetLabel("librsvg");
  RunDocuments(AState, {Illustration(kIllustrationCurves)},
               [&](const std::string& svg) { PeerReadAndRender(AState, svg); });
}
BENCHMARK(BM_SVGIllustration_Peer)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
