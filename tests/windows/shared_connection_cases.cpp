// Runs the internet layer on the system's library under wine from several threads at once,
// against servers that keep connections open and record what each one carried:
//   shared_connection_cases ROOT OTHER RECORDS   the table of SharedConnectionCases.h with two
//                                                and with four threads against the server at
//                                                ROOT, whose record RECORDS/root gives
//                                                (connection_server)
// Exits with 0 when everything passed.
#include <chrono>
#include <cstdio>
#include <string>

#include "support/SharedConnectionCases.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: shared_connection_cases ROOT OTHER RECORDS\n");
    return 2;
  }
  const std::string records = std::string(argv[3]) + "/root";
  std::size_t failed = 0;
  for (const int threads : {2, 4}) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::string> failures = testsupport::RunSharedConnectionCases(
        argv[1], [&] { return testsupport::connectioncases::Fetched(records); }, threads);
    for (const std::string& failure : failures) std::printf("FAILED %s\n", failure.c_str());
    std::printf(
        "%d threads: %lld ms\n", threads,
        static_cast<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count()));
    std::fflush(stdout);
    failed += failures.size();
  }
  std::printf("shared connection cases with 2 and 4 threads, %zu kinds of failure\n", failed);
  return failed == 0 ? 0 : 1;
}
