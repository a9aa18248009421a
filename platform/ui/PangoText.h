#pragma once
// Internal to platform/ui: the one pango context every text is laid out in, and the layouts
// made in it (used by TTextLayout, its trimming and TFontFile). Pango's font maps and
// contexts are not thread-safe: every call here and every use of a layout holds PangoMutex().
#include <climits>
#include <memory>
#include <mutex>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoFontDescription PangoFontDescription;

namespace fmx {

using TLayoutPtr = std::unique_ptr<PangoLayout, TPangoLayoutUnref>;

std::mutex& PangoMutex();

// The context every layout is made in (its font map resolves every font). Call with the lock held.
PangoContext* SharedContext();
// A new description of AFont's family, size, weight and slant; the caller frees it.
PangoFontDescription* NewFontDescription(const TFont& AFont);

inline bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// AText with what pango or cairo cannot take made U+FFFD, unit for unit (offsets into the
// text stay): NUL, which ends a pango text, and the noncharacters (U+FDD0 to U+FDEF and the
// last two of every plane), which cairo refuses when it writes text into a PDF, stopping
// the context for good.
rtl::String ShowableText(rtl::String AText);

// A layout of AText (UTF-8) in AFont; wrapped at word boundaries to AWrapWidth pixels unless
// it is negative.
TLayoutPtr NewLayout(const TFont& AFont, const std::string& AText, double AWrapWidth = -1);
// The same in the one layout kept for measuring, which stays valid up to the next call: making
// and freeing a layout costs as much as laying out a short text.
PangoLayout* MeasuringLayout(const TFont& AFont, const std::string& AText, double AWrapWidth = -1);

// Pixels as pango units, 0 for no room (NaN too), at most kMaxUnits.
constexpr int kMaxUnits = INT_MAX / 2;
int ToUnits(double APixels);
double ToPixels(int AUnits);

// The logical width of ALayout's lines in pixels.
double LayoutWidth(PangoLayout* ALayout);

}  // namespace fmx
