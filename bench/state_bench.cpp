// The state manager on a form of 1x, 10x and 100x 100 controls: one capture and one restore
// per iteration. Linear work keeps the time per control flat.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/ui/Forms.h"
#include "rtl/StringFunctions.h"
#include "state/FMX.VKOZRLStateManager.h"
#include "tests/support/StateObjects.h"

namespace {

using vkozrl::statetest::TBox;

// Panels of ten boxes each, AControls controls in all.
void RunCaptureRestore(benchmark::State& state, rtl::Integer AControls) {
  const std::unique_ptr<fmx::TForm> form(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
  form->SetName(u"Form1");
  TBox* panel = nullptr;
  for (rtl::Integer i = 0; i < AControls; ++i) {
    auto* box = rtl::New<TBox>(form.get());
    box->SetName(u"Box" + rtl::IntToStr(i));
    box->Text = u"box " + rtl::IntToStr(i);
    box->SetParent(i % 10 == 0 ? static_cast<fmx::TFmxObject*>(form.get()) : panel);
    if (i % 10 == 0) panel = box;
  }
  auto* manager = rtl::New<vkozrl::TVKOZRLStateManager>(form.get());
  manager->SetControl(form.get());
  manager->States()->Add();
  manager->SaveToState(manager->States()->Add());
  for (auto _ : state) {
    manager->SaveToState(rtl::Integer(0));
    manager->LoadStateByIndex(manager->ActiveState() == 0 ? 1 : 0);
  }
  state.SetItemsProcessed(state.iterations() * AControls);
}

void BM_StateCaptureRestore_Scale(benchmark::State& state) {
  RunCaptureRestore(state, static_cast<rtl::Integer>(state.range(0)));
}
BENCHMARK(BM_StateCaptureRestore_Scale)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
