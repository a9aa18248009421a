#include "pdf/FMX.VKOZRLPDFLib.Document.h"

#include <iterator>

namespace vkozrl {

namespace {

struct TPageSizePoints {
  rtl::Single Width;
  rtl::Single Height;
};

// Width and height in points, in the order of TVKOZRLPDFLibPageSize (psCustom excluded).
// The C, D, SRA and RA series, Tabloid and ANSI C to E are stored wider than high.
constexpr TPageSizePoints kPageSizes[] = {
    {2384, 3370},
    {1684, 2384},
    {1190, 1684},
    {842, 1190},
    {595, 842},  // A0 - A4
    {420, 595},
    {298, 420},
    {210, 298},
    {148, 210},  // A5 - A8
    {2835, 4008},
    {2004, 2835},
    {1417, 2004},
    {1001, 1417},
    {709, 1001},  // B0 - B4
    {499, 709},
    {354, 499},
    {249, 354},
    {176, 249},
    {125, 176},  // B5 - B9
    {88, 125},   // B10
    // ISO C2 (458 x 648 mm) and C3 (324 x 458 mm), wider than high like C4 to C6.
    {1837, 1298},
    {1298, 919},
    {919, 649},
    {649, 459},
    {459, 323},    // C2 - C6
    {3090, 2186},  // D0
    {3628, 2551},
    {2551, 1814},
    {1814, 1276},
    {1276, 907},
    {907, 638},  // SRA0 - SRA4
    {3458, 2438},
    {2438, 1729},
    {1729, 1219},  // RA0 - RA2
    {612, 792},
    {612, 1008},
    {792, 1224},
    {1224, 792},
    {522, 756},  // Letter - Executive
    {1584, 1224},
    {2448, 1584},
    {3168, 2448},  // ANSI C - E
    {954, 1188},
    {1044, 1332},
    {954, 1584},
    {954, 1782},
    {1116, 1440},  // Foolscap - Demy
    {1188, 1512},
    {1260, 1584},
    {1296, 1656},
    {1368, 1728},
    {1440, 1800},  // Large Post - Royal
    {1584, 2160},  // Imperial
    {536, 697},
    {349, 527},
    {570, 731},
    {366, 561},
    {621, 782},  // metric book sizes
    {391, 612},
    {672, 884},
    // Metric Royal Octavo: 156 x 234 mm, the octavo of Metric Royal Quarto.
    {442, 663},
};
static_assert(std::size(kPageSizes) == psCustom, "one row per page size before psCustom");

}  // namespace

void TVKOZRLPDFLibDocument::SetPageSize(TVKOZRLPDFLibPageSize Value) {
  FPageSize = Value;
  UpdateBoxRect();
}

void TVKOZRLPDFLibDocument::SetPageOrientation(TVKOZRLPDFLibPageOrientation Value) {
  FPageOrientation = Value;
  UpdateBoxRect();
}

void TVKOZRLPDFLibDocument::SetPageWidth(rtl::Single Value) {
  FPageWidth = Value;
  UpdateBoxRect();
}

void TVKOZRLPDFLibDocument::SetPageHeight(rtl::Single Value) {
  FPageHeight = Value;
  UpdateBoxRect();
}

void TVKOZRLPDFLibDocument::UpdateBoxRect() {
  // An ordinal past the table (a cast value) is treated as psCustom.
  const TPageSizePoints size = FPageSize < psCustom ? kPageSizes[FPageSize] : TPageSizePoints{FPageWidth, FPageHeight};
  FMediaBox = FPageOrientation == TVKOZRLPDFLibPageOrientation::poLandscape ? TRectF(0, 0, size.Height, size.Width)
                                                                            : TRectF(0, 0, size.Width, size.Height);
  FCropBox = FMediaBox;
  FBleedBox = FMediaBox;
  FArtBox = FMediaBox;
  FTrimBox = FMediaBox;
  if (FPDFInitializationLib) {
    FPDFInitializationLib->SetPageWidth(FMediaBox.Width());
    FPDFInitializationLib->SetPageHeight(FMediaBox.Height());
  }
}

}  // namespace vkozrl
