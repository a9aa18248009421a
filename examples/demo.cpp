// Prints the library version and a few values computed by the library.
#include <iostream>

#include "platform/rtl/Guid.h"
#include "platform/rtl/Utf8.h"

int main() {
  std::cout << "vkozrl " << VKOZRL_VERSION << '\n';
  std::cout << "new GUID: " << rtl::StringToUtf8(rtl::GUIDToString(rtl::CreateGUID())) << '\n';
  return 0;
}
