#include "platform/fmx/TextLayout.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>
#include <numbers>
#include <string>
#include <vector>

#include "platform/rtl/Utf8.h"

namespace fmx {

using rtl::Single;
using rtl::String;
using rtl::TRectF;

void TPangoLayoutUnref::operator()(PangoLayout* ALayout) const { g_object_unref(ALayout); }

namespace {

using TLayoutPtr = std::unique_ptr<PangoLayout, TPangoLayoutUnref>;

constexpr double kResolution = 96;  // dots per inch, fixed: never the host's setting
constexpr char kEllipsis[] = "\u2026";

// Pango's font maps and contexts are not thread-safe: every use holds this lock.
std::mutex& PangoMutex() {
  static std::mutex mutex;
  return mutex;
}

// The context every layout is made in: one font map, one resolution, one set of font
// options. Unhinted metrics and unrounded glyph positions keep widths independent of the
// surface drawn on. Call with the lock held.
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

void ApplyFont(PangoLayout* ALayout, const TFont& AFont) {
  PangoFontDescription* desc = pango_font_description_new();
  // An empty or unknown family is left to fontconfig, which substitutes its default face.
  if (!AFont.Family().empty()) pango_font_description_set_family(desc, rtl::StringToUtf8(AFont.Family()).c_str());
  pango_font_description_set_absolute_size(desc, AFont.Size() * PANGO_SCALE);
  const TFontStyles style = AFont.Style();
  pango_font_description_set_weight(desc, style.Contains(fsBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(desc, style.Contains(fsItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(ALayout, desc);
  pango_font_description_free(desc);

  if (!style.Contains(fsUnderline) && !style.Contains(fsStrikeOut)) return;
  PangoAttrList* attrs = pango_attr_list_new();
  if (style.Contains(fsUnderline)) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (style.Contains(fsStrikeOut)) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
  pango_layout_set_attributes(ALayout, attrs);
  pango_attr_list_unref(attrs);
}

// Pango ends a text at its first NUL; a NUL shows as the replacement character instead.
std::string PangoText(String AText) {
  std::replace(AText.begin(), AText.end(), u'\0', u'\uFFFD');
  return rtl::StringToUtf8(AText);
}

int ToUnits(double APixels) {
  if (!(APixels > 0)) return 0;  // NaN too
  return static_cast<int>(std::min(APixels * PANGO_SCALE, double(INT_MAX / 2)));
}

double ToPixels(int AUnits) { return double(AUnits) / PANGO_SCALE; }

// A layout of AText; wrapped at word boundaries to AWrapWidth pixels unless it is negative.
TLayoutPtr NewLayout(const TFont& AFont, const std::string& AText, double AWrapWidth = -1) {
  TLayoutPtr layout(pango_layout_new(SharedContext()));
  pango_layout_set_auto_dir(layout.get(), FALSE);
  ApplyFont(layout.get(), AFont);
  pango_layout_set_text(layout.get(), AText.data(), static_cast<int>(AText.size()));
  if (AWrapWidth >= 0) {
    pango_layout_set_width(layout.get(), ToUnits(AWrapWidth));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  }
  return layout;
}

PangoRectangle LogicalExtents(PangoLayout* ALayout) {
  PangoRectangle logical;
  pango_layout_get_extents(ALayout, nullptr, &logical);
  return logical;
}

double LineWidth(const TFont& AFont, const std::string& ALine) {
  return ToPixels(LogicalExtents(NewLayout(AFont, ALine).get()).width);
}

// Byte offsets inside ALine (not 0, not its end) where it may be cut: before every
// character, or only before every word.
std::vector<size_t> CutPoints(const TFont& AFont, const std::string& ALine, bool AByWord) {
  TLayoutPtr layout = NewLayout(AFont, ALine);
  int count = 0;  // characters + 1
  const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout.get(), &count);
  std::vector<size_t> cuts;
  const char* text = ALine.c_str();
  const char* p = g_utf8_next_char(text);
  for (int i = 1; i < count - 1; ++i, p = g_utf8_next_char(p)) {
    if (AByWord ? attrs[i].is_word_start : attrs[i].is_cursor_position) cuts.push_back(p - text);
  }
  return cuts;
}

// The first ACut bytes of ALine without trailing white space, and the ellipsis.
std::string Shortened(const std::string& ALine, size_t ACut) {
  const char* text = ALine.c_str();
  const char* end = text + ACut;
  while (end > text) {
    const char* prev = g_utf8_prev_char(end);
    if (!g_unichar_isspace(g_utf8_get_char(prev))) break;
    end = prev;
  }
  return std::string(text, end) + kEllipsis;
}

// ALine shortened to AWidth with an ellipsis at the cut; unchanged when it fits and no text
// after it was dropped (ADropped).
std::string TrimLine(const TFont& AFont, const std::string& ALine, double AWidth, bool AByWord, bool ADropped) {
  if (!ADropped && LineWidth(AFont, ALine) <= AWidth) return ALine;
  std::vector<size_t> cuts = CutPoints(AFont, ALine, AByWord);
  if (ADropped && !ALine.empty()) cuts.push_back(ALine.size());
  // Widths grow with the cut, so the longest cut that fits is found by bisection.
  const auto fits = [&](size_t cut) { return LineWidth(AFont, Shortened(ALine, cut)) <= AWidth; };
  const auto end = std::partition_point(cuts.begin(), cuts.end(), fits);
  if (end != cuts.begin()) return Shortened(ALine, *std::prev(end));
  // A first word wider than the line is cut inside; when nothing fits, the ellipsis stays.
  if (AByWord) return TrimLine(AFont, ALine, AWidth, false, ADropped);
  return kEllipsis;
}

// Unwrapped text: every line that is too wide is trimmed; line breaks stay as they were.
std::string TrimLines(const TFont& AFont, const std::string& AText, double AWidth, bool AByWord) {
  TLayoutPtr layout = NewLayout(AFont, AText);
  std::string result;
  size_t done = 0;  // bytes of AText handled
  for (GSList* item = pango_layout_get_lines_readonly(layout.get()); item; item = item->next) {
    const auto* line = static_cast<PangoLayoutLine*>(item->data);
    const size_t start = static_cast<size_t>(line->start_index);
    result.append(AText, done, start - done);  // the line break before this line
    result += TrimLine(AFont, AText.substr(start, line->length), AWidth, AByWord, false);
    done = start + static_cast<size_t>(line->length);
  }
  return result.append(AText, done);
}

// Wrapped text: the lines below AHeight are dropped and the last line kept ends in the
// ellipsis. The first line is always kept.
std::string TrimWrapped(const TFont& AFont, const std::string& AText, double AWidth, double AHeight, bool AByWord) {
  TLayoutPtr layout = NewLayout(AFont, AText, AWidth);
  PangoLayoutIter* iter = pango_layout_get_iter(layout.get());
  int lastStart = 0;  // byte offset of the last line that fits
  bool dropped = false;
  bool first = true;
  do {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iter, nullptr, &logical);
    if (!first && ToPixels(logical.y + logical.height) > AHeight) {
      dropped = true;
      break;
    }
    lastStart = pango_layout_iter_get_line_readonly(iter)->start_index;
    first = false;
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
  if (!dropped) return AText;
  // The kept line runs on to the end of its paragraph, cut to one line with the ellipsis.
  int paragraphEnd = 0;
  int nextParagraph = 0;
  pango_find_paragraph_boundary(AText.c_str() + lastStart, static_cast<int>(AText.size()) - lastStart, &paragraphEnd,
                                &nextParagraph);
  return AText.substr(0, lastStart) + TrimLine(AFont, AText.substr(lastStart, paragraphEnd), AWidth, AByWord, true);
}

double AlignOffset(TTextAlign AAlign, double ARoom, double ASize) {
  switch (AAlign) {
    case TTextAlign::Leading: return 0;
    case TTextAlign::Center: return (ARoom - ASize) / 2;
    case TTextAlign::Trailing: return ARoom - ASize;
  }
  return 0;
}

// The em of a font of ASize on ACairo's surface, in its pixels: the size stretched by the
// longer of the transformation's axes (the surface's device scale included).
double SurfaceEm(cairo_t* ACairo, double ASize) {
  cairo_matrix_t m;
  cairo_get_matrix(ACairo, &m);
  double sx = 1, sy = 1;
  cairo_surface_get_device_scale(cairo_get_target(ACairo), &sx, &sy);
  return ASize * std::max(std::hypot(m.xx * sx, m.yx * sy), std::hypot(m.xy * sx, m.yy * sy));
}

PangoAlignment PangoAlign(TTextAlign AAlign) {
  switch (AAlign) {
    case TTextAlign::Leading: return PANGO_ALIGN_LEFT;
    case TTextAlign::Center: return PANGO_ALIGN_CENTER;
    case TTextAlign::Trailing: return PANGO_ALIGN_RIGHT;
  }
  return PANGO_ALIGN_LEFT;
}

}  // namespace

TTextLayout::TTextLayout(const TFont& AFont, const String& AText, const TRectF& ARect, const TTextOptions& AOptions)
    : FText(AText), FRect(ARect), FAngle(AOptions.Angle), FFontSize(AFont.Size()) {
  const double width = ARect.Width();
  const double height = ARect.Height();
  std::string text = PangoText(AText);
  if (text.empty()) {
    const Single x = ARect.Left + Single(AlignOffset(AOptions.HorzAlign, width, 0));
    const Single y = ARect.Top + Single(AlignOffset(AOptions.VertAlign, height, 0));
    FTextRect = TRectF(x, y, x, y);
    return;
  }

  std::lock_guard lock(PangoMutex());
  if (AOptions.Trimming != TTextTrimming::None) {
    const bool byWord = AOptions.Trimming == TTextTrimming::Word;
    std::string trimmed =
        AOptions.WordWrap ? TrimWrapped(AFont, text, width, height, byWord) : TrimLines(AFont, text, width, byWord);
    if (trimmed != text) {
      text = std::move(trimmed);
      FText = rtl::Utf8ToString(text);
    }
  }
  FLayout = NewLayout(AFont, text, AOptions.WordWrap ? width : -1);
  pango_layout_set_alignment(FLayout.get(), PangoAlign(AOptions.HorzAlign));

  // Wrapped lines are aligned by pango inside the rectangle's width; an unwrapped block is
  // placed here (pango aligns its lines against the widest one).
  const PangoRectangle logical = LogicalExtents(FLayout.get());
  const double textWidth = ToPixels(logical.width);
  const double textHeight = ToPixels(logical.height);
  double x = ARect.Left;
  if (!AOptions.WordWrap) x += AlignOffset(AOptions.HorzAlign, width, textWidth) - ToPixels(logical.x);
  const double y = ARect.Top + AlignOffset(AOptions.VertAlign, height, textHeight) - ToPixels(logical.y);
  FOrigin = rtl::TPointF(Single(x), Single(y));
  const double left = x + ToPixels(logical.x);
  const double top = y + ToPixels(logical.y);
  FTextRect = TRectF(Single(left), Single(top), Single(left + textWidth), Single(top + textHeight));
}

TTextLayout::~TTextLayout() {
  std::lock_guard lock(PangoMutex());
  FLayout.reset();
}

void TTextLayout::Render(cairo_t* ACairo, TAlphaColor AColor, Single AOpacity) const {
  // A non-finite coordinate or angle would put ACairo into a lasting error state.
  const bool finite = std::isfinite(FRect.Left) && std::isfinite(FRect.Top) && std::isfinite(FRect.Right) &&
                      std::isfinite(FRect.Bottom) && std::isfinite(FAngle);
  if (!FLayout || !ACairo || !finite || SurfaceEm(ACairo, FFontSize) > TFont::MaxSize) return;
  const double opacity = AOpacity > 0 ? std::min(double(AOpacity), 1.0) : 0.0;  // NaN gives 0
  std::lock_guard lock(PangoMutex());
  cairo_save(ACairo);
  if (FAngle != 0) {
    const double cx = (double(FRect.Left) + FRect.Right) / 2;
    const double cy = (double(FRect.Top) + FRect.Bottom) / 2;
    cairo_translate(ACairo, cx, cy);
    cairo_rotate(ACairo, FAngle * std::numbers::pi / 180);
    cairo_translate(ACairo, -cx, -cy);
  }
  cairo_set_source_rgba(ACairo, RedOf(AColor) / 255.0, GreenOf(AColor) / 255.0, BlueOf(AColor) / 255.0,
                        AlphaOf(AColor) / 255.0 * opacity);
  cairo_new_path(ACairo);
  cairo_move_to(ACairo, FOrigin.X, FOrigin.Y);  // pango draws at the current point
  pango_cairo_show_layout(ACairo, FLayout.get());
  cairo_new_path(ACairo);
  cairo_restore(ACairo);
}

namespace {

PangoRectangle UnwrappedExtents(const TFont& AFont, const String& AText) {
  std::lock_guard lock(PangoMutex());
  return LogicalExtents(NewLayout(AFont, PangoText(AText)).get());
}

}  // namespace

Single TextWidth(const TFont& AFont, const String& AText) {
  return AText.empty() ? 0 : Single(ToPixels(UnwrappedExtents(AFont, AText).width));
}

Single TextHeight(const TFont& AFont, const String& AText) {
  return AText.empty() ? 0 : Single(ToPixels(UnwrappedExtents(AFont, AText).height));
}

}  // namespace fmx
