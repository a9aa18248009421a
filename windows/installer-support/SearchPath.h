#pragma once
// Editing of the machine-wide search path: the "PATH" value of the system environment key
// under HKEY_LOCAL_MACHINE, a text of folder entries separated by ";".
#include <optional>
#include <string>
#include <string_view>

namespace brantel {

// The search path with folder added at its end, or nullopt when the folder (trimmed of
// blanks and control characters) is empty or already on the path. Entries compare trimmed
// and without regard to the case of a to z; an entry that begins with a double quote is
// compared without its enclosing quotes.
std::optional<std::string> PathWithFolderAdded(std::string_view path, std::string_view folder);

// The search path without the first entry equal to folder (compared as above, quotes
// included), or nullopt when the folder is empty or not on the path. The ";" after the
// entry stays, so removing the first of several entries leaves the path beginning with ";".
std::optional<std::string> PathWithFolderRemoved(std::string_view path, std::string_view folder);

// Change the stored path and, when it changed, broadcast WM_SETTINGCHANGE for
// "Environment" (hung windows skipped, 5000 ms time-out). The key is opened with full
// access and never created; without that access (no administrator rights), with a "PATH"
// value that is not a string, or when nothing is to change, nothing is written and nothing
// is broadcast. The path is always written back as an expandable string (REG_EXPAND_SZ).
void AddToMachinePath(std::string_view folder);
void RemoveFromMachinePath(std::string_view folder);

}  // namespace brantel
