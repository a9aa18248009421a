#include "platform/ui/RichTextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "platform/ui/PangoText.h"
#include "rtl/Utf8.h"

namespace fmx {

using rtl::Single;
using rtl::String;
using rtl::TPointF;
using rtl::TRectF;

namespace {

// The UTF-8 offset of each UTF-16 unit of AText and of its end, as rtl::StringToUtf8 encodes
// it: a pair is one four-byte character, a lone surrogate becomes U+FFFD.
std::vector<int> Utf8Offsets(const String& AText) {
  std::vector<int> offsets(AText.size() + 1);
  int bytes = 0;
  for (size_t i = 0; i < AText.size(); ++i) {
    offsets[i] = bytes;
    const char16_t c = AText[i];
    if (IsHighSurrogate(c) && i + 1 < AText.size() && IsLowSurrogate(AText[i + 1])) {
      offsets[++i] = bytes;
      bytes += 4;
    } else {
      bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    }
  }
  offsets.back() = bytes;
  return offsets;
}

// A colour in the two 16-bit channels of a pango colour attribute ($AARRGGBB as $AARR, $GGBB):
// pango never paints these layouts, it only ends a run where a value changes.
PangoAttribute* NewColorMark(PangoAttribute* (*ANew)(guint16, guint16, guint16), TAlphaColor AColor) {
  return ANew(guint16(AColor >> 16), guint16(AColor & 0xFFFF), 0);
}

void Insert(PangoAttrList* AList, PangoAttribute* AAttr, guint AStart, guint AEnd) {
  AAttr->start_index = AStart;
  AAttr->end_index = AEnd;
  pango_attr_list_insert(AList, AAttr);
}

// The attributes of one span over bytes [AStart, AEnd). Underlines and strike-outs take no
// room, so only the colours join the font: each attribute that does not change the shaping
// costs pango work for every run that follows it on a line.
void InsertSpan(PangoAttrList* AList, const TTextSpan& ASpan, const TFont& AFont, guint AStart, guint AEnd) {
  if (!AFont.Family().empty())
    Insert(AList, pango_attr_family_new(rtl::StringToUtf8(AFont.Family()).c_str()), AStart, AEnd);
  Insert(AList, pango_attr_size_new_absolute(int(AFont.Size() * PANGO_SCALE)), AStart, AEnd);
  const TFontStyles style = AFont.Style();
  Insert(AList, pango_attr_weight_new(style.Contains(fsBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL), AStart, AEnd);
  Insert(AList, pango_attr_style_new(style.Contains(fsItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL), AStart, AEnd);
  Insert(AList, NewColorMark(pango_attr_foreground_new, ASpan.Color), AStart, AEnd);
  Insert(AList, NewColorMark(pango_attr_background_new, ASpan.Background), AStart, AEnd);
  if (ASpan.Object) {
    const PangoRectangle box{0, -ToUnits(ASpan.Object->cy), ToUnits(ASpan.Object->cx), ToUnits(ASpan.Object->cy)};
    Insert(AList, pango_attr_shape_new(&box, &box), AStart, AEnd);
  }
}

// Pango sums positions in 32-bit units of 1/1024 pixel, so past about two million pixels its
// widths and heights overflow. Summed here in doubles, line by line and glyph by glyph, whose
// own sizes stay far below that.
bool FitsPangoUnits(PangoLayout* ALayout) {
  constexpr double kMaxExtent = 1e6;
  double height = 0;
  for (GSList* l = pango_layout_get_lines_readonly(ALayout); l; l = l->next) {
    PangoLayoutLine* line = static_cast<PangoLayoutLine*>(l->data);
    PangoRectangle logical;
    pango_layout_line_get_extents(line, nullptr, &logical);
    height += ToPixels(logical.height);
    double width = 0;
    for (GSList* r = line->runs; r; r = r->next) {
      const PangoGlyphString* glyphs = static_cast<PangoGlyphItem*>(r->data)->glyphs;
      for (int i = 0; i < glyphs->num_glyphs; ++i) width += ToPixels(glyphs->glyphs[i].geometry.width);
    }
    if (width > kMaxExtent || height > kMaxExtent) return false;
  }
  return true;
}

// Missing glyphs (drawn as boxes) can give a run another logical box than its font gives.
bool HasMissingGlyphs(PangoLayout* ALayout) {
  for (GSList* l = pango_layout_get_lines_readonly(ALayout); l; l = l->next)
    for (GSList* r = static_cast<PangoLayoutLine*>(l->data)->runs; r; r = r->next) {
      const PangoGlyphString* glyphs = static_cast<PangoGlyphItem*>(r->data)->glyphs;
      for (int i = 0; i < glyphs->num_glyphs; ++i)
        if (glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG) return true;
    }
  return false;
}

// Whether ALayout (unwrapped, left-aligned, not yet laid out) would be one run in AFont: its
// one line is then that run's logical box, the font's ascent above the baseline and nothing to
// the left. Itemizing answers that without the shaping that laying out costs.
bool IsOneRunIn(PangoLayout* ALayout, PangoFont* AFont) {
  PangoAttrList* attrs = pango_attr_list_new();
  pango_attr_list_insert(attrs, pango_attr_font_desc_new(pango_layout_get_font_description(ALayout)));
  const char* text = pango_layout_get_text(ALayout);
  GList* items = pango_itemize(pango_layout_get_context(ALayout), text, 0, int(std::strlen(text)), attrs, nullptr);
  const bool result = items && !items->next && static_cast<PangoItem*>(items->data)->analysis.font == AFont;
  g_list_free_full(items, reinterpret_cast<GDestroyNotify>(pango_item_free));
  pango_attr_list_unref(attrs);
  return result;
}

TRectF PixelRect(const PangoRectangle& ARect, const TPointF& AOffset) {
  const double left = ToPixels(ARect.x) - AOffset.X;
  const double top = ToPixels(ARect.y) - AOffset.Y;
  return TRectF(Single(left), Single(top), Single(left + ToPixels(ARect.width)), Single(top + ToPixels(ARect.height)));
}

}  // namespace

TRichTextLayout::TRichTextLayout(const TFont& ABaseFont, const String& AText, std::vector<TTextSpan> ASpans,
                                 Single AWrapWidth)
    : FSpans(std::move(ASpans)), FBaseFont(&ABaseFont) {
  const String text = ShowableText(AText);
  FByteOf = Utf8Offsets(text);
  FUtf8 = rtl::StringToUtf8(text);
  if (FUtf8.empty()) return;

  std::lock_guard lock(PangoMutex());
  FLayout = NewLayout(ABaseFont, FUtf8, AWrapWidth);
  PangoAttrList* attrs = pango_attr_list_new();
  const int units = int(text.size());
  for (const TTextSpan& span : FSpans) {
    const int start = std::clamp(span.Start, 0, units);
    const int end =
        int(std::clamp(std::int64_t(span.Start) + std::max(span.Length, 0), std::int64_t(start), std::int64_t(units)));
    if (end > start)
      InsertSpan(attrs, span, span.Font ? *span.Font : ABaseFont, guint(FByteOf[start]), guint(FByteOf[end]));
  }
  pango_layout_set_attributes(FLayout.get(), attrs);
  pango_attr_list_unref(attrs);
  if (!FitsPangoUnits(FLayout.get())) {
    FLayout.reset();
    return;
  }

  PangoRectangle logical;
  pango_layout_get_extents(FLayout.get(), nullptr, &logical);
  FOffset = TPointF(Single(ToPixels(logical.x)), Single(ToPixels(logical.y)));
  FWidth = Single(ToPixels(logical.width));
  FHeight = Single(ToPixels(logical.height));
  FLineCount = pango_layout_get_line_count(FLayout.get());
}

TRichTextLayout::~TRichTextLayout() {
  std::lock_guard lock(PangoMutex());
  FLayout.reset();
}

std::vector<TTextRun> TRichTextLayout::Runs() const {
  std::vector<TTextRun> runs;
  if (!FLayout) return runs;
  std::lock_guard lock(PangoMutex());
  // Without missing glyphs, a run whose text alone is one run in its font is covered by that
  // layout from the run's own corner, which spares laying the text out alone.
  const bool plainGlyphs = !HasMissingGlyphs(FLayout.get());
  PangoLayoutIter* iter = pango_layout_get_iter(FLayout.get());
  do {
    const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
    if (!run) continue;  // the end of a line
    PangoRectangle logical;
    pango_layout_iter_get_run_extents(iter, nullptr, &logical);
    TTextRun result;
    result.Start = IndexOfByte(run->item->offset);
    result.Length = IndexOfByte(run->item->offset + run->item->length) - result.Start;
    result.Span = SpanAt(result.Start);
    result.Bounds = PixelRect(logical, FOffset);
    result.Origin = TPointF(result.Bounds.Left, result.Bounds.Top);
    const TTextSpan* span = result.Span >= 0 ? &FSpans[size_t(result.Span)] : nullptr;
    if (!span || !span->Object) {
      // A layout of the run alone puts its baseline where this line has it.
      const TLayoutPtr alone = NewLayout(span && span->Font ? *span->Font : *FBaseFont,
                                         FUtf8.substr(size_t(run->item->offset), size_t(run->item->length)));
      if (!plainGlyphs || !IsOneRunIn(alone.get(), run->item->analysis.font)) {
        PangoRectangle aloneLogical;
        pango_layout_get_extents(alone.get(), nullptr, &aloneLogical);
        const double baseline = ToPixels(pango_layout_iter_get_baseline(iter)) - FOffset.Y;
        result.Origin.Y =
            Single(baseline - ToPixels(pango_layout_get_baseline(alone.get())) + ToPixels(aloneLogical.y));
        result.Origin.X = Single(result.Bounds.Left + ToPixels(aloneLogical.x));
      }
    }
    runs.push_back(result);
  } while (pango_layout_iter_next_run(iter));
  pango_layout_iter_free(iter);
  return runs;
}

int TRichTextLayout::IndexAt(const TPointF& APoint) const {
  if (!FLayout) return -1;
  const double x = double(APoint.X) + FOffset.X;
  const double y = double(APoint.Y) + FOffset.Y;
  if (!(x >= 0 && y >= 0)) return -1;  // NaN too; pango would take the nearest character
  std::lock_guard lock(PangoMutex());
  int index = 0, trailing = 0;
  if (!pango_layout_xy_to_index(FLayout.get(), ToUnits(x), ToUnits(y), &index, &trailing)) return -1;
  return IndexOfByte(index);
}

int TRichTextLayout::SpanAt(int AIndex) const {
  const auto after = std::upper_bound(FSpans.begin(), FSpans.end(), AIndex,
                                      [](int AAt, const TTextSpan& ASpan) { return AAt < ASpan.Start; });
  if (after == FSpans.begin()) return -1;
  const auto span = std::prev(after);
  return AIndex - span->Start < span->Length ? int(span - FSpans.begin()) : -1;
}

int TRichTextLayout::IndexOfByte(int AByte) const {
  return int(std::lower_bound(FByteOf.begin(), FByteOf.end(), AByte) - FByteOf.begin());
}

}  // namespace fmx
