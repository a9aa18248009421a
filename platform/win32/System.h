#pragma once
// Process and system functions of the Win32 stand-in: the thread's last error, the tick
// count, the computer's name, debugger output, system metrics, the shell's open verb and
// the ANSI code page. The Windows build (windows/System.Windows.cpp) has them from the system (its
// ANSI code page, its debugger, its shell), all but DebugOutput and ClearDebugOutput.
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/Win32Types.h"
#include "rtl/BaseTypes.h"

namespace win32 {

// The calling thread's last error code, which failing stand-in functions set.
DWORD GetLastError();
void SetLastError(DWORD dwErrCode);

// Milliseconds on the application's clock (rtl::Application().Clock()), wrapping at 2^32
// as the system's count does; tests that install a manual clock decide what it reads.
DWORD GetTickCount();

// The host name. On success the name and a zero byte are stored and *nSize becomes the
// name's length; a buffer of *nSize bytes that is too small gives 0 with
// ERROR_BUFFER_OVERFLOW and the size needed (zero byte included) in *nSize; a machine
// without a name gives 0 with ERROR_FILE_NOT_FOUND.
BOOL GetComputerNameA(char* lpBuffer, DWORD* nSize);

// Debugger output: with no debugger here, each text is kept (the latest kDebugOutputLines
// of them, from any thread) for whoever wants to look.
void OutputDebugStringA(const char* lpOutputString);
inline constexpr std::size_t kDebugOutputLines = 1000;
std::vector<std::string> DebugOutput();
void ClearDebugOutput();

// The metrics the dialogs lay themselves out with, at the classic look's values; 0 for any
// other index.
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXFIXEDFRAME = 7;
inline constexpr int SM_CYFIXEDFRAME = 8;
int GetSystemMetrics(int nIndex);

// The shell's "open" verb hands lpFile to the desktop (fmx::OpenWithDesktop) and returns a
// value above 32; any other verb, or no file, gives SE_ERR_NOASSOC (31). The window,
// parameters, folder and show command are not used.
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr std::intptr_t SE_ERR_NOASSOC = 31;
std::intptr_t ShellExecuteA(void* hwnd, const char* lpOperation, const char* lpFile, const char* lpParameters,
                            const char* lpDirectory, int nShowCmd);

// The folder for temporary files (TMPDIR, else /tmp) with a trailing "/". On success the
// folder and a zero byte are stored and the folder's length is returned; a buffer of
// nBufferLength bytes that is too small gives the size needed (zero byte included).
DWORD GetTempPathA(DWORD nBufferLength, char* lpBuffer);
// Creates a new empty file "<lpPathName><first three characters of lpPrefixString><hex>.TMP"
// (lpPathName ends with a separator or one is added) and stores its name, zero byte included,
// in lpTempFileName of MAX_PATH bytes; returns the number of the name. The file is created
// only where no file, link or folder of that name exists, so a name is never taken over
// from someone else; with uUnique 0 numbers are tried until one is free. 0 with the last
// error set when none can be created (ERROR_FILE_EXISTS for a given uUnique that is taken,
// ERROR_BUFFER_OVERFLOW for a name longer than MAX_PATH).
inline constexpr DWORD MAX_PATH = 260;
UINT GetTempFileNameA(const char* lpPathName, const char* lpPrefixString, UINT uUnique, char* lpTempFileName);

// The ANSI code page of the stand-in is Windows-1252; its five unassigned bytes map to the
// control characters of the same number, so every byte string converts and comes back.
rtl::String AnsiToString(std::string_view AText);
// Characters outside the code page become "?".
std::string StringToAnsi(const rtl::String& AText);

}  // namespace win32
