// The drawing object's bitmaps on the recording back end: where bitmaps are placed, which
// back-end calls each operation makes, bitmaps by name and by scale, SVG without an importer
// and grey scale.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/BitmapTestSupport.h"
#include "foundation/FMX.VKOZRLTypes.h"
#include "graphics/drawing/FMX.VKOZRLBitmapContainer.h"
#include "graphics/drawing/RecordedGraphics.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/PixelHelpers.h"
#include "platform/ui/PlatformServices.h"
#include "rtl/Exceptions.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

using recorded_graphics::RecordedGraphics;

// --- Placing

struct TAspectRow {
  // OW and OH are the size being fitted, NW and NH the space it is fitted into; Width and Height
  // are the expected results.
  float OW, OH, NW, NH;
  bool AspectRatio, Stretch;
  float Width, Height;
};

// Prints only the inputs, since the failing expectation already shows the expected and actual
// values.
void PrintTo(const TAspectRow& R, std::ostream* AOut) {
  testsupport::PrintFields(AOut, R.OW, R.OH, R.NW, R.NH, R.AspectRatio, R.Stretch);
}

class AspectSize : public ::testing::TestWithParam<TAspectRow> {};

TEST_P(AspectSize, FollowsTheFlags) {
  const TAspectRow& row = GetParam();
  // Both outputs start at -1, so a row whose results were never written cannot pass by accident.
  rtl::Single width = -1, height = -1;
  TVKOZRLGraphics::Of(TVKOZRLGraphics::Class())
      .GetAspectSize(width, height, row.OW, row.OH, row.NW, row.NH, row.AspectRatio, row.Stretch, false);
  EXPECT_FLOAT_EQ(width, row.Width);
  EXPECT_FLOAT_EQ(height, row.Height);
}

// Traced: 10 x 10 into 100 x 50 stretched with aspect scales by the smaller factor, min(10, 5) =
// 5, giving 50 x 50; 200 x 100 into 100 x 100 takes min(0.5, 1) = 0.5, giving 100 x 50; a zero
// width makes the factor 0, so both sides become 0; without aspect, stretching gives the space
// itself and not stretching gives the own size.
INSTANTIATE_TEST_SUITE_P(Table, AspectSize,
                         ::testing::Values(TAspectRow{10, 10, 100, 50, true, false, 10, 10},  // fits: not enlarged
                                           TAspectRow{10, 10, 100, 50, true, true, 50, 50},
                                           TAspectRow{200, 100, 100, 100, true, false, 100, 50},
                                           TAspectRow{100, 200, 100, 100, true, false, 50, 100},
                                           TAspectRow{10, 10, 0, 50, true, true, 0, 0},
                                           TAspectRow{10, 10, 100, 50, false, true, 100, 50},
                                           TAspectRow{10, 10, 100, 50, false, false, 10, 10}));

// Rect is the space given and Expected is where the 20 x 10 bitmap lands; Name only labels the
// row.
struct TPlaceRow {
  const char* Name;
  TRectF Rect;
  bool AspectRatio, Stretch, Center, Cropping;
  TRectF Expected;
};

void PrintTo(const TPlaceRow& R, std::ostream* AOut) { *AOut << R.Name; }

// RecordedGraphics supplies a fresh drawing object for each row.
class DrawRectangle : public ::testing::TestWithParam<TPlaceRow>, public RecordedGraphics {};

// A 20 x 10 bitmap.
TEST_P(DrawRectangle, PlacesTheBitmap) {
  const TPlaceRow& row = GetParam();
  fmx::TBitmap bitmap(20, 10);
  EXPECT_EQ(
      Graphics().GetBitmapDrawRectangle(row.Rect, &bitmap, row.AspectRatio, row.Stretch, row.Center, row.Cropping),
      row.Expected);
}

// Traced: AspectStretched scales 20 x 10 by min(40 / 20, 40 / 10) = 2 to 40 x 20;
// ScaledDownCentred scales by 0.5 to 10 x 5 and moves it down by (10 - 5) / 2 = 2.5;
// CentredRounded offsets by (23 - 20) / 2 and (13 - 10) / 2; Cropped centres 20 wide in 10, offset
// (10 - 20) / 2 = -5; ZeroWidth leaves an empty rectangle at the top-left corner.
INSTANTIATE_TEST_SUITE_P(
    Table, DrawRectangle,
    ::testing::Values(
        TPlaceRow{"OwnSize", TRectF(5, 5, 100, 100), false, false, false, false, TRectF(5, 5, 25, 15)},
        TPlaceRow{"Stretched", TRectF(5, 5, 100, 100), false, true, false, false, TRectF(5, 5, 100, 100)},
        TPlaceRow{"AspectStretched", TRectF(0, 0, 40, 40), true, true, false, false, TRectF(0, 0, 40, 20)},
        // Offsets (40 - 20) / 2 and (40 - 10) / 2.
        TPlaceRow{"Centred", TRectF(0, 0, 40, 40), true, false, true, false, TRectF(10, 15, 30, 25)},
        // 1.5 rounds to 2, halves to even.
        // A larger picture is scaled down into the rectangle, then centred.
        TPlaceRow{"ScaledDownCentred", TRectF(0, 0, 10, 10), true, false, true, false, TRectF(0, 2, 10, 7)},
        TPlaceRow{"CentredRounded", TRectF(0, 0, 23, 13), false, false, true, false, TRectF(2, 2, 22, 12)},
        // Cropping centres the own size, sticking out of the rectangle.
        TPlaceRow{"Cropped", TRectF(0, 0, 10, 10), false, false, false, true, TRectF(-5, 0, 15, 10)},
        TPlaceRow{"ZeroWidth", TRectF(3, 4, 3, 20), true, false, false, false, TRectF(3, 4, 3, 4)}));

// A null bitmap yields the all-zero rectangle whatever the flags; the TRect overload returns a
// TRect of whole numbers.
TEST(DrawRectangleOf, NilIsEmptyAndIntegerFormsRound) {
  RecordedGraphics recorded;
  EXPECT_EQ(recorded.Graphics().GetBitmapDrawRectangle(1.0, 2.0, 3.0, 4.0, nullptr, true, true, true, true),
            TRectF(0, 0, 0, 0));
  fmx::TBitmap bitmap(3, 3);
  // (10 - 6) / 2 = 2 and a height of 6 x 3 / 3.
  EXPECT_EQ(recorded.Graphics().GetBitmapDrawRectangle(TRect(0, 0, 10, 6), &bitmap, true, true, true, false),
            TRect(2, 0, 8, 6));
}

// --- Back-end calls

using TDraw = std::function<void(TVKOZRLGraphics&)>;

// Draw runs against the test's drawing object; Expected is the whole log afterwards, one
// "Name(args)" line per back-end call, empty when nothing may be drawn.
struct TCallRow {
  const char* Name;
  TDraw Draw;
  std::vector<std::string> Expected;
};

void PrintTo(const TCallRow& R, std::ostream* AOut) { *AOut << R.Name; }

// A 4 x 2 bitmap, and a container holding "icon" (3 x 3), "icon_2" (6 x 6) and "other" (1 x 1).
struct TBitmaps {
  // The order fixes the indices that Lookup compares with: 0 is "icon", 1 is "icon_2" and 2 is
  // "other".
  TBitmaps() {
    Add(u"icon", 3);
    Add(u"icon_2", 6);
    Add(u"other", 1);
  }
  // The local bitmap only supplies the size; the item keeps its own copy, as the container tests
  // show.
  void Add(const rtl::String& AName, int ASize) {
    TVKOZRLBitmapItem* item = Container->Items()->Add();
    item->SetName(AName);
    fmx::TBitmap pixels(ASize, ASize);
    item->SetBitmap(&pixels);
  }
  fmx::TBitmap Bitmap{4, 2};
  std::unique_ptr<TVKOZRLBitmapContainer> Container{rtl::New<TVKOZRLBitmapContainer>(nullptr)};
};

// Combines the row, a fresh recorded drawing object with an empty log, and the bitmaps and
// container of TBitmaps.
class BitmapCalls : public ::testing::TestWithParam<TCallRow>, public RecordedGraphics, public TBitmaps {};

// The table's lambdas are built when the suites are instantiated, before any fixture exists, so
// they reach the running test's bitmap through this pointer, which ReachTheBackEnd sets before
// calling them; Pixels is only valid inside that call.
TBitmaps* gBitmaps = nullptr;
fmx::TBitmap* Pixels() { return &gBitmaps->Bitmap; }

// The container is attached before drawing so the name and scale rows can find their items;
// attaching adds no line to the log, since the expected logs hold only the drawing.
TEST_P(BitmapCalls, ReachTheBackEnd) {
  gBitmaps = this;
  Graphics().SetBitmapContainer(Container.get());
  GetParam().Draw(Graphics());
  EXPECT_EQ(Calls(), GetParam().Expected);
}

// Expected lines read: a flag, the whole 4 x 2 source, the destination, then a last value. Aspect
// scales 4 x 2 into 8 x 8 by 2 to 8 x 4, moved down (8 - 4) / 2 = 2; Integers keeps the own size
// at (1, 1), ending at (5, 3); AtPoint adds the size to the point, (0.5, 1) to (4.5, 3). A null or
// empty bitmap makes no call.
INSTANTIATE_TEST_SUITE_P(
    Whole, BitmapCalls,
    ::testing::Values(
        TCallRow{"Core",
                 [](TVKOZRLGraphics& G) { G.DrawBitmap(1.0, 2.0, 9.0, 6.0, Pixels(), false, true, false, false); },
                 {"DrawBitmap(true;0,0,4,2;1,2,9,6;1)"}},
        TCallRow{"Aspect",
                 [](TVKOZRLGraphics& G) { G.DrawBitmap(TRectF(0, 0, 8, 8), Pixels(), true, true, true, false); },
                 {"DrawBitmap(true;0,0,4,2;0,2,8,6;1)"}},
        TCallRow{"Integers",
                 [](TVKOZRLGraphics& G) { G.DrawBitmap(1, 1, 5, 5, Pixels(), false, false, false, false); },
                 {"DrawBitmap(true;0,0,4,2;1,1,5,3;1)"}},
        TCallRow{"TRect",
                 [](TVKOZRLGraphics& G) { G.DrawBitmap(TRect(0, 0, 8, 4), Pixels(), false, true, false, false); },
                 {"DrawBitmap(true;0,0,4,2;0,0,8,4;1)"}},
        TCallRow{"AtIntegerPoint",
                 [](TVKOZRLGraphics& G) { G.DrawBitmap(3, 4, Pixels()); },
                 {"DrawBitmap(true;0,0,4,2;3,4,7,6;1)"}},
        TCallRow{"AtPoint",
                 [](TVKOZRLGraphics& G) { G.DrawBitmap(rtl::Single(0.5), rtl::Single(1), Pixels()); },
                 {"DrawBitmap(true;0,0,4,2;0.5,1,4.5,3;1)"}},
        TCallRow{
            "Nil", [](TVKOZRLGraphics& G) { G.DrawBitmap(0.0, 0.0, 9.0, 9.0, nullptr, true, true, true, true); }, {}},
        TCallRow{"NilAtPoint", [](TVKOZRLGraphics& G) { G.DrawBitmap(0, 0, nullptr); }, {}},
        TCallRow{"Empty",
                 [](TVKOZRLGraphics& G) {
                   // Default-constructed, so it has no pixels and nothing is drawn even though
                   // stretching is asked for.
                   fmx::TBitmap empty;
                   G.DrawBitmap(TRectF(0, 0, 9, 9), &empty, false, true, false, false);
                 },
                 {}}));

// A part goes through a bitmap of the part's rounded size: that bitmap is what the back end
// draws.
INSTANTIATE_TEST_SUITE_P(
    Parts, BitmapCalls,
    ::testing::Values(
        TCallRow{"Core",
                 [](TVKOZRLGraphics& G) {
                   // Source x from 1 to 3 is a 2 x 2 part, which is what the log shows as the
                   // source, stretched into the destination.
                   G.DrawBitmapPart(1.0, 0.0, 3.0, 2.0, 10.0, 10.0, 14.0, 12.0, Pixels(), false, true, false, false);
                 },
                 {"DrawBitmap(true;0,0,2,2;10,10,14,12;1)"}},
        // 2.5 x 1.5 rounds to 2 x 2 (halves to even); centred at its size.
        TCallRow{"Rounded",
                 [](TVKOZRLGraphics& G) {
                   // Offsets (6 - 2) / 2 = 2 on both axes.
                   G.DrawBitmapPart(TRectF(0, 0, 2.5, 1.5), TRectF(0, 0, 6, 6), Pixels(), false, false, true, false);
                 },
                 {"DrawBitmap(true;0,0,2,2;2,2,4,4;1)"}},
        TCallRow{
            "Integers",
            [](TVKOZRLGraphics& G) { G.DrawBitmapPart(0, 0, 4, 2, 0, 0, 8, 4, Pixels(), true, true, false, false); },
            {"DrawBitmap(true;0,0,4,2;0,0,8,4;1)"}},
        TCallRow{"TRects",
                 [](TVKOZRLGraphics& G) {
                   // Columns 2 to 4 of row 0 form a 2 x 1 part.
                   G.DrawBitmapPart(TRect(2, 0, 4, 1), TRect(0, 0, 4, 2), Pixels(), false, true, false, false);
                 },
                 {"DrawBitmap(true;0,0,2,1;0,0,4,2;1)"}},
        TCallRow{"EmptySource",
                 [](TVKOZRLGraphics& G) {
                   // A source of width 0 draws nothing.
                   G.DrawBitmapPart(TRectF(2, 0, 2, 2), TRectF(0, 0, 4, 4), Pixels(), false, true, false, false);
                 },
                 {}},
        TCallRow{"EmptyDestination",
                 [](TVKOZRLGraphics& G) {
                   // Right 0 lies left of left 4, so the destination is empty and nothing is
                   // drawn.
                   G.DrawBitmapPart(TRectF(0, 0, 2, 2), TRectF(4, 0, 0, 4), Pixels(), false, true, false, false);
                 },
                 {}},
        // Less than half a pixel wide: nothing to show.
        TCallRow{"SubPixelSource",
                 [](TVKOZRLGraphics& G) {
                   G.DrawBitmapPart(TRectF(0, 0, 0.25, 2), TRectF(0, 0, 4, 4), Pixels(), false, true, false, false);
                 },
                 {}},
        TCallRow{"NotFinite",
                 [](TVKOZRLGraphics& G) {
                   // A NaN width also draws nothing.
                   G.DrawBitmapPart(TRectF(0, 0, NAN, 2), TRectF(0, 0, 4, 4), Pixels(), false, true, false, false);
                 },
                 {}}));

INSTANTIATE_TEST_SUITE_P(
    Names, BitmapCalls,
    ::testing::Values(TCallRow{"Plain",
                               [](TVKOZRLGraphics& G) {
                                 // The name is matched ignoring case; with the scale flag off,
                                 // scale 2 is not used, and the plain 3 x 3 "icon" is drawn at its
                                 // own size because all placing flags are off.
                                 G.DrawBitmapWithName(0.0, 0.0, 9.0, 9.0, u"ICON", false, 2, false, false, false,
                                                      false);
                               },
                               {"DrawBitmap(true;0,0,3,3;0,0,3,3;1)"}},
                      TCallRow{"Scaled",
                               [](TVKOZRLGraphics& G) {
                                 // With the flag on and scale 2, "icon_2" (6 x 6) is chosen
                                 // instead.
                                 G.DrawBitmapWithName(TRectF(0, 0, 9, 9), u"icon", true, 2, false, false, false, false);
                               },
                               {"DrawBitmap(true;0,0,6,6;0,0,6,6;1)"}},
                      // No "other_2": the plain name.
                      TCallRow{"ScaleMissing",
                               [](TVKOZRLGraphics& G) {
                                 G.DrawBitmapWithName(0, 0, 9, 9, u"other", true, 2, false, false, false, false);
                               },
                               {"DrawBitmap(true;0,0,1,1;0,0,1,1;1)"}},
                      TCallRow{"Unknown",
                               [](TVKOZRLGraphics& G) {
                                 // An unknown name draws nothing.
                                 G.DrawBitmapWithName(TRect(0, 0, 9, 9), u"none", true, 2, false, false, false, false);
                               },
                               {}},
                      TCallRow{"NoContainer",
                               [](TVKOZRLGraphics& G) {
                                 // The container is detached inside the row, after the test
                                 // attached it, so the lookup has nowhere to search.
                                 G.SetBitmapContainer(nullptr);
                                 G.DrawBitmapWithName(0.0, 0.0, 9.0, 9.0, u"icon", false, 1, false, false, false,
                                                      false);
                               },
                               {}}));

// Scaled bitmaps: an item's own bitmap first, then the container by the item's name.
INSTANTIATE_TEST_SUITE_P(
    Scales, BitmapCalls,
    ::testing::Values(TCallRow{"OwnBitmap",
                               [](TVKOZRLGraphics& G) {
                                 // An item given its own 4 x 2 bitmap draws that bitmap at its own
                                 // size.
                                 std::unique_ptr<TVKOZRLScaledBitmaps> items(rtl::New<TVKOZRLScaledBitmaps>(nullptr));
                                 items->AddDrawBitmap(Pixels(), 2);
                                 G.DrawScaledBitmap(TRectF(0, 0, 9, 9), items.get(), 2, false, false, false, false);
                               },
                               {"DrawBitmap(true;0,0,4,2;0,0,4,2;1)"}},
                      TCallRow{"NameWithScale",
                               [](TVKOZRLGraphics& G) {
                                 // The name "icon" at scale 2 resolves to "icon_2", as the 6 x 6
                                 // source shows.
                                 std::unique_ptr<TVKOZRLScaledBitmaps> items(rtl::New<TVKOZRLScaledBitmaps>(nullptr));
                                 items->AddBitmapName(u"icon", 2);
                                 G.DrawScaledBitmap(0.0, 0.0, 9.0, 9.0, items.get(), 2, false, false, false, false);
                               },
                               {"DrawBitmap(true;0,0,6,6;0,0,6,6;1)"}},
                      TCallRow{"PlainName",
                               [](TVKOZRLGraphics& G) {
                                 std::unique_ptr<TVKOZRLScaledBitmaps> items(rtl::New<TVKOZRLScaledBitmaps>(nullptr));
                                 items->AddBitmapName(u"other", 2);
                                 G.DrawScaledBitmap(TRect(0, 0, 9, 9), items.get(), 2, false, false, false, false);
                               },
                               {"DrawBitmap(true;0,0,1,1;0,0,1,1;1)"}},
                      TCallRow{"NoItems",
                               [](TVKOZRLGraphics& G) {
                                 // With no items at all, nothing is drawn.
                                 G.DrawScaledBitmap(0, 0, 9, 9, nullptr, 2, false, false, false, false);
                               },
                               {}}));

// --- Bitmaps by name and scale as class operations

class Lookup : public ::testing::Test, public TBitmaps {
 protected:
  // The class object, so lookups run without creating a drawing object.
  const TVKOZRLGraphics& Class = TVKOZRLGraphics::Of(TVKOZRLGraphics::Class());
  // A display of scale 2 for the "screen scale" cases.
  fmx::TPlatformServiceScope Screen{fmx::IFMXScreenService::IID,
                                    new fmx::THeadlessScreenService(rtl::TPointF(800, 600), 2)};
};

TEST_F(Lookup, NameWithScaleSuffixOrPlain) {
  const TVKOZRLBitmapContainer* container = Container.get();
  EXPECT_EQ(Class.GetBitmapFromBitmapContainer(container, u"icon", true, 2), Container->FindBitmap(1));
  EXPECT_EQ(Class.GetBitmapFromBitmapContainer(container, u"icon", true, 0), Container->FindBitmap(1));  // screen
  // Scale 1.5 gives the plain "icon", item 0, not "icon_2".
  EXPECT_EQ(Class.GetBitmapFromBitmapContainer(container, u"icon", true, 1.5), Container->FindBitmap(0));
  EXPECT_EQ(Class.GetBitmapFromBitmapContainer(container, u"icon", false, 2), Container->FindBitmap(0));
  // An empty name or a null container finds nothing.
  EXPECT_EQ(Class.GetBitmapFromBitmapContainer(container, u"", false, 2), nullptr);
  EXPECT_EQ(Class.GetBitmapFromBitmapContainer(nullptr, u"icon", false, 2), nullptr);
}

TEST_F(Lookup, ScaledBitmapPrefersTheItemThenTheContainer) {
  std::unique_ptr<TVKOZRLScaledBitmaps> items(rtl::New<TVKOZRLScaledBitmaps>(nullptr));
  // An empty item list and a null list both give null.
  EXPECT_EQ(Class.GetScaledBitmap(items.get(), 2, Container.get()), nullptr);
  EXPECT_EQ(Class.GetScaledBitmap(nullptr, 2, Container.get()), nullptr);
  TVKOZRLScaledBitmap* item = items->AddBitmapName(u"icon", 2);
  // Scale 0 takes the screen's scale 2, which matches the item and leads by name to "icon_2".
  EXPECT_EQ(Class.GetScaledBitmap(items.get(), 0, Container.get()), Container->FindBitmap(1));
  item->SetBitmapName(u"other");
  // With no "other_2" in the container, the plain "other", item 2, is returned.
  EXPECT_EQ(Class.GetScaledBitmap(items.get(), 2, Container.get()), Container->FindBitmap(2));
  item->SetBitmapName(u"none");
  EXPECT_EQ(Class.GetScaledBitmap(items.get(), 2, Container.get()), nullptr);
  TVKOZRLBitmap own(2, 2);
  item->SetBitmap(&own);
  // Once the item has its own bitmap, that bitmap is returned ahead of the container lookup.
  EXPECT_EQ(Class.GetScaledBitmap(items.get(), 2, Container.get()), item->Bitmap());
}

// --- Parts as new bitmaps, SVG without an importer

TEST(PartSync, IsABitmapOfThePartsSizeOrNil) {
  RecordedGraphics recorded;
  fmx::TBitmap bitmap(4, 2);
  const std::unique_ptr<TVKOZRLBitmap> part =
      recorded.Graphics().DrawBitmapPartSync(1, 0, 4, 2, 0, 0, 1, 1, &bitmap, false, false, false, false);
  ASSERT_NE(part, nullptr);
  // The part's size comes from the source rectangle, 4 - 1 by 2 - 0, not from the 1 x 1
  // destination.
  EXPECT_EQ(part->Width(), 3);
  EXPECT_EQ(part->Height(), 2);
  // A zero-width destination, or a zero-width source below, gives null.
  EXPECT_EQ(recorded.Graphics().DrawBitmapPartSync(0, 0, 4, 2, 0, 0, 0, 1, &bitmap, false, false, false, false),
            nullptr);
  EXPECT_EQ(recorded.Graphics().DrawBitmapPartSync(0, 0, 0, 2, 0, 0, 1, 1, &bitmap, false, false, false, false),
            nullptr);
  // Making parts draws nothing on the back end.
  EXPECT_TRUE(recorded.Calls().empty());
}

TEST(SVGContent, WithoutAnImporterIsRefusedAndTheBitmapDrawsAsPixels) {
  // With no importer registered, loading SVG text throws and the bitmap keeps its 4 x 2 pixels;
  // both drawing and making a part still work on those pixels, and only the drawing reaches the
  // log.
  const TVKOZRLSVGImportClassScope noImporter{nullptr};
  RecordedGraphics recorded;
  TVKOZRLBitmap bitmap(4, 2);
  EXPECT_THROW(bitmap.LoadFromSVG(u"<svg width=\"4\" height=\"2\"><rect/></svg>"), rtl::EInvalidOperation);
  EXPECT_EQ(bitmap.SVG(), nullptr);
  recorded.Graphics().DrawBitmap(TRectF(0, 0, 8, 4), &bitmap, false, true, false, false);
  EXPECT_NE(recorded.Graphics().DrawBitmapPartSync(0, 0, 4, 2, 0, 0, 4, 2, &bitmap, false, false, false, false),
            nullptr);
  EXPECT_EQ(recorded.Calls(), std::vector<std::string>{"DrawBitmap(true;0,0,4,2;0,0,8,4;1)"});
}

// A picture of SVG content is placed like pixels and drawn by its importer, as vectors.
TEST(SVGContent, IsDrawnByTheImporterIntoThePlacedRectangle) {
  const TVKOZRLSVGImportClassScope importer{bitmaptest::TFakeSVGImport::Class()};
  RecordedGraphics recorded;
  TVKOZRLBitmap bitmap;
  bitmap.LoadFromSVG(bitmaptest::kRedSVG);  // 4 x 3
  // Reset after loading, so only the importer calls made by the draw are counted.
  bitmaptest::TFakeSVGImport::DrawCalls = 0;
  // 4 x 3 fits in 40 x 40, so it keeps its size and is centred: (40 - 4) / 2 = 18 across and (40 -
  // 3) / 2 = 18.5 down.
  recorded.Graphics().DrawBitmap(TRectF(0, 0, 40, 40), &bitmap, true, false, true, false);
  EXPECT_EQ(bitmaptest::TFakeSVGImport::DrawCalls, 1);
  // The importer is handed the drawing object itself.
  EXPECT_EQ(bitmaptest::TFakeSVGImport::LastGraphics, &recorded.Graphics());
  EXPECT_EQ(bitmaptest::TFakeSVGImport::LastRect, TRectF(18, 18, 22, 21));  // 18.5 to even
  EXPECT_TRUE(recorded.Calls().empty()) << "no pixels drawn";
}

// --- Grey scale

class GreyScaleGraphics : public TVKOZRLGraphics {
  RTL_CLASS(GreyScaleGraphics, TVKOZRLGraphics)

 public:
  using TVKOZRLGraphics::ConvertBitmapToGrayScale;
};

// GreyScaleGraphics only widens access to the protected conversion; the recording scope makes the
// created object draw through the recording back end.
TEST(GreyScale, WeighsTheChannelsAndKeepsAlpha) {
  const TVKOZRLGeneralContextClassScope recording{RecordingContextClass()};
  const std::unique_ptr<TVKOZRLGraphics> graphics(
      TVKOZRLGraphicsClass(GreyScaleGraphics::Class()).Create(nullptr, false));
  TVKOZRLBitmap bitmap(3, 1);
  fmx::TBitmapData data;
  ASSERT_TRUE(bitmap.Map(fmx::TMapAccess::Write, data));
  // Pure opaque red, green and blue, one channel each, so each result shows one weight.
  data.SetPixel(0, 0, 0xFFFF0000);
  data.SetPixel(1, 0, 0xFF00FF00);
  data.SetPixel(2, 0, 0xFF0000FF);
  bitmap.Unmap(data);
  rtl::As<GreyScaleGraphics>(graphics.get())->ConvertBitmapToGrayScale(&bitmap);
  // 0.21, 0.71 and 0.07 of 255: 53.55, 181.05 and 17.85.
  EXPECT_EQ(fmx::uitest::PixelAt(bitmap, 0, 0), 0xFF363636u);
  // The weighted values round to the nearest byte: 54 = 0x36, 181 = 0xB5 and 18 = 0x12, written to
  // all three channels while alpha stays FF.
  EXPECT_EQ(fmx::uitest::PixelAt(bitmap, 1, 0), 0xFFB5B5B5u);
  EXPECT_EQ(fmx::uitest::PixelAt(bitmap, 2, 0), 0xFF121212u);
  // A null bitmap must be accepted without an exception.
  rtl::As<GreyScaleGraphics>(graphics.get())->ConvertBitmapToGrayScale(nullptr);
}

}  // namespace
}  // namespace vkozrl
