// 10,000 mixed shapes (rectangles, ellipses, rounded rectangles, lines, triangles and pies,
// filled and outlined) into a 1024 x 768 bitmap: through the drawing object, which changes
// its fill and stroke in place for each shape, and the same shapes straight on cairo.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "graphics/backends/FMX.VKOZRLGraphics.Backends.h"
#include "graphics/drawing/FMX.VKOZRLGraphics.h"
#include "platform/ui/Bitmap.h"
#include "rtl/Utf8.h"

namespace {

using vkozrl::TPointF;
using vkozrl::TRectF;

constexpr int kWidth = 1024, kHeight = 768;
// Shapes drawn per iteration and counted as items: 1,667 of each of the first four kinds and 1,666
// of the last two.
constexpr int kShapesPerIteration = 10000;
constexpr double kStrokeWidth = 1.5;
constexpr double kRounding = 5;
constexpr double kPieStart = 30, kPieSweep = 240;  // degrees, clockwise on the screen

enum class TKind { Rectangle, Ellipse, RoundRectangle, Line, Triangle, Pie };
// Must equal the number of TKind values, since Shapes picks each kind as i % kKinds.
constexpr int kKinds = 6;

struct TShape {
  TKind Kind;
  double X, Y, Width, Height;
  std::uint32_t Fill, Stroke;
  // Built once in Shapes, so making the polygon is not in the timed loop for ours.
  vkozrl::TVKOZRLGraphicsPathPolygon Triangle;
};

// The same shapes every run, 12 to 60 units wide and high, in opaque colours.
std::vector<TShape> Shapes() {
  // Fixed seed; each shape takes its draws in one order (width, height, X, Y, fill, stroke), and
  // reordering them changes every shape after.
  std::mt19937 random(17);
  std::uniform_real_distribution<double> side(12, 60), unit(0, 1);
  std::vector<TShape> shapes;
  for (int i = 0; i < kShapesPerIteration; ++i) {
    TShape shape{TKind(i % kKinds), 0, 0, side(random), side(random), 0, 0, {}};
    // Floor keeps the shape inside the canvas on a whole-pixel origin: a width of 40 with a draw
    // of 0.5 gives X = floor(0.5 x 984) = 492, right edge 532.
    shape.X = std::floor(unit(random) * (kWidth - shape.Width));
    shape.Y = std::floor(unit(random) * (kHeight - shape.Height));
    // Alpha is always FF and only the low 24 bits are random, so the cairo side can drop alpha in
    // SetColour.
    shape.Fill = 0xFF000000 | std::uint32_t(random() & 0xFFFFFF);
    shape.Stroke = 0xFF000000 | std::uint32_t(random() & 0xFFFFFF);
    const auto x = rtl::Single(shape.X), y = rtl::Single(shape.Y), w = rtl::Single(shape.Width),
               h = rtl::Single(shape.Height);
    // Bottom left, bottom right, top middle: the same three points the cairo side traces.
    shape.Triangle = {{x, y + h}, {x + w, y + h}, {x + w / 2, y}};
    shapes.push_back(std::move(shape));
  }
  return shapes;
}

// Ours: a general drawing object on its own bitmap, in one open scene.
class TOurDrawing {
 public:
  TOurDrawing() {
    // Backends are set up before the canvas is made and finalized in the destructor only after it
    // is released.
    vkozrl::InitializeVKOZRLGraphicsBackends();
    FGraphics.reset(vkozrl::TVKOZRLGraphicsClass(vkozrl::TVKOZRLGraphics::Class())
                        .CreateBitmapCanvas(kWidth, kHeight, false, false));
    // White background and stroke width set once, as the cairo constructor does, so both pictures
    // start alike.
    FGraphics->Bitmap()->Clear(0xFFFFFFFF);
    FGraphics->Stroke()->SetWidth(rtl::Single(kStrokeWidth));
    // One scene stays open for every Draw call until the destructor ends it.
    FGraphics->BeginScene();
  }
  ~TOurDrawing() {
    FGraphics->EndScene();
    FGraphics.reset();
    vkozrl::FinalizeVKOZRLGraphicsBackends();
  }

  vkozrl::TVKOZRLGraphics& Graphics() { return *FGraphics; }

  void Draw(const TShape& AShape) {
    vkozrl::TVKOZRLGraphics& g = *FGraphics;
    // Fill and stroke colours change in place for every shape, and that change is part of what the
    // benchmark times.
    g.Fill()->SetColor(AShape.Fill);
    g.Stroke()->SetColor(AShape.Stroke);
    // TRectF takes left, top, right and bottom, so width and height are added to the origin.
    const TRectF rect(rtl::Single(AShape.X), rtl::Single(AShape.Y), rtl::Single(AShape.X + AShape.Width),
                      rtl::Single(AShape.Y + AShape.Height));
    switch (AShape.Kind) {
      case TKind::Rectangle: g.DrawRectangle(rect, vkozrl::gcrmNone); break;
      case TKind::Ellipse: g.DrawEllipse(rect, vkozrl::gcrmNone); break;
      case TKind::RoundRectangle:
        g.DrawRoundRectangle(rect, rtl::Single(kRounding), vkozrl::AllCorners, vkozrl::gcrmNone);
        break;
      case TKind::Line:
        // Top-left to bottom-right corner, the same diagonal cairo strokes.
        g.DrawLine(TPointF(rect.Left, rect.Top), TPointF(rect.Right, rect.Bottom), vkozrl::gcpmNone, vkozrl::gcpmNone);
        break;
      case TKind::Triangle: g.DrawPolygon(AShape.Triangle); break;
      case TKind::Pie: {
        // The radius comes from the width only, as on the cairo side, so a pie is a circle
        // whatever the shape's height.
        const rtl::Single radius = rect.Width() / 2;
        g.DrawArc(TPointF(rect.Left + radius, rect.Top + radius), TPointF(radius, radius), rtl::Single(kPieStart),
                  rtl::Single(kPieSweep));
        break;
      }
    }
  }
  cairo_surface_t* Surface() {
    // Flushed so pending drawing reaches the pixels before SamePicture reads them.
    cairo_surface_flush(FGraphics->Bitmap()->Surface());
    return FGraphics->Bitmap()->Surface();
  }

 private:
  std::unique_ptr<vkozrl::TVKOZRLGraphics> FGraphics;
};

// The peer: the same shapes with cairo's own calls.
class TCairoDrawing {
 public:
  TCairoDrawing()
      : FSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight)), FCairo(cairo_create(FSurface)) {
    cairo_set_source_rgb(FCairo, 1, 1, 1);
    cairo_paint(FCairo);
    cairo_set_line_width(FCairo, kStrokeWidth);
  }
  ~TCairoDrawing() {
    cairo_destroy(FCairo);
    cairo_surface_destroy(FSurface);
  }

  void Draw(const TShape& AShape) {
    const double x = AShape.X, y = AShape.Y, w = AShape.Width, h = AShape.Height;
    switch (AShape.Kind) {
      // Rectangle, ellipse, rounded rectangle and triangle only build a path and break out to the
      // shared fill and stroke at the end; line and pie return early.
      case TKind::Rectangle: cairo_rectangle(FCairo, x, y, w, h); break;
      case TKind::Ellipse:
        // The ellipse is a unit circle in a scaled space; restoring before the stroke keeps the
        // line width unscaled, since the path stays in device space.
        cairo_save(FCairo);
        cairo_translate(FCairo, x + w / 2, y + h / 2);
        cairo_scale(FCairo, w / 2, h / 2);
        cairo_arc(FCairo, 0, 0, 1, 0, 2 * std::numbers::pi);
        cairo_restore(FCairo);
        break;
      case TKind::RoundRectangle: {
        // The radius is capped at half the smaller side; sides are at least 12 here, so r is
        // always 5.
        const double r = std::min({kRounding, w / 2, h / 2}), quarter = std::numbers::pi / 2;
        // A new sub-path, so the first arc does not join a line from the previous current point.
        cairo_new_sub_path(FCairo);
        cairo_arc(FCairo, x + w - r, y + r, r, -quarter, 0);
        cairo_arc(FCairo, x + w - r, y + h - r, r, 0, quarter);
        cairo_arc(FCairo, x + r, y + h - r, r, quarter, 2 * quarter);
        cairo_arc(FCairo, x + r, y + r, r, 2 * quarter, 3 * quarter);
        cairo_close_path(FCairo);
        break;
      }
      case TKind::Line:
        cairo_move_to(FCairo, x, y);
        cairo_line_to(FCairo, x + w, y + h);
        Stroke(AShape.Stroke);
        return;
      case TKind::Triangle:
        cairo_move_to(FCairo, x, y + h);
        cairo_line_to(FCairo, x + w, y + h);
        cairo_line_to(FCairo, x + w / 2, y);
        cairo_close_path(FCairo);
        break;
      case TKind::Pie: {
        // Degrees to radians: 30 gives about 0.524 and 270 gives about 4.712.
        const double r = w / 2, start = kPieStart * std::numbers::pi / 180,
                     end = (kPieStart + kPieSweep) * std::numbers::pi / 180;
        // Starting at the centre and closing makes a wedge for the fill; the arc is then added
        // again on its own so the outline is the curve without the two radii.
        cairo_move_to(FCairo, x + r, y + r);
        cairo_arc(FCairo, x + r, y + r, r, start, end);
        cairo_close_path(FCairo);
        SetColour(AShape.Fill);
        cairo_fill(FCairo);
        cairo_arc(FCairo, x + r, y + r, r, start, end);
        Stroke(AShape.Stroke);
        return;
      }
    }
    SetColour(AShape.Fill);
    // fill_preserve keeps the path for the stroke that follows, which consumes it.
    cairo_fill_preserve(FCairo);
    Stroke(AShape.Stroke);
  }
  cairo_surface_t* Surface() {
    cairo_surface_flush(FSurface);
    return FSurface;
  }

 private:
  void SetColour(std::uint32_t AColor) {
    // The alpha byte is dropped; every shape colour is opaque.
    cairo_set_source_rgb(FCairo, ((AColor >> 16) & 0xFF) / 255.0, ((AColor >> 8) & 0xFF) / 255.0,
                         (AColor & 0xFF) / 255.0);
  }
  void Stroke(std::uint32_t AColor) {
    SetColour(AColor);
    cairo_stroke(FCairo);
  }

  cairo_surface_t* FSurface;
  cairo_t* FCairo;
};

// Ours flattens curves into lines where cairo keeps them, so edge pixels may differ a
// little; a shape missing or misplaced changes hundreds of pixels by far more.
bool SamePicture(const std::vector<TShape>& AShapes) {
  // Fresh drawings, so the check's pixels do not end up on the canvases the benchmark uses.
  TOurDrawing ours;
  TCairoDrawing peer;
  for (const TShape& shape : AShapes) {
    ours.Draw(shape);
    peer.Draw(shape);
  }
  const int stride = cairo_image_surface_get_stride(peer.Surface());
  const unsigned char *a = cairo_image_surface_get_data(ours.Surface()),
                      *b = cairo_image_surface_get_data(peer.Surface());
  int apart = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth * 4; x += 4) {
      const std::size_t at = std::size_t(y) * stride + x;
      int largest = 0;
      for (int c = 0; c < 4; ++c) largest = std::max(largest, std::abs(int(a[at + c]) - int(b[at + c])));
      // A pixel counts as apart when any channel differs by more than 96.
      apart += largest > 96;
    }
  // At most 1024 x 768 / 1000 = 786 pixels may be apart.
  return apart <= kWidth * kHeight / 1000;
}

template <class TDrawing>
void RunDrawing(benchmark::State& state) {
  const std::vector<TShape> shapes = Shapes();
  // Checked before timing; a mismatch reports the benchmark as skipped with this error.
  if (!SamePicture(shapes)) state.SkipWithError("ours and cairo draw different pictures");
  TDrawing drawing;
  // Every iteration draws all 10,000 shapes over the same canvas, which is never cleared between
  // iterations.
  for (auto _ : state)
    for (const TShape& shape : shapes) drawing.Draw(shape);
  benchmark::DoNotOptimize(drawing.Surface());
  state.SetItemsProcessed(int64_t(state.iterations()) * kShapesPerIteration);
}

void BM_DrawShapes_Ours(benchmark::State& state) { RunDrawing<TOurDrawing>(state); }
BENCHMARK(BM_DrawShapes_Ours)->Unit(benchmark::kMillisecond);

void BM_DrawShapes_Peer(benchmark::State& state) {
  state.SetLabel("cairo");
  RunDrawing<TCairoDrawing>(state);
}
BENCHMARK(BM_DrawShapes_Peer)->Unit(benchmark::kMillisecond);

// --- Text: 1,000 HTML runs drawn and 10,000 short texts measured, through the drawing
// object and straight on pango (DejaVu Sans at 16 pixels, unhinted metrics as ours).

constexpr int kHTMLRunsPerIteration = 1000;
constexpr int kMeasuredTextsPerIteration = 10000;
constexpr double kFontPixels = 16;

// The same run in our markup and in pango's.
struct THTMLRun {
  rtl::String Ours;
  std::string Pango;
  double X, Y;
};

std::vector<THTMLRun> HTMLRuns() {
  std::vector<THTMLRun> runs;
  for (int i = 0; i < kHTMLRunsPerIteration; ++i) {
    const std::string n = std::to_string(i);
    // Runs sit in 5 columns 200 apart and 38 rows 20 apart, wrapping to the top every 190 runs:
    // run 7 is at (400, 20) and run 190 back at (0, 0).
    runs.push_back({rtl::Utf8ToString("<b>Item " + n + "</b> <i>detail</i> <font color=\"#FF0000\">red</font>"),
                    "<b>Item " + n + "</b> <i>detail</i> <span foreground=\"#FF0000\">red</span>", double(i % 5) * 200,
                    double(i / 5 % 38) * 20});
  }
  return runs;
}

std::vector<rtl::String> ShortTexts() {
  std::vector<rtl::String> texts;
  for (int i = 0; i < kMeasuredTextsPerIteration; ++i) texts.push_back(rtl::Utf8ToString("Label " + std::to_string(i)));
  return texts;
}

// Ours: the drawing object of the shapes, in its open scene.
class TOurText {
 public:
  TOurText() {
    // Family and pixel size are set once; every later DrawText and CalculateTextWidth call uses
    // them.
    FDrawing.Graphics().Font()->SetFamily(u"DejaVu Sans");
    FDrawing.Graphics().Font()->SetSize(rtl::Single(kFontPixels));
  }
  void Draw(const THTMLRun& ARun) {
    FDrawing.Graphics().DrawText(TPointF(rtl::Single(ARun.X), rtl::Single(ARun.Y)), ARun.Ours, 0, true, false, 0, 0);
  }
  void DrawWrapped(const rtl::String& AMarkup) {
    FDrawing.Graphics().DrawText(TRectF(0, 0, kWidth, kHeight), AMarkup, true, vkozrl::gtaLeading, vkozrl::gtaLeading,
                                 vkozrl::gttNone, 0, -1, -1, true, false, 0, 0);
  }
  double HTMLWidth(const THTMLRun& ARun) { return FDrawing.Graphics().CalculateTextWidth(ARun.Ours); }
  double Width(const rtl::String& AText) { return FDrawing.Graphics().CalculateTextWidth(AText); }

 private:
  TOurDrawing FDrawing;
};

class TPangoText {
 public:
  TPangoText()
      : FSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight)),
        FCairo(cairo_create(FSurface)),
        FLayout(pango_cairo_create_layout(FCairo)) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(pango_layout_get_context(FLayout), options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(pango_layout_get_context(FLayout), 96);
    // The layout caches context settings, so it is told the context changed once the options and
    // resolution are set.
    pango_layout_context_changed(FLayout);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans");
    // Absolute size in Pango units: 16 pixels is 16 x 1024 = 16384.
    pango_font_description_set_absolute_size(font, kFontPixels * PANGO_SCALE);
    pango_layout_set_font_description(FLayout, font);
    pango_font_description_free(font);
    cairo_set_source_rgb(FCairo, 0, 0, 0);
  }
  ~TPangoText() {
    // The layout goes first, then the context and surface it was made from.
    g_object_unref(FLayout);
    cairo_destroy(FCairo);
    cairo_surface_destroy(FSurface);
  }
  void Draw(const THTMLRun& ARun) {
    // The markup is parsed again on every draw, so parsing is inside the timed cost.
    pango_layout_set_markup(FLayout, ARun.Pango.c_str(), -1);
    cairo_move_to(FCairo, ARun.X, ARun.Y);
    pango_cairo_show_layout(FCairo, FLayout);
  }
  double HTMLWidth(const THTMLRun& ARun) {
    pango_layout_set_markup(FLayout, ARun.Pango.c_str(), -1);
    return LayoutWidth();
  }
  double Width(const rtl::String& AText) {
    const std::string text = rtl::StringToUtf8(AText);
    pango_layout_set_text(FLayout, text.c_str(), int(text.size()));
    return LayoutWidth();
  }

 private:
  double LayoutWidth() {
    PangoRectangle logical;
    pango_layout_get_extents(FLayout, nullptr, &logical);
    // Logical width in Pango units scaled to pixels: 81920 gives 80.
    return double(logical.width) / PANGO_SCALE;
  }

  cairo_surface_t* FSurface;
  cairo_t* FCairo;
  PangoLayout* FLayout;
};

// Both lay the texts out alike when their widths agree to within a pixel.
template <class TTexts, class TMeasure>
bool SameWidths(const TTexts& ATexts, TMeasure AMeasure) {
  // Both measurers are made fresh for the check and dropped before timing starts.
  TOurText ours;
  TPangoText peer;
  for (const auto& text : ATexts)
    if (std::abs(AMeasure(ours, text) - AMeasure(peer, text)) > 1) return false;
  return true;
}

template <class TText>
void RunHTMLText(benchmark::State& state) {
  const std::vector<THTMLRun> runs = HTMLRuns();
  if (!SameWidths(runs, [](auto& AText, const THTMLRun& ARun) { return AText.HTMLWidth(ARun); }))
    state.SkipWithError("ours and pango lay the HTML runs out differently");
  TText text;
  // Every iteration draws all 1,000 runs; the canvas is never cleared.
  for (auto _ : state)
    for (const THTMLRun& run : runs) text.Draw(run);
  state.SetItemsProcessed(int64_t(state.iterations()) * kHTMLRunsPerIteration);
}

void BM_DrawHtmlText_Ours(benchmark::State& state) { RunHTMLText<TOurText>(state); }
BENCHMARK(BM_DrawHtmlText_Ours)->Unit(benchmark::kMillisecond);

void BM_DrawHtmlText_Peer(benchmark::State& state) {
  state.SetLabel("pango");
  RunHTMLText<TPangoText>(state);
}
BENCHMARK(BM_DrawHtmlText_Peer)->Unit(benchmark::kMillisecond);

// One HTML text of ARuns styled runs, wrapped in the canvas's width: the cost per run should stay
// flat as the text grows.
void BM_DrawHtmlText_Scale(benchmark::State& state) {
  const int runs = int(state.range(0));
  rtl::String markup;
  // Even runs are red and odd runs italic: run 0 is a red 'w0', run 1 an italic 'w1', each
  // followed by a space where the text can wrap.
  for (int i = 0; i < runs; ++i)
    markup += i % 2 ? rtl::Utf8ToString("<i>w" + std::to_string(i) + "</i> ")
                    : rtl::Utf8ToString("<font color=\"#FF0000\">w" + std::to_string(i) + "</font> ");
  TOurText text;
  // Only ours is measured; each iteration lays out and wraps the whole markup again.
  for (auto _ : state) text.DrawWrapped(markup);
  state.SetItemsProcessed(int64_t(state.iterations()) * runs);
}
BENCHMARK(BM_DrawHtmlText_Scale)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

template <class TText>
void RunMeasureText(benchmark::State& state) {
  const std::vector<rtl::String> texts = ShortTexts();
  if (!SameWidths(texts, [](auto& AText, const rtl::String& AValue) { return AText.Width(AValue); }))
    state.SkipWithError("ours and pango measure the texts differently");
  TText text;
  // The widths are summed and the sum kept after the loop, so the measuring is not optimised away.
  double sum = 0;
  for (auto _ : state)
    for (const rtl::String& value : texts) sum += text.Width(value);
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(int64_t(state.iterations()) * kMeasuredTextsPerIteration);
}

void BM_MeasureText_Ours(benchmark::State& state) { RunMeasureText<TOurText>(state); }
BENCHMARK(BM_MeasureText_Ours)->Unit(benchmark::kMillisecond);

void BM_MeasureText_Peer(benchmark::State& state) {
  state.SetLabel("pango");
  RunMeasureText<TPangoText>(state);
}
BENCHMARK(BM_MeasureText_Peer)->Unit(benchmark::kMillisecond);

}  // namespace
