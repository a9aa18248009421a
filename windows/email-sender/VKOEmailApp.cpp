// The e-mail sender: VKOEmailApp RECIPIENT SUBJECT BODY ATTACHMENT-PATH. Its exit code says
// whether the message was handed over (EmailApp.h).
#include <string>
#include <vector>

#include "windows/email-sender/EmailApp.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return vkoemail::RunEmailApp(arguments);
}
