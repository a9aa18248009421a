// Runs the internet layer on the system's library under wine against servers that keep
// connections open and record what each one carried:
//   connection_cases ROOT OTHER RECORDS   the table of ConnectionCases.h against the servers at
//                                         ROOT and OTHER, whose records RECORDS/root and
//                                         RECORDS/other give (connection_server)
// Exits with 0 when everything passed.
#include <cstdio>
#include <string>

#include "support/ConnectionCases.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: connection_cases ROOT OTHER RECORDS\n");
    return 2;
  }
  const std::string records = argv[3];
  // The system's library reads a line folded after a blank as a field of its own and shows no
  // fold in its raw header, reads on past a line that begins with CR inside a head, and reads
  // a status line in lower case as none (its answer all body): the Windows build cannot tell
  // (README, "What it does not do"). It hands an Early Hints answer over as the final one.
  const std::vector<std::string> failures = testsupport::RunConnectionCases(
      argv[1], argv[2], [&] { return testsupport::connectioncases::Fetched(records + "/root"); },
      [&] { return testsupport::connectioncases::Fetched(records + "/other"); },
      {"a Location folded after a blank", "a CR line before a trailer's Location",
       "a CR line before a trailer's status line", "a status in lower case"},
      true);
  for (const std::string& failure : failures) std::printf("FAILED %s\n", failure.c_str());
  std::printf("%zu connection cases, %zu failures\n", testsupport::ConnectionCaseCount() - 4, failures.size());
  return failures.empty() ? 0 : 1;
}
