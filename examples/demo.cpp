// Prints the library version and a few values computed by the library.
#include <iostream>

#include "foundation/FMX.VKOZRLTypes.h"
#include "platform/rtl/Utf8.h"

int main() {
  std::cout << "vkozrl " << VKOZRL_VERSION << '\n';
  std::cout << "new GUID: " << rtl::StringToUtf8(vkozrl::CreateNewGUID()) << '\n';

  const vkozrl::TRectF picture(0, 0, 200, 100);
  const vkozrl::TRectF frame(10, 10, 110, 110);
  rtl::Single ratio = 0;
  const vkozrl::TRectF fitted = vkozrl::RectFitIntoEx(picture, frame, ratio);
  std::cout << "200 x 100 fitted into " << frame << ": " << fitted << ", ratio " << ratio << '\n';
  return 0;
}
