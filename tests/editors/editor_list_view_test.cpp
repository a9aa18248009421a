// The editor list as the styles and data binding editors drive it: items with a name and a
// data object, several selected by the user's clicks, the editor's item-selection event, and
// the rows' height.
#include "editors/FMX.VKOZRLEditorListView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editors/FMX.VKOZRLEditorsTools.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Forms.h"
#include "platform/ui/PixelHelpers.h"
#include "rtl/Exceptions.h"

namespace vkozrl {
namespace {

using fmx::uitest::PixelAt;

struct TListForm {
  std::unique_ptr<fmx::TForm> Form{fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr)};
  TVKOZRLEditorList* List = rtl::New<TVKOZRLEditorList>(Form.get());
  std::vector<std::unique_ptr<rtl::TObject>> Entries;  // the data objects, the caller's

  TListForm() {
    Form->SetBounds(0, 0, 200, 200);
    List->SetParent(Form.get());
    List->SetBounds(0, 0, 200, 200);
    Form->Show();
    List->BeginUpdate();
    for (const char16_t* name : {u"ZRL_DARK", u"ZRL_LIGHT", u"mine"}) {
      TVKOZRLEditorListItem* item = List->GetItems().Add();
      item->SetName(name);
      Entries.push_back(std::make_unique<rtl::TObject>());
      item->SetDataObject(Entries.back().get());
    }
    List->EndUpdate();
  }
  // A click on row AIndex (rows of 28).
  void ClickRow(int AIndex) {
    const rtl::Single y = 28 * rtl::Single(AIndex) + 14;
    Form->MouseDown(fmx::mbLeft, {fmx::ssLeft}, 50, y);
    Form->MouseUp(fmx::mbLeft, {}, 50, y);
  }
};

TEST(EditorList, TheUsersClicksSelectSeveralAndTellTheEditorsItem) {
  TListForm f;
  EXPECT_TRUE(f.List->MultiSelect());
  EXPECT_EQ(f.List->GetItemsHeight(), 84);  // three rows of 28
  f.List->SetDefaultItemHeight(20.5f);
  EXPECT_EQ(f.List->GetItemsHeight(), 62);  // 61.5 rounded up
  f.List->SetDefaultItemHeight(28);
  struct Event {
    rtl::Integer Index;
    rtl::TObject* Data;
    bool Selected;
    bool operator==(const Event&) const = default;
  };
  std::vector<Event> events;
  f.List->SetOnItemSelected(
      [&](rtl::TObject* Sender, rtl::Integer AIndex, TVKOZRLEditorListItem* AItem, bool ASelected) {
        EXPECT_EQ(Sender, f.List);
        events.push_back({AIndex, AItem->DataObject(), ASelected});
      });
  f.List->GetItems().GetItemEx(1)->SetSelected(true);  // code: no event
  f.List->GetItems().GetItemEx(1)->SetSelected(false);
  f.ClickRow(2);
  f.ClickRow(0);
  f.ClickRow(2);  // again: unselected
  EXPECT_EQ(events, (std::vector<Event>{
                        {2, f.Entries[2].get(), true}, {0, f.Entries[0].get(), true}, {2, f.Entries[2].get(), false}}));
  EXPECT_EQ(f.List->SelectedCount(), 1);
  // Deleting from the end keeps the earlier rows.
  f.List->GetItems().Delete(2);
  EXPECT_EQ(f.List->GetItems().Count(), 2);
  EXPECT_EQ(f.List->GetItems().GetItemEx(0)->Name(), u"ZRL_DARK");
  EXPECT_THROW(f.List->GetItems().GetItemEx(2), rtl::EListError);
}

// The data binding editor's list: one item at a time.
TEST(EditorList, WithoutMultiSelectAClickSelectsOneItem) {
  TListForm f;
  f.List->SetMultiSelect(false);
  f.ClickRow(0);
  f.ClickRow(1);
  EXPECT_FALSE(f.List->GetItems().GetItemEx(0)->Selected());
  EXPECT_TRUE(f.List->GetItems().GetItemEx(1)->Selected());
  EXPECT_EQ(f.List->ItemIndex(), 1);
}

TEST(EditorList, TheListAppearancePaintsTheSelectedRowInTheAccent) {
  TListForm f;
  constexpr TAlphaColor kAccent = 0xFF0077BE, kFace = 0xFFFFFFFF;
  SetEditorListAppearance(f.List, kAccent, 5, kFace, 0);
  f.ClickRow(1);
  fmx::TBitmap bitmap(200, 200);
  f.Form->PaintTo(*bitmap.Canvas(), TRectF(0, 0, 200, 200));
  EXPECT_EQ(PixelAt(bitmap, 190, 28 + 14), kAccent);
  EXPECT_EQ(PixelAt(bitmap, 190, 14), kFace);
  EXPECT_EQ(PixelAt(bitmap, 190, 150), kFace);  // below the rows
}

}  // namespace
}  // namespace vkozrl
