#pragma once
// Registry stand-in with the shape of the Win32 registry functions (ANSI forms), backed by
// a file-based store (RegistryStore.h). Every call reads the store afresh and every change
// writes it back, so handles hold only the key's path and the access they were opened with.
// The Windows build (windows/Registry.Windows.cpp) uses the system's registry: the store file and
// DenyMachineWriteAccess exist only in the stand-in.
#include <cstdint>
#include <string>

#include "platform/win32/Win32Types.h"

namespace win32 {

struct HKEY__;
using HKEY = HKEY__*;
using REGSAM = DWORD;

inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(std::uintptr_t{0x80000001});
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(std::uintptr_t{0x80000002});

// Value types.
inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;

// Access rights.
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM DELETE = 0x00010000;
inline constexpr REGSAM KEY_READ = 0x00020019;
inline constexpr REGSAM KEY_WRITE = 0x00020006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0x000F003F;

// Dispositions reported by RegCreateKeyExA.
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// All functions return ERROR_SUCCESS or a system error code: ERROR_FILE_NOT_FOUND (no such
// key or value), ERROR_ACCESS_DENIED (the handle lacks the right, machine keys are denied,
// the store cannot be read or written, a key with subkeys is deleted), ERROR_INVALID_HANDLE,
// ERROR_INVALID_PARAMETER (null output, empty path segment), ERROR_MORE_DATA (buffer too
// small; the size needed is stored), ERROR_KEY_DELETED (the handle's key was deleted) or
// ERROR_BADDB (the store file is malformed). A null value name is the key's default value.
LONG RegOpenKeyExA(HKEY hKey, const char* lpSubKey, DWORD ulOptions, REGSAM samDesired, HKEY* phkResult);
// Opens the key, creating it and its missing parents when needed. lpClass, dwOptions and
// lpSecurityAttributes are accepted and ignored; lpdwDisposition may be null.
LONG RegCreateKeyExA(HKEY hKey, const char* lpSubKey, DWORD Reserved, char* lpClass, DWORD dwOptions, REGSAM samDesired,
                     void* lpSecurityAttributes, HKEY* phkResult, DWORD* lpdwDisposition);
// lpType, lpData and lpcbData may each be null; lpData needs lpcbData.
LONG RegQueryValueExA(HKEY hKey, const char* lpValueName, DWORD* lpReserved, DWORD* lpType, BYTE* lpData,
                      DWORD* lpcbData);
LONG RegSetValueExA(HKEY hKey, const char* lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData, DWORD cbData);
LONG RegDeleteValueA(HKEY hKey, const char* lpValueName);
// Deletes a key that has no subkeys.
LONG RegDeleteKeyA(HKEY hKey, const char* lpSubKey);
LONG RegCloseKey(HKEY hKey);

// The store file. Initially the file named by the environment variable
// VKOZRL_WIN32_REGISTRY, else ".vkozrl-win32-registry" in the home folder.
void SetRegistryFile(std::string file);
const std::string& RegistryFile();

// While set, the process acts as a user without administrator rights: keys of
// HKEY_LOCAL_MACHINE open for reading only, and asking for a right to change them (or
// deleting one) gives ERROR_ACCESS_DENIED.
void DenyMachineWriteAccess(bool deny);

}  // namespace win32
