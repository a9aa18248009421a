#pragma once
// The example's dialog (FormJSON.h) with a state manager: the dialog as built is captured as
// the state "Wide"; then the side card is hidden, the title and the content card change and
// the OK card moves into the title bar, captured as "Compact". The demo loads each state in
// turn and paints the form.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Bitmap.h"
#include "rtl/BaseTypes.h"

namespace vkozrl::gallery {

struct TStateDemoFrame {
  std::string Name;                       // the state's name
  rtl::String Content;                    // its state document
  std::unique_ptr<fmx::TBitmap> Picture;  // the form after loading it
};

// One frame per state, "Wide" then "Compact".
std::vector<TStateDemoFrame> RunStateDemo();

}  // namespace vkozrl::gallery
