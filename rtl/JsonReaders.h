#pragma once
// Internal to rtl/: the two readers of UTF-8 JSON text behind ParseJSONValue.
#include <memory>
#include <string_view>

#include "rtl/Json.h"

namespace rtl {

// Our own reader: the document, or EJSONParseException naming the first fault.
std::unique_ptr<TJSONValue> ReadJSON(std::string_view AUtf8);

// simdjson finds the structure of a document whose root is an object or an array; the
// strings, numbers and names are read by our rules. Nil for any other root, anything
// simdjson reports or our rules refuse: our reader then gives the document or names the
// fault, so the two readers accept the same texts.
std::unique_ptr<TJSONValue> ReadJSONWithSimdjson(std::string_view AUtf8);

}  // namespace rtl
