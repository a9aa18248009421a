// The drawing object's creation, state operations and change propagation, judged by what
// reaches the recording back end.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/drawing/RecordedGraphics.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PlatformServices.h"
#include "rtl/Exceptions.h"
#include "support/Colours.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

using recorded_graphics::Lines;
using recorded_graphics::RecordedGraphics;
using recorded_graphics::Recording;
using recorded_graphics::RecordingOf;

// One class reference shared by every factory row and test below.
const TVKOZRLGraphicsClass kGraphicsClass = TVKOZRLGraphics::Class();

// --- Creation

struct TCreationRow {
  const char* Name;
  std::function<TVKOZRLGraphics*(fmx::TCanvas*)> Create;
  bool Native;
  // Arguments as the back end records them, joined by semicolons.
  std::string SetSize;  // the size the back end is given
  // The highlight colours the drawing object ends up with.
  TAlphaColor HighlightColor, HighlightTextColor;
  rtl::Single BitmapScale;  // 0: no own bitmap
};

void PrintTo(const TCreationRow& ARow, std::ostream* AOut) { *AOut << ARow.Name; }

class Creation : public ::testing::TestWithParam<TCreationRow> {
 protected:
  // Only the canvas factories use it; the bitmap factories ignore it.
  fmx::TBitmap Bitmap{4, 4};
  fmx::TCanvas Canvas{Bitmap};
  // The screen of a high-density display.
  fmx::TPlatformServiceScope Screen{fmx::IFMXScreenService::IID,
                                    new fmx::THeadlessScreenService(rtl::TPointF(800, 600), 2)};
};

TEST_P(Creation, SizesTheBackEndAndHandsItFillStrokeAndFont) {
  const TCreationRow& row = GetParam();
  // Only the slot of the expected kind holds a class: the other kind would raise.
  const TVKOZRLGeneralContextClassScope general(row.Native ? nullptr : RecordingContextClass());
  // Only one of the two slots is filled, so creating the wrong kind of back end raises instead of
  // passing silently.
  const TVKOZRLNativeContextClassScope native(row.Native ? RecordingContextClass() : nullptr);
  // Each factory receives the fixture's canvas, which the bitmap factories ignore.
  const std::unique_ptr<TVKOZRLGraphics> graphics(row.Create(&Canvas));

  // The back end the drawing object created for itself.
  const Recording& context = RecordingOf(*graphics);
  // Creation sizes the back end first, then passes fill, stroke and font in that order. A back end
  // therefore has its state before the first drawing call.
  EXPECT_EQ(Lines(context),
            (std::vector<std::string>{"SetSize(" + row.SetSize + ")", "SetFill", "SetStroke", "SetFont"}));
  // Index 1 is the SetFill call, whose fill was recorded as it was passed.
  const TVKOZRLGraphicsFill& fill = *context.Calls()[1].Fill;
  EXPECT_EQ(fill.Kind(), gfkSolid);
  EXPECT_COLOUR_EQ(fill.Color(), 0xFFFFFFFFu);
  EXPECT_COLOUR_EQ(fill.ColorTo(), 0xFF808080u);
  EXPECT_COLOUR_EQ(fill.ColorMirror(), 0u);
  EXPECT_COLOUR_EQ(fill.ColorMirrorTo(), 0u);
  const TVKOZRLGraphicsStroke& stroke = *context.Calls()[2].Stroke;
  EXPECT_EQ(stroke.Kind(), gskSolid);
  EXPECT_COLOUR_EQ(stroke.Color(), 0xFFC0C0C0u);

  // Canvas factories set these colours; bitmap factories leave them 0.
  EXPECT_COLOUR_EQ(graphics->HighlightColor(), row.HighlightColor);
  EXPECT_COLOUR_EQ(graphics->HighlightTextColor(), row.HighlightTextColor);
  EXPECT_TRUE(graphics->HighlightFontStyle().Empty());
  EXPECT_COLOUR_EQ(graphics->URLColor(), 0xFF0000FFu);
  EXPECT_TRUE(graphics->URLUnderline());
  EXPECT_FALSE(graphics->OptimizedHTMLDrawing());
  // A scale of 0 marks the canvas factories, which draw on the canvas they were given.
  if (row.BitmapScale == 0) {
    EXPECT_EQ(graphics->Bitmap(), nullptr);
    EXPECT_EQ(graphics->GetCanvas(), &Canvas);
  } else {
    // Bitmap factories make their own 30 x 20 bitmap and draw on its canvas.
    ASSERT_NE(graphics->Bitmap(), nullptr);
    EXPECT_EQ(graphics->Bitmap()->Width(), 30);
    EXPECT_EQ(graphics->Bitmap()->Height(), 20);
    // 1 without high DPI; 2, the headless screen's scale, with high DPI and for the native bitmap
    // factory.
    EXPECT_EQ(graphics->Bitmap()->BitmapScale(), row.BitmapScale);
    EXPECT_EQ(graphics->GetCanvas(), graphics->Bitmap()->Canvas());
  }
}

// The canvas factories give the back end the size 1 x 1, and the bitmap factories give it the
// bitmap's size.
INSTANTIATE_TEST_SUITE_P(
    Factories, Creation,
    ::testing::Values(TCreationRow{"Create", [](fmx::TCanvas* C) { return kGraphicsClass.Create(C, false); }, false,
                                   "1;1", 0xFF0000FF, 0xFFFFFFFF, 0},
                      TCreationRow{"CreateNative", [](fmx::TCanvas* C) { return kGraphicsClass.CreateNative(C); }, true,
                                   "1;1", 0xFF0000FF, 0xFFFFFFFF, 0},
                      // The bitmap constructors leave the highlight colours 0.
                      TCreationRow{
                          "CreateBitmapCanvas",
                          [](fmx::TCanvas*) { return kGraphicsClass.CreateBitmapCanvas(30, 20, false, false); }, false,
                          "30;20", 0, 0, 1},
                      // High DPI: the screen's scale.
                      TCreationRow{"CreateBitmapCanvasHighDPI",
                                   [](fmx::TCanvas*) { return kGraphicsClass.CreateBitmapCanvas(30, 20, false, true); },
                                   false, "30;20", 0, 0, 2},
                      TCreationRow{"CreateNativeBitmapCanvas",
                                   [](fmx::TCanvas*) { return kGraphicsClass.CreateNativeBitmapCanvas(30, 20); }, true,
                                   "30;20", 0, 0, 2}));

TEST(GraphicsCreation, WithoutABackEndClassRaisesAndNamesTheKind) {
  const TVKOZRLGeneralContextClassScope general(nullptr);
  const TVKOZRLNativeContextClassScope native(nullptr);
  EXPECT_THROW(
      {
        try {
          // A native request with both slots empty.
          kGraphicsClass.Create(nullptr, true);
        } catch (const rtl::EInvalidOperation& e) {
          EXPECT_EQ(e.Message(), u"TVKOZRLGraphics: no native drawing back end is installed.");
          // Rethrown so that EXPECT_THROW still sees the exception type after the message has been
          // checked.
          throw;
        }
      },
      rtl::EInvalidOperation);
  // The bitmap factory also needs a general back end and raises without one.
  EXPECT_THROW(kGraphicsClass.CreateBitmapCanvas(2, 2, false, false), rtl::EInvalidOperation);
  // A class reference holding no class also raises rather than creating anything.
  EXPECT_THROW(TVKOZRLGraphicsClass(nullptr).Create(nullptr, false), rtl::EInvalidOperation);
}

// A descendant whose general creation step is replaced.
class TCountingGraphics : public TVKOZRLGraphics {
  RTL_CLASS(TCountingGraphics, TVKOZRLGraphics)

 public:
  int Creations = 0;
  bool CreatedNative = false;

 protected:
  TCountingGraphics() = default;
  using inherited::Create;
  void Create(fmx::TCanvas* ACanvas, bool ANative) override {
    // The inherited step runs first, so the counters change only after the base setup has
    // succeeded.
    inherited::Create(ACanvas, ANative);
    ++Creations;
    CreatedNative = ANative;
  }
};

TEST(GraphicsCreation, NamedFactoriesRunTheDescendantsSteps) {
  // Only the native slot is filled, which is all that CreateNative needs.
  const TVKOZRLNativeContextClassScope native(RecordingContextClass());
  const std::unique_ptr<TVKOZRLGraphics> graphics(
      TVKOZRLGraphicsClass(TCountingGraphics::Class()).CreateNative(nullptr));
  const auto& counting = *rtl::As<TCountingGraphics>(graphics.get());
  // The named factory runs the overridden step exactly once, passing true for native.
  EXPECT_EQ(counting.Creations, 1);
  EXPECT_TRUE(counting.CreatedNative);
}

// --- Change propagation

class GraphicsState : public ::testing::Test, public RecordedGraphics {};

TEST_F(GraphicsState, ChangingTheFillInPlaceReachesTheBackEndOnce) {
  Graphics().Fill()->SetColor(0xFFFF0000);
  // The log holds only SetFill: the fixture's log starts empty after creation, and each in-place
  // edit sends one notification.
  ASSERT_EQ(Calls(), std::vector<std::string>{"SetFill"});
  EXPECT_COLOUR_EQ(Context().Calls()[0].Fill->Color(), 0xFFFF0000u);
  // Stroke and font edits likewise send one call each, in the order they are made.
  Graphics().Stroke()->SetWidth(3);
  Graphics().Font()->SetName(u"Serif");
  ASSERT_EQ(Calls(), (std::vector<std::string>{"SetFill", "SetStroke", "SetFont"}));
  EXPECT_EQ(Context().Calls()[1].Stroke->Width(), 3);
  EXPECT_EQ(Context().Calls()[2].Font->Name(), u"Serif");
}

// The own fill is assigned to itself on every change: its content stays.
TEST_F(GraphicsState, OwnFillKeepsGradientItemsAndTextureThroughItsChanges) {
  fmx::TBitmap texture(3, 2);
  // The texture is a local; it outlives every use here, since the drawing object is torn down with
  // the fixture.
  Graphics().Fill()->SetTexture(&texture);
  Graphics().Fill()->AddGradientItem(0xFF00FF00, 0);
  Graphics().Fill()->AddGradientItem(0xFF0000FF, 1);
  const TVKOZRLGraphicsFill& own = *Graphics().Fill();
  ASSERT_EQ(own.GradientItems().size(), 2u);
  EXPECT_EQ(own.GradientItems()[1].Color, 0xFF0000FFu);
  EXPECT_EQ(own.Texture()->Width(), 3);
  // The last SetFill carries the same gradient items and texture, so neither was lost when the
  // fill was reassigned.
  const TVKOZRLGraphicsFill& passed = *Context().Calls().back().Fill;
  EXPECT_EQ(passed.GradientItems(), own.GradientItems());
  EXPECT_EQ(passed.Texture()->Width(), 3);
}

struct TSetterRow {
  const char* Name;
  std::function<void(TVKOZRLGraphics&)> Set;
  std::string Call;  // what the back end receives
  // Checks that the drawing object's own fill, stroke or font holds the value afterwards.
  std::function<bool(const TVKOZRLGraphics&)> OwnObjectTookIt;
};

void PrintTo(const TSetterRow& ARow, std::ostream* AOut) { *AOut << ARow.Name; }

class StateSetter : public GraphicsState, public ::testing::WithParamInterface<TSetterRow> {};

TEST_P(StateSetter, PassesTheValueOnceAndCopiesIt) {
  GetParam().Set(Graphics());
  // Each single-value setter reaches the back end as its own named call, not as a whole SetFill,
  // SetStroke or SetFont.
  EXPECT_EQ(Calls(), std::vector<std::string>{GetParam().Call});
  EXPECT_TRUE(GetParam().OwnObjectTookIt(Graphics()));
}

// Enumerations print as ordinals and colours with a $ prefix. Font styles print as the set of
// ordinals, here fsBold as 0 and fsUnderline as 2.
INSTANTIATE_TEST_SUITE_P(
    Table, StateSetter,
    ::testing::Values(
        TSetterRow{"SetFillKind", [](TVKOZRLGraphics& G) { G.SetFillKind(gfkGradient); }, "SetFillKind(2)",
                   [](const TVKOZRLGraphics& G) { return G.Fill()->Kind() == gfkGradient; }},
        TSetterRow{"SetFillColor", [](TVKOZRLGraphics& G) { G.SetFillColor(0xFF112233); }, "SetFillColor($FF112233)",
                   [](const TVKOZRLGraphics& G) { return G.Fill()->Color() == 0xFF112233; }},
        TSetterRow{"SetFontColor", [](TVKOZRLGraphics& G) { G.SetFontColor(0xFF445566); }, "SetFontColor($FF445566)",
                   [](const TVKOZRLGraphics& G) { return G.Font()->Color() == 0xFF445566; }},
        TSetterRow{"SetFontName", [](TVKOZRLGraphics& G) { G.SetFontName(u"Serif"); }, "SetFontName(Serif)",
                   [](const TVKOZRLGraphics& G) { return G.Font()->Name() == u"Serif"; }},
        // The Integer size becomes the font's Single size.
        TSetterRow{"SetFontSize", [](TVKOZRLGraphics& G) { G.SetFontSize(20); }, "SetFontSize(20)",
                   [](const TVKOZRLGraphics& G) { return G.Font()->Size() == 20; }},
        TSetterRow{"SetFontStyles",
                   [](TVKOZRLGraphics& G) {
                     G.SetFontStyles({fmx::fsBold, fmx::fsUnderline});
                   },
                   "SetFontStyles([0,2])",
                   [](const TVKOZRLGraphics& G) {
                     return G.Font()->Style() == fmx::TFontStyles{fmx::fsBold, fmx::fsUnderline};
                   }},
        TSetterRow{"SetStrokeKind", [](TVKOZRLGraphics& G) { G.SetStrokeKind(gskDot); }, "SetStrokeKind(3)",
                   [](const TVKOZRLGraphics& G) { return G.Stroke()->Kind() == gskDot; }},
        TSetterRow{"SetStrokeColor", [](TVKOZRLGraphics& G) { G.SetStrokeColor(0xFF778899); },
                   "SetStrokeColor($FF778899)",
                   [](const TVKOZRLGraphics& G) { return G.Stroke()->Color() == 0xFF778899; }},
        TSetterRow{"SetStrokeWidth", [](TVKOZRLGraphics& G) { G.SetStrokeWidth(2.5f); }, "SetStrokeWidth(2.5)",
                   [](const TVKOZRLGraphics& G) { return G.Stroke()->Width() == 2.5f; }}));

TEST_F(GraphicsState, WholeObjectSettersCopyTheirArgument) {
  std::unique_ptr<TVKOZRLGraphicsFill> fill(rtl::New<TVKOZRLGraphicsFill>(gfkGradient, 0xFF010203));
  std::unique_ptr<TVKOZRLGraphicsStroke> stroke(rtl::New<TVKOZRLGraphicsStroke>(gskDash, 0xFF040506));
  std::unique_ptr<TVKOZRLGraphicsFont> font(rtl::New<TVKOZRLGraphicsFont>());
  font->SetColor(0xFF070809);
  // The argument objects stay owned by the test, and the drawing object keeps copies of their
  // values.
  Graphics().SetFill(fill.get());
  Graphics().SetStroke(stroke.get());
  Graphics().SetFont(font.get());
  // Each whole-object setter sends exactly one matching call.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"SetFill", "SetStroke", "SetFont"}));
  EXPECT_COLOUR_EQ(Graphics().Fill()->Color(), 0xFF010203u);
  EXPECT_EQ(Graphics().Fill()->Kind(), gfkGradient);
  EXPECT_COLOUR_EQ(Graphics().Stroke()->Color(), 0xFF040506u);
  EXPECT_COLOUR_EQ(Graphics().Font()->Color(), 0xFF070809u);
}

struct TForwardRow {
  const char* Name;
  std::function<void(TVKOZRLGraphics&)> Call;
  std::string Expected;
};

void PrintTo(const TForwardRow& ARow, std::ostream* AOut) { *AOut << ARow.Name; }

class Forwarding : public GraphicsState, public ::testing::WithParamInterface<TForwardRow> {};

TEST_P(Forwarding, ReachesTheBackEndUnchanged) {
  GetParam().Call(Graphics());
  // Exactly one call, with the name and arguments the back end receives.
  EXPECT_EQ(Calls(), std::vector<std::string>{GetParam().Expected});
}

INSTANTIATE_TEST_SUITE_P(
    Table, Forwarding,
    ::testing::Values(TForwardRow{"GetMatrix", [](TVKOZRLGraphics& G) { G.GetMatrix(); }, "GetMatrix"},
                      TForwardRow{"SetMatrix", [](TVKOZRLGraphics& G) { G.SetMatrix(MatrixCreateTranslation(3, 4)); },
                                  "SetMatrix(1,0,0,1,3,4)"},
                      TForwardRow{"BeginScene", [](TVKOZRLGraphics& G) { G.BeginScene(); }, "BeginScene"},
                      TForwardRow{"EndScene", [](TVKOZRLGraphics& G) { G.EndScene(); }, "EndScene"},
                      TForwardRow{"BeginPrinting", [](TVKOZRLGraphics& G) { G.BeginPrinting(); }, "BeginPrinting"},
                      TForwardRow{"EndPrinting", [](TVKOZRLGraphics& G) { G.EndPrinting(); }, "EndPrinting"},
                      TForwardRow{"StartSpecialPen", [](TVKOZRLGraphics& G) { G.StartSpecialPen(); },
                                  "StartSpecialPen"},
                      TForwardRow{"StopSpecialPen", [](TVKOZRLGraphics& G) { G.StopSpecialPen(); }, "StopSpecialPen"}));

TEST_F(GraphicsState, GetMatrixAnswersTheBackEndsMatrix) {
  Graphics().SetMatrix(MatrixCreateScaling(2, 3));
  // The recording back end keeps the matrix it was given, and GetMatrix returns it unchanged.
  EXPECT_EQ(Graphics().GetMatrix(), MatrixCreateScaling(2, 3));
}

// --- Saved states

TEST_F(GraphicsState, FullStateBringsBackFillStrokeAndFont) {
  Graphics().Fill()->SetColor(0xFFFF0000);
  Graphics().Stroke()->SetWidth(4);
  Graphics().Font()->SetName(u"Serif");
  // The log is cleared so that SaveState's call can be checked on its own.
  Context().ClearCalls();
  // With false, the state takes copies of the fill, stroke and font that were current when it was
  // saved.
  const std::unique_ptr<TVKOZRLGraphicsSaveState> state = Graphics().SaveState(false);
  EXPECT_EQ(Calls(), std::vector<std::string>{"SaveState"});
  EXPECT_COLOUR_EQ(state->Fill()->Color(), 0xFFFF0000u);
  EXPECT_EQ(state->Stroke()->Width(), 4);
  EXPECT_EQ(state->Font()->Name(), u"Serif");

  // These changes come after the save, so they must not show up in the state.
  Graphics().Fill()->SetColor(0xFF00FF00);
  Graphics().Stroke()->SetWidth(1);
  Graphics().Font()->SetName(u"Mono");
  Context().ClearCalls();
  // The own objects are set first, one notification each, and the back end's RestoreState comes
  // last.
  Graphics().RestoreState(state.get(), false);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"SetFill", "SetStroke", "SetFont", "RestoreState"}));
  EXPECT_COLOUR_EQ(Graphics().Fill()->Color(), 0xFFFF0000u);
  EXPECT_EQ(Graphics().Stroke()->Width(), 4);
  EXPECT_EQ(Graphics().Font()->Name(), u"Serif");
}

TEST_F(GraphicsState, CanvasOnlyStateLeavesFillStrokeAndFontAlone) {
  Graphics().Fill()->SetColor(0xFFFF0000);
  Context().ClearCalls();
  // With true, only the back end's state is saved.
  const std::unique_ptr<TVKOZRLGraphicsSaveState> state = Graphics().SaveState(true);
  // Not copied: the state's fill keeps its own default.
  EXPECT_COLOUR_EQ(state->Fill()->Color(), 0xFFFFFFFFu);
  Graphics().Fill()->SetColor(0xFF00FF00);
  Context().ClearCalls();
  Graphics().RestoreState(state.get(), true);
  // Fill, stroke and font are not touched, so only RestoreState reaches the back end.
  EXPECT_EQ(Calls(), std::vector<std::string>{"RestoreState"});
  EXPECT_COLOUR_EQ(Graphics().Fill()->Color(), 0xFF00FF00u);
}

TEST_F(GraphicsState, RestoringNoStateDoesNothing) {
  // A null state sends no call and changes nothing.
  Graphics().RestoreState(nullptr, false);
  EXPECT_TRUE(Calls().empty());
}

// --- Assign

TEST_F(GraphicsState, AssignTakesOverWithOneNotificationEach) {
  // A second fixture object with its own back end, so only this fixture's log is checked below.
  RecordedGraphics source;
  source.Graphics().Fill()->SetColor(0xFF123456);
  // The gradient item must travel through Assign along with the colours.
  source.Graphics().Fill()->AddGradientItem(0xFF00FF00, 0.5f);
  source.Graphics().Stroke()->SetColor(0xFF654321);
  source.Graphics().Stroke()->SetWidth(5);
  source.Graphics().Font()->SetName(u"Serif");
  source.Graphics().Font()->SetColor(0xFF0000FF);
  // Many field changes on the source still arrive as one SetFill, one SetStroke and one SetFont.
  Graphics().Assign(&source.Graphics());
  ASSERT_EQ(Calls(), (std::vector<std::string>{"SetFill", "SetStroke", "SetFont"}));
  const std::vector<TVKOZRLRecordedCall>& calls = Context().Calls();
  EXPECT_COLOUR_EQ(calls[0].Fill->Color(), 0xFF123456u);
  EXPECT_EQ(calls[0].Fill->GradientItems().size(), 1u);
  EXPECT_COLOUR_EQ(calls[1].Stroke->Color(), 0xFF654321u);
  EXPECT_EQ(calls[1].Stroke->Width(), 5);
  EXPECT_EQ(calls[2].Font->Name(), u"Serif");
  EXPECT_COLOUR_EQ(calls[2].Font->Color(), 0xFF0000FFu);
}

TEST_F(GraphicsState, AssignOfNilChangesNothing) {
  // A null source is ignored, and the fill keeps its default colour.
  Graphics().Assign(nullptr);
  EXPECT_TRUE(Calls().empty());
  EXPECT_COLOUR_EQ(Graphics().Fill()->Color(), 0xFFFFFFFFu);
}

// --- Class operations object

// A descendant that reads red as green: ColorToHTML follows it.
class TGreenForRedGraphics : public TVKOZRLGraphics {
  RTL_CLASS(TGreenForRedGraphics, TVKOZRLGraphics)

 public:
  // Every read of the red channel returns the green one instead.
  rtl::Byte GetColorRed(TAlphaColor AColor) const override { return GetColorGreen(AColor); }

 protected:
  TGreenForRedGraphics() = default;
};

TEST(GraphicsClassOperations, DispatchThroughTheClassTheyWereReachedFor) {
  // No back end is needed for class operations.
  const TVKOZRLGeneralContextClassScope general(nullptr);
  // The channels are read in the order red, green, blue: 0xFF112233 gives #112233.
  EXPECT_EQ(TVKOZRLGraphics::Of(TVKOZRLGraphics::Class()).ColorToHTML(0xFF112233), u"#112233");
  // With red read as green, the 0x22 channel appears twice, which gives #222233.
  EXPECT_EQ(TVKOZRLGraphics::Of(TGreenForRedGraphics::Class()).ColorToHTML(0xFF112233), u"#222233");
  // Of returns the same object each time for a given class.
  EXPECT_EQ(&TVKOZRLGraphics::Of(TVKOZRLGraphics::Class()), &TVKOZRLGraphics::Of(TVKOZRLGraphics::Class()));
  // A null class reference raises instead of returning an object.
  EXPECT_THROW(TVKOZRLGraphics::Of(nullptr), rtl::EInvalidOperation);
}

}  // namespace
}  // namespace vkozrl
