#pragma once
// The folders a program is given by the system: the user's documents, the temporary folder
// and the program's own file. Folder names come without a trailing "/".
#include <optional>
#include <string_view>

#include "rtl/BaseTypes.h"

namespace rtl {

// The documents folder as xdg-user-dir DOCUMENTS finds it: XDG_DOCUMENTS_DIR from
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs when XDG_CONFIG_HOME is unset or
// empty), else the environment variable XDG_DOCUMENTS_DIR, else the home folder. The file is
// read, never run: only a leading "$HOME" is expanded.
String GetDocumentsPath();
// TMPDIR when it is set and not empty, else "/tmp".
String GetTempPath();
// The running program's file (/proc/self/exe); "" when the system does not tell.
String GetProgramFileName();

// The value a user-dirs.dirs text AConfig assigns to AKey (the last assignment wins), read as
// the file's format has it: lines KEY="$HOME/path" or KEY="/path" (blanks allowed around the
// "=", anything after the closing quote ignored), with \" \\ \$ and \` as escapes inside the
// quotes and AHome put in for a leading "$HOME". Assignments of an empty, relative or
// unterminated value are skipped; nothing when no usable one is left.
std::optional<String> UserDirFromConfig(std::string_view AConfig, std::string_view AKey, const String& AHome);

}  // namespace rtl
