#pragma once
// The program VKOEmailApp: one e-mail from its command line, through the window of UEmail.h.
#include <string>
#include <vector>

namespace vkoemail {

// Runs the program with its arguments (the command line without the program's name) and
// returns its exit code, a TEmailExitCode. The arguments are UTF-8: when one of the four it
// uses is not, that is reported to the system log and nothing is sent (ecNotSent).
int RunEmailApp(const std::vector<std::string>& AArguments);

}  // namespace vkoemail
