// The scroll bar's value model (clamping, events, the block flag, range changes, Kind,
// Assign, publishing) and its geometry (thumb place and size, value for an offset).
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "controls/ScrollBarTesting.h"
#include "foundation/FMX.VKOZRLTypes.h"
#include "rtl/ClassRegistry.h"
#include "rtl/Rtti.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

using testing_scrollbar::NewScrollBar;

// A new bar is vertical, 18 × 121, with range 0..100, page size 20, steps of 1 and 20, and
// tracking on. FindClass not throwing shows the class can be found by name.
TEST(ScrollBar, StartsAsAVerticalBarWithTheDefaultRange) {
  auto bar = NewScrollBar();
  EXPECT_EQ(bar->Kind(), sbkVertical);
  EXPECT_EQ(bar->Width(), 18);
  EXPECT_EQ(bar->Height(), 121);
  EXPECT_EQ(bar->Min(), 0);
  EXPECT_EQ(bar->Max(), 100);
  EXPECT_EQ(bar->Value(), 0);
  EXPECT_EQ(bar->PageSize(), 20);
  EXPECT_EQ(bar->SmallChange(), 1);
  EXPECT_EQ(bar->LargeChange(), 20);
  EXPECT_TRUE(bar->Tracking());
  EXPECT_NO_THROW(rtl::FindClass(u"TVKOZRLScrollBar"));
  // Published in this order, after the control base's own.
  std::vector<rtl::String> names;
  // Only the tail of the published property list is compared, since the base control's properties
  // come before the bar's own.
  for (const rtl::TPropInfo* info : rtl::GetPropList(bar->ClassType())) names.push_back(info->Name);
  const std::vector<rtl::String> own{
      u"Fill",     u"Stroke", u"Appearance",  u"Kind",           u"LargeChange",      u"Max", u"Tracking", u"Min",
      u"PageSize", u"Value",  u"SmallChange", u"OnValueChanged", u"OnPageSizeChanged"};
  ASSERT_GE(names.size(), own.size());
  EXPECT_EQ(std::vector<rtl::String>(names.end() - own.size(), names.end()), own);
}

// PageSize picks which setter the row exercises. Start is set before the handlers are attached,
// and Stored is the value expected after Set. A Reported of nullopt means neither an event nor a
// repaint.
struct SetCase {
  const char* Why;
  bool PageSize;  // else Value
  double Min, Max, Start, Set;
  double Stored;
  std::optional<double> Reported;
};
void PrintTo(const SetCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.Why); }

class ScrollBarSetters : public ::testing::TestWithParam<SetCase> {};

TEST_P(ScrollBarSetters, ClampStoreReportAndRepaint) {
  const SetCase& row = GetParam();
  auto bar = NewScrollBar();
  bar->SetMin(row.Min);
  bar->SetMax(row.Max);
  // The start value is set before the handlers are attached, so only the Set step below is
  // counted.
  row.PageSize ? bar->SetPageSize(row.Start) : bar->SetValue(row.Start);
  std::vector<double> reported;
  auto record = [&](rtl::TObject* Sender, double AValue) {
    EXPECT_EQ(Sender, bar.get());
    reported.push_back(AValue);
  };
  bar->SetOnValueChanged(record);
  bar->SetOnPageSizeChanged(record);
  const int before = bar->RepaintCount();
  row.PageSize ? bar->SetPageSize(row.Set) : bar->SetValue(row.Set);
  EXPECT_EQ(row.PageSize ? bar->PageSize() : bar->Value(), row.Stored);
  EXPECT_EQ(reported, row.Reported ? std::vector<double>{*row.Reported} : std::vector<double>{});
  // A repaint happens exactly when an event is reported.
  EXPECT_EQ(bar->RepaintCount(), before + (row.Reported ? 1 : 0));
}

// For the empty-range row, Min 0 and Max 0 count as a range of 2, so half of it is 1 and the
// requested 5 stores 1.
INSTANTIATE_TEST_SUITE_P(
    Rows, ScrollBarSetters,
    ::testing::Values(SetCase{"a value inside the range", false, 0, 100, 0, 40, 40, 40},
                      // Reported as requested, before clamping.
                      SetCase{"a value above Max stores Max", false, 0, 100, 0, 150, 100, 150},
                      SetCase{"a value below Min stores Min", false, 10, 100, 10, -3, 10, -3},
                      SetCase{"the stored value again does nothing", false, 0, 100, 100, 100, 100, std::nullopt},
                      SetCase{"a page size inside half the range", true, 0, 100, 20, 30, 30, 30},
                      // Reported with the stored, clamped page size.
                      SetCase{"a page size above half the range stores half", true, 0, 100, 20, 80, 50, 50},
                      SetCase{"a negative page size stores 0", true, 0, 100, 20, -5, 0, 0},
                      SetCase{"an empty range counts as 2", true, 0, 0, 0, 5, 1, 1},
                      SetCase{"the stored page size again does nothing", true, 0, 100, 20, 20, 20, std::nullopt}));

// While the handler runs, its own SetValue and SetPageSize on the same bar are ignored. Once it
// returns, setting 40 works; the handler runs again, and its attempt to set 70 is again ignored.
TEST(ScrollBar, AHandlerCannotChangeTheSameBar) {
  auto bar = NewScrollBar();
  bar->SetOnValueChanged([&](rtl::TObject*, double) {
    bar->SetValue(70);
    bar->SetPageSize(10);
  });
  bar->SetValue(30);
  EXPECT_EQ(bar->Value(), 30);
  EXPECT_EQ(bar->PageSize(), 20);
  bar->SetValue(40);  // the block ended with the handler
  EXPECT_EQ(bar->Value(), 40);
}

// SetMax(10) clamps Value from 50 to 10 and PageSize to 5, half of 10. SetMin(20) puts Min above
// Max, so Value goes to 20 and the range counts as 2, giving a page size of 1. Each clamp is
// reported.
TEST(ScrollBar, ANewRangeClampsValueAndPageSizeAndReportsThem) {
  auto bar = NewScrollBar();
  bar->SetValue(50);
  std::vector<double> values, pageSizes;
  bar->SetOnValueChanged([&](rtl::TObject*, double v) { values.push_back(v); });
  bar->SetOnPageSizeChanged([&](rtl::TObject*, double v) { pageSizes.push_back(v); });
  bar->SetMax(10);
  EXPECT_EQ(bar->Value(), 10);
  EXPECT_EQ(bar->PageSize(), 5);
  bar->SetMin(20);  // above Max: the value goes to Min, the range counts as 2
  EXPECT_EQ(bar->Value(), 20);
  EXPECT_EQ(bar->PageSize(), 1);
  EXPECT_EQ(values, (std::vector<double>{10, 20}));
  EXPECT_EQ(pageSizes, (std::vector<double>{5, 1}));
  // SmallChange and LargeChange are plain writes.
  const int before = bar->RepaintCount();
  bar->SetSmallChange(3);
  bar->SetLargeChange(-4);
  EXPECT_EQ(bar->RepaintCount(), before);
}

// After Loading(), SetKind still changes Kind but no longer swaps width and height.
TEST(ScrollBar, KindSwapsTheSidesExceptWhileLoading) {
  auto bar = NewScrollBar();
  bar->SetKind(sbkHorizontal);
  EXPECT_EQ(bar->Width(), 121);
  EXPECT_EQ(bar->Height(), 18);
  bar->Loading();
  bar->SetKind(sbkVertical);
  EXPECT_EQ(bar->Kind(), sbkVertical);
  EXPECT_EQ(bar->Width(), 121);
}

// A bar read from JSON has the size written there, whether Kind is read before or after it.
TEST(ScrollBar, ABarReadFromJSONKeepsItsWrittenSize) {
  // Kind is flipped before FromJSON, so the read must restore both Kind and the written size
  // whichever of them is read first.
  for (const TVKOZRLScrollBarKind kind : {sbkVertical, sbkHorizontal}) {
    auto bar = NewScrollBar();
    bar->SetKind(kind);
    const rtl::TSizeF written(bar->Width(), bar->Height());
    const String json = TVKOZRLObjectHelper(bar.get()).ToJSON();
    bar->SetKind(kind == sbkVertical ? sbkHorizontal : sbkVertical);
    TVKOZRLObjectHelper(bar.get()).FromJSON(json);
    EXPECT_EQ(bar->Kind(), kind);
    EXPECT_EQ(rtl::TSizeF(bar->Width(), bar->Height()), written) << int(kind);
    EXPECT_FALSE(bar->IsReading());
    // For both kinds, setting vertical and then horizontal ends at 121 × 18, which shows the swap
    // works again after the read.
    bar->SetKind(sbkVertical);
    bar->SetKind(sbkHorizontal);
    EXPECT_EQ(bar->Width(), 121) << "Kind swaps the sides again once read";
  }
}

// The source's SetMax(50) clamps its Value from 400 to 50 and its PageSize from 200 to 25. Assign
// copies those stored fields without firing events or swapping sides, so the target keeps its
// width of 18 from being a vertical bar.
TEST(ScrollBar, AssignCopiesTheFieldsWithoutEventsOrClamping) {
  auto source = NewScrollBar();
  source->SetMax(500);
  source->SetValue(400);
  source->SetPageSize(200);
  source->SetMax(50);  // clamps the source; the copy below is as the fields are
  source->SetSmallChange(2);
  source->SetLargeChange(9);
  source->SetTracking(false);
  source->SetKind(sbkHorizontal);
  source->Appearance()->SetArrowColor(0xFFFF0000);
  auto target = NewScrollBar();
  bool fired = false;
  target->SetOnValueChanged([&](rtl::TObject*, double) { fired = true; });
  const int before = target->RepaintCount();
  target->Assign(source.get());
  EXPECT_FALSE(fired);
  EXPECT_EQ(target->Kind(), sbkHorizontal);
  EXPECT_EQ(target->Width(), 18);  // no swap
  EXPECT_EQ(target->Value(), 50);
  EXPECT_EQ(target->Max(), 50);
  EXPECT_EQ(target->PageSize(), 25);
  EXPECT_EQ(target->SmallChange(), 2);
  EXPECT_EQ(target->LargeChange(), 9);
  EXPECT_FALSE(target->Tracking());
  EXPECT_EQ(target->Appearance()->ArrowColor(), 0xFFFF0000u);
  // At least one repaint is expected; the exact count is not pinned.
  EXPECT_GE(target->RepaintCount(), before + 1);
}

// The default bar unless a row says otherwise.
struct GeometryCase {
  const char* Why;
  double Value;
  TRectF Thumb;
  double PageSize = 20;
  TVKOZRLScrollBarKind Kind = sbkVertical;
  rtl::Single Width = 18, Height = 121, ScrollButtons = 18;
  bool Fixed = false;
  // ScaleM is the multiplier given to ChangeDPIScale with a divisor of 1, applied after the scroll
  // button size is set.
  rtl::Integer ScaleM = 1;
  double Min = 0, Max = 100;
};
void PrintTo(const GeometryCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.Why); }

class ScrollBarGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(ScrollBarGeometry, ThumbLiesInTheTrack) {
  const GeometryCase& row = GetParam();
  auto bar = NewScrollBar();
  // Max is set before Min so that a row with range 100..200 never passes through Min above Max.
  // PageSize and Value are set last, so they are clamped against the final range.
  bar->SetKind(row.Kind);
  bar->SetBounds(0, 0, row.Width, row.Height);
  bar->Appearance()->SetScrollButtonSize(row.ScrollButtons);
  bar->Appearance()->SetFixedThumb(row.Fixed);
  bar->ChangeDPIScale(row.ScaleM, 1);
  bar->SetMax(row.Max);
  bar->SetMin(row.Min);
  bar->SetPageSize(row.PageSize);
  bar->SetValue(row.Value);
  const TRectF thumb = bar->GetThumbRectangle();
  EXPECT_FLOAT_EQ(thumb.Left, row.Thumb.Left);
  EXPECT_FLOAT_EQ(thumb.Top, row.Thumb.Top);
  EXPECT_FLOAT_EQ(thumb.Right, row.Thumb.Right);
  EXPECT_FLOAT_EQ(thumb.Bottom, row.Thumb.Bottom);
  // For every row, the track has no negative size and the thumb lies within it.
  const TRectF track = bar->GetScrollRectangle();
  EXPECT_GE(track.Width(), 0);
  EXPECT_GE(track.Height(), 0);
  EXPECT_GE(thumb.Left, track.Left);
  EXPECT_GE(thumb.Top, track.Top);
  EXPECT_LE(thumb.Right, track.Right);
  EXPECT_LE(thumb.Bottom, track.Bottom);
}

// Tracing the rows: at halfway, 18 + 0.5 · 39 = 37.5. A fixed thumb with page size 0 is 10 long,
// leaving a travel of 75, so at Max its top is 93. A range of 100..200 at 150 is also halfway. The
// short bar's track is 18..43.
INSTANTIATE_TEST_SUITE_P(
    Rows, ScrollBarGeometry,
    ::testing::Values(
        // Track 18..103 (85); thumb Max(2·18 + 10, 85 / 100 · 20) = 46; travel 39.
        GeometryCase{.Why = "vertical at Min", .Value = 0, .Thumb = {0, 18, 18, 64}},
        GeometryCase{.Why = "vertical half way", .Value = 50, .Thumb = {0, 37.5, 18, 83.5}},
        GeometryCase{.Why = "vertical at Max ends with the track", .Value = 100, .Thumb = {0, 57, 18, 103}},
        // Track 18..182 (164); thumb 164 / 100 · 50 = 82; travel 82; 25 % of it is 20.5.
        GeometryCase{.Why = "horizontal, the page sets the length",
                     .Value = 25,
                     .Thumb = {38.5, 0, 120.5, 18},
                     .PageSize = 50,
                     .Kind = sbkHorizontal,
                     .Width = 200,
                     .Height = 18},
        // No thumb buttons: at least 10 long; travel 75.
        GeometryCase{.Why = "fixed thumb", .Value = 100, .Thumb = {0, 93, 18, 103}, .PageSize = 0, .Fixed = true},
        // Sizes 36 at scale 2; track 36..264 (228); thumb 72 + 20 = 92; travel 136.
        GeometryCase{.Why = "scale 2 scales the least length and the travel",
                     .Value = 50,
                     .Thumb = {0, 104, 36, 196},
                     .Width = 36,
                     .Height = 300,
                     .ScaleM = 2},
        GeometryCase{.Why = "a range off zero", .Value = 150, .Thumb = {0, 37.5, 18, 83.5}, .Min = 100, .Max = 200},
        // Buttons of 70 overlap on 121: an empty track and an empty thumb at its start.
        GeometryCase{.Why = "zero track", .Value = 50, .Thumb = {0, 70, 18, 70}, .ScrollButtons = 70},
        // The least thumb (46) is longer than the track (25): the thumb fills the track.
        GeometryCase{.Why = "short bar", .Value = 80, .Thumb = {0, 18, 18, 43}, .Height = 61},
        GeometryCase{.Why = "an empty range keeps the thumb at the start",
                     .Value = 0,
                     .Thumb = {0, 18, 18, 64},
                     .PageSize = 1,
                     .Max = 0}));

// Offset is the distance of the thumb from the track start, along the travel.
struct OffsetCase {
  const char* Why;
  double Offset, Value;
};
void PrintTo(const OffsetCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.Why); }

class ScrollBarOffset : public ::testing::TestWithParam<OffsetCase> {};

// The offset is a share of the 39-pixel travel applied to the range and clamped to it: 19.5 gives
// 50, -5 gives 0 and 100 gives 100.
TEST_P(ScrollBarOffset, ValueForAThumbOffset) {
  auto bar = NewScrollBar();  // travel 39 over 0..100
  EXPECT_DOUBLE_EQ(bar->GetValue(GetParam().Offset), GetParam().Value);
}

INSTANTIATE_TEST_SUITE_P(Rows, ScrollBarOffset,
                         ::testing::Values(OffsetCase{"start", 0, 0}, OffsetCase{"half the travel", 19.5, 50},
                                           OffsetCase{"end", 39, 100}, OffsetCase{"before the start", -5, 0},
                                           OffsetCase{"past the end", 100, 100}));

// Scroll buttons of 70 on a bar of 121 leave no track, so GetScrollSize is 0, and GetValue returns
// 0 whether or not an offset is given.
TEST(ScrollBar, NoTravelGivesValueZeroForAnyOffset) {
  auto bar = NewScrollBar();
  bar->Appearance()->SetScrollButtonSize(70);
  EXPECT_EQ(bar->GetScrollSize(), 0);
  EXPECT_EQ(bar->GetValue(10.0), 0);
  EXPECT_EQ(bar->GetValue(), 0);
}

}  // namespace
}  // namespace vkozrl
