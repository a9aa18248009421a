// How a form shows accelerators while Alt is held and hands Alt with a character to the
// control whose accelerator it is.
#include "platform/ui/Accelerators.h"
#include "platform/ui/Forms.h"
#include "rtl/StringFunctions.h"

namespace fmx {

namespace {

// Calls AVisit for AObject's descendants in child order, depth first, until it returns true.
template <class F>
bool VisitDescendants(const TFmxObject& AObject, const F& AVisit) {
  for (rtl::Integer i = 0; i < AObject.ChildrenCount(); ++i) {
    TFmxObject* child = AObject.Children(i);
    if (AVisit(*child) || VisitDescendants(*child, AVisit)) return true;
  }
  return false;
}

// The character Alt was pressed with, case-folded as receivers give theirs: the typed one,
// else the letter or digit of the key; 0 for none.
rtl::Char AcceleratorCharOf(rtl::Word Key, rtl::Char KeyChar) {
  rtl::Char c = KeyChar;
  if (c == 0 && ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9'))) c = rtl::Char(Key);
  return c == 0 ? 0 : rtl::FoldCase(rtl::String(1, c))[0];
}

}  // namespace

void TCommonCustomForm::SetShowAccelerators(bool Value) {
  if (Value == FShowAccelerators) return;
  FShowAccelerators = Value;
  VisitDescendants(*this, [Value](TFmxObject& AObject) {
    rtl::TIntfPtr<IAcceleratorKeyDisplay> display;
    if (rtl::Supports(&AObject, display)) display->ShowAcceleratorsChanged(Value);
    return false;
  });
}

bool TCommonCustomForm::TriggerAcceleratorKey(rtl::Char AChar) {
  return VisitDescendants(*this, [AChar](TFmxObject& AObject) {
    rtl::TIntfPtr<IAcceleratorKeyReceiver> receiver;
    // A control on a hidden or disabled parent is out of the user's reach.
    auto* control = rtl::Is<TControl>(&AObject) ? rtl::As<TControl>(&AObject) : nullptr;
    if (!control || !control->ParentedVisible() || !control->AbsoluteEnabled() || !rtl::Supports(control, receiver) ||
        receiver->GetAcceleratorChar() != AChar || !receiver->CanTriggerAcceleratorKey())
      return false;
    receiver->TriggerAcceleratorKey();
    return true;
  });
}

void TCommonCustomForm::AcceleratedKeyDown(rtl::Word& Key, rtl::Char& KeyChar, TShiftState Shift) {
  DoKeyDown(Key, KeyChar, Shift);
  if (Key == vkMenu) SetShowAccelerators(true);
  if (!Shift.Contains(ssAlt) || (Key == 0 && KeyChar == 0)) return;
  const rtl::Char c = AcceleratorCharOf(Key, KeyChar);
  if (c != 0 && TriggerAcceleratorKey(c)) Key = 0, KeyChar = 0;
}

void TCommonCustomForm::AcceleratedKeyUp(rtl::Word& Key, rtl::Char& KeyChar, TShiftState Shift) {
  DoKeyUp(Key, KeyChar, Shift);
  if (Key == vkMenu) SetShowAccelerators(false);
}

}  // namespace fmx
