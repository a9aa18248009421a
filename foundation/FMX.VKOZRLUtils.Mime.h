#pragma once
// Internal to the utility module: the rows the MIME table is built from, and the table's
// creation and release, which the module's start-up and shut-down call.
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

// Builds the process-wide table from MimeRows; frees it. Lookups made while the table
// does not exist answer as for an unknown key.
void CreateMimeTypes();
void FreeMimeTypes();

}  // namespace vkozrl::mime
