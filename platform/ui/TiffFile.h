#pragma once
// Internal to platform/ui: what the pixbuf codec reads and mends in the TIFF files that
// gdk-pixbuf reads and writes.
#include "platform/ui/RasterCodecs.h"

namespace fmx {

// Whether gdk-pixbuf hands over the alpha pixels of the TIFF AData premultiplied, as its
// first directory's samples make libtiff's RGBA interface give them.
bool TiffPixelsArePremultiplied(TRasterBytes AData);

// Makes 0 every byte of the TIFF ATiff that none of its parts takes: gdk-pixbuf's saver leaves
// the bytes libtiff skips as its growing buffer held them.
void ClearTiffGaps(rtl::TBytes& ATiff);

}  // namespace fmx
