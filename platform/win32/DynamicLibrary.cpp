#include "platform/win32/DynamicLibrary.h"

#include <dlfcn.h>
#include <cstdlib>
#include <string_view>

namespace win32 {
namespace {

bool IsAbsolute(std::string_view AFolder) { return AFolder.starts_with('/'); }

std::string ConfiguredFolder() {
  const char* configured = std::getenv("VKOZRL_WIN32_SYSTEM_FOLDER");
  return configured && IsAbsolute(configured) ? std::string(configured) : std::string();
}

std::string& Folder() {
  static std::string folder = ConfiguredFolder();
  return folder;
}

// A name that stays inside the folder: no separators of either platform, not "." or "..".
bool IsBareFileName(std::string_view AName) {
  return !AName.empty() && AName != "." && AName != ".." && AName.find_first_of("/\\") == std::string_view::npos;
}

}  // namespace

HMODULE LoadLibraryExA(const char* lpLibFileName, void* hFile, DWORD dwFlags) {
  if (!lpLibFileName || hFile || dwFlags != LOAD_LIBRARY_SEARCH_SYSTEM32 || !IsBareFileName(lpLibFileName) ||
      Folder().empty())
    return nullptr;
  // A path with a "/" is loaded as it stands: the loader's search never runs.
  const std::string path = Folder() + "/" + lpLibFileName;
  return static_cast<HMODULE>(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL));
}

FARPROC GetProcAddress(HMODULE hModule, const char* lpProcName) {
  if (!hModule || !lpProcName) return nullptr;
  return reinterpret_cast<FARPROC>(dlsym(hModule, lpProcName));
}

int FreeLibrary(HMODULE hModule) { return hModule && dlclose(hModule) == 0 ? 1 : 0; }

void SetSystemFolder(std::string AFolder) {
  if (!IsAbsolute(AFolder)) AFolder.clear();
  Folder() = std::move(AFolder);
}

const std::string& SystemFolder() { return Folder(); }

}  // namespace win32
