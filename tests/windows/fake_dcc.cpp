// A stand-in for the command-line compiler that the installer library's compiler runner
// starts, built for Linux and for Windows. It prints "fake compiler: " and its arguments,
// then what a real one prints for each of these arguments: "fatal" a fatal error, "failed"
// a failed build, "refused" the refusal of an edition without command-line tools. Without
// arguments it prints a banner long enough to count as an answer.
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  if (argc == 1) {
    for (int line = 1; line <= 4; ++line)
      std::printf("Fake command-line compiler for the tests, banner line %d of 4, long enough to count\n", line);
    return 0;
  }
  std::string arguments;
  for (int i = 1; i < argc; ++i) arguments += (i > 1 ? " " : "") + std::string(argv[i]);
  std::printf("fake compiler: %s\n", arguments.c_str());
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "fatal")) std::printf("x.dpr(1) Fatal: F1026 File not found: 'x.dpr'\n");
    if (!std::strcmp(argv[i], "failed")) std::printf("Build failed\n");
    if (!std::strcmp(argv[i], "refused"))
      std::printf("This version of the product does not support command line compiling\n");
  }
  return 0;
}
