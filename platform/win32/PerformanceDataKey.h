#pragma once
// Internal to platform/win32: how the registry functions hand the performance-data keys
// (PerformanceData.h) to their stand-in.
#include "platform/win32/Registry.h"

namespace win32 {

// HKEY_PERFORMANCE_DATA, or an open key of another computer's performance data.
bool IsPerformanceDataKey(HKEY hKey);
// RegQueryValueExA on such a key; lpData is null or comes with lpcbData.
LONG QueryPerformanceData(HKEY hKey, const char* lpValueName, DWORD* lpType, BYTE* lpData, DWORD* lpcbData);
// RegCloseKey on such a key.
LONG ClosePerformanceDataKey(HKEY hKey);

}  // namespace win32
