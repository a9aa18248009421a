// A thread's message pump over 1x, 10x and 100x 1,000 running timers, all due: one pass that
// fires each once, and freeing them all. Each costs about the same per timer at every size.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "rtl/Clock.h"
#include "rtl/MessagePump.h"
#include "rtl/Timers.h"

namespace {

// ACount running timers of 1 on a manual clock, each counting its ticks in Ticks.
class TDueTimers {
 public:
  explicit TDueTimers(rtl::Integer ACount) {
    rtl::Application().SetClock(&FClock);
    FTimers.reserve(ACount);
    for (rtl::Integer i = 0; i < ACount; ++i) {
      FTimers.emplace_back(rtl::New<rtl::TTimer>(nullptr));
      FTimers.back()->SetInterval(1);
      FTimers.back()->SetOnTimer([this](rtl::TObject*) { ++Ticks; });
    }
  }
  ~TDueTimers() {
    FTimers.clear();
    rtl::Application().SetClock(nullptr);
  }

  // Moves the clock on by the timers' interval and pumps: every timer fires once.
  void Pump() {
    FClock.Advance(1);
    rtl::Application().ProcessMessages();
  }
  void Free() { FTimers.clear(); }

  rtl::Int64 Ticks = 0;

 private:
  rtl::TManualClock FClock{0};
  std::vector<std::unique_ptr<rtl::TTimer>> FTimers;
};

void BM_TimersPumpAllDue_Scale(benchmark::State& state) {
  const auto count = static_cast<rtl::Integer>(state.range(0));
  TDueTimers timers(count);
  for (auto _ : state) timers.Pump();
  if (timers.Ticks != state.iterations() * count) state.SkipWithError("not every due timer fired");
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TimersPumpAllDue_Scale)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_TimersFree_Scale(benchmark::State& state) {
  const auto count = static_cast<rtl::Integer>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    TDueTimers timers(count);
    state.ResumeTiming();
    timers.Free();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TimersFree_Scale)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
