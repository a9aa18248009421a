#pragma once
// TStyleBook: the styles a form keeps for its controls, a non-visual object owned by the form.
// The stand-in holds no styles; it lets code tell a form's style book from its controls.
#include "platform/ui/FmxObject.h"

namespace fmx {

class TStyleBook : public TFmxObject {
  RTL_CLASS(TStyleBook, TFmxObject)

 protected:
  TStyleBook() = default;
};

}  // namespace fmx
