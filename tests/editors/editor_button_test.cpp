// The editor button driven as a user drives it (pointer, Alt with a character, toggles in a
// group) on a form, and what it paints on the recording back end.
#include "editors/FMX.VKOZRLEditorButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EditorTesting.h"
#include "rtl/Rtti.h"
#include "rtl/Utf8.h"

namespace vkozrl {
namespace {

using testing::TButtonForm;

TEST(EditorButton, ANewButtonIs80By25WithFourRoundedCornersAndNoAccelerator) {
  TButtonForm f;
  TVKOZRLEditorButton* b = f.Add(0);
  EXPECT_EQ(b->Width(), 80);
  EXPECT_EQ(b->Height(), 25);
  EXPECT_EQ(b->Text(), u"Button");
  EXPECT_EQ(b->ButtonPosition(), ebpAlone);
  EXPECT_EQ(b->ButtonPositionCorners(), (TVKOZRLGraphicsCorners{gcTopLeft, gcTopRight, gcBottomLeft, gcBottomRight}));
  EXPECT_EQ(b->Appearance()->Rounding(), 6);
  EXPECT_EQ(b->Appearance()->SelectionLineWidth(), 4);
  EXPECT_EQ(b->GetAcceleratorChar(), 0);
  EXPECT_EQ(b->GetAcceleratorCharIndex(), 0);
  EXPECT_FALSE(b->CanTriggerAcceleratorKey());
  // The looks: "#4edbfa" and "#1BADF8" are the hover and down colours.
  const TVKOZRLEditorButtonAppearance& a = *b->Appearance();
  EXPECT_EQ(a.Fill()->Color(), 0xFFFFFFFFu);
  EXPECT_EQ(a.Stroke()->Color(), 0xFFC0C0C0u);
  EXPECT_EQ(a.DisabledStroke()->Color(), 0xFFA0A0A0u);
  EXPECT_EQ(a.DisabledFont()->Color(), 0xFFA0A0A0u);
  EXPECT_EQ(a.HoverFill()->Color(), 0xFF4EDBFAu);
  EXPECT_EQ(a.HoverStroke()->Color(), 0xFF1BADF8u);
  EXPECT_EQ(a.DownFill()->Color(), 0xFF1BADF8u);
  EXPECT_EQ(a.DownStroke()->Color(), 0xFF4EDBFAu);
  EXPECT_EQ(a.SelectedFill()->Color(), 0xFF1BADF8u);
  EXPECT_EQ(a.SelectedStroke()->Color(), 0xFF1BADF8u);
}

TEST(EditorButton, ButtonPositionDecidesTheRoundedCorners) {
  struct Row {
    TVKOZRLEditorButtonPosition Position;
    TVKOZRLGraphicsCorners Corners;
  } const rows[] = {
      {ebpAlone, {gcTopLeft, gcTopRight, gcBottomLeft, gcBottomRight}},
      {ebpLeft, {gcTopLeft, gcBottomLeft}},
      {ebpTop, {gcTopLeft, gcTopRight}},
      {ebpCenter, {}},
      {ebpRight, {gcTopRight, gcBottomRight}},
      {ebpBottom, {gcBottomLeft, gcBottomRight}},
      {TVKOZRLEditorButtonPosition(9), {gcTopLeft, gcTopRight, gcBottomLeft, gcBottomRight}},  // unknown: alone
  };
  for (const Row& row : rows) {
    TButtonForm f;
    TVKOZRLEditorButton* b = f.Add(0);
    b->SetButtonPosition(row.Position);
    EXPECT_EQ(b->ButtonPositionCorners(), row.Corners) << int(row.Position);
  }
}

TEST(EditorButton, TheFirstAmpersandMarksTheAcceleratorCharacter) {
  struct Row {
    const char16_t* Text;
    rtl::Integer Position;
    rtl::Char Char;
  } const rows[] = {
      {u"&Open", 1, u'o'},   // lower case
      {u"&Ärger", 1, u'ä'},  // folded outside ASCII too
      {u"Sa&ve", 3, u'v'},   // inside
      {u"Open", 0, 0},       // none
      {u"Open&", 5, 0},      // nothing follows the "&"
      {u"&&Open", 1, u'&'},  // no escape: the second "&" is the character
      {u"A&b&c", 2, u'b'},   // only the first counts
      {u"", 0, 0},           // empty
  };
  TButtonForm f;
  TVKOZRLEditorButton* b = f.Add(0);
  for (const Row& row : rows) {
    b->SetText(u"x");  // a change, so every row's text is stored
    b->SetText(row.Text);
    EXPECT_EQ(b->GetAcceleratorCharIndex(), row.Position) << rtl::StringToUtf8(row.Text);
    EXPECT_EQ(b->GetAcceleratorChar(), row.Char) << rtl::StringToUtf8(row.Text);
  }
}

TEST(EditorButton, AnAcceleratorCanFireOnlyWhileTheButtonIsVisibleAndEnabled) {
  TButtonForm f;
  TVKOZRLEditorButton* b = f.Add(0);
  b->SetText(u"&Open");
  EXPECT_TRUE(b->CanTriggerAcceleratorKey());
  b->SetVisible(false);
  EXPECT_FALSE(b->CanTriggerAcceleratorKey());
  b->SetVisible(true);
  b->SetEnabled(false);
  EXPECT_FALSE(b->CanTriggerAcceleratorKey());
}

// Alt with the character fires OnHandleAcceleratorKey, or OnClick without one; it neither
// toggles nor hands ModalResult to the form.
TEST(EditorButton, AltWithTheAcceleratorFiresTheButtonsEvent) {
  for (bool ownHandler : {true, false}) {
    TButtonForm f;
    TVKOZRLEditorButton* b = f.Add(0);
    b->SetText(u"&Open");
    b->SetToggle(true);
    b->SetModalResult(fmx::mrOk);
    std::string fired;
    b->SetOnClick([&](rtl::TObject* Sender) { fired += Sender == b ? "click " : "? "; });
    b->SetOnButtonClick([&](rtl::TObject*) { fired += "button "; });
    if (ownHandler) b->SetOnHandleAcceleratorKey([&](rtl::TObject* Sender) { fired += Sender == b ? "key " : "? "; });
    f.Alt(u'O');
    EXPECT_EQ(fired, ownHandler ? "key " : "click ");
    EXPECT_FALSE(b->Selected());
    EXPECT_EQ(f.Form->ModalResult(), fmx::mrNone);
  }
}

// The plain key and the shifted one both reach a letter outside ASCII.
TEST(EditorButton, AnAcceleratorOutsideASCIIFiresInEitherCase) {
  for (const rtl::Char typed : {u'ä', u'Ä'}) {
    TButtonForm f;
    TVKOZRLEditorButton* b = f.Add(0);
    b->SetText(u"&Ärger");
    int fired = 0;
    b->SetOnHandleAcceleratorKey([&](rtl::TObject*) { ++fired; });
    f.Alt(typed);
    EXPECT_EQ(fired, 1) << int(typed);
  }
}

// Three toggle buttons of the group "kind" and one plain member on the panel, one toggle of
// the group on another parent.
TEST(EditorButton, TogglesOfAGroupUnderOneParentUnselectEachOther) {
  TButtonForm f;
  TVKOZRLEditorButton* b[4] = {f.Add(0), f.Add(1), f.Add(2), f.Add(3)};
  auto* elsewhere = rtl::New<fmx::TPanel>(f.Form.get());
  elsewhere->SetParent(f.Form.get());
  elsewhere->SetBounds(0, 100, 400, 100);
  TVKOZRLEditorButton* away = f.Add(0, elsewhere);
  for (TVKOZRLEditorButton* button : {b[0], b[1], b[2], b[3], away}) {
    button->SetGroupName(u"kind");
    button->SetToggle(button != b[3]);
  }
  b[3]->SetSelected(true);  // not a toggle: never cleared by the others
  away->SetSelected(true);  // another parent: never touched
  b[0]->SetSelected(true);  // code selects too, and clears the group
  auto selected = [&] {
    std::string s;
    for (TVKOZRLEditorButton* button : {b[0], b[1], b[2], b[3], away}) s += button->Selected() ? '1' : '0';
    return s;
  };
  EXPECT_EQ(selected(), "10011");
  f.Click(*b[1]);
  EXPECT_EQ(selected(), "01011");
  f.Click(*b[1]);  // the selected member unselects itself: none left
  EXPECT_EQ(selected(), "00011");
  b[2]->SetGroupName(u"Kind");  // case counts
  f.Click(*b[2]);
  f.Click(*b[0]);
  EXPECT_EQ(selected(), "10111");
}

// The user's click fires the events; a value set in code fires none.
TEST(EditorButton, AClickHandsTheModalResultToTheFormBeforeOnButtonClick) {
  TButtonForm f;
  TVKOZRLEditorButton* b = f.Add(0);
  b->SetModalResult(fmx::mrOk);
  std::vector<std::string> events;
  b->SetOnButtonClick([&](rtl::TObject* Sender) {
    EXPECT_EQ(Sender, b);
    events.push_back("button click, form answered " + std::to_string(f.Form->ModalResult()));
  });
  b->SetSelected(true);
  b->SetSelected(false);
  b->SetText(u"&OK");
  EXPECT_TRUE(events.empty());
  f.Click(*b);
  EXPECT_EQ(events, (std::vector<std::string>{"button click, form answered 1"}));
}

TEST(EditorButton, AReleaseWithoutAPressOnTheButtonClicksNothingButStillToggles) {
  TButtonForm f;
  TVKOZRLEditorButton* b = f.Add(0);
  b->SetModalResult(fmx::mrOk);
  b->SetToggle(true);
  int clicks = 0;
  b->SetOnButtonClick([&](rtl::TObject*) { ++clicks; });
  f.Release(*b);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(f.Form->ModalResult(), fmx::mrNone);
  EXPECT_TRUE(b->Selected());
}

TEST(EditorButton, ADisabledButtonNeitherHoversNorGoesDownNorClicks) {
  TButtonForm f;
  TVKOZRLEditorButton* b = f.Add(0);
  b->SetEnabled(false);
  b->SetToggle(true);
  int clicks = 0;
  b->SetOnButtonClick([&](rtl::TObject*) { ++clicks; });
  f.Click(*b);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(b->Selected());
}

TEST(EditorButton, ChangeDPIScaleScalesRoundingLineFontsAndStrokes) {
  TButtonForm f;
  TVKOZRLEditorButton* b = f.Add(0);
  TVKOZRLEditorButtonAppearance& a = *b->Appearance();
  const rtl::Integer height = a.Font()->Height();
  int changes = 0;
  a.SetOnChanged([&](rtl::TObject*) { ++changes; });
  b->ChangeDPIScale(192, 96);
  EXPECT_EQ(a.Rounding(), 12);
  EXPECT_EQ(a.SelectionLineWidth(), 8);
  for (TVKOZRLGraphicsFont* font : {a.Font(), a.HoverFont(), a.DownFont(), a.SelectedFont(), a.DisabledFont()})
    EXPECT_EQ(font->Height(), 2 * height);
  for (TVKOZRLGraphicsStroke* stroke :
       {a.Stroke(), a.HoverStroke(), a.DownStroke(), a.SelectedStroke(), a.DisabledStroke()})
    EXPECT_EQ(stroke->Width(), 2);
  EXPECT_EQ(changes, 5);     // the five strokes only: sizes are written without an event
  b->ChangeDPIScale(96, 0);  // a zero divisor changes nothing
  EXPECT_EQ(a.Rounding(), 12);
  EXPECT_EQ(a.Stroke()->Width(), 2);
}

TEST(EditorButton, AppearanceAssignCopiesTheLooksButNotTheTextAlignment) {
  TButtonForm f;
  TVKOZRLEditorButton* from = f.Add(0);
  TVKOZRLEditorButton* to = f.Add(1);
  from->Appearance()->SetRounding(3);
  from->Appearance()->SetSelectionLine(true);
  from->Appearance()->SetTextAlignHorizontal(gtaTrailing);
  from->Appearance()->HoverFill()->SetColor(0xFF112233);
  to->SetAppearance(from->Appearance());
  EXPECT_EQ(to->Appearance()->Rounding(), 3);
  EXPECT_TRUE(to->Appearance()->SelectionLine());
  EXPECT_EQ(to->Appearance()->TextAlignHorizontal(), gtaCenter);
  EXPECT_EQ(to->Appearance()->HoverFill()->Color(), 0xFF112233u);
}

// --- Painting, on the recording back end (characters 8 wide, lines 16 high)

// The face takes the first look that applies; a selection line keeps the normal face.
// The button's own properties in their order, with the control's Hint, ShowHint and OnClick
// among them; the bitmap margins are streamed through their own published sides.
TEST(EditorButton, PublishesItsPropertiesInOrderWithTheControlsHintAndOnClick) {
  testing::TButtonForm f;
  TVKOZRLEditorButton* button = f.Add(0);
  const std::vector<std::u16string> own = {u"Appearance",
                                           u"DisabledBitmap",
                                           u"GroupName",
                                           u"Text",
                                           u"Toggle",
                                           u"Selected",
                                           u"Bitmap",
                                           u"BitmapMargins",
                                           u"ButtonPosition",
                                           u"ModalResult",
                                           u"ShowHint",
                                           u"OnButtonClick",
                                           u"OnHandleAcceleratorKey"};
  std::vector<std::u16string> names;
  for (const rtl::TPropInfo* info : rtl::GetPropList(TVKOZRLEditorButton::Class())) names.push_back(info->Name);
  std::vector<std::u16string> ownFound;
  for (const std::u16string& name : names)
    if (std::find(own.begin(), own.end(), name) != own.end()) ownFound.push_back(name);
  EXPECT_EQ(ownFound, own);
  for (const char16_t* name : {u"Hint", u"OnClick"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << rtl::StringToUtf8(name);

  const rtl::TPropInfo* margins = rtl::GetPropInfo(TVKOZRLEditorButton::Class(), u"BitmapMargins");
  ASSERT_NE(margins, nullptr);
  rtl::TObject* object = rtl::GetObjectProp(button, margins);
  EXPECT_EQ(object, button->BitmapMargins());
  const rtl::TPropInfo* left = rtl::GetPropInfo(TVKOZRLMargins::Class(), u"Left");
  ASSERT_NE(left, nullptr);
  EXPECT_TRUE(rtl::IsDefaultPropValue(object, left));  // 0 is not stored
  int repaints = button->RepaintCount();
  rtl::SetFloatProp(object, left, 4);
  EXPECT_EQ(button->BitmapMargins()->Left(), 4);
  EXPECT_FALSE(rtl::IsDefaultPropValue(object, left));
  EXPECT_GT(button->RepaintCount(), repaints);
  const rtl::TPropInfo* showHint = rtl::GetPropInfo(TVKOZRLEditorButton::Class(), u"ShowHint");
  rtl::SetOrdProp(button, showHint, 1);
  EXPECT_TRUE(button->ShowHint());
}

TEST(EditorButtonPaint, TheFaceShowsTheState) {
  struct Row {
    const char* Why;
    bool Hover, Down, Selected, Enabled, SelectionLine;
    const char* Face;
    const char* Border;
  } const rows[] = {
      {"normal", false, false, false, true, false, "FFFFFFFF", "FFC0C0C0"},
      {"hover", true, false, false, true, false, "FF4EDBFA", "FF1BADF8"},
      {"down beats hover", true, true, false, true, false, "FF1BADF8", "FF4EDBFA"},
      {"selected beats down", true, true, true, true, false, "FF1BADF8", "FF1BADF8"},
      {"disabled beats all", true, false, true, false, false, "FF102030", "FFA0A0A0"},
      {"a selection line keeps the normal face", true, true, true, true, true, "FFFFFFFF", "FFC0C0C0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Why);
    TButtonForm f;
    TVKOZRLEditorButton* b = f.Add(0);
    b->Appearance()->DisabledFill()->SetColor(0xFF102030);
    b->SetText(u"");
    b->Appearance()->SetSelectionLine(row.SelectionLine);
    b->SetSelected(row.Selected);
    if (row.Hover) f.Form->MouseMove({}, f.Middle(*b).X, f.Middle(*b).Y);
    if (row.Down) f.Press(*b);
    b->SetEnabled(row.Enabled);
    const std::vector<std::string> calls = testing::PaintCalls(*b);
    // Radius 6 at all four corners, the rectangle grown to whole pixels (mode 2).
    const std::string shape = "0,0,80,25;6;[0,1,2,3];2";
    ASSERT_FALSE(testing::CallsNamed(calls, "FillRoundRect").empty());
    ASSERT_FALSE(testing::CallsNamed(calls, "DrawRoundRect").empty());
    EXPECT_EQ(testing::CallsNamed(calls, "FillRoundRect")[0], "FillRoundRect " + shape + " fill " + row.Face);
    EXPECT_EQ(testing::CallsNamed(calls, "DrawRoundRect")[0],
              "DrawRoundRect " + shape + " stroke " + row.Border + " 1");
  }
}

TEST(EditorButtonPaint, HalfTheHeightLimitsTheRadius) {
  TButtonForm f;
  TVKOZRLEditorButton* b = f.Add(0);
  b->SetText(u"");
  b->SetHeight(8);
  EXPECT_EQ(testing::CallsNamed(testing::PaintCalls(*b), "FillRoundRect"),
            std::vector<std::string>{"FillRoundRect 0,0,80,8;4;[0,1,2,3];2 fill FFFFFFFF"});
}

// A hovered 80 x 25 button with a selection line: the bar is trunc(4) high above the
// 1-unit border (bottom 24, top 20), its radius round(min(6 / 2, 4 / 2)) = 2, and a rounded
// end is shortened by that radius.
TEST(EditorButtonPaint, TheSelectionLineRunsAlongTheBottomEdge) {
  struct Row {
    TVKOZRLEditorButtonPosition Position;
    const char* Bar;
  } const rows[] = {
      {ebpAlone, "FillRoundRect 2,20,78,24;2;[0,1,2,3];2 fill FF4EDBFA"},
      {ebpLeft, "FillRoundRect 2,20,80,24;2;[0,2];2 fill FF4EDBFA"},
      {ebpCenter, "FillRoundRect 0,20,80,24;2;[];2 fill FF4EDBFA"},
      {ebpRight, "FillRoundRect 0,20,78,24;2;[1,3];2 fill FF4EDBFA"},
      {ebpTop, "FillRoundRect 0,20,80,24;2;[0,1];2 fill FF4EDBFA"},
  };
  for (const Row& row : rows) {
    TButtonForm f;
    TVKOZRLEditorButton* b = f.Add(0);
    b->SetText(u"");
    b->SetButtonPosition(row.Position);
    b->Appearance()->SetSelectionLine(true);
    f.Form->MouseMove({}, f.Middle(*b).X, f.Middle(*b).Y);
    const std::vector<std::string> fills = testing::CallsNamed(testing::PaintCalls(*b), "FillRoundRect");
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[1], row.Bar);
  }
}

// "Open" is 32 wide and 16 high here; with the rounding 6 the text box is the button less
// 1.5 on each side, the text (plus 2) centred in it: 23..57 for "Open", 19..61 for "&Open",
// 4.5..20.5 high, which the drawing object widens to whole pixels (4..21). The underline
// runs along the box's bottom (20.5, to whole pixels 21) under the accelerator character.
TEST(EditorButtonPaint, TheAcceleratorIsUnderlinedWhileTheFormShowsAccelerators) {
  struct Row {
    const char* Why;
    const char16_t* Text;
    bool Alt, Selected;
    const char* Drawn;
    const char* Line;
  } const rows[] = {
      {"shown: the first character", u"&Open", true, false, "Open;23,4,57,21;",
       "DrawLine 23,21;31,21;2;2 stroke FF000000 1"},
      {"shown: after the prefix \"Sa\"", u"Sa&ve", true, false, "Save;23,4,57,21;",
       "DrawLine 39,21;47,21;2;2 stroke FF000000 1"},
      {"not shown: the text as it is", u"&Open", false, false, "&Open;19,4,61,21;", nullptr},
      {"selected: no underline", u"&Open", true, true, "Open;23,4,57,21;", nullptr},
      {"no accelerator", u"Open", true, false, "Open;23,4,57,21;", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Why);
    TButtonForm f;
    TVKOZRLEditorButton* b = f.Add(0);
    b->SetText(row.Text);
    b->SetSelected(row.Selected);
    if (row.Alt) f.Alt();
    EXPECT_EQ(b->ShowAccelerators(), row.Alt);
    const std::vector<std::string> calls = testing::CallsNamed(testing::PaintCalls(*b), "DrawText");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rfind(std::string("DrawText ") + row.Drawn, 0), 0u) << calls[0];
    EXPECT_EQ(testing::CallsNamed(testing::PaintCalls(*b), "DrawLine"),
              row.Line ? std::vector<std::string>{row.Line} : std::vector<std::string>{});
  }
}

TEST(EditorButtonPaint, ReleasingAltHidesTheUnderlineAgain) {
  TButtonForm f;
  TVKOZRLEditorButton* b = f.Add(0);
  b->SetText(u"&Open");
  f.Alt();
  const rtl::Integer repaints = b->RepaintCount();
  f.ReleaseAlt();
  EXPECT_FALSE(b->ShowAccelerators());
  EXPECT_GT(b->RepaintCount(), repaints);
  EXPECT_TRUE(testing::CallsNamed(testing::PaintCalls(*b), "DrawLine").empty());
}

// A disabled button shows DisabledBitmap when it has one (here 20 x 10), else Bitmap
// (10 x 10): drawn keeping its aspect, centred in the button less round(6) / 8 all round.
TEST(EditorButtonPaint, ADisabledButtonDrawsItsDisabledBitmapWhenItHasOne) {
  struct Row {
    bool Enabled, HasDisabled;
    int SourceWidth;
  } const rows[] = {{true, true, 10}, {false, true, 20}, {false, false, 10}};
  for (const Row& row : rows) {
    TButtonForm f;
    TVKOZRLEditorButton* b = f.Add(0);
    b->SetText(u"");
    TVKOZRLBitmap image(10, 10), disabled(20, 10);
    b->SetBitmap(&image);
    if (row.HasDisabled) b->SetDisabledBitmap(&disabled);
    b->SetEnabled(row.Enabled);
    const std::vector<std::string> bitmaps = testing::CallsNamed(testing::PaintCalls(*b), "DrawBitmap");
    ASSERT_EQ(bitmaps.size(), 1u);
    EXPECT_EQ(bitmaps[0].substr(0, bitmaps[0].find(';', bitmaps[0].find(';') + 1) + 1),
              "DrawBitmap true;0,0," + std::to_string(row.SourceWidth) + ",10;")
        << bitmaps[0];
  }
}

}  // namespace
}  // namespace vkozrl

namespace vkozrl {
namespace {

// The appearance's text alignments are enumerations with a type of their own, so its
// property list builds and they are written and read like any property.
TEST(EditorButton, TheAppearancePublishesItsTextAlignments) {
  testing::TButtonForm f;
  TVKOZRLEditorButtonAppearance* appearance = f.Add(0)->Appearance();
  const rtl::TPropInfo* align = rtl::GetPropInfo(TVKOZRLEditorButtonAppearance::Class(), u"TextAlignVertical");
  ASSERT_NE(align, nullptr);
  EXPECT_EQ(align->TypeName(), u"TVKOZRLGraphicsTextAlign");
  rtl::SetOrdProp(appearance, align, gtaTrailing);
  EXPECT_EQ(appearance->TextAlignVertical(), gtaTrailing);
}

}  // namespace
}  // namespace vkozrl
