#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"

// Its own namespace: the drawing benchmark names its shapes and drawings alike.
namespace opacity {
namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kShapesPerIteration = 1000;
constexpr rtl::Single kOpacity = 0.5f;

// Rectangles and ellipses with edges across pixels, in opaque colours.
struct TShape {
  double X, Y, Width, Height;
  bool Ellipse;
  std::uint32_t Color;
};

// Shapes up to AMaxSide wide and high inside the area from the origin, the same every run.
std::vector<TShape> Shapes(int AAreaWidth, int AAreaHeight, double AMaxSide) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> side(4, AMaxSide), unit(0, 1);
  std::vector<TShape> shapes;
  for (int i = 0; i < kShapesPerIteration; ++i) {
    const double w = side(random), h = side(random);
    const double x = std::floor(unit(random) * (AAreaWidth - w) * 4) / 4;
    const double y = std::floor(unit(random) * (AAreaHeight - h) * 4) / 4;
    shapes.push_back({x, y, w, h, i % 2 == 1, 0xFF000000 | std::uint32_t(random() & 0xFFFFFF)});
  }
  return shapes;
}

// Ours: the framework canvas of a bitmap, in one open scene (the drawing back ends paint
// through its paint context).
class TOurDrawing {
 public:
  TOurDrawing(int AWidth, int AHeight) : FBitmap(AWidth, AHeight), FCanvas(*FBitmap.Canvas()) {
    FBitmap.Clear(0xFFFFFFFF);
    FCanvas.BeginScene();
  }
  ~TOurDrawing() { FCanvas.EndScene(); }

  void Fill(const TShape& AShape) {
    FCanvas.Fill.Color = AShape.Color;
    const rtl::TRectF rect(rtl::Single(AShape.X), rtl::Single(AShape.Y), rtl::Single(AShape.X + AShape.Width),
                           rtl::Single(AShape.Y + AShape.Height));
    if (AShape.Ellipse)
      FCanvas.FillEllipse(rect, kOpacity);
    else
      FCanvas.FillRect(rect, 0, 0, fmx::AllCorners, kOpacity);
  }
  cairo_surface_t* Surface() {
    cairo_surface_flush(FBitmap.Surface());
    return FBitmap.Surface();
  }

 private:
  fmx::TBitmap FBitmap;
  fmx::TCanvas& FCanvas;
};

// The peer: cairo itself, the opacity in the colour's alpha.
class TCairoDrawing {
 public:
  TCairoDrawing(int AWidth, int AHeight)
      : FSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, AWidth, AHeight)), FCairo(cairo_create(FSurface)) {
    cairo_set_source_rgb(FCairo, 1, 1, 1);
    cairo_paint(FCairo);
  }
  ~TCairoDrawing() {
    cairo_destroy(FCairo);
    cairo_surface_destroy(FSurface);
  }

  void Fill(const TShape& AShape) {
    cairo_set_source_rgba(FCairo, (AShape.Color >> 16 & 0xFF) / 255.0, (AShape.Color >> 8 & 0xFF) / 255.0,
                          (AShape.Color & 0xFF) / 255.0, kOpacity);
    if (AShape.Ellipse) {
      cairo_save(FCairo);
      cairo_translate(FCairo, AShape.X + AShape.Width / 2, AShape.Y + AShape.Height / 2);
      cairo_scale(FCairo, AShape.Width / 2, AShape.Height / 2);
      cairo_arc(FCairo, 0, 0, 1, 0, 2 * std::numbers::pi);
      cairo_restore(FCairo);
    } else {
      cairo_rectangle(FCairo, AShape.X, AShape.Y, AShape.Width, AShape.Height);
    }
    cairo_fill(FCairo);
  }
  cairo_surface_t* Surface() {
    cairo_surface_flush(FSurface);
    return FSurface;
  }

 private:
  cairo_surface_t* FSurface;
  cairo_t* FCairo;
};

// The largest difference of one channel between the two surfaces' pixels.
int LargestDifference(cairo_surface_t* A, cairo_surface_t* B) {
  int largest = 0;
  const int stride = cairo_image_surface_get_stride(A);
  const std::size_t bytes = std::size_t(stride) * cairo_image_surface_get_height(A);
  const unsigned char *a = cairo_image_surface_get_data(A), *b = cairo_image_surface_get_data(B);
  for (std::size_t i = 0; i < bytes; ++i) largest = std::max(largest, std::abs(int(a[i]) - int(b[i])));
  return largest;
}

// Ours and cairo paint the shapes with the same pixels within a few steps: ours scales the
// colour in 8 bits as the group it replaced did, cairo scales it before it rounds, so a fill
// can be a step apart, and over a thousand overlapping fills the steps add up.
bool SamePixels(const std::vector<TShape>& AShapes) {
  TOurDrawing ours(kWidth, kHeight);
  TCairoDrawing peer(kWidth, kHeight);
  for (const TShape& shape : AShapes) {
    ours.Fill(shape);
    peer.Fill(shape);
  }
  return LargestDifference(ours.Surface(), peer.Surface()) <= 4;
}

template <class TDrawing>
void RunFills(benchmark::State& state, TDrawing& ADrawing, const std::vector<TShape>& AShapes) {
  for (auto _ : state)
    for (const TShape& shape : AShapes) ADrawing.Fill(shape);
  benchmark::DoNotOptimize(ADrawing.Surface());
  state.SetItemsProcessed(int64_t(state.iterations()) * kShapesPerIteration);
}

// The same shapes through ADrawing, after checking that ours and cairo agree on them.
template <class TDrawing>
void RunComparison(benchmark::State& state) {
  const std::vector<TShape> shapes = Shapes(kWidth, kHeight, 400);
  if (!SamePixels(shapes)) state.SkipWithError("ours and cairo paint different pixels");
  TDrawing drawing(kWidth, kHeight);
  RunFills(state, drawing, shapes);
}

void BM_OpacityFill_Ours(benchmark::State& state) { RunComparison<TOurDrawing>(state); }
BENCHMARK(BM_OpacityFill_Ours)->Unit(benchmark::kMillisecond);

void BM_OpacityFill_Peer(benchmark::State& state) {
  state.SetLabel("cairo");
  RunComparison<TCairoDrawing>(state);
}
BENCHMARK(BM_OpacityFill_Peer)->Unit(benchmark::kMillisecond);

// Small shapes in one corner of bitmaps of growing area (the argument, in pixels): the
// cost follows the shapes, so it stays flat. The corner keeps memory traffic the same.
void BM_OpacityFill_Scale(benchmark::State& state) {
  const int side = int(std::lround(std::sqrt(double(state.range(0)))));
  const std::vector<TShape> shapes = Shapes(256, 256, 24);
  TOurDrawing drawing(side, side);
  RunFills(state, drawing, shapes);
}
BENCHMARK(BM_OpacityFill_Scale)->Arg(1 << 16)->Arg(10 << 16)->Arg(100 << 16)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace opacity
