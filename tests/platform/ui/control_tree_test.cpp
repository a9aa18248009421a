/*
 * Tests the parent and child tree of UI objects: the order of children and moving them, the view
 * of children that counts only controls, refusing cycles, freeing by parent and by owner, and
 * coordinates and visibility passed down through parents. Each test builds a small tree under a
 * form or a bare control, held by a unique_ptr so the whole tree is freed when the test ends.
 * TCounted's static counter is shared by all tests, so each test that reads it sets it to 0 first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/ControlHelpers.h"
#include "platform/ui/Forms.h"
#include "rtl/Exceptions.h"

namespace fmx {
namespace {

using rtl::TRectF;
using uitest::AddControl;

// Counts its own destruction.
class TCounted : public TFmxObject {
  RTL_CLASS(TCounted, TFmxObject)

 public:
  ~TCounted() override { ++Freed; }
  static inline int Freed = 0;

 protected:
  TCounted() = default;
};

// Four children go in: a, b, the non-control plain, then c, so c starts at index 3. Moving c to 0
// shifts a to 1. SetIndex(99) on a puts it in slot 3, the last, so index 4 is out of range.
TEST(ControlTreeTest, ChildrenKeepTheirOrderAndCanBeMoved) {
  std::unique_ptr<TForm> form(TCommonCustomForm::CreateNew<TForm>(nullptr));
  TControl* a = AddControl(*form, TRectF(), u"a");
  TControl* b = AddControl(*form, TRectF(), u"b");
  auto* plain = rtl::New<TCounted>(nullptr);
  plain->SetParent(form.get());
  TControl* c = AddControl(*form, TRectF(), u"c");
  EXPECT_EQ(form->ChildrenCount(), 4);
  EXPECT_EQ(c->Index(), 3);
  c->SetIndex(0);
  EXPECT_EQ(form->Children(0), c);
  EXPECT_EQ(form->Children(1), a);
  a->SetIndex(99);  // clamped to the last place
  EXPECT_EQ(form->Children(3), a);
  EXPECT_THROW(form->Children(4), rtl::EListError);
  // A control's Controls skip children that are no controls.
  b->SetParent(c);
  plain->SetParent(c);
  a->SetParent(c);
  // c now has three children (b, plain and a), but Controls counts only b and a. So a is
  // Controls(1), and Controls(2) throws even though c has a third child.
  EXPECT_EQ(c->ControlsCount(), 2);
  EXPECT_EQ(c->Controls(1), a);
  EXPECT_THROW(c->Controls(2), rtl::EListError);
  EXPECT_EQ(b->Root(), form.get());
  // Once detached, b reports index -1 and has no root, and the test deletes it itself.
  b->SetParent(nullptr);
  EXPECT_EQ(b->Index(), -1);
  EXPECT_EQ(b->Root(), nullptr);
  delete b;
}

// Making top a child of its own grandchild, or of itself, would form a cycle. Both calls throw and
// leave the tree as it was.
TEST(ControlTreeTest, AnObjectCannotBecomeItsOwnParent) {
  std::unique_ptr<TControl> top(rtl::New<TControl>(nullptr));
  TControl* child = AddControl(*top, TRectF());
  TControl* grandchild = AddControl(*child, TRectF());
  EXPECT_THROW(top->SetParent(grandchild), rtl::EInvalidOperation);
  EXPECT_THROW(top->SetParent(top.get()), rtl::EInvalidOperation);
  EXPECT_EQ(top->Parent(), nullptr);
  EXPECT_EQ(grandchild->Parent(), child);
}

// parent holds two TCounted children, one owned by the form and one with no owner. Deleting parent
// frees itself and both children, 3 in all, and the owned child is also taken off the form's
// component list.
TEST(ControlTreeTest, AParentFreesItsChildrenWhoeverOwnsThem) {
  TCounted::Freed = 0;
  std::unique_ptr<TForm> owner(TCommonCustomForm::CreateNew<TForm>(nullptr));
  auto* parent = rtl::New<TCounted>(nullptr);
  rtl::New<TCounted>(owner.get())->SetParent(parent);
  rtl::New<TCounted>(nullptr)->SetParent(parent);
  EXPECT_EQ(owner->ComponentCount(), 1);
  delete parent;
  EXPECT_EQ(TCounted::Freed, 3);
  EXPECT_EQ(owner->ComponentCount(), 0);  // the freed child left its owner
}

// The child is owned by owner but parented to panel. Deleting owner frees both, so the count is 2,
// and the child also drops out of panel's children.
TEST(ControlTreeTest, AnOwnerFreesWhatItOwnsAcrossParents) {
  TCounted::Freed = 0;
  std::unique_ptr<TForm> form(TCommonCustomForm::CreateNew<TForm>(nullptr));
  TControl* panel = AddControl(*form, TRectF(0, 0, 10, 10));
  auto* owner = rtl::New<TCounted>(nullptr);
  rtl::New<TCounted>(owner)->SetParent(panel);
  delete owner;
  EXPECT_EQ(TCounted::Freed, 2);
  EXPECT_EQ(panel->ChildrenCount(), 0);  // the freed child left its parent
}

// panel sits at (10, 20) in the form and inner at (5, 5) in panel. So local (1, 2) maps to (1 + 5
// + 10, 2 + 5 + 20) = (16, 27). inner's 20 x 10 box gives the absolute rect (15, 25)-(35, 35), the
// bounds (5, 5)-(25, 15) in its parent and the local rect (0, 0)-(20, 10).
TEST(ControlTreeTest, CoordinatesConvertThroughTheParents) {
  std::unique_ptr<TForm> form(TCommonCustomForm::CreateNew<TForm>(nullptr));
  TControl* panel = AddControl(*form, TRectF(10, 20, 110, 120));
  TControl* inner = AddControl(*panel, TRectF(5, 5, 25, 15));
  EXPECT_EQ(inner->LocalToAbsolute(rtl::TPointF(1, 2)), rtl::TPointF(16, 27));
  EXPECT_EQ(inner->AbsoluteToLocal(rtl::TPointF(16, 27)), rtl::TPointF(1, 2));
  EXPECT_EQ(inner->AbsoluteRect(), TRectF(15, 25, 35, 35));
  EXPECT_EQ(inner->BoundsRect(), TRectF(5, 5, 25, 15));
  EXPECT_EQ(inner->LocalRect(), TRectF(0, 0, 20, 10));
  panel->SetVisible(false);
  EXPECT_FALSE(inner->ParentedVisible());
  // Hiding or disabling panel reaches inner only through its ancestors. ParentedVisible and
  // AbsoluteEnabled turn false, while inner's own Enabled stays true.
  panel->SetEnabled(false);
  EXPECT_TRUE(inner->Enabled());
  EXPECT_FALSE(inner->AbsoluteEnabled());
}

}  // namespace
}  // namespace fmx
