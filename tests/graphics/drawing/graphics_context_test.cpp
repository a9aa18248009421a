/*
 * Tests the abstract drawing back end, TVKOZRLGraphicsContext, mostly through a recording back end
 * that logs each call by name. The first tests cover creation through a class reference and how
 * the context finds its owner and canvas. A parameterised table checks that the base class raises
 * EAbstractError for operations a concrete back end must supply. The ConvertToPath tests walk a
 * TVKOZRLGraphicsPath and check both the points and the order of the CreatePath, PathOpen,
 * PathMoveTo, PathLineTo and PathClose calls it turns into. Curves are flattened into line
 * segments whose count follows the curve's length over the flatness, with a lower bound on the
 * flatness and an upper cap on the count. NewRecording and Convert wrap the raw pointers returned
 * by class references and ConvertToPath in unique_ptr, so each test owns what it creates.
 */
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "graphics/drawing/FMX.VKOZRLGraphics.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "rtl/Exceptions.h"
#include "support/PrintFields.h"
#include "support/RecordingGraphicsContext.h"

namespace vkozrl {
namespace {

using Recording = TVKOZRLGraphicsContextRecording;

// Builds the context through the class reference's Create, the same route the drawing object uses,
// rather than constructing it directly. The static_cast relies on RecordingContextClass producing
// a Recording. With the default null owner the context has no graphics object.
std::unique_ptr<Recording> NewRecording(TVKOZRLGraphics* AGraphics = nullptr) {
  // Copied to a local so Create is called on a named class reference.
  TVKOZRLGraphicsContextClass cls = RecordingContextClass();
  return std::unique_ptr<Recording>(static_cast<Recording*>(cls.Create(AGraphics)));
}

// ConvertToPath's result, owned.
std::unique_ptr<TVKOZRLRecordedPath> Convert(Recording& AContext, const TVKOZRLGraphicsPath& APath,
                                             rtl::Single AFlatness) {
  // release hands the base pointer over, and rtl::As converts it to the recording path type so
  // Figures and Points can be read. The returned unique_ptr becomes the only owner.
  return std::unique_ptr<TVKOZRLRecordedPath>(
      rtl::As<TVKOZRLRecordedPath>(AContext.ConvertToPath(&APath, AFlatness).release()));
}

TEST(GraphicsContext, ClassReferenceCreatesTheBackEndWithItsOwner) {
  fmx::TBitmap bitmap(4, 4);
  fmx::TCanvas canvas(bitmap);
  // Held for the rest of the test so the TVKOZRLGraphics built next can create its own back end.
  // Without a back end class, creation raises EInvalidOperation.
  const TVKOZRLGeneralContextClassScope recording(RecordingContextClass());
  std::unique_ptr<TVKOZRLGraphics> graphics(rtl::New<TVKOZRLGraphics>(&canvas, false));
  // A second context, owned by the test, gets the drawing object as its owner.
  const std::unique_ptr<Recording> context = NewRecording(graphics.get());
  EXPECT_EQ(context->GetGraphics(), graphics.get());
  // The canvas is reached through the owner: it is the one built on the 4 x 4 bitmap.
  EXPECT_EQ(context->GetCanvas(), &canvas);
}

TEST(GraphicsContext, CanvasIsNilWithoutOwnerOrOwnerCanvas) {
  // A context with no owner has no canvas to report.
  EXPECT_EQ(NewRecording()->GetCanvas(), nullptr);
  const TVKOZRLGeneralContextClassScope recording(RecordingContextClass());
  // An owner built with a null canvas also yields nullptr.
  std::unique_ptr<TVKOZRLGraphics> graphics(rtl::New<TVKOZRLGraphics>(nullptr, false));
  EXPECT_EQ(NewRecording(graphics.get())->GetCanvas(), nullptr);
}

// Each parameter is one operation run against a context of the base class.
class AbstractOperation : public ::testing::TestWithParam<std::function<void(TVKOZRLGraphicsContext&)>> {};

TEST_P(AbstractOperation, RaisesAbstractError) {
  // The base class's own reference, so Create yields an instance whose back end operations are not
  // overridden.
  TVKOZRLGraphicsContextClass cls = TVKOZRLGraphicsContext::Class();
  std::unique_ptr<TVKOZRLGraphicsContext> context(cls.Create(nullptr));
  try {
    GetParam()(*context);
    // Reached only when the operation returned normally instead of raising.
    FAIL() << "no exception";
  } catch (const rtl::EAbstractError& e) {
    // The message is compared exactly, so a changed wording fails every row.
    EXPECT_EQ(e.Message(), u"Abstract Error");
  }
}

INSTANTIATE_TEST_SUITE_P(Base, AbstractOperation,
                         ::testing::Values([](TVKOZRLGraphicsContext& c) { c.GetNativeCanvas(); },
                                           [](TVKOZRLGraphicsContext& c) { c.GetFillColor(); },
                                           [](TVKOZRLGraphicsContext& c) { c.SetSize(1, 1); },
                                           [](TVKOZRLGraphicsContext& c) {
                                             c.FillRect(nullptr, TRectF(0, 0, 1, 1), gcrmNone);
                                           },
                                           [](TVKOZRLGraphicsContext& c) {
                                             c.DrawText(u"x", TRectF(0, 0, 9, 9), false, gtaLeading, gtaLeading,
                                                        gttNone, 0);
                                           },
                                           // ConvertToPath needs CreatePath of a concrete back end.
                                           [](TVKOZRLGraphicsContext& c) {
                                             TVKOZRLGraphicsPath path;
                                             c.ConvertToPath(&path, 1);
                                           }));

// An empty path still creates a result path, but it issues no PathOpen, because there is no figure
// to open.
TEST(ConvertToPath, EmptyPathGivesAFreshPathWithoutFigures) {
  const std::unique_ptr<Recording> context = NewRecording();
  const TVKOZRLGraphicsPath path;
  const std::unique_ptr<TVKOZRLRecordedPath> result = Convert(*context, path, 1);
  EXPECT_EQ(result->Figures, 0);
  EXPECT_TRUE(result->Points.empty());
  EXPECT_EQ(context->CallNames(), std::vector<std::string>{"CreatePath"});
}

TEST(ConvertToPath, LinesAndClosesBecomePathCallsPerFigure) {
  const std::unique_ptr<Recording> context = NewRecording();
  TVKOZRLGraphicsPath path;
  path.MoveTo({0, 0});
  path.LineTo({10, 0});
  path.LineTo({10, 10});
  path.ClosePath();
  // AddLine after ClosePath starts a second figure with its own MoveTo.
  path.AddLine({20, 20}, {30, 20});
  const std::unique_ptr<TVKOZRLRecordedPath> result = Convert(*context, path, 1);
  EXPECT_EQ(result->Figures, 2);
  // The close entry is recorded with the point (0, 0).
  const std::vector<TVKOZRLGraphicsPathPoint> expected{{ppkMoveTo, {0, 0}},   {ppkLineTo, {10, 0}},
                                                       {ppkLineTo, {10, 10}}, {ppkClose, {0, 0}},
                                                       {ppkMoveTo, {20, 20}}, {ppkLineTo, {30, 20}}};
  EXPECT_EQ(result->Points, expected);
  // PathOpen comes once per figure, before that figure's PathMoveTo.
  EXPECT_EQ(context->CallNames(),
            (std::vector<std::string>{"CreatePath", "PathOpen", "PathMoveTo", "PathLineTo", "PathLineTo", "PathClose",
                                      "PathOpen", "PathMoveTo", "PathLineTo"}));
}

struct TCurveCase {
  rtl::Single Flatness;
  // The curve's MoveTo is not counted here.
  rtl::Integer Lines;  // PathLineTo calls for the curve
};

// Gives gtest readable parameter names instead of raw bytes.
void PrintTo(const TCurveCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.Flatness, ARow.Lines); }

class CurveFlattening : public ::testing::TestWithParam<TCurveCase> {};

// A straight curve of length 10 from (0, 0) to (10, 0) with evenly spaced control points.
TEST_P(CurveFlattening, SegmentCountFollowsLengthOverFlatness) {
  const std::unique_ptr<Recording> context = NewRecording();
  TVKOZRLGraphicsPath path;
  path.MoveTo({0, 0});
  // Control points at the thirds keep the curve straight, so its length is exactly 10.
  path.CurveTo({10.0f / 3, 0}, {20.0f / 3, 0}, {10, 0});
  const std::unique_ptr<TVKOZRLRecordedPath> result = Convert(*context, path, GetParam().Flatness);
  // The MoveTo plus one PathLineTo per expected line.
  ASSERT_EQ(result->Points.size(), std::size_t(GetParam().Lines) + 1);
  for (std::size_t i = 1; i < result->Points.size(); ++i) EXPECT_EQ(result->Points[i].Kind, ppkLineTo);
  // Whatever the segment count, the last point lands exactly on the curve's end.
  EXPECT_EQ(result->Points.back().Point, TPointF(10, 0));
  if (GetParam().Lines > 1) {
    // CreateBezier's points in order: the first is the curve's start, the second one step on.
    EXPECT_EQ(result->Points[1].Point, TPointF(0, 0));
    // Worked example: at flatness 2, N = Round(10 / 2) = 5, and the six CreateBezier points lie at
    // x = 0, 2, 4, 6, 8 and 10. The second one is therefore at 10 / (6 - 1) = 2.
    EXPECT_NEAR(result->Points[2].Point.X, 10.0 / double(GetParam().Lines - 1), 1e-4);
  }
}

// N = Round(10 / F); N <= 1 draws one line, otherwise the N + 1 points of CreateBezier.
INSTANTIATE_TEST_SUITE_P(Table, CurveFlattening,
                         ::testing::Values(TCurveCase{1, 11}, TCurveCase{2, 6}, TCurveCase{3, 4},
                                           TCurveCase{7, 1},     // 10 / 7 = 1.43: below 1.5 F
                                           TCurveCase{20, 1},    // N = 0
                                           TCurveCase{0, 201},   // taken as 0.05
                                           TCurveCase{-3, 201},  // taken as 0.05
                                           TCurveCase{0.05f, 201}));

TEST(ConvertToPath, HugeCurveIsCappedLikeThePathsOwnFlattening) {
  const std::unique_ptr<Recording> context = NewRecording();
  TVKOZRLGraphicsPath path;
  path.MoveTo({0, 0});
  // At flatness 1 a curve 3e9 long would need billions of segments, so only the cap limits the
  // count.
  path.CurveTo({1e9f, 0}, {2e9f, 0}, {3e9f, 0});
  const std::unique_ptr<TVKOZRLRecordedPath> result = Convert(*context, path, 1);
  // The MoveTo plus the kMaxCurveSegments + 1 points CreateBezier yields for N =
  // kMaxCurveSegments.
  EXPECT_EQ(result->Points.size(), std::size_t(TVKOZRLGraphicsPath::kMaxCurveSegments) + 2);
}

TEST(ConvertToPath, CurveStartsAtTheLastEndPointAndContinuesFromItsEnd) {
  const std::unique_ptr<Recording> context = NewRecording();
  TVKOZRLGraphicsPath path;
  path.MoveTo({0, 0});
  path.LineTo({0, 5});
  path.CurveTo({0, 5.1f}, {0, 5.2f}, {0, 5.3f});  // 0.3 long: one line at flatness 1
  path.LineTo({4, 4});
  const std::unique_ptr<TVKOZRLRecordedPath> result = Convert(*context, path, 1);
  // The curve adds only its end point (0, 5.3), without repeating its start (0, 5). The next
  // LineTo carries on from that end.
  const std::vector<TVKOZRLGraphicsPathPoint> expected{
      {ppkMoveTo, {0, 0}}, {ppkLineTo, {0, 5}}, {ppkLineTo, {0, 5.3f}}, {ppkLineTo, {4, 4}}};
  EXPECT_EQ(result->Points, expected);
}

}  // namespace
}  // namespace vkozrl
