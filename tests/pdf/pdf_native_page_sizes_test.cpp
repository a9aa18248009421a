// The native PDF back end's page sizes and boxes: every page size of the table, the
// orientation, the custom size, and boxes set one by one.
#include <gtest/gtest.h>

#include <ostream>

#include "NativePDFTesting.h"

namespace vkozrl {
namespace {

using TVKOZRLPDFLibPageOrientation::poLandscape;
using TVKOZRLPDFLibPageOrientation::poPortrait;

// One row of the table: the enumeration value, the name that becomes the test's suffix and its
// printed label, and the expected portrait size in points. The landscape expectation is made by
// swapping the two numbers, never by recomputing them.
struct PageSizeCase {
  TVKOZRLPDFLibPageSize Size;
  const char* Name;
  float Width, Height;  // points, portrait
};

// gtest calls this to print a failing row, so the report shows the size's name instead of the
// struct's raw bytes.
void PrintTo(const PageSizeCase& C, std::ostream* AOut) { *AOut << C.Name; }

class NativePageSizes : public ::testing::TestWithParam<PageSizeCase> {};

// For every size, the portrait media box must match the row. After turning to landscape, all five
// boxes must equal the swapped rectangle. For example, A4's 0,0,595,842 becomes 0,0,842,595. This
// shows that an orientation change recomputes every box from the size.
TEST_P(NativePageSizes, MediaBoxAndTheOtherBoxesFollowTheSizeAndOrientation) {
  const PageSizeCase& c = GetParam();
  // A fresh back end for each row, so no orientation or box set by an earlier row can leak in; the
  // first check relies on the default portrait orientation.
  rtl::TIntfPtr<TVKOZRLiOSPDFLib> lib(new TVKOZRLiOSPDFLib());
  lib->SetPageSize(c.Size);
  EXPECT_EQ(lib->GetMediaBox(), TRectF(0, 0, c.Width, c.Height));
  lib->SetPageOrientation(poLandscape);
  // The swap is unconditional: for rows stored wider than high, such as C4 at 919 x 649, landscape
  // comes out as 649 x 919, taller than wide.
  const TRectF turned(0, 0, c.Height, c.Width);
  EXPECT_EQ(lib->GetMediaBox(), turned);
  EXPECT_EQ(lib->GetCropBox(), turned);
  EXPECT_EQ(lib->GetBleedBox(), turned);
  EXPECT_EQ(lib->GetArtBox(), turned);
  EXPECT_EQ(lib->GetTrimBox(), turned);
  // Turning the page keeps the chosen enumeration value; only the boxes change.
  EXPECT_EQ(lib->GetPageSize(), c.Size);
}

// Rows in the order of the enumeration. The C, D, SRA and RA series, Tabloid and ANSI C to
// E are stored wider than high.
INSTANTIATE_TEST_SUITE_P(
    AllSizes, NativePageSizes,
    ::testing::Values(
        PageSizeCase{psA0, "A0", 2384, 3370}, PageSizeCase{psA1, "A1", 1684, 2384},
        PageSizeCase{psA2, "A2", 1190, 1684}, PageSizeCase{psA3, "A3", 842, 1190}, PageSizeCase{psA4, "A4", 595, 842},
        PageSizeCase{psA5, "A5", 420, 595}, PageSizeCase{psA6, "A6", 298, 420}, PageSizeCase{psA7, "A7", 210, 298},
        PageSizeCase{psA8, "A8", 148, 210}, PageSizeCase{psB0, "B0", 2835, 4008}, PageSizeCase{psB1, "B1", 2004, 2835},
        PageSizeCase{psB2, "B2", 1417, 2004}, PageSizeCase{psB3, "B3", 1001, 1417}, PageSizeCase{psB4, "B4", 709, 1001},
        PageSizeCase{psB5, "B5", 499, 709}, PageSizeCase{psB6, "B6", 354, 499}, PageSizeCase{psB7, "B7", 249, 354},
        PageSizeCase{psB8, "B8", 176, 249}, PageSizeCase{psB9, "B9", 125, 176}, PageSizeCase{psB10, "B10", 88, 125},
        // ISO C2 is 458 x 648 mm and C3 324 x 458 mm, wider than high like C4 to C6.
        PageSizeCase{psC2, "C2", 1837, 1298}, PageSizeCase{psC3, "C3", 1298, 919}, PageSizeCase{psC4, "C4", 919, 649},
        PageSizeCase{psC5, "C5", 649, 459}, PageSizeCase{psC6, "C6", 459, 323}, PageSizeCase{psD0, "D0", 3090, 2186},
        PageSizeCase{psSRA0, "SRA0", 3628, 2551}, PageSizeCase{psSRA1, "SRA1", 2551, 1814},
        PageSizeCase{psSRA2, "SRA2", 1814, 1276}, PageSizeCase{psSRA3, "SRA3", 1276, 907},
        PageSizeCase{psSRA4, "SRA4", 907, 638}, PageSizeCase{psRA0, "RA0", 3458, 2438},
        PageSizeCase{psRA1, "RA1", 2438, 1729}, PageSizeCase{psRA2, "RA2", 1729, 1219},
        PageSizeCase{psLetter, "Letter", 612, 792}, PageSizeCase{psLegal, "Legal", 612, 1008},
        PageSizeCase{psLedger, "Ledger", 792, 1224},
        // The same sheet as Ledger, stored the other way round.
        PageSizeCase{psTabloid, "Tabloid", 1224, 792}, PageSizeCase{psExecutive, "Executive", 522, 756},
        PageSizeCase{psANSIC, "ANSIC", 1584, 1224}, PageSizeCase{psANSID, "ANSID", 2448, 1584},
        PageSizeCase{psANSIE, "ANSIE", 3168, 2448}, PageSizeCase{psFoolscap, "Foolscap", 954, 1188},
        PageSizeCase{psSmallPost, "SmallPost", 1044, 1332}, PageSizeCase{psSheetAnd13Cap, "SheetAnd13Cap", 954, 1584},
        PageSizeCase{psSheetAnd12Cap, "SheetAnd12Cap", 954, 1782}, PageSizeCase{psDemy, "Demy", 1116, 1440},
        PageSizeCase{psLargePost, "LargePost", 1188, 1512}, PageSizeCase{psSmallmedium, "Smallmedium", 1260, 1584},
        PageSizeCase{psMedium, "Medium", 1296, 1656}, PageSizeCase{psSmallRoyal, "SmallRoyal", 1368, 1728},
        PageSizeCase{psRoyal, "Royal", 1440, 1800}, PageSizeCase{psImperial, "Imperial", 1584, 2160},
        PageSizeCase{psMetricCrownQuarto, "MetricCrownQuarto", 536, 697},
        PageSizeCase{psMetricCrownOctavo, "MetricCrownOctavo", 349, 527},
        PageSizeCase{psMetricLargeCrownQuarto, "MetricLargeCrownQuarto", 570, 731},
        PageSizeCase{psMetricLargeCrownOctavo, "MetricLargeCrownOctavo", 366, 561},
        PageSizeCase{psMetricDemyQuarto, "MetricDemyQuarto", 621, 782},
        PageSizeCase{psMetricDemyOctavo, "MetricDemyOctavo", 391, 612},
        PageSizeCase{psMetricRoyalQuarto, "MetricRoyalQuarto", 672, 884},
        // 156 x 234 mm, not a copy of Metric Large Crown Octavo.
        PageSizeCase{psMetricRoyalOctavo, "MetricRoyalOctavo", 442, 663},
        // The custom size is 0 x 0 until it is set.
        PageSizeCase{psCustom, "Custom", 0, 0}),
    [](const ::testing::TestParamInfo<PageSizeCase>& AInfo) { return std::string(AInfo.param.Name); });

// The media and trim boxes already equal DefaultMediaBox before any setter runs. GetPageWidth and
// GetPageHeight are 0 because they report the separately stored custom size, which is not filled
// in from the Letter box.
TEST(NativePageSizesSingle, StartsAsLetterWithoutRecomputing) {
  rtl::TIntfPtr<TVKOZRLiOSPDFLib> lib(new TVKOZRLiOSPDFLib());
  EXPECT_EQ(lib->GetPageSize(), psLetter);
  EXPECT_EQ(lib->GetPageOrientation(), poPortrait);
  EXPECT_EQ(lib->GetMediaBox(), DefaultMediaBox);
  EXPECT_EQ(lib->GetTrimBox(), DefaultMediaBox);
  EXPECT_EQ(lib->GetPageWidth(), 0);
  EXPECT_EQ(lib->GetPageHeight(), 0);
}

// The custom width and height are stored even while a table size is chosen, but the media box
// follows them only under psCustom: A4 keeps 595 x 842. Switching to psCustom gives 200 x 100, and
// landscape swaps it to 100 x 200, even though 200 x 100 was already wider than high.
TEST(NativePageSizesSingle, CustomSizeIsUsedOnlyForPsCustom) {
  rtl::TIntfPtr<TVKOZRLiOSPDFLib> lib(new TVKOZRLiOSPDFLib());
  lib->SetPageSize(psA4);
  lib->SetPageWidth(200);
  lib->SetPageHeight(100);
  EXPECT_EQ(lib->GetMediaBox(), TRectF(0, 0, 595, 842));
  EXPECT_EQ(lib->GetPageWidth(), 200);  // the stored custom size, not the media box's
  lib->SetPageSize(psCustom);
  EXPECT_EQ(lib->GetMediaBox(), TRectF(0, 0, 200, 100));
  lib->SetPageOrientation(poLandscape);
  EXPECT_EQ(lib->GetMediaBox(), TRectF(0, 0, 100, 200));
}

// A box set directly holds until something recomputes the boxes. Setting the orientation
// recomputes them even when the value does not change, so the trim box goes back to the A4 media
// box.
TEST(NativePageSizesSingle, BoxesSetOneByOneLastUntilTheNextRecomputation) {
  rtl::TIntfPtr<TVKOZRLiOSPDFLib> lib(new TVKOZRLiOSPDFLib());
  lib->SetPageSize(psA4);
  lib->SetTrimBox(TRectF(10, 10, 585, 832));
  EXPECT_EQ(lib->GetTrimBox(), TRectF(10, 10, 585, 832));
  EXPECT_EQ(lib->GetMediaBox(), TRectF(0, 0, 595, 842));  // only that box changed
  // The page is already portrait, so this call changes nothing but still triggers the
  // recomputation that discards the trim box set above.
  lib->SetPageOrientation(poPortrait);
  EXPECT_EQ(lib->GetTrimBox(), TRectF(0, 0, 595, 842));
}

// The shared fixture from NativePDFTesting.h, which supplies NewComponent and the stream helpers
// used below.
class NativePageSizesWithComponent : public nativepdf::NativePDFTest {};

// Setting A5 on the component forwards 420 x 595 to the graphics library reached through
// Initialization(). The component's PageWidth reports the media box width, whereas the back end's
// GetPageWidth reports the stored custom size.
TEST_F(NativePageSizesWithComponent, TheGraphicsLibraryLearnsTheNewPageSize) {
  auto component = NewComponent();
  component->SetPageSize(psA5);
  EXPECT_EQ(component->Initialization()->GetPageWidth(), 420);
  EXPECT_EQ(component->Initialization()->GetPageHeight(), 595);
  EXPECT_EQ(component->PageWidth(), 420);  // the media box's width
}

}  // namespace
}  // namespace vkozrl
