#pragma once
// A scroll bar for the tests, owned by the test.
#include <memory>

#include "controls/FMX.VKOZRLScrollBar.h"

namespace vkozrl::testing_scrollbar {

inline std::unique_ptr<TVKOZRLScrollBar> NewScrollBar() {
  return std::unique_ptr<TVKOZRLScrollBar>(rtl::New<TVKOZRLScrollBar>(nullptr));
}

}  // namespace vkozrl::testing_scrollbar
