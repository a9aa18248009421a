/*
 * Times MIME-type lookup by file name over six sample names, and the reverse lookup of a file
 * extension for one MIME type. Each benchmark calls InitializeVKOZRLUtils before its timed loop
 * and FinalizeVKOZRLUtils after it, so neither call is counted in the timing.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "foundation/FMX.VKOZRLUtils.h"

namespace {

using vkozrl::TVKOZRLUtils;

// Names whose extensions sit early, late and nowhere in the table, in mixed case.
const std::vector<rtl::String> kNames = {u"/var/docs/report.PDF", u"photo.jpg", u"archive.v2/notes.txt", u"talk.ice",
                                         u"data.unknownext",      u"README"};

void BM_GetMimeTypeByFileName(benchmark::State& state) {
  vkozrl::InitializeVKOZRLUtils();
  for (auto _ : state)
    for (const rtl::String& name : kNames) benchmark::DoNotOptimize(TVKOZRLUtils::GetMimeType(name));
  // Each iteration performs one lookup per name, six in all.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kNames.size()));
  vkozrl::FinalizeVKOZRLUtils();
}
BENCHMARK(BM_GetMimeTypeByFileName);

void BM_GetFileExtensionByType(benchmark::State& state) {
  vkozrl::InitializeVKOZRLUtils();
  for (auto _ : state) benchmark::DoNotOptimize(TVKOZRLUtils::GetFileExtension(u"x-conference/x-cooltalk"));
  // One reverse lookup per iteration.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  vkozrl::FinalizeVKOZRLUtils();
}
BENCHMARK(BM_GetFileExtensionByType);

}  // namespace
