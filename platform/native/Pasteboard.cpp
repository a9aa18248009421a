/*
 * Keeps one general pasteboard as a function-local static and guards its item list with a mutex,
 * so reads return a copy and writes replace the whole list.
 */
#include "platform/native/Pasteboard.h"

#include <utility>

namespace ios {

UIPasteboard& UIPasteboard::generalPasteboard() {
  static UIPasteboard general;
  return general;
}

std::vector<TPasteboardItem> UIPasteboard::items() const {
  const std::lock_guard guard(FLock);
  return FItems;
}

void UIPasteboard::setItems(std::vector<TPasteboardItem> AItems) {
  const std::lock_guard guard(FLock);
  FItems = std::move(AItems);
}

}  // namespace ios
