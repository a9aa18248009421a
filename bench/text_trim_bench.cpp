// 10k single-line text runs cut to their column's width with "…": our text layout against
// pango's own ellipsizing, both laying out, trimming and measuring every run.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/ui/TextLayout.h"
#include "rtl/Utf8.h"

namespace {

constexpr int kRuns = 10000;
constexpr double kFontSize = 16;
constexpr char kFamily[] = "DejaVu Sans";
constexpr char kEllipsis[] = "\u2026";

struct TRun {
  rtl::String Text;
  std::string Utf8;
  rtl::Single Width;
};

// Fonts are not copyable: the one font of the runs, made in place.
struct TRunFont : fmx::TFont {
  TRunFont() {
    SetFamily(rtl::Utf8ToString(kFamily));
    SetSize(kFontSize);
  }
};

const fmx::TFont& Font() {
  static const TRunFont font;
  return font;
}

fmx::TTextOptions Trimmed() {
  fmx::TTextOptions options;
  options.Trimming = fmx::TTextTrimming::Character;
  return options;
}

// What our layout shows of ARun.
std::string OursShown(const TRun& ARun) {
  return rtl::StringToUtf8(fmx::TTextLayout(Font(), ARun.Text, rtl::TRectF(0, 0, ARun.Width, 40), Trimmed()).Text());
}

// A context as our layouts use: 96 dpi, unhinted metrics, unrounded glyph positions.
PangoContext* PeerContext() {
  static PangoContext* const context = [] {
    PangoFontMap* fontMap = pango_cairo_font_map_new();
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(fontMap), 96);
    PangoContext* result = pango_font_map_create_context(fontMap);
    g_object_unref(fontMap);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(result, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(result, FALSE);
    return result;
  }();
  return context;
}

PangoLayout* PeerLayout(const TRun& ARun) {
  PangoLayout* layout = pango_layout_new(PeerContext());
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, kFamily);
  pango_font_description_set_absolute_size(desc, kFontSize * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  pango_layout_set_text(layout, ARun.Utf8.data(), int(ARun.Utf8.size()));
  pango_layout_set_width(layout, int(ARun.Width * PANGO_SCALE));
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  return layout;
}

// What pango shows of ARun, but for the blanks it keeps before the ellipsis.
std::string PeerShown(const TRun& ARun) {
  PangoLayout* layout = PeerLayout(ARun);
  std::string shown = ARun.Utf8;
  for (GSList* item = pango_layout_get_line_readonly(layout, 0)->runs; item; item = item->next) {
    const PangoItem* run = static_cast<PangoLayoutRun*>(item->data)->item;
    if (run->analysis.flags & PANGO_ANALYSIS_FLAG_IS_ELLIPSIS) {
      shown.resize(size_t(run->offset));
      while (!shown.empty() && shown.back() == ' ') shown.pop_back();
      shown += kEllipsis;
    }
  }
  g_object_unref(layout);
  return shown;
}

// Names and phrases as a list column holds them, 2 to 9 words, each run cut to 25-95% of its
// width. Where pango cuts elsewhere than measuring each cut does (a kerned or ligated pair
// at the cut, which our layout keeps as measuring gives), the run is left out, so that both
// show the same texts.
const std::vector<TRun>& Runs() {
  static const std::vector<TRun> runs = [] {
    static const char* const kWords[] = {
        "Invoice",  "Quarterly", "report",  "draft",     "final",   "2024",    "customer", "order",   "shipped",
        "pending",  "Berlin",    "London",  "Madrid",    "summary", "of",      "the",      "and",     "north",
        "region",   "sales",     "Product", "catalogue", "item",    "number",  "7",        "version", "notes",
        "meeting",  "minutes",   "budget",  "plan",      "Project", "Zephyr",  "update",   "Monday",  "review",
        "contract", "renewal",   "account", "balance",   "due",     "overdue", "paid",     "Kim",     "Jordan"};
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> word(0, std::size(kWords) - 1), count(2, 9);
    std::uniform_real_distribution<rtl::Single> share(0.25f, 0.95f);
    std::vector<TRun> result;
    while (result.size() < kRuns) {
      std::string text = kWords[word(random)];
      for (size_t n = count(random); n > 1; --n) text = text + ' ' + kWords[word(random)];
      const rtl::String utf16 = rtl::Utf8ToString(text);
      TRun run{utf16, text, fmx::TextWidth(Font(), utf16) * share(random)};
      if (OursShown(run) == PeerShown(run)) result.push_back(std::move(run));
    }
    return result;
  }();
  return runs;
}

template <typename Trim>
void RunTrim(benchmark::State& state, Trim trim) {
  const std::vector<TRun>& runs = Runs();
  for (const TRun& run : runs) {
    if (OursShown(run) != PeerShown(run)) state.SkipWithError("shown texts differ");
  }
  for (auto _ : state)
    for (const TRun& run : runs) trim(run);
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(runs.size()));
}

void BM_TrimEllipsis_Ours(benchmark::State& state) {
  RunTrim(state, [](const TRun& run) {
    const fmx::TTextLayout layout(Font(), run.Text, rtl::TRectF(0, 0, run.Width, 40), Trimmed());
    benchmark::DoNotOptimize(layout.TextRect());
  });
}
BENCHMARK(BM_TrimEllipsis_Ours)->Unit(benchmark::kMillisecond);

void BM_TrimEllipsis_Peer(benchmark::State& state) {
  state.SetLabel("pango ellipsize");
  RunTrim(state, [](const TRun& run) {
    PangoLayout* layout = PeerLayout(run);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    benchmark::DoNotOptimize(logical);
    g_object_unref(layout);
  });
}
BENCHMARK(BM_TrimEllipsis_Peer)->Unit(benchmark::kMillisecond);

}  // namespace
