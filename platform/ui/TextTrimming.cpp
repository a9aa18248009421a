#include "platform/ui/TextTrimming.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rtl/Utf8.h"

namespace fmx {
namespace {

constexpr char kEllipsis[] = "\u2026";

// --- Measuring the cuts --------------------------------------------------------------------

double LineWidth(const TFont& AFont, const std::string& ALine) { return LayoutWidth(NewLayout(AFont, ALine).get()); }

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

// The length of the first ACut bytes of ALine without their trailing white space.
size_t KeptEnd(const std::string& ALine, size_t ACut) {
  const char* text = ALine.c_str();
  const char* end = text + ACut;
  while (end > text) {
    const char* prev = g_utf8_prev_char(end);
    if (!g_unichar_isspace(g_utf8_get_char(prev))) break;
    end = prev;
  }
  return size_t(end - text);
}

// The first ACut bytes of ALine without trailing white space, and the ellipsis.
std::string Shortened(const std::string& ALine, size_t ACut) {
  return ALine.substr(0, KeptEnd(ALine, ACut)) + kEllipsis;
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

// --- Pango's ellipsizing -------------------------------------------------------------------

// Glyphs of a line that go together: their advances and the first of them.
struct TGlyphSpan {
  int Width = 0;
  int Count = 0;
  PangoGlyphInfo* First = nullptr;

  void Add(PangoGlyphInfo& AGlyph) {
    Width += AGlyph.geometry.width;
    if (Count++ == 0) First = &AGlyph;
  }
  // The glyph when the span is one, else none.
  PangoGlyph Only() const { return Count == 1 ? First->glyph : PANGO_GLYPH_EMPTY; }
};

// Calls AVisit(run, glyph, byte offset of its cluster) for every glyph of ALine in logical
// order. False, after visiting part of it, when the line runs right to left anywhere: pango
// puts the ellipsis inside such a run, measuring puts it after in the line's direction.
template <class F>
bool VisitGlyphs(PangoLayoutLine* ALine, F AVisit) {
  for (GSList* item = ALine->runs; item; item = item->next) {
    auto* run = static_cast<PangoLayoutRun*>(item->data);
    if (run->item->analysis.level % 2 != 0) return false;
    for (int i = 0; i < run->glyphs->num_glyphs; ++i)
      AVisit(*run, run->glyphs->glyphs[i], size_t(run->item->offset + run->glyphs->log_clusters[i]));
  }
  return true;
}

// How "AB…" is laid out on its own: the advances of B and of the ellipsis and, where each is
// one glyph, which. Not Valid when B or the ellipsis does not begin a cluster of its own.
struct TTail {
  bool Valid = false;
  int BWidth = 0;
  int EllipsisWidth = 0;
  PangoGlyph BGlyph = PANGO_GLYPH_EMPTY;
  PangoGlyph EllipsisGlyph = PANGO_GLYPH_EMPTY;
};

TTail MeasureTail(const TFont& AFont, std::string_view A, std::string_view B) {
  TLayoutPtr layout = NewLayout(AFont, std::string(A).append(B).append(kEllipsis));
  const size_t bStart = A.size(), ellipsisStart = A.size() + B.size();
  TGlyphSpan b, ellipsis;
  bool bBegins = B.empty(), ellipsisBegins = false;
  const bool forward = VisitGlyphs(pango_layout_get_line_readonly(layout.get(), 0),
                                   [&](PangoLayoutRun&, PangoGlyphInfo& glyph, size_t at) {
                                     if (at >= ellipsisStart) {
                                       ellipsis.Add(glyph);
                                       ellipsisBegins = ellipsisBegins || at == ellipsisStart;
                                     } else if (at >= bStart) {
                                       b.Add(glyph);
                                       bBegins = bBegins || at == bStart;
                                     }
                                   });
  return {forward && bBegins && ellipsisBegins, b.Width, ellipsis.Width, b.Only(), ellipsis.Only()};
}

// The tails measured in one font.
struct TFontTails {
  rtl::String Family;
  rtl::Single Size;
  TFontStyles Style;
  std::unordered_map<std::string, TTail> Tails;  // by A, NUL, B
};

// MeasureTail through a cache: a column of texts in one font meets the same pairs again and
// again. Call with PangoMutex() held.
TTail Tail(const TFont& AFont, std::string_view A, std::string_view B) {
  constexpr size_t kMaxFonts = 8, kMaxTails = 4096;  // then they start afresh
  static std::vector<TFontTails> fonts;
  auto font = std::find_if(fonts.begin(), fonts.end(), [&](const TFontTails& AFontTails) {
    return AFontTails.Size == AFont.Size() && AFontTails.Style == AFont.Style() && AFontTails.Family == AFont.Family();
  });
  if (font == fonts.end()) {
    if (fonts.size() >= kMaxFonts) fonts.clear();
    font = fonts.insert(fonts.end(), {AFont.Family(), AFont.Size(), AFont.Style(), {}});
  }
  std::string key(A);
  key.append(1, '\0').append(B);
  if (const auto found = font->Tails.find(key); found != font->Tails.end()) return found->second;
  if (font->Tails.size() >= kMaxTails) font->Tails.clear();
  return font->Tails.emplace(std::move(key), MeasureTail(AFont, A, B)).first->second;
}

// The glyphs of pango's ellipsized line: those of the text it kept, by the byte offset of their
// clusters, and its ellipsis at Cut, the offset of the first byte dropped.
class TEllipsizedGlyphs {
 public:
  // False when the line runs right to left anywhere or the ellipsis is more than one glyph (a
  // font without "…" gets "...").
  bool Read(PangoLayoutLine* ALine) {
    FLine = ALine;
    const bool forward = VisitGlyphs(ALine, [&](PangoLayoutRun& run, PangoGlyphInfo& glyph, size_t) {
      if (!IsEllipsis(run)) return;
      FEllipsis.Add(glyph);
      FCut = size_t(run.item->offset);
    });
    return forward && FEllipsis.Count == 1;
  }

  size_t Cut() const { return FCut; }
  PangoGlyphInfo& Ellipsis() const { return *FEllipsis.First; }

  // The kept glyphs of the bytes AFrom up to ATo.
  TGlyphSpan Span(size_t AFrom, size_t ATo) const {
    TGlyphSpan span;
    VisitGlyphs(FLine, [&](PangoLayoutRun& run, PangoGlyphInfo& glyph, size_t at) {
      if (!IsEllipsis(run) && at >= AFrom && at < ATo) span.Add(glyph);
    });
    return span;
  }
  // Kept glyphs from byte AFrom on draw nothing and take no room.
  void HideFrom(size_t AFrom) {
    VisitGlyphs(FLine, [&](PangoLayoutRun& run, PangoGlyphInfo& glyph, size_t at) {
      if (IsEllipsis(run) || at < AFrom) return;
      glyph.glyph = PANGO_GLYPH_EMPTY;
      glyph.geometry.width = 0;
    });
  }

 private:
  static bool IsEllipsis(const PangoLayoutRun& ARun) {
    return (ARun.item->analysis.flags & PANGO_ANALYSIS_FLAG_IS_ELLIPSIS) != 0;
  }

  PangoLayoutLine* FLine = nullptr;
  TGlyphSpan FEllipsis;
  size_t FCut = 0;
};

// Where a text may be cut: before its characters that begin a grapheme, and at its end.
class TCursorPositions {
 public:
  TCursorPositions(PangoLayout* ALayout, const std::string& AText) : FAttrs(LogAttrs(ALayout)), FText(AText) {}

  bool Contains(size_t AAt) const { return FAttrs[Index(AAt)].is_cursor_position; }
  // The position before byte AAt; 0 at the start.
  size_t Before(size_t AAt) const {
    const char* p = FText.c_str() + AAt;
    for (long i = Index(AAt); p > FText.c_str();) {
      p = g_utf8_prev_char(p);
      if (FAttrs[--i].is_cursor_position) break;
    }
    return size_t(p - FText.c_str());
  }
  // The position after byte AAt; the end at the end.
  size_t After(size_t AAt) const {
    const char* p = FText.c_str() + AAt;
    const char* end = FText.c_str() + FText.size();
    for (long i = Index(AAt); p < end;) {
      p = g_utf8_next_char(p);
      if (FAttrs[++i].is_cursor_position) break;
    }
    return size_t(p - FText.c_str());
  }

 private:
  static const PangoLogAttr* LogAttrs(PangoLayout* ALayout) {
    int count = 0;  // characters + 1
    return pango_layout_get_log_attrs_readonly(ALayout, &count);
  }
  long Index(size_t AAt) const { return g_utf8_pointer_to_offset(FText.c_str(), FText.c_str() + AAt); }

  const PangoLogAttr* FAttrs;
  const std::string& FText;
};

// Pango's ellipsized line brought to what measuring the cuts gives (TrimLine). Pango cuts
// where its own widths fit: it keeps the blanks before the ellipsis, stretches the ellipsis
// over the room left, and measures the glyph before the cut as shaped next to the character
// it dropped (kerned). Measuring lays "<kept>…" out anew. The two agree but for the last kept
// character, the ellipsis and the first character dropped: those are measured as laid out
// side by side (kerning and ligatures reach one neighbour), the cut is moved back while that
// does not fit, and the glyphs are mended in place (pango allows it on a line asked for
// writing). The bytes kept; nothing where measuring keeps more or a glyph cannot be mended.
std::optional<size_t> MendEllipsizedLine(const TFont& AFont, const std::string& AText, PangoLayout* ALayout,
                                         int ARoom) {
  TEllipsizedGlyphs glyphs;
  if (!glyphs.Read(pango_layout_get_line(ALayout, 0))) return std::nullopt;
  const TCursorPositions cursors(ALayout, AText);
  // The text from the character before AAt up to AAt, then from AAt up to ATo, laid out alone.
  const auto tail = [&](size_t AAt, size_t ATo) {
    const size_t from = cursors.Before(AAt);
    const std::string_view text = AText;
    return Tail(AFont, text.substr(from, AAt - from), text.substr(AAt, ATo - AAt));
  };
  const auto widthBefore = [&](size_t at) { return glyphs.Span(0, at).Width; };

  // The next cut measuring tries, ending after the first character pango dropped that is no
  // blank, must not fit either (the whole line is no cut).
  size_t next = cursors.After(glyphs.Cut());
  while (next < AText.size() && KeptEnd(AText, next) == KeptEnd(AText, glyphs.Cut())) next = cursors.After(next);
  if (next < AText.size()) {
    const TTail dropped = tail(glyphs.Cut(), next);
    if (!dropped.Valid || widthBefore(glyphs.Cut()) + dropped.BWidth + dropped.EllipsisWidth <= ARoom)
      return std::nullopt;
  }

  size_t end = KeptEnd(AText, glyphs.Cut());
  size_t last = end;  // where the last character kept begins
  TTail kept;
  for (;; end = KeptEnd(AText, last)) {
    if (end > 0 && !cursors.Contains(end)) return std::nullopt;
    last = cursors.Before(end);
    kept = tail(last, end);
    if (!kept.Valid) return std::nullopt;
    if (end == 0 || widthBefore(last) + kept.BWidth + kept.EllipsisWidth <= ARoom) break;
  }

  TGlyphSpan lastGlyphs = glyphs.Span(last, end);
  if (lastGlyphs.Width != kept.BWidth) {
    if (lastGlyphs.Only() == PANGO_GLYPH_EMPTY || lastGlyphs.Only() != kept.BGlyph) return std::nullopt;
    lastGlyphs.First->geometry.width = kept.BWidth;
  }
  PangoGlyphInfo& ellipsis = glyphs.Ellipsis();
  if (ellipsis.glyph != kept.EllipsisGlyph) return std::nullopt;
  ellipsis.geometry.width = kept.EllipsisWidth;
  ellipsis.geometry.x_offset = 0;
  glyphs.HideFrom(end);
  return end;
}

}  // namespace

std::string TrimByMeasuring(const TFont& AFont, const std::string& AText, double AWidth, double AHeight,
                            const TTextOptions& AOptions) {
  const bool byWord = AOptions.Trimming == TTextTrimming::Word;
  return AOptions.WordWrap ? TrimWrapped(AFont, AText, AWidth, AHeight, byWord)
                           : TrimLines(AFont, AText, AWidth, byWord);
}

TLayoutPtr EllipsizedLine(const TFont& AFont, const std::string& AText, double AWidth, const TTextOptions& AOptions,
                          std::string& AShown) {
  // Pango never cuts at word starts only; wrapped text keeps its own rule (the last line kept
  // runs on to the end of its paragraph); and pango underlines its ellipsis apart from the
  // text, leaving a seam where the two lines meet.
  if (AOptions.WordWrap || AOptions.Trimming != TTextTrimming::Character || AFont.Style().Contains(fsUnderline))
    return nullptr;
  const int room = ToUnits(AWidth);
  if (room >= kMaxUnits) return nullptr;  // a width pango cannot hold
  TLayoutPtr layout = NewLayout(AFont, AText);
  pango_layout_set_width(layout.get(), room);
  pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
  // Lines of several paragraphs would be aligned inside the width, not against the widest.
  if (pango_layout_get_line_count(layout.get()) != 1) return nullptr;
  if (!pango_layout_is_ellipsized(layout.get())) {
    AShown = AText;
    return layout;
  }
  const std::optional<size_t> kept = MendEllipsizedLine(AFont, AText, layout.get(), room);
  if (!kept) return nullptr;
  AShown = AText.substr(0, *kept) + kEllipsis;
  return layout;
}

}  // namespace fmx
