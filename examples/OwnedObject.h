#pragma once
// Objects a demo makes without an owner and frees when it is done with them.
#include <memory>

#include "rtl/Object.h"

namespace vkozrl::gallery {

template <class T>
std::unique_ptr<T> Make() {
  return std::unique_ptr<T>(rtl::New<T>(nullptr));
}

}  // namespace vkozrl::gallery
