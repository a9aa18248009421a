// Runs the installer library's web data collector under wine: web_cases web ROOT runs the
// tables of WebDataCases.h against the cpp-httplib server at ROOT (web_data_server), through
// the system's internet library. Exits with 0 when everything passed.
#include <cstdio>
#include <string>

#include "installer-support/WebDataCases.h"

namespace {

int Report(const std::vector<std::string>& AFailures, std::size_t ACases) {
  for (const std::string& failure : AFailures) std::printf("FAILED %s\n", failure.c_str());
  std::printf("%zu cases, %zu failed\n", ACases, AFailures.size());
  return AFailures.empty() ? 0 : 1;
}

int WebCases(const std::string& ARoot) {
  return Report(brantel::cases::RunWebDataCases(ARoot),
                std::size(brantel::cases::kWebDataItemsCases) + std::size(brantel::cases::kWebDataListsCases));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc >= 2 ? argv[1] : "";
  if (mode == "web" && argc == 3) return WebCases(argv[2]);
  std::fprintf(stderr, "usage: web_cases web ROOT\n");
  return 2;
}
