#pragma once
// Threads of the run-time library and the main-thread queue behind Synchronize and Queue.
//
// Work handed to the main thread waits in one queue, in the order it came, until the
// main thread calls CheckSynchronize (directly, through Application().ProcessMessages,
// or while it waits for a thread in WaitFor or for a timer's handler as it frees the timer).
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "rtl/BaseTypes.h"
#include "rtl/Exceptions.h"
#include "rtl/Object.h"

namespace rtl {

class EThread : public Exception {
 public:
  using Exception::Exception;
};

using TThreadID = std::thread::id;
using TThreadProcedure = std::function<void()>;

// The thread the program started on.
TThreadID MainThreadID();
TThreadID CurrentThreadID();

// Runs the calls that other threads handed to the main thread, oldest first, after
// waiting up to Timeout milliseconds for the first one to arrive. True when any ran.
// A queued call that raises ends the run and the exception propagates (the calls after
// it stay queued); a synchronized call's exception goes back to the thread that made it.
// Raises EThread when called on any other thread than the main thread.
bool CheckSynchronize(Integer Timeout = 0);

// For a wait of the main thread for another thread that may hand it calls meanwhile (a
// timer's handler): runs those calls, as CheckSynchronize does, until ADone answers true,
// and drops what they raise, as the destructors that wait so must. ADone is asked under the
// queue's lock (so it takes no lock held by whoever hands a call over or wakes the main
// thread) at the start, after the calls it ran, and when a call comes or WakeMainThread is
// called. Raises EThread when called on any other thread than the main thread.
void ServeMainThreadUntil(const std::function<bool()>& ADone);
// Has a waiting ServeMainThreadUntil ask its ADone again: call it after changing what ADone
// reads.
void WakeMainThread();

// Derive, override Execute and call Start. Execute should return soon after Terminated
// becomes true. The destructor of a running thread terminates it and waits for it, but by
// then the descendant's part of the object is gone: a descendant that may be destroyed
// while its thread runs calls Terminate and WaitFor first in its own destructor (its
// Execute may still use its fields, or not even have been entered yet).
class TThread : public TObject {
 public:
  TThread() = default;
  ~TThread() override;

  // Raises EThread when the thread was started before or cannot be created.
  void Start();
  // Asks Execute to end; does not wait.
  void Terminate() { FTerminated = true; }
  bool Terminated() const { return FTerminated; }
  bool Finished() const { return FFinished; }
  // Blocks until Execute and OnTerminate have ended; on the main thread it meanwhile runs
  // the calls other threads hand to it, so a thread that synchronizes can finish.
  // Raises EThread for a thread that was never started, that frees itself, or that is
  // the calling thread. A call the thread hands over through Synchronize must not itself
  // wait for the thread (by freeing its object, or a component that owns it): the thread
  // waits for that call, so neither ever ends.
  void WaitFor();
  // Terminate, then waits as WaitFor does, for destructors: what the calls run meanwhile
  // raise is dropped. Nothing for a thread that was never started.
  void TerminateAndWait();

  // When set, the thread object deletes itself once Execute and OnTerminate have ended;
  // nobody may then wait for it or delete it.
  bool FreeOnTerminate() const { return FFreeOnTerminate; }
  void SetFreeOnTerminate(bool Value) { FFreeOnTerminate = Value; }
  // Runs on the main thread (through Synchronize) after Execute ended, also after it raised.
  const TNotifyEvent& OnTerminate() const { return FOnTerminate; }
  void SetOnTerminate(TNotifyEvent Value) { FOnTerminate = std::move(Value); }
  // Kept for the caller; threads run under the scheduler's default policy, which has no
  // priorities to map it onto.
  Integer Priority() const { return FPriority; }
  void SetPriority(Integer Value) { FPriority = Value; }
  // What Execute raised, nil when it returned normally.
  std::exception_ptr FatalException() const { return FFatalException; }

  // Runs AMethod on the main thread and blocks until it ran; an exception it raises is
  // raised again here. On the main thread it runs at once.
  static void Synchronize(TThread* AThread, TThreadProcedure AMethod);
  // Hands AMethod to the main thread without waiting; on the main thread it runs at once.
  // Calls queued for a thread are dropped when that thread object is destroyed. A call, with
  // what it captured, is destroyed where it ran or was dropped, outside the queue's lock: its
  // captures may own anything, even a timer whose running handler queues a call.
  static void Queue(TThread* AThread, TThreadProcedure AMethod);
  static void RemoveQueuedEvents(TThread* AThread);
  static void Sleep(Integer Milliseconds);
  // The running TThread; nil on the main thread and on threads that no TThread started.
  static TThread* CurrentThread();

 protected:
  virtual void Execute() = 0;
  // Calls OnTerminate through Synchronize when it is assigned.
  virtual void DoTerminate();
  void Synchronize(TThreadProcedure AMethod) { Synchronize(this, std::move(AMethod)); }
  void Queue(TThreadProcedure AMethod) { Queue(this, std::move(AMethod)); }

 private:
  void Run();
  // Waits for the end of the thread and joins it.
  void Join();

  std::thread FHandle;
  std::mutex FStartLock;  // held by Start until FHandle is set
  std::mutex FJoinLock;
  std::atomic<bool> FStarted{false};
  std::atomic<bool> FTerminated{false};
  std::atomic<bool> FFinished{false};
  std::atomic<bool> FFreeOnTerminate{false};
  TNotifyEvent FOnTerminate;
  Integer FPriority = 0;
  std::exception_ptr FFatalException;
};

}  // namespace rtl
