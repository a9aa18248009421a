#pragma once
// Splitting of a Windows command line into the program and its arguments, as a Windows
// program's start-up code does it. No shell is involved: nothing but the rules below
// gives meaning to a character.
#include <string>
#include <string_view>
#include <vector>

namespace win32 {

// The program is the first word: either enclosed in double quotes (taken up to the next
// quote, backslashes as they stand, so a quoted path with blanks stays one word) or running
// to the first blank or tab. Arguments are separated by blanks and tabs outside quotes;
// a double quote toggles quoting; "" inside quotes is one literal quote; 2n backslashes
// before a quote give n backslashes, 2n+1 give n backslashes and a literal quote;
// backslashes elsewhere stand as they are. An empty or blank line gives an empty list.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

}  // namespace win32
