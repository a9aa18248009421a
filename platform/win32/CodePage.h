#pragma once
// Code-page conversion stand-in with the shape of the Win32 functions. The system's ANSI
// code page here is 1252 (Western European), the one code page these functions know. There
// is no best-fit mapping: a character without a byte in the code page becomes the default
// character and is reported, never quietly swapped for a look-alike. The Windows build
// (windows/CodePage.Windows.cpp) converts with the system's functions and ANSI code page.
#include "platform/win32/Win32Types.h"

namespace win32 {

using BOOL = int;

inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_WINDOWS_1252 = 1252;

// Accepted for the shape of the call; best fit never happens here.
inline constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x00000400;

// The system's ANSI code page: 1252.
UINT GetACP();

// Converts cchWideChar UTF-16 code units (-1: up to and including a terminating zero) into
// the code page (CP_ACP or 1252). Each unit gives one byte: a unit without a byte (also
// each half of a surrogate pair) gives *lpDefaultChar ('?' when lpDefaultChar is null) and
// sets *lpUsedDefaultChar, which may be null and is otherwise set to FALSE first. With
// cbMultiByte 0 nothing is written and the number of bytes needed is returned; else the
// number of bytes written. 0 for an empty text (as on the platform), another code page, a
// null or too small buffer, or a negative length other than -1.
int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, const char16_t* lpWideCharStr, int cchWideChar,
                        char* lpMultiByteStr, int cbMultiByte, const char* lpDefaultChar, BOOL* lpUsedDefaultChar);

// Converts cbMultiByte bytes of the code page (-1: up to and including a terminating zero)
// into UTF-16, one code unit per byte; the five bytes 1252 leaves unassigned (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) give the control characters of the same value, as on the platform, so
// every byte reads back to itself. With cchWideChar 0 nothing is written and the number of
// units needed is returned; else the number written. 0 for an empty text, another code page,
// flags other than 0, a null or too small buffer, or a negative length other than -1.
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, const char* lpMultiByteStr, int cbMultiByte,
                        char16_t* lpWideCharStr, int cchWideChar);

}  // namespace win32
