/*
 * Maps the Win32 registry calls onto a RegistryStore file. Each call resolves its handle to a full
 * key path and the rights it holds, loads the store from the file, acts on it, and saves it back
 * only when something changed. Handles of opened keys are heap objects listed in a process-wide
 * set, so a pointer missing from the set is rejected before it is read; the two predefined roots
 * resolve by value and are never freed. Performance-data keys are passed to their own functions
 * before any store lookup.
 */
#include "platform/win32/Registry.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <utility>

#include "platform/win32/PerformanceDataKey.h"
#include "platform/win32/RegistryStore.h"

// An open key: its full path in the store and the rights it was opened with.
struct win32::HKEY__ {
  std::string Path;
  win32::REGSAM Access;
};

namespace win32 {
namespace {

// Rights that count as changing a key. KEY_READ holds none of them, while KEY_WRITE and
// KEY_ALL_ACCESS hold some, so under denied machine writes only pure reading requests pass.
constexpr REGSAM kChangeRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | DELETE;
constexpr char kMachineRoot[] = "HKEY_LOCAL_MACHINE";

std::string DefaultRegistryFile() {
  // A set, non-empty environment variable wins; otherwise the file goes in the home folder, or in
  // "." when HOME is unset or empty.
  if (const char* file = std::getenv("VKOZRL_WIN32_REGISTRY"); file && *file) return file;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.vkozrl-win32-registry";
}

// Process-wide state reached only through State(); it is a function-local static, so
// DefaultRegistryFile reads the environment on first use.
struct Settings {
  std::string File = DefaultRegistryFile();
  bool MachineWriteDenied = false;
  std::set<HKEY> OpenKeys;
};

Settings& State() {
  static Settings settings;
  return settings;
}

// Key paths are built by joining onto the root's name, so every key below the machine root starts
// with it.
bool IsMachinePath(const std::string& path) { return path.compare(0, std::strlen(kMachineRoot), kMachineRoot) == 0; }

bool ChangeDenied(const std::string& path, REGSAM rights) {
  return State().MachineWriteDenied && IsMachinePath(path) && (rights & kChangeRights) != 0;
}

struct KeyRef {
  std::string Path;
  REGSAM Access;
};

// The machine root resolves with KEY_READ while writes are denied, so WithKeyValues refuses
// KEY_SET_VALUE on it. Other handles are dereferenced only after the set lookup finds them.
std::optional<KeyRef> Resolve(HKEY key) {
  if (key == HKEY_CURRENT_USER) return KeyRef{"HKEY_CURRENT_USER", KEY_ALL_ACCESS};
  if (key == HKEY_LOCAL_MACHINE) return KeyRef{kMachineRoot, State().MachineWriteDenied ? KEY_READ : KEY_ALL_ACCESS};
  if (State().OpenKeys.count(key) == 0) return std::nullopt;
  return KeyRef{key->Path, key->Access};
}

// The full path of subKey below base; nullopt when subKey has an empty segment.
std::optional<std::string> JoinPath(const std::string& base, const char* subKey) {
  const std::string sub = subKey ? subKey : "";
  if (sub.empty()) return base;
  // For example, "Software\\App" below the current-user root gives
  // "HKEY_CURRENT_USER\\Software\\App", while "\\App", "App\\" and "A\\\\B" are rejected.
  if (sub.front() == '\\' || sub.back() == '\\' || sub.find("\\\\") != std::string::npos) return std::nullopt;
  return base + '\\' + sub;
}

// Finds the full path of subKey below hKey for a request of the given rights and loads
// the store.
LONG LoadForSubKey(HKEY hKey, const char* subKey, REGSAM rights, std::string& path, RegistryStore& store) {
  const auto base = Resolve(hKey);
  if (!base) return ERROR_INVALID_HANDLE;
  const auto joined = JoinPath(base->Path, subKey);
  if (!joined) return ERROR_INVALID_PARAMETER;
  // Rights are checked before the file is loaded, so a denied request never reads the store.
  if (ChangeDenied(*joined, rights)) return ERROR_ACCESS_DENIED;
  path = *joined;
  return store.Load(State().File);
}

HKEY NewHandle(std::string path, REGSAM access) {
  // The handle is registered in OpenKeys and freed only by RegCloseKey.
  HKEY key = new HKEY__{std::move(path), access};
  State().OpenKeys.insert(key);
  return key;
}

// Runs action on the freshly loaded store of an existing key that the handle may use with
// the given right; saves the store afterwards when save is set and the action succeeded.
template <typename Action>
LONG WithKeyValues(HKEY key, REGSAM right, bool save, Action action) {
  const auto ref = Resolve(key);
  if (!ref) return ERROR_INVALID_HANDLE;
  // Every bit of right must be among the handle's rights, not just one of them.
  if ((ref->Access & right) != right) return ERROR_ACCESS_DENIED;
  RegistryStore store;
  if (const LONG loaded = store.Load(State().File); loaded != ERROR_SUCCESS) return loaded;
  RegistryStore::Values* values = store.FindValues(ref->Path);
  // The store is reloaded on every call, so a key deleted after its handle was opened shows up
  // here.
  if (!values) return ERROR_KEY_DELETED;
  const LONG result = action(*values);
  if (result != ERROR_SUCCESS || !save) return result;
  return store.Save(State().File);
}

std::string ValueName(const char* name) { return name ? name : ""; }

}  // namespace

LONG RegOpenKeyExA(HKEY hKey, const char* lpSubKey, DWORD, REGSAM samDesired, HKEY* phkResult) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  std::string path;
  RegistryStore store;
  if (const LONG error = LoadForSubKey(hKey, lpSubKey, samDesired, path, store)) return error;
  // Root paths count as existing even without a record.
  if (!store.HasKey(path)) return ERROR_FILE_NOT_FOUND;
  *phkResult = NewHandle(path, samDesired);
  return ERROR_SUCCESS;
}

LONG RegCreateKeyExA(HKEY hKey, const char* lpSubKey, DWORD, char*, DWORD, REGSAM samDesired, void*, HKEY* phkResult,
                     DWORD* lpdwDisposition) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  std::string path;
  RegistryStore store;
  if (const LONG error = LoadForSubKey(hKey, lpSubKey, samDesired, path, store)) return error;
  // Only a new key writes the file; an existing key opens without saving.
  const bool created = !store.HasKey(path);
  if (created) {
    // Creating a machine key is refused even when samDesired asked only for reading.
    if (ChangeDenied(path, KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
    store.CreateKey(path);
    if (const LONG saved = store.Save(State().File); saved != ERROR_SUCCESS) return saved;
  }
  if (lpdwDisposition) *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *phkResult = NewHandle(path, samDesired);
  return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY hKey, const char* lpValueName, DWORD*, DWORD* lpType, BYTE* lpData, DWORD* lpcbData) {
  if (lpData && !lpcbData) return ERROR_INVALID_PARAMETER;
  // Performance-data keys are not in OpenKeys, so they must be handed off before WithKeyValues
  // resolves the handle.
  if (IsPerformanceDataKey(hKey)) return QueryPerformanceData(hKey, lpValueName, lpType, lpData, lpcbData);
  return WithKeyValues(hKey, KEY_QUERY_VALUE, false, [&](RegistryStore::Values& values) {
    const auto found = values.find(ValueName(lpValueName));
    if (found == values.end()) return ERROR_FILE_NOT_FOUND;
    const RegistryValue& value = found->second;
    const DWORD size = static_cast<DWORD>(value.Data.size());
    if (lpType) *lpType = value.Type;
    // A too-small buffer gets the needed size; lpcbData without lpData is a size query and
    // succeeds with the size.
    if (lpData && *lpcbData < size) {
      *lpcbData = size;
      return ERROR_MORE_DATA;
    }
    if (lpData && size) std::memcpy(lpData, value.Data.data(), size);
    if (lpcbData) *lpcbData = size;
    return ERROR_SUCCESS;
  });
}

LONG RegSetValueExA(HKEY hKey, const char* lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData) {
  if (!lpData && cbData) return ERROR_INVALID_PARAMETER;
  return WithKeyValues(hKey, KEY_SET_VALUE, true, [&](RegistryStore::Values& values) {
    // operator[] creates the value or overwrites both its type and its data.
    RegistryValue& value = values[ValueName(lpValueName)];
    value.Type = dwType;
    value.Data.assign(lpData, lpData + cbData);
    return ERROR_SUCCESS;
  });
}

LONG RegDeleteValueA(HKEY hKey, const char* lpValueName) {
  return WithKeyValues(hKey, KEY_SET_VALUE, true, [&](RegistryStore::Values& values) {
    return values.erase(ValueName(lpValueName)) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}

LONG RegDeleteKeyA(HKEY hKey, const char* lpSubKey) {
  // An empty subkey is refused, so a handle cannot delete its own key through this call.
  if (!lpSubKey || !*lpSubKey) return ERROR_INVALID_PARAMETER;
  std::string path;
  RegistryStore store;
  if (const LONG error = LoadForSubKey(hKey, lpSubKey, DELETE, path, store)) return error;
  if (!store.HasKey(path)) return ERROR_FILE_NOT_FOUND;
  if (store.HasSubKeys(path)) return ERROR_ACCESS_DENIED;
  store.DeleteKey(path);
  return store.Save(State().File);
}

LONG RegCloseKey(HKEY hKey) {
  // Closing a predefined root succeeds and frees nothing.
  if (hKey == HKEY_CURRENT_USER || hKey == HKEY_LOCAL_MACHINE) return ERROR_SUCCESS;
  if (IsPerformanceDataKey(hKey)) return ClosePerformanceDataKey(hKey);
  // The handle leaves the set before it is freed, so closing it a second time gives
  // ERROR_INVALID_HANDLE.
  if (State().OpenKeys.erase(hKey) == 0) return ERROR_INVALID_HANDLE;
  delete hKey;
  return ERROR_SUCCESS;
}

void SetRegistryFile(std::string file) { State().File = std::move(file); }

const std::string& RegistryFile() { return State().File; }

void DenyMachineWriteAccess(bool deny) { State().MachineWriteDenied = deny; }

}  // namespace win32
