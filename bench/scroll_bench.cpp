// A list on the scroll control base scrolled end to end by wheel notches, at 1,000, 10,000
// and 100,000 rows: the time of a step, and of a step with the painted frame. Both should
// stay flat in the number of rows, since only the rows that show are painted.
#include <benchmark/benchmark.h>

#include <memory>

#include "examples/ScrollControlDemo.h"
#include "graphics/backends/FMX.VKOZRLGraphics.Backends.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Forms.h"

namespace {

using vkozrl::gallery::TScrollDemoList;

constexpr int kRowsPerScale = 1000;

// The list on its form, with the wheel that moves it and the canvas it is painted on.
class TWheelList {
 public:
  explicit TWheelList(int ARows) {
    vkozrl::InitializeVKOZRLGraphicsBackends();
    FForm.reset(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
    FForm->SetBounds(0, 0, kWidth, kHeight);
    FList = rtl::New<TScrollDemoList>(FForm.get());
    FList->SetParent(FForm.get());
    FList->SetBounds(0, 0, kWidth, kHeight);
    FList->SetItemCount(ARows);
    FForm->Show();
    FForm->MouseMove({}, kWidth / 2, kHeight / 2);
    FEnd = ARows * double(TScrollDemoList::kRowHeight) - kHeight;
  }
  ~TWheelList() {
    FForm.reset();
    vkozrl::FinalizeVKOZRLGraphicsBackends();
  }
  // One notch toward the end; from the end, back to the top in one turn.
  void Step() {
    bool handled = false;
    const bool atEnd = FList->Offset() >= FEnd;
    FForm->MouseWheel({}, atEnd ? 120 * int(FEnd) : -120, handled);
  }
  void Paint() { FList->PaintTo(*FPicture.Canvas(), vkozrl::TRectF(0, 0, kWidth, kHeight)); }
  TScrollDemoList& List() const { return *FList; }

 private:
  static constexpr int kWidth = 240, kHeight = 200;
  std::unique_ptr<fmx::TForm> FForm;
  TScrollDemoList* FList = nullptr;
  fmx::TBitmap FPicture{kWidth, kHeight};
  double FEnd = 0;
};

void BM_ScrollWheelStep_Scale(benchmark::State& state) {
  TWheelList list(int(state.range(0)) * kRowsPerScale);
  for (auto _ : state) list.Step();
  state.counters["rows"] = double(list.List().ItemCount());
}
BENCHMARK(BM_ScrollWheelStep_Scale)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_ScrollPaintedFrame_Scale(benchmark::State& state) {
  TWheelList list(int(state.range(0)) * kRowsPerScale);
  for (auto _ : state) {
    list.Step();
    list.Paint();
  }
  state.counters["rows"] = double(list.List().ItemCount());
  state.counters["painted"] = double(list.List().PaintedRows());
}
BENCHMARK(BM_ScrollPaintedFrame_Scale)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
