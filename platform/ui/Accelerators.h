#pragma once
// Accelerator keys: a control whose caption marks a character with "&" answers the form's
// accelerator queries (IAcceleratorKeyReceiver); Alt with that character triggers it. While
// the user holds Alt the form shows accelerators, and tells every control that listens
// (IAcceleratorKeyDisplay), so captions can underline their accelerator character.
#include "platform/ui/UITypes.h"
#include "rtl/Interfaces.h"

namespace fmx {

struct IAcceleratorKeyReceiver : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{1F5A4A2B-8B6E-4C55-9C1D-3A2F7E0B9D41}");
  // The accelerator character case-folded (rtl::FoldCase), as the form folds the typed
  // one; 0 for none.
  virtual rtl::Char GetAcceleratorChar() = 0;
  // Its 1-based position in the caption; 0 for none.
  virtual rtl::Integer GetAcceleratorCharIndex() = 0;
  virtual bool CanTriggerAcceleratorKey() = 0;
  virtual void TriggerAcceleratorKey() = 0;
};

struct IAcceleratorKeyDisplay : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{8C0E6D53-2A47-4F1B-B6E9-5D7C1F3A2E90}");
  // The form started (AShow) or stopped showing accelerators.
  virtual void ShowAcceleratorsChanged(bool AShow) = 0;
};

}  // namespace fmx
