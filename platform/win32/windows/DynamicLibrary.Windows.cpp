// Libraries of the system folder through the system's loader (the Windows build).

#include "platform/win32/DynamicLibrary.h"

// The system's headers come after ours: they make macros of the names ours declare.
#include <windows.h>

namespace win32 {

HMODULE LoadLibraryExA(const char* lpLibFileName, void* hFile, DWORD dwFlags) {
  // Only the system folder is searched: never the program's folder or the current one.
  if (!lpLibFileName || hFile || dwFlags != LOAD_LIBRARY_SEARCH_SYSTEM32) return nullptr;
  return reinterpret_cast<HMODULE>(::LoadLibraryExA(lpLibFileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
}

FARPROC GetProcAddress(HMODULE hModule, const char* lpProcName) {
  if (!hModule || !lpProcName) return nullptr;
  return reinterpret_cast<FARPROC>(::GetProcAddress(reinterpret_cast<::HMODULE>(hModule), lpProcName));
}

int FreeLibrary(HMODULE hModule) { return hModule && ::FreeLibrary(reinterpret_cast<::HMODULE>(hModule)) ? 1 : 0; }

// The system decides its folder here.
void SetSystemFolder(std::string) {}

const std::string& SystemFolder() {
  static const std::string folder = [] {
    char path[MAX_PATH] = {};
    const ::UINT length = ::GetSystemDirectoryA(path, MAX_PATH);
    return length < MAX_PATH ? std::string(path, length) : std::string();
  }();
  return folder;
}

}  // namespace win32
