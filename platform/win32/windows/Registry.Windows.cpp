// The registry functions on the system's registry (the Windows build). The store-file and
// access-denial hooks of the Linux stand-in do not exist here.

#include "platform/win32/Registry.h"

#include "platform/win32/PerformanceData.h"

// The system's headers come after ours: they make macros of the names ours declare.
#include <windows.h>

namespace win32 {
namespace {

// The predefined keys (0x80000000 and up) are sign-extended on 64-bit Windows; other
// handles pass as they are.
::HKEY Native(HKEY key) {
  const auto value = reinterpret_cast<std::uintptr_t>(key);
  if (value >= 0x80000000u && value <= 0xFFFFFFFFu)
    return reinterpret_cast<::HKEY>(static_cast<std::intptr_t>(static_cast<std::int32_t>(value)));
  return reinterpret_cast<::HKEY>(key);
}

::DWORD* Native(DWORD* value) { return reinterpret_cast<::DWORD*>(value); }

}  // namespace

LONG RegOpenKeyExA(HKEY hKey, const char* lpSubKey, DWORD ulOptions, REGSAM samDesired, HKEY* phkResult) {
  return ::RegOpenKeyExA(Native(hKey), lpSubKey, ulOptions, samDesired, reinterpret_cast<::HKEY*>(phkResult));
}

LONG RegCreateKeyExA(HKEY hKey, const char* lpSubKey, DWORD Reserved, char* lpClass, DWORD dwOptions, REGSAM samDesired,
                     void* lpSecurityAttributes, HKEY* phkResult, DWORD* lpdwDisposition) {
  return ::RegCreateKeyExA(Native(hKey), lpSubKey, Reserved, lpClass, dwOptions, samDesired,
                           static_cast<SECURITY_ATTRIBUTES*>(lpSecurityAttributes),
                           reinterpret_cast<::HKEY*>(phkResult), Native(lpdwDisposition));
}

LONG RegQueryValueExA(HKEY hKey, const char* lpValueName, DWORD* lpReserved, DWORD* lpType, BYTE* lpData,
                      DWORD* lpcbData) {
  return ::RegQueryValueExA(Native(hKey), lpValueName, Native(lpReserved), Native(lpType), lpData, Native(lpcbData));
}

LONG RegSetValueExA(HKEY hKey, const char* lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                    DWORD cbData) {
  return ::RegSetValueExA(Native(hKey), lpValueName, Reserved, dwType, lpData, cbData);
}

LONG RegDeleteValueA(HKEY hKey, const char* lpValueName) { return ::RegDeleteValueA(Native(hKey), lpValueName); }

LONG RegDeleteKeyA(HKEY hKey, const char* lpSubKey) { return ::RegDeleteKeyA(Native(hKey), lpSubKey); }

LONG RegCloseKey(HKEY hKey) { return ::RegCloseKey(Native(hKey)); }

// The performance data of another computer comes through its remote registry.
LONG RegConnectRegistryA(const char* lpMachineName, HKEY hKey, HKEY* phkResult) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  return ::RegConnectRegistryA(lpMachineName, Native(hKey), reinterpret_cast<::HKEY*>(phkResult));
}

}  // namespace win32
