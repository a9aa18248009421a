#pragma once
// Internal to the utility module: the rows the MIME table is built from, and the table's
// creation on first use and release, which the module's shut-down calls.
#include <memory>
#include <span>
#include <string_view>

namespace vkozrl::mime {

// One extension (without dot) and its MIME type.
struct TMimeRow {
  std::u16string_view Ext;
  std::u16string_view Mime;
};

// The 998 rows in table order, duplicate extensions included.
std::span<const TMimeRow> MimeRows();

// The process-wide table built from MimeRows: built by the first call after the start or
// after FreeMimeTypes, from any thread. A holder keeps its table valid after FreeMimeTypes.
class TMimeTypes;
std::shared_ptr<const TMimeTypes> MimeTypes();
void FreeMimeTypes();

}  // namespace vkozrl::mime
