#include "platform/ui/TextLayout.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <string>

#include "platform/ui/PangoText.h"
#include "platform/ui/TextTrimming.h"
#include "rtl/Utf8.h"

namespace fmx {

using rtl::Single;
using rtl::String;
using rtl::TRectF;

namespace {

PangoRectangle LogicalExtents(PangoLayout* ALayout) {
  PangoRectangle logical;
  pango_layout_get_extents(ALayout, nullptr, &logical);
  return logical;
}

std::string PangoText(const String& AText) { return rtl::StringToUtf8(ShowableText(AText)); }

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

namespace {

// Where ALayout's lines go in ARect: the origin of the layout and the room the lines take.
// Wrapped lines are aligned by pango inside the rectangle's width; an unwrapped block is
// placed here (pango aligns its lines against the widest one).
rtl::TPointF Place(PangoLayout* ALayout, const TRectF& ARect, const TTextOptions& AOptions, TRectF& ATextRect) {
  const PangoRectangle logical = LogicalExtents(ALayout);
  const double textWidth = ToPixels(logical.width);
  const double textHeight = ToPixels(logical.height);
  double x = ARect.Left;
  if (!AOptions.WordWrap) x += AlignOffset(AOptions.HorzAlign, ARect.Width(), textWidth) - ToPixels(logical.x);
  const double y = ARect.Top + AlignOffset(AOptions.VertAlign, ARect.Height(), textHeight) - ToPixels(logical.y);
  const double left = x + ToPixels(logical.x);
  const double top = y + ToPixels(logical.y);
  ATextRect = TRectF(Single(left), Single(top), Single(left + textWidth), Single(top + textHeight));
  return rtl::TPointF(Single(x), Single(y));
}

// An empty text takes no room, at the aligned position.
TRectF EmptyTextRect(const TRectF& ARect, const TTextOptions& AOptions) {
  const Single x = ARect.Left + Single(AlignOffset(AOptions.HorzAlign, ARect.Width(), 0));
  const Single y = ARect.Top + Single(AlignOffset(AOptions.VertAlign, ARect.Height(), 0));
  return TRectF(x, y, x, y);
}

}  // namespace

TTextLayout::TTextLayout(const TFont& AFont, const String& AText, const TRectF& ARect, const TTextOptions& AOptions)
    : FText(AText), FRect(ARect), FAngle(AOptions.Angle), FFontSize(AFont.Size()) {
  std::string text = PangoText(AText);
  if (text.empty()) {
    FTextRect = EmptyTextRect(ARect, AOptions);
    return;
  }

  std::lock_guard lock(PangoMutex());
  if (AOptions.Trimming != TTextTrimming::None) {
    std::string shown;
    FLayout = EllipsizedLine(AFont, text, ARect.Width(), AOptions, shown);
    if (!FLayout) shown = TrimByMeasuring(AFont, text, ARect.Width(), ARect.Height(), AOptions);
    if (shown != text) {
      text = std::move(shown);
      FText = rtl::Utf8ToString(text);
    }
  }
  // An ellipsized layout is one unwrapped line, placed below like any such line.
  if (!FLayout) {
    FLayout = NewLayout(AFont, text, AOptions.WordWrap ? ARect.Width() : -1);
    pango_layout_set_alignment(FLayout.get(), PangoAlign(AOptions.HorzAlign));
  }
  FOrigin = Place(FLayout.get(), ARect, AOptions, FTextRect);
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

TRectF MeasureText(const TFont& AFont, const String& AText, const TRectF& ARect, const TTextOptions& AOptions) {
  // A trimmed text is laid out by its trimming.
  if (AOptions.Trimming != TTextTrimming::None) return TTextLayout(AFont, AText, ARect, AOptions).TextRect();
  const std::string text = PangoText(AText);
  if (text.empty()) return EmptyTextRect(ARect, AOptions);
  std::lock_guard lock(PangoMutex());
  PangoLayout* layout = MeasuringLayout(AFont, text, AOptions.WordWrap ? ARect.Width() : -1);
  pango_layout_set_alignment(layout, PangoAlign(AOptions.HorzAlign));
  TRectF textRect;
  Place(layout, ARect, AOptions, textRect);
  return textRect;
}

namespace {

PangoRectangle UnwrappedExtents(const TFont& AFont, const String& AText) {
  std::lock_guard lock(PangoMutex());
  return LogicalExtents(MeasuringLayout(AFont, PangoText(AText)));
}

}  // namespace

Single TextWidth(const TFont& AFont, const String& AText) {
  return AText.empty() ? 0 : Single(ToPixels(UnwrappedExtents(AFont, AText).width));
}

Single TextHeight(const TFont& AFont, const String& AText) {
  return AText.empty() ? 0 : Single(ToPixels(UnwrappedExtents(AFont, AText).height));
}

}  // namespace fmx
