// Runs the internet layer on the system's library under wine with a caller's header lines:
//   header_line_cases ROOT OTHER   the table of HeaderLineCases.h against the servers at ROOT
//                                  and OTHER (header_line_server)
// Exits with 0 when everything passed.
#include <cstdio>
#include <string>

#include "support/HeaderLineCases.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: header_line_cases ROOT OTHER\n");
    return 2;
  }
  const std::vector<std::string> failures = testsupport::RunHeaderLineCases(argv[1], argv[2]);
  for (const std::string& failure : failures) std::printf("FAILED %s\n", failure.c_str());
  std::printf("%zu header line cases, %zu failures\n",
              std::size(testsupport::kHeaderLineCases) + std::size(testsupport::kFramingCases), failures.size());
  return failures.empty() ? 0 : 1;
}
