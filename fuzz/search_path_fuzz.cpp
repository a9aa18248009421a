// Search-path editing: the input as a path and a folder (bytes before and after the first
// zero byte), each in a heap block of its own size. Editing never fails and reads neither
// past its end. An added folder is the path, one ";" unless it is empty or ends with one,
// and the trimmed folder; it is then on the path (adding it again changes nothing) and
// removing it gives back the path, for a folder that can stand as one unquoted entry (no
// ";" in it, no quote in front) on a path that does not end with ";". A removal only cuts
// one piece out of the path.
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "windows/installer-support/AnsiText.h"
#include "windows/installer-support/SearchPath.h"

namespace {

std::optional<std::string> Added(std::string_view APath, std::string_view AFolder) {
  const fuzzing::TExactBytes path(APath), folder(AFolder);
  return brantel::PathWithFolderAdded(path.View(), folder.View());
}

std::optional<std::string> Removed(std::string_view APath, std::string_view AFolder) {
  const fuzzing::TExactBytes path(APath), folder(AFolder);
  return brantel::PathWithFolderRemoved(path.View(), folder.View());
}

// True when AShorter is ALonger with one run of characters taken out.
bool IsCutOutOf(std::string_view AShorter, std::string_view ALonger) {
  if (AShorter.size() >= ALonger.size()) return false;
  std::size_t same = 0;
  while (same < AShorter.size() && AShorter[same] == ALonger[same]) ++same;
  return ALonger.substr(same + ALonger.size() - AShorter.size()) == AShorter.substr(same);
}

void CheckAdded(std::string_view APath, std::string_view AFolder) {
  const std::optional<std::string> added = Added(APath, AFolder);
  const std::string_view folder = brantel::TrimBlanks(AFolder);
  if (!added) return;
  const bool separated = APath.empty() || APath.back() == ';';
  if (folder.empty() || *added != std::string(APath) + (separated ? "" : ";") + std::string(folder)) fuzzing::Finding();
  const bool oneEntry = folder.find(';') == std::string_view::npos && folder.front() != '"';
  if (!oneEntry) return;
  if (Added(*added, AFolder)) fuzzing::Finding();
  if (!APath.ends_with(';') && Removed(*added, AFolder) != std::string(APath)) fuzzing::Finding();
}

void CheckRemoved(std::string_view APath, std::string_view AFolder) {
  const std::optional<std::string> removed = Removed(APath, AFolder);
  if (removed && (brantel::TrimBlanks(AFolder).empty() || !IsCutOutOf(*removed, APath))) fuzzing::Finding();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const auto [path, folder] = fuzzing::SplitBytesAtNul(AData, ASize);
  CheckAdded(path, folder);
  CheckRemoved(path, folder);
  return 0;
}
