// One thread's run of whole requests under wine, through the internet layer (ours) and through
// the system's internet library alone (the peer): PUTs of 100 bytes, each answer read to its
// end, to a loopback server that keeps connections open (connection_server), so that both
// send on the connections the system's library keeps. Writes the medians of interleaved
// repetitions, the time per request, as Google Benchmark's JSON, which scripts/bench_table.py
// reads beside the Linux benchmarks:
//   internet_bench OUT ROOT OTHER RECORDS
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "SystemInternetPut.h"
#include "support/SharedConnectionCases.h"

namespace {

constexpr int kRequests = 100;
constexpr int kRepetitions = 5;
const std::string kBody(100, 'b');

// The seconds per request of kRequests whole PUTs by APut; negative when one read a wrong answer.
double SecondsPerRequest(const std::function<std::string(const std::string&)>& APut) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRequests; ++i)
    if (APut("/bench") != "final PUT /bench") return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRequests;
}

// A benchmark's entry: the median of ATimes, in microseconds.
std::string Entry(const std::string& AName, const std::vector<double>& ATimes, const std::string& ALabel) {
  std::vector<double> times = ATimes;
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  std::string entry = "{\"name\": \"" + AName + "_median\", \"run_name\": \"" + AName +
                      "\", \"run_type\": \"aggregate\", \"aggregate_name\": \"median\", \"real_time\": " +
                      std::to_string(median * 1e6) + ", \"time_unit\": \"us\"";
  if (median < 0) entry += ", \"error_occurred\": true, \"error_message\": \"an answer was not its own\"";
  if (!ALabel.empty()) entry += ", \"label\": \"" + ALabel + "\"";
  return entry + "}";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: internet_bench OUT ROOT OTHER RECORDS\n");
    return 2;
  }
  const std::string root = argv[2];
  const TSystemInternetPut peerPut(std::stoi(root.substr(root.rfind(':') + 1)));
  const testsupport::TInternetHandle session = testsupport::OwnedInternetHandle(
      win32::InternetOpenA("bench", win32::INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
  const testsupport::TInternetHandle connection = testsupport::sharedconnectioncases::Connected(session.get(), root);
  std::vector<double> ours, peer;
  for (int repetition = 0; repetition < kRepetitions; ++repetition) {
    ours.push_back(SecondsPerRequest([&](const std::string& ATarget) {
      return testsupport::sharedconnectioncases::PutWhole(connection.get(), ATarget, kBody);
    }));
    peer.push_back(SecondsPerRequest([&](const std::string& ATarget) { return peerPut.PutWhole(ATarget, kBody); }));
  }
  std::ofstream out(argv[1]);
  out << "{\"benchmarks\": [" << Entry("BM_InternetWholeRequestsWine_Ours", ours, "") << ",\n"
      << Entry("BM_InternetWholeRequestsWine_Peer", peer, "the system's internet library alone") << "]}\n";
  return out ? 0 : 1;
}
