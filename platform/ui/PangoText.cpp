#include "platform/ui/PangoText.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>

#include "rtl/Utf8.h"

namespace fmx {

void TPangoLayoutUnref::operator()(PangoLayout* ALayout) const { g_object_unref(ALayout); }

namespace {

constexpr double kResolution = 96;  // dots per inch, fixed: never the host's setting

}  // namespace

// One font map, one resolution, one set of font options. Unhinted metrics and unrounded glyph
// positions keep widths independent of the surface drawn on.
PangoContext* SharedContext() {
  static PangoContext* const context = [] {
    PangoFontMap* fontMap = pango_cairo_font_map_new();  // fontconfig and FreeType
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(fontMap), kResolution);
    PangoContext* result = pango_font_map_create_context(fontMap);
    g_object_unref(fontMap);  // the context keeps its own reference
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(result, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(result, kResolution);
    pango_context_set_round_glyph_positions(result, FALSE);
    pango_context_set_base_dir(result, PANGO_DIRECTION_LTR);
    return result;
  }();
  return context;
}

PangoFontDescription* NewFontDescription(const TFont& AFont) {
  PangoFontDescription* desc = pango_font_description_new();
  // An empty or unknown family is left to fontconfig, which substitutes its default face.
  if (!AFont.Family().empty()) pango_font_description_set_family(desc, rtl::StringToUtf8(AFont.Family()).c_str());
  pango_font_description_set_absolute_size(desc, AFont.Size() * PANGO_SCALE);
  const TFontStyles style = AFont.Style();
  pango_font_description_set_weight(desc, style.Contains(fsBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(desc, style.Contains(fsItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return desc;
}

namespace {

void ApplyFont(PangoLayout* ALayout, const TFont& AFont) {
  PangoFontDescription* desc = NewFontDescription(AFont);
  pango_layout_set_font_description(ALayout, desc);
  pango_font_description_free(desc);

  const TFontStyles style = AFont.Style();
  if (!style.Contains(fsUnderline) && !style.Contains(fsStrikeOut)) return;
  PangoAttrList* attrs = pango_attr_list_new();
  if (style.Contains(fsUnderline)) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (style.Contains(fsStrikeOut)) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
  pango_layout_set_attributes(ALayout, attrs);
  pango_attr_list_unref(attrs);
}

}  // namespace

std::mutex& PangoMutex() {
  static std::mutex mutex;
  return mutex;
}

rtl::String ShowableText(rtl::String AText) {
  for (std::size_t i = 0; i < AText.size(); ++i) {
    const std::size_t units = IsHighSurrogate(AText[i]) && i + 1 < AText.size() && IsLowSurrogate(AText[i + 1]) ? 2 : 1;
    const char32_t c =
        units == 2 ? 0x10000 + ((char32_t(AText[i]) - 0xD800) << 10) + (AText[i + 1] - 0xDC00) : AText[i];
    const bool noncharacter = (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
    if (c == 0 || noncharacter) std::fill_n(AText.begin() + std::ptrdiff_t(i), units, u'\uFFFD');
    i += units - 1;
  }
  return AText;
}

namespace {

// Sets ALayout up as NewLayout describes, whatever it held before.
void SetUpLayout(PangoLayout* ALayout, const std::string& AText, double AWrapWidth) {
  pango_layout_set_auto_dir(ALayout, FALSE);
  pango_layout_set_text(ALayout, AText.data(), static_cast<int>(AText.size()));
  pango_layout_set_width(ALayout, AWrapWidth >= 0 ? ToUnits(AWrapWidth) : -1);
  pango_layout_set_wrap(ALayout, AWrapWidth >= 0 ? PANGO_WRAP_WORD_CHAR : PANGO_WRAP_WORD);
  pango_layout_set_alignment(ALayout, PANGO_ALIGN_LEFT);
}

}  // namespace

TLayoutPtr NewLayout(const TFont& AFont, const std::string& AText, double AWrapWidth) {
  TLayoutPtr layout(pango_layout_new(SharedContext()));
  ApplyFont(layout.get(), AFont);
  SetUpLayout(layout.get(), AText, AWrapWidth);
  return layout;
}

PangoLayout* MeasuringLayout(const TFont& AFont, const std::string& AText, double AWrapWidth) {
  // Kept for the process, like the context it is made in.
  static PangoLayout* const layout = pango_layout_new(SharedContext());
  // The font last applied: a column of texts is measured in one font.
  static rtl::String family;
  static rtl::Single size = 0;
  static TFontStyles style;
  static bool applied = false;
  if (!applied || size != AFont.Size() || style != AFont.Style() || family != AFont.Family()) {
    pango_layout_set_attributes(layout, nullptr);  // the lines of the last font
    ApplyFont(layout, AFont);
    family = AFont.Family();
    size = AFont.Size();
    style = AFont.Style();
    applied = true;
  }
  SetUpLayout(layout, AText, AWrapWidth);
  return layout;
}

int ToUnits(double APixels) {
  if (!(APixels > 0)) return 0;  // NaN too
  return static_cast<int>(std::min(APixels * PANGO_SCALE, double(kMaxUnits)));
}

double ToPixels(int AUnits) { return double(AUnits) / PANGO_SCALE; }

double LayoutWidth(PangoLayout* ALayout) {
  PangoRectangle logical;
  pango_layout_get_extents(ALayout, nullptr, &logical);
  return ToPixels(logical.width);
}

}  // namespace fmx
