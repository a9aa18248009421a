#pragma once
// Internal to platform/ui: shortening text that does not fit with "…" (TTextLayout's
// trimming). Both ways below use pango: call them with PangoMutex() held.
#include <string>

#include "platform/ui/PangoText.h"

namespace fmx {

// AText (UTF-8) trimmed as AOptions say by measuring the candidate cuts. Without WordWrap
// every line wider than AWidth is cut; with it, the lines below AHeight are dropped and the
// last line kept ends in "…".
std::string TrimByMeasuring(const TFont& AFont, const std::string& AText, double AWidth, double AHeight,
                            const TTextOptions& AOptions);

// The same for a one-line text by pango's own ellipsizing, in one layout: the layout to draw,
// with the text it shows in AShown. Nil, AShown untouched, where its result could differ from
// TrimByMeasuring's in text or width.
TLayoutPtr EllipsizedLine(const TFont& AFont, const std::string& AText, double AWidth, const TTextOptions& AOptions,
                          std::string& AShown);

}  // namespace fmx
