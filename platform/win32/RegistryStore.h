#pragma once
// The data behind the registry stand-in: keys holding typed values, kept in one text file
// so that separate processes (a setup program and its tests) see the same registry.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/Win32Types.h"

namespace win32 {

struct RegistryValue {
  DWORD Type = 0;
  std::vector<BYTE> Data;
};

// Registry names compare without regard to the case of ASCII letters.
struct RegistryNameLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

// Keys are full paths whose first part names the root, e.g.
// "HKEY_LOCAL_MACHINE\SOFTWARE\Maker"; a root key always exists.
class RegistryStore {
 public:
  using Values = std::map<std::string, RegistryValue, RegistryNameLess>;

  // Replaces the content with the file's. A missing file gives an empty store.
  // Returns ERROR_SUCCESS, ERROR_ACCESS_DENIED (unreadable) or ERROR_BADDB (malformed).
  LONG Load(const std::string& file);
  // Writes the whole store through rtl::SaveFileAtomically: when the save fails, the file
  // is unchanged. Returns ERROR_SUCCESS or ERROR_ACCESS_DENIED.
  LONG Save(const std::string& file) const;

  bool HasKey(std::string_view path) const;
  bool HasSubKeys(std::string_view path) const;
  // Creates the key and its missing parents; returns true when the key was new.
  bool CreateKey(std::string_view path);
  void DeleteKey(std::string_view path);
  // The values of an existing key; nullptr when the key does not exist.
  Values* FindValues(std::string_view path);

 private:
  std::map<std::string, Values, RegistryNameLess> FKeys;
};

}  // namespace win32
