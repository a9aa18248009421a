/*
 * Exercises how TThread hands calls to the main thread and how its lifetime is managed.
 * TTestThread runs a lambda as Execute and exposes Queue and Synchronize. Each test starts a
 * thread, then either calls WaitFor, which serves Synchronize calls meanwhile, or yields until
 * Finished and drains queued calls with CheckSynchronize. Other tests cover destruction while
 * running, FreeOnTerminate, misuse raising EThread, and the pump serving queued calls.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "rtl/MessagePump.h"
#include "rtl/Threads.h"
#include "support/PumpMainThread.h"

namespace rtl {
namespace {

using testsupport::kMainThreadPatience;
using testsupport::PumpMainThreadUntil;

// A thread that runs the given body; tests reach the protected members through it.
class TTestThread : public TThread {
 public:
  explicit TTestThread(std::function<void(TTestThread&)> body) : FBody(std::move(body)) {}
  ~TTestThread() override {
    // Stop before FBody goes: Execute uses it.
    if (!FreeOnTerminate() && Started) {
      // Only a started thread that does not free itself is stopped here; WaitFor raises EThread on
      // a thread never started or one that frees itself.
      Terminate();
      WaitFor();
    }
    // Lets a test that cannot delete a self-freeing thread learn that its destructor ran.
    if (Destroyed) Destroyed->set_value();
  }
  void StartNow() {
    // Set before Start so the destructor knows whether there is a thread to stop.
    Started = true;
    Start();
  }
  using TThread::Queue;
  using TThread::Synchronize;

  bool Started = false;
  std::promise<void>* Destroyed = nullptr;

 protected:
  void Execute() override { FBody(*this); }

 private:
  std::function<void(TTestThread&)> FBody;
};

TEST(Thread, SynchronizeAndQueueRunOnTheMainThreadInOrder) {
  std::vector<std::string> log;  // written on the main thread only
  std::atomic<std::size_t> seenAfterSynchronize{0};
  TTestThread thread([&](TTestThread& self) {
    self.Queue([&] { log.push_back("queued 1"); });
    self.Synchronize([&] {
      EXPECT_EQ(CurrentThreadID(), MainThreadID());
      log.push_back("synchronized");
    });
    seenAfterSynchronize = log.size();  // the main thread is blocked in WaitFor meanwhile
    self.Queue([&] { log.push_back("queued 2"); });
  });
  thread.StartNow();
  thread.WaitFor();  // serves the Synchronize call, so this cannot deadlock
  // Drains whatever the thread queued after its last Synchronize.
  CheckSynchronize();
  EXPECT_EQ(log, (std::vector<std::string>{"queued 1", "synchronized", "queued 2"}));
  // The earlier queued call ran before the synchronized one, so the worker saw two entries.
  EXPECT_EQ(seenAfterSynchronize, 2u);
}

TEST(Thread, ManySynchronizeCallsDuringWaitForFinish) {
  int runs = 0;
  TTestThread thread([&](TTestThread& self) {
    for (int i = 0; i < 200; ++i) self.Synchronize([&] { ++runs; });
  });
  thread.StartNow();
  thread.WaitFor();
  EXPECT_EQ(runs, 200);
  EXPECT_TRUE(thread.Finished());
}

TEST(Thread, OnTheMainThreadSynchronizeAndQueueRunAtOnce) {
  int runs = 0;
  TThread::Synchronize(nullptr, [&] { ++runs; });
  TThread::Queue(nullptr, [&] { ++runs; });
  EXPECT_EQ(runs, 2);
  // Both calls ran inline, so nothing was queued and CheckSynchronize reports that it ran nothing.
  EXPECT_FALSE(CheckSynchronize());
  EXPECT_EQ(TThread::CurrentThread(), nullptr);
}

TEST(Thread, ExceptionsReachTheirThread) {
  TTestThread thread([](TTestThread& self) {
    EXPECT_EQ(TThread::CurrentThread(), &self);
    EXPECT_THROW(CheckSynchronize(), EThread);  // only the main thread serves the queue
    // The exception thrown on the main thread is carried back, ends Execute and becomes the
    // thread's FatalException.
    self.Synchronize([] { throw EConvertError(u"bad value"); });
  });
  thread.StartNow();
  thread.WaitFor();
  ASSERT_TRUE(thread.FatalException());
  EXPECT_THROW(std::rethrow_exception(thread.FatalException()), EConvertError);
}

TEST(Thread, QueuedExceptionLeavesCheckSynchronizeAndKeepsTheRest) {
  int later = 0;
  TTestThread thread([&](TTestThread& self) {
    self.Queue([] { throw EConvertError(u"queued failure"); });
    self.Queue([&] { ++later; });
  });
  thread.StartNow();
  while (!thread.Finished()) std::this_thread::yield();
  // The first call's exception leaves CheckSynchronize before the second call runs, and the second
  // stays queued for the next call.
  EXPECT_THROW(CheckSynchronize(), EConvertError);
  EXPECT_EQ(later, 0);
  EXPECT_TRUE(CheckSynchronize());
  EXPECT_EQ(later, 1);
}

// Uses no fields of its own, so once Execute runs, TThread's destructor alone stops it.
std::atomic<int> gLoopsEntered{0};
std::atomic<int> gLoopsEnded{0};
class TUntilTerminated : public TThread {
 protected:
  void Execute() override {
    ++gLoopsEntered;
    while (!Terminated()) Sleep(1);
    ++gLoopsEnded;
  }
};

TEST(Thread, DestroyingARunningThreadTerminatesAndWaitsForIt) {
  const int before = gLoopsEnded;
  auto thread = std::make_unique<TUntilTerminated>();
  thread->Start();
  while (gLoopsEntered == before) std::this_thread::yield();
  // Deleting the running thread sets Terminated and waits, so the loop has ended once reset
  // returns.
  thread.reset();
  EXPECT_EQ(gLoopsEnded, before + 1);
}

TEST(Thread, DestroyingAThreadDropsItsQueuedCalls) {
  bool ranOwn = false, ranUnowned = false;
  {
    TTestThread thread([&](TTestThread& self) {
      self.Queue([&] { ranOwn = true; });
      TThread::Queue(nullptr, [&] { ranUnowned = true; });
    });
    thread.StartNow();
    while (!thread.Finished()) std::this_thread::yield();
  }
  EXPECT_TRUE(CheckSynchronize());
  // Calls queued by a thread object that was destroyed are discarded; those queued with a null
  // thread survive it.
  EXPECT_FALSE(ranOwn);
  EXPECT_TRUE(ranUnowned);
}

TEST(Thread, FreeOnTerminateRunsOnTerminateOnTheMainThreadThenFreesItself) {
  std::promise<void> destroyed;
  auto gone = destroyed.get_future();
  bool onTerminateOnMain = false;
  auto* thread = new TTestThread([](TTestThread&) {});
  thread->Destroyed = &destroyed;
  thread->SetFreeOnTerminate(true);
  thread->SetOnTerminate(
      [&](TObject* sender) { onTerminateOnMain = CurrentThreadID() == MainThreadID() && sender == thread; });
  thread->StartNow();
  // Pumps the main thread so the handed-over OnTerminate call can run and the object can then
  // delete itself.
  ASSERT_TRUE(PumpMainThreadUntil([&] { return gone.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_TRUE(onTerminateOnMain);
}

TEST(Thread, MisuseRaisesEThread) {
  std::promise<void> release;
  auto released = release.get_future().share();
  std::promise<void> destroyed;
  auto gone = destroyed.get_future();
  auto* thread = new TTestThread([released](TTestThread&) { released.wait(); });
  thread->Destroyed = &destroyed;
  EXPECT_THROW(thread->WaitFor(), EThread);  // never started
  thread->SetFreeOnTerminate(true);
  thread->StartNow();
  EXPECT_THROW(thread->Start(), EThread);
  // The body still blocks on released, so the object stays alive for these checks.
  EXPECT_THROW(thread->WaitFor(), EThread);  // it frees itself
  release.set_value();
  EXPECT_EQ(gone.wait_for(kMainThreadPatience), std::future_status::ready);
}

TEST(Application, ProcessMessagesServesQueuedCalls) {
  bool ran = false;
  TTestThread thread([&](TTestThread& self) { self.Queue([&] { ran = true; }); });
  thread.StartNow();
  // The pump must run calls queued for the main thread, not only CheckSynchronize.
  EXPECT_TRUE(PumpMainThreadUntil([&] { return ran; }));
}

}  // namespace
}  // namespace rtl
