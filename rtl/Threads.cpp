#include "rtl/Threads.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <system_error>

#include "rtl/Utf8.h"

namespace rtl {
namespace {

const TThreadID& MainThreadIDStorage() {
  static const TThreadID id = std::this_thread::get_id();
  return id;
}
// Fixed during start-up, which runs on the main thread.
[[maybe_unused]] const TThreadID& kMainThreadIDAtStartUp = MainThreadIDStorage();

thread_local TThread* gCurrentThread = nullptr;

bool OnMainThread() { return CurrentThreadID() == MainThreadID(); }

struct TSyncEntry {
  TSyncEntry(TThread* thread, TThreadProcedure method, bool synchronous)
      : Thread(thread), Method(std::move(method)), Synchronous(synchronous) {}

  TThread* Thread;  // whose queued calls RemoveQueuedEvents drops; nil for none
  TThreadProcedure Method;
  bool Synchronous;
  bool Done = false;
  std::exception_ptr Error;
};

// One queue for Synchronize and Queue, so their calls keep the order they came in.
class TMainThreadQueue {
  using TEntries = std::deque<std::shared_ptr<TSyncEntry>>;

 public:
  void Synchronize(TThread* thread, TThreadProcedure method) {
    auto entry = std::make_shared<TSyncEntry>(thread, std::move(method), true);
    std::unique_lock lock(FLock);
    FEntries.push_back(entry);
    FChanged.notify_all();
    FChanged.wait(lock, [&] { return entry->Done; });
    if (entry->Error) std::rethrow_exception(entry->Error);
  }

  void Queue(TThread* thread, TThreadProcedure method) {
    auto entry = std::make_shared<TSyncEntry>(thread, std::move(method), false);
    std::lock_guard lock(FLock);
    FEntries.push_back(std::move(entry));
    FChanged.notify_all();
  }

  void Remove(TThread* thread) {
    TEntries removed;  // let go after the lock: a call's captures may own anything
    std::lock_guard lock(FLock);
    TEntries kept;
    for (auto& entry : FEntries)
      (!entry->Synchronous && entry->Thread == thread ? removed : kept).push_back(std::move(entry));
    FEntries.swap(kept);
  }

  // Runs the entries present now, one at a time, so that an entry removed by an earlier
  // one's call never runs.
  bool RunPending(Integer timeout) {
    std::unique_lock lock(FLock);
    if (timeout > 0) FChanged.wait_for(lock, std::chrono::milliseconds(timeout), [&] { return !FEntries.empty(); });
    const bool any = !FEntries.empty();
    for (std::size_t budget = FEntries.size(); budget > 0 && !FEntries.empty(); --budget) {
      std::shared_ptr<TSyncEntry> entry = std::move(FEntries.front());
      FEntries.pop_front();
      lock.unlock();
      Run(*entry);
      entry.reset();
      lock.lock();
    }
    return any;
  }

  // Serves the queue until Done answers true.
  void ServeUntil(const std::function<bool()>& done) {
    for (;;) {
      {
        std::unique_lock lock(FLock);
        FChanged.wait(lock, [&] { return done() || !FEntries.empty(); });
        if (done()) return;
      }
      RunPending(0);
    }
  }

  // Runs the entry's call and lets it go, with the lock let go: what the call captured may
  // own anything, and destroying it may wait for a thread that is about to queue a call.
  void Run(TSyncEntry& entry) {
    TThreadProcedure method = std::move(entry.Method);
    if (!entry.Synchronous) {
      method();
      return;
    }
    try {
      method();
    } catch (...) {
      entry.Error = std::current_exception();
    }
    method = nullptr;
    std::lock_guard lock(FLock);
    entry.Done = true;
    FChanged.notify_all();
  }

  // Wakes ServeUntil after the state that Done reads has changed.
  void Wake() {
    std::lock_guard lock(FLock);
    FChanged.notify_all();
  }

 private:
  std::mutex FLock;
  std::condition_variable FChanged;
  TEntries FEntries;
};

// Never destroyed: threads that free themselves may still use it while the process ends.
TMainThreadQueue& MainQueue() {
  static auto* queue = new TMainThreadQueue;
  return *queue;
}

}  // namespace

TThreadID MainThreadID() { return MainThreadIDStorage(); }
TThreadID CurrentThreadID() { return std::this_thread::get_id(); }

bool CheckSynchronize(Integer Timeout) {
  if (!OnMainThread()) throw EThread(u"CheckSynchronize called from a thread that is not the main thread");
  return MainQueue().RunPending(Timeout);
}

void ServeMainThreadUntil(const std::function<bool()>& ADone) {
  if (!OnMainThread()) throw EThread(u"ServeMainThreadUntil called from a thread that is not the main thread");
  for (;;) {
    try {
      MainQueue().ServeUntil(ADone);
      return;
    } catch (...) {
    }
  }
}

void WakeMainThread() { MainQueue().Wake(); }

TThread::~TThread() {
  if (FStarted && CurrentThread() == this) {
    if (FHandle.joinable()) FHandle.detach();  // FreeOnTerminate: the thread deletes its own object
  } else {
    TerminateAndWait();
  }
  RemoveQueuedEvents(this);
}

void TThread::Start() {
  if (FStarted.exchange(true)) throw EThread(u"Cannot call Start on a running or finished thread");
  // Run waits for this lock, so FHandle is set before the thread can delete its object.
  std::lock_guard lock(FStartLock);
  try {
    FHandle = std::thread(&TThread::Run, this);
  } catch (const std::system_error& e) {
    FStarted = false;
    throw EThread(u"Thread creation error: " + Utf8ToString(e.what()));
  }
}

void TThread::WaitFor() {
  if (!FStarted) throw EThread(u"Cannot wait for a thread that was not started");
  if (FFreeOnTerminate) throw EThread(u"Cannot wait for a thread that frees itself");
  if (CurrentThread() == this) throw EThread(u"A thread cannot wait for itself");
  Join();
}

void TThread::TerminateAndWait() {
  if (!FStarted) return;
  Terminate();
  if (OnMainThread()) ServeMainThreadUntil([this] { return FFinished.load(); });
  Join();
}

void TThread::Join() {
  if (OnMainThread()) MainQueue().ServeUntil([this] { return FFinished.load(); });
  std::lock_guard lock(FJoinLock);
  if (FHandle.joinable()) FHandle.join();
}

void TThread::Run() {
  { std::lock_guard startedBy(FStartLock); }
  gCurrentThread = this;
  try {
    Execute();
  } catch (...) {
    FFatalException = std::current_exception();
  }
  try {
    DoTerminate();
  } catch (...) {
    if (!FFatalException) FFatalException = std::current_exception();
  }
  // Read before Finished is published: from then on a waiter may delete the object.
  const bool freeSelf = FFreeOnTerminate;
  FFinished = true;
  WakeMainThread();
  if (freeSelf) delete this;
}

void TThread::DoTerminate() {
  if (FOnTerminate) Synchronize([this] { FOnTerminate(this); });
}

void TThread::Synchronize(TThread* AThread, TThreadProcedure AMethod) {
  if (OnMainThread())
    AMethod();
  else
    MainQueue().Synchronize(AThread, std::move(AMethod));
}

void TThread::Queue(TThread* AThread, TThreadProcedure AMethod) {
  if (OnMainThread())
    AMethod();
  else
    MainQueue().Queue(AThread, std::move(AMethod));
}

void TThread::RemoveQueuedEvents(TThread* AThread) { MainQueue().Remove(AThread); }

void TThread::Sleep(Integer Milliseconds) {
  if (Milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(Milliseconds));
}

TThread* TThread::CurrentThread() { return gCurrentThread; }

}  // namespace rtl
