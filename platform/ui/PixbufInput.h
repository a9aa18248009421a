#pragma once
// Internal to platform/ui: the bytes gdk-pixbuf's GIF and ICO loaders are handed, read as those
// loaders read them before they see the data.
#include "platform/ui/RasterCodecs.h"

namespace fmx {

// Raises EBitmapLoadingFailed, naming AFormatName, for data a loader would answer by
// allocating far beyond it (a header reaching past its end), by holding an image past the
// bitmap's limits (a GIF's first image), or by drawing colours from outside it (an icon's pixel
// past its colour table).
void CheckForPixbufLoader(TRasterBytes AData, TRasterFormat AFormat, const char16_t* AFormatName);

}  // namespace fmx
