/*
 * Adds or removes one folder in the machine-wide PATH value under HKEY_LOCAL_MACHINE. The path is
 * handled as text of ";"-separated entries, compared trimmed and without regard to ASCII case.
 * EditMachinePath reads the value and hands it to a pure edit function. Only when that function
 * returns a new text is it written back as REG_EXPAND_SZ. Only after a successful write is
 * WM_SETTINGCHANGE broadcast.
 */
#include "windows/installer-support/SearchPath.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/win32/Messages.h"
#include "platform/win32/Registry.h"
#include "windows/installer-support/AnsiText.h"

namespace brantel {
namespace {

constexpr char kEnvironmentKey[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
constexpr char kPathValue[] = "PATH";
constexpr char kSeparator = ';';
constexpr win32::UINT kBroadcastTimeoutMs = 5000;

// An entry such as "C:\My Folder" without its enclosing quotes; a doubled quote inside
// stands for one quote, and an entry without a closing quote runs to its end.
std::string Unquoted(std::string_view entry) {
  std::string text;
  // Starts at 1 to skip the opening quote; callers pass only entries whose first character is '"',
  // so "\"C:\\A\"\"B\"" gives C:\A"B.
  for (std::size_t i = 1; i < entry.size(); ++i) {
    if (entry[i] != '"') {
      text += entry[i];
    } else if (i + 1 < entry.size() && entry[i + 1] == '"') {
      text += '"';
      ++i;
    } else {
      // The closing quote ends the text, so anything after it is dropped: "\"C:\\A\"x" gives C:\A.
      break;
    }
  }
  return text;
}

std::vector<std::string_view> SplitEntries(std::string_view path) {
  std::vector<std::string_view> entries;
  // An empty path yields no entries rather than one empty entry.
  if (path.empty()) return entries;
  for (std::size_t start = 0;;) {
    const std::size_t end = path.find(kSeparator, start);
    // On the last entry end is npos, and substr clamps the overlong count to the rest; "a;;b"
    // gives "a", "" and "b".
    entries.push_back(path.substr(start, end - start));
    if (end == std::string_view::npos) return entries;
    start = end + 1;
  }
}

bool SameEntry(std::string_view entry, std::string_view trimmedFolder) {
  return SameTextAscii(TrimBlanks(entry), trimmedFolder);
}

struct KeyCloser {
  void operator()(win32::HKEY key) const { win32::RegCloseKey(key); }
};
using KeyHandle = std::unique_ptr<win32::HKEY__, KeyCloser>;

KeyHandle OpenEnvironmentKey() {
  win32::HKEY key = nullptr;
  // Full access is asked for even when only reading, so without write rights the whole edit stops
  // before anything is read.
  if (win32::RegOpenKeyExA(win32::HKEY_LOCAL_MACHINE, kEnvironmentKey, 0, win32::KEY_ALL_ACCESS, &key) !=
      win32::ERROR_SUCCESS)
    return nullptr;
  return KeyHandle(key);
}

// The stored path; "" when the value is missing; nullopt when the key cannot be opened with
// full access or the value is no string.
std::optional<std::string> ReadMachinePath() {
  const KeyHandle key = OpenEnvironmentKey();
  if (!key) return std::nullopt;
  win32::DWORD type = 0, size = 0;
  // The size-only query returns the byte count, which includes the stored terminating zero.
  const win32::LONG found = win32::RegQueryValueExA(key.get(), kPathValue, nullptr, &type, nullptr, &size);
  if (found == win32::ERROR_FILE_NOT_FOUND) return std::string();
  if (found != win32::ERROR_SUCCESS || (type != win32::REG_SZ && type != win32::REG_EXPAND_SZ)) return std::nullopt;
  std::string text(size, '\0');
  if (win32::RegQueryValueExA(key.get(), kPathValue, nullptr, &type, reinterpret_cast<win32::BYTE*>(text.data()),
                              &size) != win32::ERROR_SUCCESS)
    return std::nullopt;
  // With no zero in the data, find gives npos and min keeps all size bytes; otherwise the text
  // stops at its first zero.
  text.resize(std::min<std::size_t>(size, text.find('\0')));  // the stored zero ends the text
  return text;
}

bool WriteMachinePath(const std::string& path) {
  const KeyHandle key = OpenEnvironmentKey();
  return key && win32::RegSetValueExA(key.get(), kPathValue, 0, win32::REG_EXPAND_SZ,
                                      reinterpret_cast<const win32::BYTE*>(path.c_str()),
                                      static_cast<win32::DWORD>(path.size() + 1)) == win32::ERROR_SUCCESS;
}

void BroadcastEnvironmentChange() {
  static const char kEnvironment[] = "Environment";
  win32::SendMessageTimeoutA(win32::HWND_BROADCAST, win32::WM_SETTINGCHANGE, 0,
                             reinterpret_cast<win32::LPARAM>(kEnvironment), win32::SMTO_ABORTIFHUNG,
                             kBroadcastTimeoutMs, nullptr);
}

template <typename Edit>
void EditMachinePath(Edit edit) {
  // A missing value reads as empty text and is still edited, so adding a folder creates the PATH
  // value.
  const std::optional<std::string> path = ReadMachinePath();
  if (!path) return;
  const std::optional<std::string> changed = edit(*path);
  if (changed && WriteMachinePath(*changed)) BroadcastEnvironmentChange();
}

}  // namespace

std::optional<std::string> PathWithFolderAdded(std::string_view path, std::string_view folder) {
  folder = TrimBlanks(folder);
  if (folder.empty()) return std::nullopt;
  for (std::string_view entry : SplitEntries(path)) {
    const bool quoted = !entry.empty() && entry.front() == '"';
    if (quoted ? SameEntry(Unquoted(entry), folder) : SameEntry(entry, folder)) return std::nullopt;
  }
  std::string added(path);
  // Avoids a doubled ";": "C:\A;" plus C:\B gives "C:\A;C:\B", and an empty path gives just C:\B.
  if (!added.empty() && added.back() != kSeparator) added += kSeparator;
  return added.append(folder);
}

std::optional<std::string> PathWithFolderRemoved(std::string_view path, std::string_view folder) {
  folder = TrimBlanks(folder);
  if (folder.empty()) return std::nullopt;
  // Using <= lets an empty trailing entry be checked. For "a;b" the starts are 0 and 2, then 4
  // ends the loop.
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find(kSeparator, start), path.size());
    if (SameEntry(path.substr(start, end - start), folder)) {
      // Removing b from "a;b;c": start 2, end 3, from 1, giving "a" + ";c". Removing a gives
      // ";b;c".
      const std::size_t from = start == 0 ? 0 : start - 1;  // the ";" in front goes with it
      return std::string(path.substr(0, from)).append(path.substr(end));
    }
    start = end + 1;
  }
  return std::nullopt;
}

void AddToMachinePath(std::string_view folder) {
  EditMachinePath([&](const std::string& path) { return PathWithFolderAdded(path, folder); });
}

void RemoveFromMachinePath(std::string_view folder) {
  EditMachinePath([&](const std::string& path) { return PathWithFolderRemoved(path, folder); });
}

}  // namespace brantel
