#pragma once
// Internal to platform/fmx: the one pango context every text is laid out in, and the layouts
// made in it (used by TTextLayout and its trimming). Pango's font maps and contexts are not
// thread-safe: every call here and every use of a layout holds PangoMutex().
#include <climits>
#include <memory>
#include <mutex>
#include <string>

#include "platform/fmx/Font.h"
#include "platform/fmx/TextLayout.h"

namespace fmx {

using TLayoutPtr = std::unique_ptr<PangoLayout, TPangoLayoutUnref>;

std::mutex& PangoMutex();

// A layout of AText (UTF-8) in AFont; wrapped at word boundaries to AWrapWidth pixels unless
// it is negative.
TLayoutPtr NewLayout(const TFont& AFont, const std::string& AText, double AWrapWidth = -1);

// Pixels as pango units, 0 for no room (NaN too), at most kMaxUnits.
constexpr int kMaxUnits = INT_MAX / 2;
int ToUnits(double APixels);
double ToPixels(int AUnits);

// The logical width of ALayout's lines in pixels.
double LayoutWidth(PangoLayout* ALayout);

}  // namespace fmx
