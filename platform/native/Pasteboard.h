#pragma once
// Stand-in for the system pasteboard: the process's general pasteboard, an ordered list of
// items, each holding at most one representation per type name (a UTI such as
// "public.png"). A representation is a string object or a data object (bytes).
#include <map>
#include <mutex>
#include <variant>
#include <vector>

#include "rtl/BaseTypes.h"

namespace ios {

using TPasteboardRepresentation = std::variant<rtl::String, rtl::TBytes>;
// An item's representations by type name.
using TPasteboardItem = std::map<rtl::String, TPasteboardRepresentation>;

class UIPasteboard {
 public:
  UIPasteboard(const UIPasteboard&) = delete;
  UIPasteboard& operator=(const UIPasteboard&) = delete;

  // The one pasteboard of the process; empty when the process starts.
  static UIPasteboard& generalPasteboard();

  // A copy of the items, in order.
  std::vector<TPasteboardItem> items() const;
  // Replaces every item; an empty list empties the pasteboard.
  void setItems(std::vector<TPasteboardItem> AItems);

 private:
  UIPasteboard() = default;

  mutable std::mutex FLock;
  std::vector<TPasteboardItem> FItems;
};

}  // namespace ios
