#pragma once
// File names in 8-bit text as the system's ANSI file functions take them, turned into paths
// of the standard library's file functions and back. On Windows (windows/FileNames.Windows.cpp) an
// 8-bit name is text in the ANSI code page (GetACP), as CreateFileA reads it; the standard
// library would read it as Latin-1. Here the file system's names are bytes, taken as they
// are, as fopen takes them.
#include <filesystem>
#include <string>
#include <string_view>

namespace win32 {

// The file that the ANSI file functions open for AName.
std::filesystem::path PathFromAnsi(std::string_view AName);

// APath's text as the ANSI file functions list it; on Windows a character that the ANSI
// code page lacks becomes "?".
std::string AnsiFromPath(const std::filesystem::path& APath);

}  // namespace win32
