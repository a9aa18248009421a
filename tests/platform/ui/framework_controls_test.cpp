// The check box, panel and label as the editor dialogs use them: the user's action fires the
// change event, a value set in code does not.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ColorComboBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ComboEdit.h"
#include "platform/ui/ControlHelpers.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PixelHelpers.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/TrackBar.h"
#include "rtl/Exceptions.h"

namespace fmx {
namespace {

using rtl::TRectF;

// Each test's form is 200 x 100 at the origin and shown before any input is sent. Add creates a T
// owned by the form, sets its bounds from a rectangle's left, top, width and height, and parents
// it, so a single call places a control anywhere in the tree.
struct TFormFixture {
  std::unique_ptr<TForm> Form{TCommonCustomForm::CreateNew<TForm>(nullptr)};
  TFormFixture() {
    Form->SetBounds(0, 0, 200, 100);
    Form->Show();
  }
  template <class T>
  T* Add(TFmxObject& AParent, const TRectF& ABounds) {
    auto* control = rtl::New<T>(Form.get());
    control->SetBounds(ABounds.Left, ABounds.Top, ABounds.Width(), ABounds.Height());
    control->SetParent(&AParent);
    return control;
  }
};

// SetIsChecked from code sets the state without an event. A click then flips the box back to
// unchecked and fires OnChange once. With the box focused, Space flips it again and fires, while
// Return changes nothing.
TEST(CheckBox, TheUsersClickOrSpaceFiresOnChangeAndCodeDoesNot) {
  TFormFixture f;
  auto* box = f.Add<TCheckBox>(*f.Form, TRectF(10, 10, 130, 29));
  int changes = 0;
  box->SetOnChange([&](rtl::TObject* Sender) {
    EXPECT_EQ(Sender, box);
    ++changes;
  });
  box->SetIsChecked(true);  // code: no event
  EXPECT_EQ(changes, 0);
  uitest::Click(*f.Form, *box);  // the user: flips and tells
  EXPECT_FALSE(box->IsChecked());
  EXPECT_EQ(changes, 1);
  f.Form->SetActiveControl(box);
  uitest::PressKey(*f.Form, vkSpace);
  EXPECT_TRUE(box->IsChecked());
  EXPECT_EQ(changes, 2);
  uitest::PressKey(*f.Form, vkReturn);  // any other key leaves it
  EXPECT_EQ(changes, 2);
}

// A panel that clips its children paints them and lets them be hit only inside its own
// rectangle.
TEST(Panel, ClippingKeepsChildrenInsideItsRectangle) {
  // The panel spans x 10..60 and the child starts 40 into it, so the child covers x 50..110. (55,
  // 30) lies in both; (90, 30) lies only in the child. With clipping, that second point is neither
  // hit nor painted red, and the form's white fill shows there.
  for (bool clip : {false, true}) {
    SCOPED_TRACE(clip ? "clipping" : "not clipping");
    TFormFixture f;
    f.Form->Fill().Color = TAlphaColors::White;
    auto* panel = f.Add<TPanel>(*f.Form, TRectF(10, 10, 60, 60));
    panel->SetClipChildren(clip);
    panel->SetBorderColor(0);
    auto* child = f.Add<TPanel>(*panel, TRectF(40, 0, 100, 50));  // sticks out 50 units right
    child->SetColor(TAlphaColors::Red);
    child->SetBorderColor(0);
    int clicks = 0;
    child->SetOnClick([&](rtl::TObject*) { ++clicks; });
    uitest::ClickAt(*f.Form, rtl::TPointF(55, 30));  // inside both
    uitest::ClickAt(*f.Form, rtl::TPointF(90, 30));  // outside the panel
    EXPECT_EQ(clicks, clip ? 1 : 2);
    // The form is painted into a bitmap of its own size, and single pixels are read back.
    TBitmap bitmap(200, 100);
    TCanvas canvas(bitmap);
    f.Form->PaintTo(canvas, TRectF(0, 0, 200, 100));
    EXPECT_EQ(uitest::PixelAt(bitmap, 55, 30), TAlphaColors::Red);
    EXPECT_EQ(uitest::PixelAt(bitmap, 90, 30), clip ? TAlphaColors::White : TAlphaColors::Red);
  }
}

// A new label is 120 x 17. Setting its text does not resize it until AutoSize is on; after that
// the width follows the text, growing for the long caption and shrinking for "Short".
TEST(Label, AutoSizeFollowsTheTextAndTextAlignMovesIt) {
  TFormFixture f;
  auto* label = rtl::New<TLabel>(f.Form.get());
  EXPECT_EQ(label->Width(), 120);
  EXPECT_EQ(label->Height(), 17);
  label->SetText(u"A longer caption than that");
  EXPECT_EQ(label->Width(), 120);  // not auto-sized yet
  label->SetAutoSize(true);
  const rtl::Single wide = label->Width();
  EXPECT_NE(wide, 120);
  label->SetText(u"Short");
  EXPECT_LT(label->Width(), wide);
  EXPECT_GT(label->Height(), 0);

  // Trailing alignment puts the ink at the right end of a wide label.
  for (TTextAlign align : {TTextAlign::Leading, TTextAlign::Trailing}) {
    TFormFixture g;
    g.Form->Fill().Color = TAlphaColors::White;
    auto* l = g.Add<TLabel>(*g.Form, TRectF(0, 0, 200, 30));
    l->SetText(u"W");
    l->SetTextAlign(align);
    TBitmap bitmap(200, 100);
    TCanvas canvas(bitmap);
    g.Form->PaintTo(canvas, TRectF(0, 0, 200, 100));
    int left = 0, right = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 200; ++x)
        if (uitest::PixelAt(bitmap, x, y) != TAlphaColors::White) ++(x < 100 ? left : right);
    EXPECT_GT(align == TTextAlign::Leading ? left : right, 0);
    EXPECT_EQ(align == TTextAlign::Leading ? right : left, 0);
  }
}

// Thumb 10 wide: on a 110-wide bar the track runs from 5 to 105, one unit per 10.
TEST(TrackBar, DraggingAndKeysFireOnChangeAndCodeDoesNot) {
  TFormFixture f;
  auto* bar = f.Add<TTrackBar>(*f.Form, TRectF(0, 0, 110, 20));
  std::vector<double> changes;
  bar->SetOnChange([&](rtl::TObject*) { changes.push_back(bar->Value()); });
  // Setting 3 and then -50 from code clamps the value to 0 and fires nothing, so the change list
  // holds only the user's moves.
  bar->SetValue(3);    // code
  bar->SetValue(-50);  // clamped to Min, still code
  EXPECT_EQ(bar->Value(), 0);
  f.Form->SetActiveControl(bar);
  // Each row plays one input and checks the value after it. x = 75 is 70 past the track start at
  // 5, giving 7; 95 gives 9; 300 clamps to Max, 10. After MouseUp, a move with no button leaves
  // 10. Left steps to 9 and Home goes to 0. A second Home fires nothing, so the events are 7, 9,
  // 10, 9, 0.
  struct Row {
    const char* Why;
    std::function<void()> Play;
    double Value;
  } const rows[] = {
      {"press at 7 on the track", [&] { f.Form->MouseDown(mbLeft, {ssLeft}, 75, 10); }, 7},
      {"drag to 9", [&] { f.Form->MouseMove({ssLeft}, 95, 10); }, 9},
      {"drag past the end: Max", [&] { f.Form->MouseMove({ssLeft}, 300, 10); }, 10},
      {"release; moving no longer drags",
       [&] {
         f.Form->MouseUp(mbLeft, {}, 300, 10);
         f.Form->MouseMove({}, 20, 10);
       },
       10},
      {"Left steps down", [&] { uitest::PressKey(*f.Form, vkLeft); }, 9},
      {"Home", [&] { uitest::PressKey(*f.Form, vkHome); }, 0},
      {"Home again: no change, no event", [&] { uitest::PressKey(*f.Form, vkHome); }, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Why);
    row.Play();
    EXPECT_EQ(bar->Value(), row.Value);
  }
  EXPECT_EQ(changes, (std::vector<double>{7, 9, 10, 9, 0}));
}

// The item index starts at -1 with empty text. SetItemIndex(1) shows "Dash" without an event, and
// 3, past the last of the three lines, throws.
TEST(ComboBox, TheUsersChoiceFiresOnChangeAndCodeDoesNot) {
  TFormFixture f;
  auto* combo = f.Add<TComboBox>(*f.Form, TRectF(0, 0, 120, 22));
  TFormFixture other;  // objects of the caller, one per line
  combo->AddItem(u"Solid", other.Form.get());
  combo->AddItem(u"Dash");
  combo->AddItem(u"Dot");
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(combo->Text(), u"");
  std::vector<rtl::Integer> changes;
  combo->SetOnChange([&](rtl::TObject*) { changes.push_back(combo->ItemIndex()); });
  combo->SetItemIndex(1);  // code
  EXPECT_EQ(combo->Text(), u"Dash");
  EXPECT_THROW(combo->SetItemIndex(3), rtl::EListError);
  f.Form->SetActiveControl(combo);
  uitest::PressKey(*f.Form, vkDown);  // Dot
  uitest::PressKey(*f.Form, vkDown);  // stays at the last line: nothing
  uitest::PressKey(*f.Form, vkHome);  // Solid
  bool handled = false;
  f.Form->MouseMove({}, 10, 10);
  f.Form->MouseWheel({}, -120, handled);  // down a line: Dash
  EXPECT_TRUE(handled);
  EXPECT_EQ(changes, (std::vector<rtl::Integer>{2, 0, 1}));
  // AddItem keeps an optional object for each line; a line added without one gives nullptr.
  EXPECT_EQ(combo->Objects(0), other.Form.get());
  EXPECT_EQ(combo->Objects(1), nullptr);
}

// SetColor silently chooses the list line of that colour. A colour that is not in the list leaves
// no line chosen, and Color then returns 0. Down from Red fires once and moves to the next line,
// Colors(3).
TEST(ColorComboBox, TheUsersChoiceFiresOnChangeAndSetColorDoesNot) {
  TFormFixture f;
  auto* combo = f.Add<TColorComboBox>(*f.Form, TRectF(0, 0, 120, 22));
  int changes = 0;
  combo->SetOnChange([&](rtl::TObject*) { ++changes; });
  combo->SetColor(TAlphaColors::Red);  // code
  EXPECT_EQ(combo->Text(), u"Red");
  EXPECT_EQ(combo->Color(), TAlphaColors::Red);
  combo->SetColor(0xFF123456);  // not in the list: none
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(combo->Color(), 0u);
  EXPECT_EQ(changes, 0);
  combo->SetColor(TAlphaColors::Red);
  f.Form->SetActiveControl(combo);
  uitest::PressKey(*f.Form, vkDown);  // the user: the line after Red
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(combo->Color(), combo->Colors(3));
  // The swatch shows the chosen colour.
  TBitmap bitmap(200, 100);
  TCanvas canvas(bitmap);
  f.Form->PaintTo(canvas, TRectF(0, 0, 200, 100));
  EXPECT_EQ(uitest::PixelAt(bitmap, 12, 11), combo->Color());
}

// A 100-high box over 250 of content: the position runs 0..150, a notch moves 20.
TEST(VertScrollBox, TheWheelScrollsAndTellsAndCodeDoesNot) {
  TFormFixture f;
  auto* box = f.Add<TVertScrollBox>(*f.Form, TRectF(0, 0, 120, 100));
  box->SetContentHeight(250);
  auto* row = f.Add<TControl>(*box->Content(), TRectF(0, 60, 120, 80));
  int rowClicks = 0;
  row->SetOnClick([&](rtl::TObject*) { ++rowClicks; });
  std::vector<rtl::Single> changes;
  box->SetOnViewportPositionChange([&](rtl::TObject*) { changes.push_back(box->ViewportPosition()); });
  // Code clamps 500 to the largest position, 150, and fires nothing.
  box->SetViewportPosition(500);  // code: clamped, no event
  EXPECT_EQ(box->ViewportPosition(), 150);
  box->SetViewportPosition(0);
  f.Form->MouseMove({}, 50, 50);
  // Each 120 of wheel delta moves 20, and negative deltas scroll down: -120 goes to 20 and -240 to
  // 60, then three +120 steps go back to 40, 20 and 0.
  for (rtl::Integer delta : {-120, -240, 120, 120, 120}) {
    bool handled = false;
    f.Form->MouseWheel({}, delta, handled);
  }
  EXPECT_EQ(changes, (std::vector<rtl::Single>{20, 60, 40, 20, 0}));
  // The row sits at 60..80 of the content; scrolled by 40 it shows at 20..40, so a click at y 30
  // hits it. This scroll is set from code and adds no event.
  box->SetViewportPosition(40);  // the row (60..80 of the content) is now at 20..40
  uitest::ClickAt(*f.Form, rtl::TPointF(50, 30));
  EXPECT_EQ(rowClicks, 1);
  EXPECT_EQ(changes.size(), 5u);
}

// Without a driver, Execute returns false. A driver can fill Files and FilterIndex and return
// true; FileName is then the first file. Drivers nest and the innermost one answers. Once the
// block closes, both scopes are gone and Execute returns false again.
TEST(FileDialogs, ExecuteAsksTheDriverAndWithoutOneIsCancelled) {
  std::unique_ptr<TOpenDialog> open(rtl::New<TOpenDialog>(nullptr));
  open->SetFilter(u"All|*.*|PNG|*.png");
  EXPECT_FALSE(open->Execute());  // nobody to answer
  {
    TFileDialogDriverScope user([](TCommonFileDialog& ADialog) {
      EXPECT_EQ(ADialog.Filter(), u"All|*.*|PNG|*.png");
      ADialog.SetFiles({u"/pictures/a.png", u"/pictures/b.svg"});
      ADialog.SetFilterIndex(2);
      return true;
    });
    ASSERT_TRUE(open->Execute());
    EXPECT_EQ(open->FileName(), u"/pictures/a.png");
    EXPECT_EQ(open->Files().size(), 2u);
    EXPECT_EQ(open->FilterIndex(), 2);
    TFileDialogDriverScope cancelling([](TCommonFileDialog&) { return false; });
    std::unique_ptr<TSaveDialog> save(rtl::New<TSaveDialog>(nullptr));
    EXPECT_FALSE(save->Execute());  // the innermost driver answers
  }
  EXPECT_FALSE(open->Execute());
}

TEST(ComboEdit, TypingAndChoosingFireOnChangeAndCodeDoesNot) {
  TFormFixture f;
  auto* combo = f.Add<TComboEdit>(*f.Form, TRectF(0, 0, 120, 22));
  combo->AddItem(u"Name");
  combo->AddItem(u"Nam");
  std::vector<rtl::String> changes;
  combo->SetOnChange([&](rtl::TObject*) { changes.push_back(combo->Text()); });
  combo->SetText(u"Nam");  // code: chooses the line of that text
  EXPECT_EQ(combo->ItemIndex(), 1);
  combo->SetItemIndex(0);  // code: the line's text comes in
  EXPECT_EQ(combo->Text(), u"Name");
  EXPECT_TRUE(changes.empty());
  f.Form->SetActiveControl(combo);
  struct Row {
    const char* Why;
    rtl::Word Key;
    rtl::Char KeyChar;
    const char16_t* Text;
    rtl::Integer ItemIndex;
  } const rows[] = {
      {"typed: no line of that text", 0, u's', u"Names", -1},
      {"Backspace: the first line again", vkBack, 0, u"Name", 0},
      {"Backspace: the second line", vkBack, 0, u"Nam", 1},
      {"Up chooses the first line", vkUp, 0, u"Name", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Why);
    uitest::PressKey(*f.Form, row.Key, row.KeyChar);
    EXPECT_EQ(combo->Text(), row.Text);
    EXPECT_EQ(combo->ItemIndex(), row.ItemIndex);
  }
  EXPECT_EQ(changes, (std::vector<rtl::String>{u"Names", u"Name", u"Nam", u"Name"}));
}

// A list docked left (100 wide), the splitter after it, the rest filled by a client panel.
TEST(Splitter, DraggingSizesTheSiblingBeforeItAndTellsAndCodeDoesNot) {
  TFormFixture f;
  auto* list = f.Add<TPanel>(*f.Form, TRectF(0, 0, 100, 100));
  list->SetAlign(TAlignLayout::Left);
  auto* splitter = rtl::New<TSplitter>(f.Form.get());
  splitter->SetParent(f.Form.get());
  auto* rest = f.Add<TPanel>(*f.Form, TRectF(0, 0, 10, 10));
  rest->SetAlign(TAlignLayout::Client);
  // The splitter is parented after the list, so its neighbour is the list and its left edge sits
  // at the list's width, 100.
  EXPECT_EQ(splitter->Neighbour(), list);
  EXPECT_EQ(splitter->Position().X, 100);
  int moves = 0;
  splitter->SetOnMoved([&](rtl::TObject*) { ++moves; });
  // Resizing the list from code moves the splitter to 90 without firing OnMoved.
  list->SetWidth(90);  // code
  EXPECT_EQ(moves, 0);
  EXPECT_EQ(splitter->Position().X, 90);
  struct Row {
    const char* Why;
    rtl::Single X;
    rtl::Single ListWidth;
  } const rows[] = {
      {"drag right by 30", 122, 120},
      {"drag far left: MinSize", -50, 20},
      {"back to where it began", 92, 90},
  };
  // The press at x 92 lies on the splitter, which starts at 90. Each move changes the list's width
  // by the distance dragged: 122 is 30 to the right, so 120; -50 would leave less than MinSize and
  // stops at 20; 92 gives back 90. The client panel follows the 5-wide splitter.
  f.Form->MouseDown(mbLeft, {ssLeft}, 92, 50);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Why);
    f.Form->MouseMove({ssLeft}, row.X, 50);
    EXPECT_EQ(list->Width(), row.ListWidth);
    EXPECT_EQ(splitter->Position().X, row.ListWidth);
    EXPECT_EQ(rest->Position().X, row.ListWidth + 5);
  }
  // Each of the three drags fired OnMoved. After MouseUp, a move with no button leaves the width
  // at 90.
  f.Form->MouseUp(mbLeft, {}, 92, 50);
  f.Form->MouseMove({}, 150, 50);  // released: no more dragging
  EXPECT_EQ(list->Width(), 90);
  EXPECT_EQ(moves, 3);
}

// Rows of 20: row i at 20 * i .. 20 * i + 20.
TEST(ListView, ClicksAndKeysFireTheEventsAndCodeDoesNot) {
  for (bool multi : {false, true}) {
    SCOPED_TRACE(multi ? "multi-select" : "single-select");
    TFormFixture f;
    auto* list = f.Add<TListView>(*f.Form, TRectF(0, 0, 100, 100));
    list->SetItemHeight(20);
    list->SetMultiSelect(multi);
    for (const char16_t* text : {u"a", u"b", u"c"}) list->AddItem()->SetText(text);
    EXPECT_EQ(list->ContentHeight(), 60);
    std::vector<rtl::String> events;
    list->SetOnChange([&](rtl::TObject*) { events.push_back(u"change " + list->Item(list->ItemIndex())->Text()); });
    list->SetOnItemSelectedChange([&](rtl::TObject*, rtl::Integer AIndex, TListViewItem* AItem, bool ASelected) {
      EXPECT_EQ(AItem, list->Item(AIndex));
      events.push_back((ASelected ? u"+" : u"-") + AItem->Text());
    });
    // Selection set from code fires neither event, and the list is cleared again before the user's
    // input.
    list->SetItemIndex(2);  // code
    list->Item(0)->SetSelected(true);
    EXPECT_TRUE(events.empty());
    list->Item(0)->SetSelected(false);
    list->Item(2)->SetSelected(false);
    list->SetItemIndex(-1);
    // Clicks at y 10 and 30 hit rows a and b; y 90 lies below the 60 of content. In single-select,
    // a click or Down selects only the new current row: clicking b again changes nothing, and
    // Space does nothing. In multi-select, clicks toggle, so b again deselects b; Down only moves
    // the current row to c, and Space selects it, leaving a and c selected.
    uitest::ClickAt(*f.Form, rtl::TPointF(50, 10));  // a
    uitest::ClickAt(*f.Form, rtl::TPointF(50, 30));  // b
    uitest::ClickAt(*f.Form, rtl::TPointF(50, 30));  // b again
    uitest::ClickAt(*f.Form, rtl::TPointF(50, 90));  // below the rows: nothing
    uitest::PressKey(*f.Form, vkDown);               // c
    uitest::PressKey(*f.Form, vkSpace, u' ');
    const std::vector<rtl::String> expected =
        multi ? std::vector<rtl::String>{u"+a", u"change a", u"+b", u"change b", u"-b", u"change c", u"+c"}
              : std::vector<rtl::String>{u"+a", u"change a", u"-a", u"+b", u"change b", u"-b", u"+c", u"change c"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(list->SelectedCount(), multi ? 2 : 1);
    // Deleting row 0 shifts the current row c from index 2 to 1, and only indices 0 and 1 remain.
    list->DeleteItem(0);
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_THROW(list->Item(2), rtl::EListError);
  }
}

TEST(PopupMenu, ThePickedItemIsClickedAndCheckedAndCodeFiresNothing) {
  std::unique_ptr<TPopupMenu> menu(rtl::New<TPopupMenu>(nullptr));
  // Each item is both owned and parented by its menu or parent item, so View's two items become
  // its sub-items.
  auto add = [](TFmxObject& AParent, const char16_t* AText) {
    auto* item = rtl::New<TMenuItem>(&AParent);
    item->SetParent(&AParent);
    item->SetText(AText);
    return item;
  };
  TMenuItem* copy = add(*menu, u"Copy");
  TMenuItem* sub = add(*menu, u"View");
  TMenuItem* small = add(*sub, u"Small");
  TMenuItem* large = add(*sub, u"Large");
  for (TMenuItem* item : {small, large}) {
    item->SetRadioItem(true);
    item->SetAutoCheck(true);
  }
  // Checking Large from code fires no click.
  large->SetIsChecked(true);  // code
  std::vector<rtl::String> clicks;
  for (TMenuItem* item : {copy, sub, small, large})
    item->SetOnClick([&](rtl::TObject* Sender) { clicks.push_back(rtl::As<TMenuItem>(Sender)->Text()); });
  EXPECT_EQ(menu->ItemsCount(), 2);
  EXPECT_EQ(sub->Items(1), large);
  // With no driver, Popup returns nullptr.
  EXPECT_EQ(menu->Popup({}), nullptr);  // nobody to pick
  TMenuItem* pick = nullptr;
  // The driver returns whatever pick holds, so each row chooses the user's pick by setting pick
  // first.
  TPopupMenuDriverScope user([&](TPopupMenu& AMenu, const rtl::TPointF&) {
    EXPECT_EQ(&AMenu, menu.get());
    return pick;
  });
  struct Row {
    const char* Why;
    TMenuItem* Pick;
    bool Clicked;
  } const rows[] = {
      {"dismissed", nullptr, false},
      {"a plain item", copy, true},
      {"a radio item: the other of its group unchecks", small, true},
      {"under a disabled item: nothing", small, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Why);
    pick = row.Pick;
    // The last row disables View first, so its sub-item Small cannot be picked, and Popup returns
    // nullptr without a click.
    if (row.Pick && !row.Clicked) sub->SetEnabled(false);
    EXPECT_EQ(menu->Popup({10, 10}), row.Clicked ? row.Pick : nullptr);
  }
  EXPECT_EQ(clicks, (std::vector<rtl::String>{u"Copy", u"Small"}));
  // Picking Small checked it and unchecked Large, the other radio item in its group.
  EXPECT_TRUE(small->IsChecked());
  EXPECT_FALSE(large->IsChecked());
}

}  // namespace
}  // namespace fmx
