#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "rtl/Clock.h"
#include "rtl/Exceptions.h"
#include "rtl/MessagePump.h"
#include "rtl/Threads.h"
#include "rtl/Timers.h"
#include "support/PrintFields.h"
#include "support/WorkerThread.h"

namespace rtl {
namespace {

// How a test makes its timer (on the worker) and frees it (on the main thread): by default a
// plain timer, deleted.
struct TTimerLife {
  std::function<TTimer*()> Make = [] { return New<TTimer>(nullptr); };
  std::function<void(TTimer*)> Free = [](TTimer* ATimer) { delete ATimer; };
};

class TimerTest : public testing::Test {
 protected:
  void SetUp() override { Application().SetClock(&FClock); }
  void TearDown() override { Application().SetClock(nullptr); }

  // Moves the clock on and lets the application fire what is due.
  void Advance(UInt64 milliseconds) {
    FClock.Advance(milliseconds);
    Application().ProcessMessages();
  }

  static std::unique_ptr<TTimer> NewTimer() { return std::unique_ptr<TTimer>(New<TTimer>(nullptr)); }
  // A running timer that counts its ticks in Ticks.
  TTimer* NewCountingTimer(Cardinal Interval, TComponent* Owner) {
    TTimer* timer = New<TTimer>(Owner);
    timer->SetInterval(Interval);
    timer->SetOnTimer([this, timer](TObject* Sender) {
      EXPECT_EQ(Sender, timer);
      ++Ticks;
    });
    return timer;
  }
  std::unique_ptr<TTimer> NewCountingTimer(Cardinal Interval) {
    return std::unique_ptr<TTimer>(NewCountingTimer(Interval, nullptr));
  }

  // A timer of 10 on AWorker, made and freed as ALife says, whose handler, once the main
  // thread has begun to free the timer, runs AWhileFreed; AFreed runs on the main thread once
  // the free returned.
  void FreeWhileItsHandlerRuns(testsupport::TWorkerThread& AWorker, const std::function<void(TTimer&)>& AWhileFreed,
                               const std::function<void()>& AFreed, const TTimerLife& ALife = {}) {
    TTimer* timer = nullptr;
    std::promise<void> entered, freeing;
    AWorker.Run([&] {
      timer = ALife.Make();
      timer->SetInterval(10);
      timer->SetOnTimer([&, freeingStarts = freeing.get_future().share()](TObject* Sender) {
        entered.set_value();
        freeingStarts.wait();
        // Time for the free to reach its wait, or to run ahead were it not held up.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        AWhileFreed(*static_cast<TTimer*>(Sender));
      });
    });
    FClock.Advance(10);
    std::thread pumping([&] { AWorker.Run([] { Application().ProcessMessages(); }); });
    entered.get_future().wait();
    freeing.set_value();
    ALife.Free(timer);
    AFreed();
    pumping.join();
  }

  // A timer of 10 on a worker whose handler frees it and makes a new timer at the same
  // address, hands the new one to AOnMain on the main thread and waits, 10 s at most, for
  // that to end. True when it ended in time.
  bool HandOverATimerMadeAtAFreedOnesAddress(const std::function<void(TTimer*)>& AOnMain);

  int Ticks = 0;

  TManualClock FClock{5000};
};

// A timer made again and again at one address, as an allocator may well do; one at a time.
class TRecycledTimer : public TTimer {
 public:
  TRecycledTimer() = default;
  static void* operator new(std::size_t ASize);
  static void operator delete(void* APointer);
};

alignas(TRecycledTimer) std::byte RecycledStorage[sizeof(TRecycledTimer)];
bool RecycledInUse = false;

void* TRecycledTimer::operator new(std::size_t ASize) {
  EXPECT_EQ(ASize, sizeof(TRecycledTimer));
  EXPECT_FALSE(std::exchange(RecycledInUse, true)) << "one recycled timer at a time";
  return RecycledStorage;
}

void TRecycledTimer::operator delete(void*) { RecycledInUse = false; }

bool TimerTest::HandOverATimerMadeAtAFreedOnesAddress(const std::function<void(TTimer*)>& AOnMain) {
  testsupport::TWorkerThread worker;
  std::promise<void> ended;
  bool endedInTime = false;
  worker.Run([&] {
    TTimer* first = New<TRecycledTimer>(nullptr);
    first->SetInterval(10);
    first->SetOnTimer([&, endedNow = ended.get_future().share()](TObject* Sender) {
      delete Sender;
      TTimer* second = New<TRecycledTimer>(nullptr);
      EXPECT_EQ(second, Sender);
      TThread::Queue(nullptr, [&, second] {
        AOnMain(second);
        ended.set_value();
      });
      endedInTime = endedNow.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    });
  });
  FClock.Advance(10);
  std::atomic<bool> pumped{false};
  std::thread pumping([&] {
    worker.Run([] { Application().ProcessMessages(); });
    pumped = true;
  });
  while (!pumped) CheckSynchronize(10);
  pumping.join();
  return endedInTime;
}

struct TickRow {
  Cardinal Interval;
  std::vector<UInt64> Steps;        // clock advances, each followed by ProcessMessages
  std::vector<int> TicksAfterStep;  // total OnTimer calls after each step
};

void PrintTo(const TickRow& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.Interval, ARow.Steps, ARow.TicksAfterStep);
}

class TimerTicks : public TimerTest, public testing::WithParamInterface<TickRow> {};

TEST_P(TimerTicks, FireOncePerElapsedInterval) {
  auto timer = NewCountingTimer(GetParam().Interval);
  std::vector<int> seen;
  for (UInt64 step : GetParam().Steps) {
    Advance(step);
    seen.push_back(Ticks);
  }
  EXPECT_EQ(seen, GetParam().TicksAfterStep);
}

INSTANTIATE_TEST_SUITE_P(Intervals, TimerTicks,
                         testing::Values(
                             // An overdue timer fires once, and its next interval starts at that tick.
                             TickRow{100, {99, 1, 100, 350, 99, 1}, {0, 1, 2, 3, 3, 4}},
                             TickRow{1, {0, 1, 1, 7}, {0, 1, 2, 3}},
                             TickRow{1000, {999, 1}, {0, 1}},  // the default interval
                             TickRow{0, {1, 1000, 100000}, {0, 0, 0}}));

TEST_F(TimerTest, DisabledInsideOnTimerStops) {
  auto timer = NewTimer();
  timer->SetInterval(100);
  int ticks = 0;
  timer->SetOnTimer([&](TObject*) {
    ++ticks;
    timer->SetEnabled(false);
  });
  for (int i = 0; i < 3; ++i) Advance(100);
  EXPECT_EQ(ticks, 1);
  timer->SetEnabled(true);  // runs again, counting from now
  Advance(99);
  EXPECT_EQ(ticks, 1);
  Advance(1);
  EXPECT_EQ(ticks, 2);
}

TEST_F(TimerTest, ChangingIntervalOrHandlerStartsTheIntervalOver) {
  auto timer = NewCountingTimer(100);
  int& ticks = Ticks;
  Advance(60);
  timer->SetInterval(50);
  Advance(49);
  EXPECT_EQ(ticks, 0);
  Advance(1);
  EXPECT_EQ(ticks, 1);
  Advance(30);
  timer->SetOnTimer([&](TObject*) { ticks += 10; });
  Advance(30);
  EXPECT_EQ(ticks, 1);
  Advance(20);
  EXPECT_EQ(ticks, 11);
  timer->SetInterval(50);  // unchanged: the running interval goes on
  Advance(50);
  EXPECT_EQ(ticks, 21);
}

TEST_F(TimerTest, WithoutHandlerOrWhileDisabledNothingRuns) {
  auto idle = NewTimer();  // enabled, but nothing to call
  auto disabled = NewCountingTimer(10);
  disabled->SetEnabled(false);
  Advance(5000);
  EXPECT_EQ(Ticks, 0);
}

TEST_F(TimerTest, AHandlerMayDestroyItsOwnOrAnotherDueTimer) {
  auto first = NewTimer();
  auto second = NewTimer();
  auto third = NewTimer();
  std::vector<int> fired;
  first->SetInterval(10);
  second->SetInterval(10);
  third->SetInterval(10);
  first->SetOnTimer([&](TObject*) {
    fired.push_back(1);
    second.reset();
  });
  second->SetOnTimer([&](TObject*) { fired.push_back(2); });
  third->SetOnTimer([&](TObject*) {
    fired.push_back(3);
    third.reset();
  });
  Advance(10);
  Advance(10);
  EXPECT_EQ(fired, (std::vector<int>{1, 3, 1}));
}

TEST_F(TimerTest, TheOwnerFreesItsTimerWhichThenStops) {
  {
    std::unique_ptr<TComponent> owner(New<TComponent>(nullptr));
    NewCountingTimer(10, owner.get());
    Advance(10);
  }
  Advance(10);
  EXPECT_EQ(Ticks, 1);
}

TEST_F(TimerTest, ANewClockRestartsRunningTimers) {
  auto timer = NewCountingTimer(100);
  Advance(90);
  TManualClock other(0);
  Application().SetClock(&other);
  other.Advance(99);
  Application().ProcessMessages();
  EXPECT_EQ(Ticks, 0);
  other.Advance(1);
  Application().ProcessMessages();
  EXPECT_EQ(Ticks, 1);
}

// ---- Threads: a timer belongs to the thread that started it, as a system timer belongs to
// its thread's message queue.

TEST_F(TimerTest, ATimerFiresOnlyWhenTheThreadThatStartedItPumps) {
  testsupport::TWorkerThread worker;
  std::vector<std::thread::id> firedOn;  // the threads below pump one after the other
  std::unique_ptr<TTimer> timer;
  worker.Run([&] {
    timer = NewTimer();
    timer->SetInterval(100);
    timer->SetOnTimer([&](TObject*) { firedOn.push_back(std::this_thread::get_id()); });
  });
  Advance(100);  // the main thread's pump: not its timer
  EXPECT_TRUE(firedOn.empty());
  worker.Run([] { Application().ProcessMessages(); });
  EXPECT_EQ(firedOn, std::vector{worker.Id()});
  timer->SetInterval(50);  // started over, and so taken, by the main thread
  FClock.Advance(50);
  worker.Run([] { Application().ProcessMessages(); });
  EXPECT_EQ(firedOn.size(), 1u);
  Application().ProcessMessages();
  EXPECT_EQ(firedOn, (std::vector{worker.Id(), std::this_thread::get_id()}));
}

TEST_F(TimerTest, ATimerOfAnEndedThreadFiresNowhereAndMayBeFreedAnywhere) {
  std::unique_ptr<TTimer> timer;
  testsupport::TWorkerThread{}.Run([&] { timer = NewCountingTimer(10); });
  Advance(10);
  // A thread started now may well be given the ended thread's id.
  testsupport::TWorkerThread{}.Run([] { Application().ProcessMessages(); });
  EXPECT_EQ(Ticks, 0);
  timer.reset();
}

TEST_F(TimerTest, FreeingATimerOnAnotherThreadWaitsForTheHandlerRunningOnItsOwn) {
  testsupport::TWorkerThread worker;
  std::atomic<bool> handlerEnded{false};
  FreeWhileItsHandlerRuns(
      worker,
      [&](TTimer& ATimer) {
        EXPECT_EQ(ATimer.Interval(), 10u);
        handlerEnded = true;
      },
      [&] { EXPECT_TRUE(handlerEnded); });
}

// Changes that race the free: the worker's handler, once the main thread has begun to free
// its timer, starts the timer again in each way a handler can. The free must win: once it
// returns, no pump reaches the timer (a freed timer left running is a use after free).
TEST_F(TimerTest, AHandlerCannotStartAgainTheTimerAnotherThreadFrees) {
  const std::function<void(TTimer&)> restarts[] = {
      [](TTimer& ATimer) { ATimer.SetInterval(20); },
      [](TTimer& ATimer) {
        ATimer.SetEnabled(false);
        ATimer.SetEnabled(true);
      },
      [](TTimer& ATimer) { ATimer.SetOnTimer([](TObject*) {}); },
  };
  for (const auto& restart : restarts) {
    testsupport::TWorkerThread worker;
    FreeWhileItsHandlerRuns(worker, restart, [] {});
    FClock.Advance(20);
    worker.Run([] { Application().ProcessMessages(); });
    Application().ProcessMessages();
  }
}

// A handler replaced while it runs, from another thread or by itself, runs on with what
// it captured.
TEST_F(TimerTest, AHandlerReplacedWhileItRunsKeepsItsCaptures) {
  testsupport::TWorkerThread worker;
  std::unique_ptr<TTimer> timer;
  std::promise<void> entered, replaced;
  std::string seen;
  worker.Run([&] {
    timer = NewTimer();
    timer->SetInterval(10);
    auto captured = std::make_shared<std::string>("captured by the first handler");
    timer->SetOnTimer([&, captured, replacedNow = replaced.get_future().share()](TObject*) {
      entered.set_value();
      replacedNow.wait();
      seen = *captured;
    });
  });
  FClock.Advance(10);
  std::thread pumping([&] { worker.Run([] { Application().ProcessMessages(); }); });
  entered.get_future().wait();
  timer->SetOnTimer([](TObject*) {});
  replaced.set_value();
  pumping.join();
  EXPECT_EQ(seen, "captured by the first handler");

  auto captured = std::make_shared<std::string>("its own");
  timer->SetOnTimer([&, captured](TObject* Sender) {
    static_cast<TTimer*>(Sender)->SetOnTimer([](TObject*) {});
    seen = *captured;
  });
  captured.reset();
  Advance(10);
  EXPECT_EQ(seen, "its own");
}

// A timer taken to another thread while its handler runs fires there only after that
// handler has returned, once.
TEST_F(TimerTest, AHandlerNeverRunsBesideItself) {
  testsupport::TWorkerThread worker;
  std::unique_ptr<TTimer> timer;
  std::promise<void> entered, release;
  std::atomic<int> running{0}, mostAtOnce{0}, runs{0};
  worker.Run([&] {
    timer = NewTimer();
    timer->SetInterval(10);
    timer->SetOnTimer([&, released = release.get_future().share()](TObject*) {
      const int now = ++running;
      mostAtOnce = std::max(mostAtOnce.load(), now);
      if (++runs == 1) {
        entered.set_value();
        released.wait();
      }
      --running;
    });
  });
  FClock.Advance(10);
  std::thread pumping([&] { worker.Run([] { Application().ProcessMessages(); }); });
  entered.get_future().wait();
  timer->SetInterval(5);  // now the main thread's, and due below
  Advance(5);
  EXPECT_EQ(runs, 1) << "passed over while it runs on the worker";
  release.set_value();
  pumping.join();
  Application().ProcessMessages();
  EXPECT_EQ(runs, 2) << "due all along, it fires at the next pump";
  EXPECT_EQ(mostAtOnce, 1);
}

// The main thread changes a timer while the thread that runs it pumps without pause, and
// takes it over.
TEST_F(TimerTest, AnotherThreadChangesATimerWhileItsThreadPumps) {
  std::unique_ptr<TTimer> timer = NewTimer();
  std::atomic<int> ticks{0};
  std::atomic<bool> stop{false};
  std::promise<void> started;
  std::thread pumping([&] {
    timer->SetInterval(1);
    timer->SetOnTimer([&](TObject*) { ++ticks; });
    started.set_value();
    while (!stop) {
      FClock.Advance(1);
      Application().ProcessMessages();
    }
  });
  started.get_future().wait();
  while (ticks < 20) std::this_thread::yield();
  timer->SetInterval(7);
  stop = true;
  pumping.join();
  const int before = ticks;
  Advance(7);  // the worker moved the clock on meanwhile: due now, however far
  EXPECT_EQ(ticks, before + 1) << "the main thread's now";
}

// Timers A and B of 100 are due together; A's handler sets a clock that reads 0. Both
// start their interval again on it: B does not fire in that pass, and both fire when the
// new clock reaches 100, and 200.
TEST_F(TimerTest, ANewClockSetByAHandlerRestartsTheTimersStillToFire) {
  TManualClock other(0);
  std::vector<int> ticks{0, 0};
  auto a = NewTimer();
  auto b = NewTimer();
  for (TTimer* timer : {a.get(), b.get()}) timer->SetInterval(100);
  a->SetOnTimer([&](TObject*) {
    if (++ticks[0] == 1) Application().SetClock(&other);
  });
  b->SetOnTimer([&](TObject*) { ++ticks[1]; });
  Advance(100);
  std::vector<std::vector<int>> seen{ticks};
  for (UInt64 step : {99, 1, 100}) {
    other.Advance(step);
    Application().ProcessMessages();
    seen.push_back(ticks);
  }
  EXPECT_EQ(seen, (std::vector<std::vector<int>>{{1, 0}, {1, 0}, {2, 1}, {3, 2}}));
}

// ---- A timer made at the address of a freed one is another timer. The handler below waits
// for the main thread, which a handler may do as long as the main thread does not wait for
// that handler: the new timer's handler runs nowhere.

TEST_F(TimerTest, TheMainThreadFreesATimerMadeAtTheAddressOfOneWhoseHandlerRuns) {
  EXPECT_TRUE(HandOverATimerMadeAtAFreedOnesAddress([](TTimer* ATimer) { delete ATimer; }))
      << "the free waited for the handler of the freed timer";
}

TEST_F(TimerTest, TheMainThreadTakesATimerMadeAtTheAddressOfOneWhoseHandlerRuns) {
  EXPECT_TRUE(HandOverATimerMadeAtAFreedOnesAddress([this](TTimer* ATimer) {
    ATimer->SetOnTimer([this](TObject*) { ++Ticks; });
    ATimer->SetInterval(5);
    Advance(5);
    EXPECT_EQ(Ticks, 1) << "passed over, as if the freed timer's handler were its own";
    delete ATimer;
  }));
}

// A handler frees a due timer and makes one at its address, due by the time the pass goes
// on: like any timer started in a pass, it fires from the next one.
TEST_F(TimerTest, ATimerMadeInAPassAtADueTimersAddressFiresFromTheNextPass) {
  auto first = NewTimer();
  TTimer* recycled = New<TRecycledTimer>(nullptr);
  for (TTimer* timer : {first.get(), recycled}) {
    timer->SetInterval(10);
    timer->SetOnTimer([](TObject*) { FAIL() << "freed before its turn"; });
  }
  first->SetOnTimer([&](TObject*) {
    first->SetEnabled(false);
    delete recycled;
    recycled = New<TRecycledTimer>(nullptr);
    recycled->SetInterval(5);
    recycled->SetOnTimer([this](TObject*) { ++Ticks; });
    FClock.Advance(5);
  });
  Advance(10);
  EXPECT_EQ(Ticks, 0);
  Application().ProcessMessages();
  EXPECT_EQ(Ticks, 1);
  delete recycled;
}

// ---- What a pump runs, and descendants.

// A timer whose DoOnTimer prepares before it calls the handler.
class TPreparingTimer : public TTimer {
 public:
  TPreparingTimer() = default;
  ~TPreparingTimer() override { StopAndWait(); }
  std::function<void()> Prepare;

 protected:
  void DoOnTimer() override {
    Prepare();
    TTimer::DoOnTimer();
  }
};

// The main thread replaces the handler while the worker's pump prepares to run it: the pump
// runs the handler it held when it chose the timer, and the main thread's the new one.
TEST_F(TimerTest, APumpRunsTheHandlerItHeldWhenItChoseTheTimer) {
  testsupport::TWorkerThread worker;
  std::unique_ptr<TPreparingTimer> timer;
  std::promise<void> preparing, replaced;
  std::mutex ranLock;
  std::vector<std::string> ran;
  const auto recorder = [&](std::string AName) {
    return [&, AName](TObject*) {
      const std::lock_guard lock(ranLock);
      ran.push_back(AName + (std::this_thread::get_id() == worker.Id() ? "@worker" : "@main"));
    };
  };
  worker.Run([&] {
    timer.reset(New<TPreparingTimer>(nullptr));
    timer->Prepare = [&, first = std::make_shared<std::atomic<bool>>(true),
                      replacedNow = replaced.get_future().share()] {
      if (!first->exchange(false)) return;
      preparing.set_value();
      replacedNow.wait();
    };
    timer->SetInterval(10);
    timer->SetOnTimer(recorder("old"));
  });
  FClock.Advance(10);
  std::thread pumping([&] { worker.Run([] { Application().ProcessMessages(); }); });
  preparing.get_future().wait();
  timer->SetOnTimer(recorder("new"));  // and so takes the timer to the main thread
  replaced.set_value();
  pumping.join();
  Advance(10);
  EXPECT_EQ(ran, (std::vector<std::string>{"old@worker", "new@main"}));
}

// Two threads take one timer in turns, each setting a handler of its own, and pump without
// pause: a handler runs only on the thread that set it, the one whose pump chose it.
TEST_F(TimerTest, TwoThreadsSettingTheHandlerInTurnsEachRunOnlyTheirOwn) {
  constexpr int kRounds = 20000;
  std::unique_ptr<TTimer> timer = NewTimer();
  timer->SetInterval(1);
  std::atomic<int> strayRuns{0}, runs{0};
  const auto takeAndPump = [&] {
    const std::thread::id self = std::this_thread::get_id();
    for (int round = 0; round < kRounds; ++round) {
      timer->SetOnTimer([&, self](TObject*) {
        ++runs;
        if (std::this_thread::get_id() != self) ++strayRuns;
      });
      FClock.Advance(1);
      Application().ProcessMessages();
    }
  };
  std::thread other(takeAndPump);
  takeAndPump();
  other.join();
  EXPECT_GT(runs, 0);
  EXPECT_EQ(strayRuns, 0);
}

// A descendant whose DoOnTimer reads its own member, freed on the main thread while that
// runs on a worker: its destructor stops the timer and waits first, so the member outlives
// the handler.
class TLabelledTimer : public TTimer {
 public:
  TLabelledTimer() = default;
  ~TLabelledTimer() override {
    StopAndWait();
    EXPECT_TRUE(HandlerEnded) << "destroyed while its handler runs";
  }
  std::string Label = "a label longer than any short string buffer";
  std::string Seen;
  std::atomic<bool> HandlerEnded{false};

 protected:
  void DoOnTimer() override {
    TTimer::DoOnTimer();
    Seen = Label;
    HandlerEnded = true;
  }
};

TEST_F(TimerTest, ADescendantFreedWhileItsHandlerRunsWaitsForItInItsOwnDestructor) {
  testsupport::TWorkerThread worker;
  std::string seen;
  FreeWhileItsHandlerRuns(
      worker, [&](TTimer& ATimer) { seen = static_cast<TLabelledTimer&>(ATimer).Label; },
      [&] { EXPECT_EQ(seen, "a label longer than any short string buffer"); },
      {.Make = [] { return New<TLabelledTimer>(nullptr); }});
}

// A timer freed through its owner, directly or by the owner's DestroyComponents, stops and
// waits for its running handler before the owner changes it or frees anything it owns: the
// handler's usual check of its owner and state sees them as they were, and the sibling made
// after it, which the owner frees first, is still there.
TEST_F(TimerTest, ATimerFreedThroughItsOwnerWaitsBeforeItOrItsSiblingsChange) {
  const std::function<void(TComponent*)> frees[] = {
      [](TComponent* AOwner) { delete AOwner; },
      [](TComponent* AOwner) {
        AOwner->DestroyComponents();
        delete AOwner;
      },
  };
  for (const auto& freeOwner : frees) {
    testsupport::TWorkerThread worker;
    TComponent* owner = New<TComponent>(nullptr);
    const auto makeWithSibling = [&] {
      TTimer* timer = New<TTimer>(owner);
      New<TComponent>(owner)->SetName(u"Sibling");
      return timer;
    };
    FreeWhileItsHandlerRuns(
        worker,
        [&](TTimer& ATimer) {
          EXPECT_EQ(ATimer.Owner(), owner);
          EXPECT_FALSE(ATimer.ComponentState().Contains(csDestroying));
          ASSERT_EQ(owner->ComponentCount(), 2);
          EXPECT_EQ(owner->Components(1)->Name(), u"Sibling");
        },
        [] {}, {.Make = makeWithSibling, .Free = [&](TTimer*) { freeOwner(owner); }});
  }
}

// True when AHandOver (Queue or Synchronize), handing an empty call to the main thread from a
// thread of its own, returned within 10 s: Queue once the call is queued, Synchronize once the
// main thread ran it. A late call runs at the main thread's next CheckSynchronize.
bool HandedOverWithinTenSeconds(void (*AHandOver)(TThread*, TThreadProcedure)) {
  auto handedOver = std::make_shared<std::promise<void>>();
  std::future<void> done = handedOver->get_future();
  std::thread([handedOver, AHandOver] {
    AHandOver(nullptr, [] {});
    handedOver->set_value();
  }).detach();
  return done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
}

// The usual way to update a form from a timer's thread: the handler waits in Synchronize for
// the main thread, which frees the timer meanwhile, directly or through its owner. The free
// runs the call while it waits for the handler, and drops what a call queued before it
// raises, as a destructor must.
TEST_F(TimerTest, ATimerFreedOnTheMainThreadRunsTheCallsItsHandlerWaitsFor) {
  const std::pair<const char*, std::function<void(TTimer*)>> frees[] = {
      {"the timer freed, then its owner",
       [](TTimer* ATimer) {
         TComponent* owner = ATimer->Owner();
         delete ATimer;
         delete owner;
       }},
      {"its owner freed", [](TTimer* ATimer) { delete ATimer->Owner(); }},
      {"its owner's DestroyComponents",
       [](TTimer* ATimer) {
         TComponent* owner = ATimer->Owner();
         owner->DestroyComponents();
         delete owner;
       }},
  };
  for (const auto& [way, freeIt] : frees) {
    SCOPED_TRACE(way);
    testsupport::TWorkerThread worker;
    bool synchronized = false;
    FreeWhileItsHandlerRuns(
        worker,
        [&](TTimer&) {
          TThread::Queue(nullptr, [] { throw Exception(u"raised while the timer is freed"); });
          synchronized = HandedOverWithinTenSeconds(&TThread::Synchronize);
        },
        [&] { EXPECT_TRUE(synchronized); },
        {.Make = [] { return New<TTimer>(New<TComponent>(nullptr)); }, .Free = freeIt});
    CheckSynchronize();
  }
}

// A thread whose one queued call owns a timer: freeing the thread object drops the call.
class TQueueingThread : public TThread {
 public:
  explicit TQueueingThread(std::shared_ptr<TTimer> ATimer) : FTimer(std::move(ATimer)) {}

 protected:
  void Execute() override {
    Queue([timer = std::move(FTimer)] {});
  }

 private:
  std::shared_ptr<TTimer> FTimer;
};

// A call handed to the main thread may own a timer whose handler runs on a worker: letting
// the call go frees the timer, which waits for the handler, and the handler hands a call to
// the main thread meanwhile. The queue lets its calls go with its lock let go, after running
// one and when a thread object drops its own.
TEST_F(TimerTest, AQueuedCallOwningATimerIsLetGoOutsideTheQueuesLock) {
  const std::function<void(TTimer*)> lettingGo[] = {
      [](TTimer* ATimer) {
        std::thread([owned = std::shared_ptr<TTimer>(ATimer)]() mutable {
          TThread::Queue(nullptr, [timer = std::move(owned)] {});
        }).join();
        CheckSynchronize();
      },
      [](TTimer* ATimer) {
        TQueueingThread thread{std::shared_ptr<TTimer>(ATimer)};
        thread.Start();
        while (!thread.Finished()) TThread::Sleep(1);
      },
  };
  for (const auto& letGo : lettingGo) {
    testsupport::TWorkerThread worker;
    bool queued = false;
    FreeWhileItsHandlerRuns(
        worker, [&](TTimer&) { queued = HandedOverWithinTenSeconds(&TThread::Queue); }, [&] { EXPECT_TRUE(queued); },
        {.Free = letGo});
    CheckSynchronize();
  }
}

// Eight threads start, pump and free timers at once; each leaves its last timer running for
// the next thread to free, which may be just when its own thread fires it.
TEST(TimerThreads, EightThreadsStartPumpAndFreeTimersAtOnce) {
  constexpr int kThreads = 8, kRounds = 2000;
  std::atomic<int> strayTicks{0};
  std::mutex handOverLock;
  std::vector<std::unique_ptr<TTimer>> handedOver(kThreads);
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&, t] {
        const std::thread::id self = std::this_thread::get_id();
        for (int round = 0; round < kRounds; ++round) {
          std::unique_ptr<TTimer> timer(New<TTimer>(nullptr));
          timer->SetInterval(1);
          timer->SetOnTimer([&strayTicks, self](TObject*) {
            if (std::this_thread::get_id() != self) ++strayTicks;
          });
          if (round % 2) timer->SetEnabled(false);
          Application().ProcessMessages();
          std::unique_ptr<TTimer> neighbours;
          {
            const std::lock_guard lock(handOverLock);
            neighbours = std::move(handedOver[(t + 1) % kThreads]);
            std::swap(handedOver[t], timer);
          }
        }
      });
  }
  handedOver.clear();
  EXPECT_EQ(strayTicks, 0);
}

}  // namespace
}  // namespace rtl
