#pragma once
// The main of a wine program that runs a table of cases on several counts of threads against
// the servers of connection_server: ROOT OTHER RECORDS on the command line, the table's runner
// given the root, a fetch of the root server's record (RECORDS/root) and a count of threads.
// Prints each failure and each run's time; exits with 0 when everything passed.
#include <chrono>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/ConnectionCases.h"

namespace testsupport {

using TThreadedRunner = std::function<std::vector<std::string>(
    const std::string& ARoot, const std::function<std::string()>& ARecord, int AThreads)>;

inline int RunThreadedCases(int argc, char** argv, const char* AName, std::initializer_list<int> AThreadCounts,
                            const TThreadedRunner& ARun) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s ROOT OTHER RECORDS\n", AName);
    return 2;
  }
  const std::string records = std::string(argv[3]) + "/root";
  std::size_t failed = 0;
  for (const int threads : AThreadCounts) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::string> failures =
        ARun(argv[1], [&] { return connectioncases::Fetched(records); }, threads);
    for (const std::string& failure : failures) std::printf("FAILED %s\n", failure.c_str());
    std::printf(
        "%d threads: %lld ms\n", threads,
        static_cast<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count()));
    std::fflush(stdout);
    failed += failures.size();
  }
  std::printf("%s, %zu kinds of failure\n", AName, failed);
  return failed == 0 ? 0 : 1;
}

}  // namespace testsupport
