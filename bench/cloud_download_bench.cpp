// Downloading from a loopback server into a file: through the Apple request back end of the
// cloud base (a file result: streamed to disk, put in place at the end) and through libcurl
// alone writing the same file. The counter PeakRSSGrowthMB is how far the process's peak
// resident memory rose over its level before the run: flat for file results, whatever the
// size.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "rtl/Utf8.h"
#include "tests/support/LocalHttpServer.h"
#include "web/FMX.VKOZRLCloudBase.Mac.h"

namespace {

constexpr std::size_t kCloudMegabyte = std::size_t(1) << 20;
constexpr std::size_t kCloudDownloadBytes = 100 * kCloudMegabyte;

// Serves /bytes/<n> from one megabyte repeated, with its length announced.
testsupport::TLocalHttpServer& CloudServer() {
  static testsupport::TLocalHttpServer server([](httplib::Server& AServer) {
    AServer.Get(R"(/bytes/(\d+))", [](const httplib::Request& ARequest, httplib::Response& AResponse) {
      static const std::string block(kCloudMegabyte, 'x');
      const std::size_t total = std::stoul(ARequest.matches[1]);
      AResponse.set_content_provider(total, "application/octet-stream",
                                     [](std::size_t AOffset, std::size_t ALength, httplib::DataSink& ASink) {
                                       const std::size_t at = AOffset % block.size();
                                       return ASink.write(block.data() + at, std::min(ALength, block.size() - at));
                                     });
    });
  });
  return server;
}

// A file in memory-backed storage where there is some, so that the disk does not decide.
std::string CloudTarget(const char* AName) {
  const std::filesystem::path folder = std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
  return (folder / AName).string();
}

// The process's memory in kB: "VmRSS" now or "VmHWM", the peak since the last reset.
long CloudMemoryKB(const std::string& AField) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(AField + ":", 0) == 0) return std::stol(line.substr(AField.size() + 1));
  return 0;
}

// Runs ADownload per iteration with the peak memory measured from a reset before the run.
template <class F>
void CloudMeasure(benchmark::State& AState, const std::string& AFile, F ADownload) {
  const std::string url = CloudServer().Url("/bytes/" + std::to_string(AState.range(0)));
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from now
  const long before = CloudMemoryKB("VmRSS");
  for (auto _ : AState) ADownload(url);
  AState.counters["PeakRSSGrowthMB"] = double(CloudMemoryKB("VmHWM") - before) / 1024;
  AState.SetBytesProcessed(int64_t(AState.iterations()) * AState.range(0));
  if (std::filesystem::file_size(AFile) != std::uintmax_t(AState.range(0))) AState.SkipWithError("wrong size");
  std::filesystem::remove(AFile);
}

void CloudDownloadOurs(benchmark::State& AState) {
  const std::string file = CloudTarget("vkozrl-cloud-bench-ours.bin");
  vkozrl::IVKOZRLCustomCloudBasePtr backEnd(rtl::New<vkozrl::TVKOZRLMacCloudBase>(nullptr));
  CloudMeasure(AState, file, [&](const std::string& AURL) {
    std::unique_ptr<vkozrl::TVKOZRLCloudBaseRequestResult> result(rtl::New<vkozrl::TVKOZRLCloudBaseRequestResult>());
    result->SetURL(rtl::Utf8ToString(AURL));
    result->SetResultKind(vkozrl::rrkFile);
    result->SetResultFile(rtl::Utf8ToString(file));
    backEnd->ExecuteRequest(result.get());
    if (result->Failed()) AState.SkipWithError("the download failed");
  });
}

size_t CloudPeerWrite(char* AData, size_t ASize, size_t ACount, void* AFile) {
  return std::fwrite(AData, ASize, ACount, static_cast<std::FILE*>(AFile));
}

void CloudDownloadPeer(benchmark::State& AState) {
  const std::string file = CloudTarget("vkozrl-cloud-bench-peer.bin");
  CloudMeasure(AState, file, [&](const std::string& AURL) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, AURL.c_str());
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CloudPeerWrite);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, out);
    if (curl_easy_perform(curl) != CURLE_OK) AState.SkipWithError("the download failed");
    curl_easy_cleanup(curl);
    std::fclose(out);
  });
}

void BM_CloudDownload_Ours(benchmark::State& AState) { CloudDownloadOurs(AState); }
BENCHMARK(BM_CloudDownload_Ours)->Arg(kCloudDownloadBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CloudDownload_Peer(benchmark::State& AState) { CloudDownloadPeer(AState); }
BENCHMARK(BM_CloudDownload_Peer)->Arg(kCloudDownloadBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CloudDownload_Scale(benchmark::State& AState) { CloudDownloadOurs(AState); }
BENCHMARK(BM_CloudDownload_Scale)
    ->Arg(kCloudMegabyte)
    ->Arg(10 * kCloudMegabyte)
    ->Arg(100 * kCloudMegabyte)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
