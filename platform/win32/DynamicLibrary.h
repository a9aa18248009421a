#pragma once
// Dynamic-link library stand-in with the shape of the Win32 functions, over the system's
// loader (dlopen). Libraries load only from the system folder, a configured absolute folder:
// never from the current folder or a search path, so a library planted beside the program
// or in its working folder is never taken. The Windows build (windows/DynamicLibrary.Windows.cpp)
// loads through the system's loader from the system's own folder, which SetSystemFolder
// leaves as it is.
#include <string>

#include "platform/win32/Win32Types.h"

namespace win32 {

struct HINSTANCE__;
using HMODULE = HINSTANCE__*;
using FARPROC = void (*)();

// The one search LoadLibraryExA performs: the system folder.
inline constexpr DWORD LOAD_LIBRARY_SEARCH_SYSTEM32 = 0x00000800;

// Loads the library file lpLibFileName of the system folder. The name is a bare file name
// ("MAPI32.DLL", compared as it is written); hFile must be null and dwFlags
// LOAD_LIBRARY_SEARCH_SYSTEM32. Null when those do not hold, when no system folder is set,
// or when the file is missing or no library.
HMODULE LoadLibraryExA(const char* lpLibFileName, void* hFile, DWORD dwFlags);
// The function lpProcName of the library; null when it has none or hModule is null.
FARPROC GetProcAddress(HMODULE hModule, const char* lpProcName);
// Unloads a library LoadLibraryExA loaded; nonzero on success, 0 for a null handle.
int FreeLibrary(HMODULE hModule);

// The system folder. Initially the folder named by the environment variable
// VKOZRL_WIN32_SYSTEM_FOLDER; none ("") when that is unset. A folder that is not an absolute
// path is taken as none: the current folder is never searched.
void SetSystemFolder(std::string AFolder);
const std::string& SystemFolder();

}  // namespace win32
