/*
 * Raises the error untyped generic lists give for every value access.
 */
#include "rtl/Collections.h"

namespace rtl::detail {

void RaiseUntypedListItems() {
  throw EPropertyConvertError(
      u"The list's items have no type description, so they cannot be read or written as values");
}

}  // namespace rtl::detail
