/*
 * Keeps a process-wide, mutex-guarded list of print jobs recorded by the shared controller.
 * presentFromRect snapshots the current options and the printing item's bytes into a job with the
 * next id and queues it with its completion handler. PendingPrintJobs copies the jobs out. The
 * answer functions take a job out by id under the lock and run its handler after releasing it.
 * DiscardPrintJobs empties the list without calling any handler.
 */
#include "platform/print/UIKitPrint.h"

#include <mutex>

#include "rtl/Exceptions.h"
#include "rtl/StringFunctions.h"

namespace ios {

namespace {

struct TPendingJob {
  TPrintJob Job;
  UIPrintInteractionCompletionHandler Completion;
};

struct TPrintJobs {
  std::mutex Lock;
  std::vector<TPendingJob> Pending;
  rtl::Integer LastId = 0;
};

TPrintJobs& Jobs() {
  // A function-local static, created on first use.
  static TPrintJobs jobs;
  return jobs;
}

// Removes the pending job AId and hands back its handler.
UIPrintInteractionCompletionHandler TakeJob(rtl::Integer AId) {
  TPrintJobs& jobs = Jobs();
  std::lock_guard lock(jobs.Lock);
  for (auto it = jobs.Pending.begin(); it != jobs.Pending.end(); ++it) {
    if (it->Job.Id != AId) continue;
    UIPrintInteractionCompletionHandler completion = std::move(it->Completion);
    jobs.Pending.erase(it);
    return completion;
  }
  // An unknown or already answered id throws, and no handler is called.
  throw rtl::EInvalidOperation(u"Print dialog: no pending print job " + rtl::IntToStr(AId));
}

// The handler runs outside the lock, so it may present the next job.
void Answer(rtl::Integer AId, bool ACompleted, const NSError* AError) {
  UIPrintInteractionCompletionHandler completion = TakeJob(AId);
  // An empty handler is skipped, but the job has still been removed.
  if (completion) completion(UIPrintInteractionController::sharedPrintController(), ACompleted, AError);
}

}  // namespace

std::shared_ptr<UIPrintInfo> UIPrintInfo::printInfo() { return std::make_shared<UIPrintInfo>(); }

UIPrintInteractionController* UIPrintInteractionController::sharedPrintController() {
  static UIPrintInteractionController controller;
  return &controller;
}

bool UIPrintInteractionController::presentFromRect(const rtl::TRectF& ARect, const UIView&, bool AAnimated,
                                                   UIPrintInteractionCompletionHandler ACompletion) {
  // Copied, so later changes to the shared info do not alter the queued job. Without info the
  // defaults are used.
  const UIPrintInfo info = FPrintInfo ? *FPrintInfo : UIPrintInfo();
  rtl::TBytes data;
  // Without a printing item the job's data is empty.
  if (FPrintingItem) data.assign(FPrintingItem->bytes(), FPrintingItem->bytes() + FPrintingItem->length());
  TPendingJob pending{{0, info.jobName(), info.orientation(), info.outputType(), info.printerID(), std::move(data),
                       FShowsPageRange, ARect, AAnimated},
                      std::move(ACompletion)};
  TPrintJobs& jobs = Jobs();
  std::lock_guard lock(jobs.Lock);
  // Ids start at 1 and are assigned under the lock. Concurrent presents therefore get distinct
  // ids, and the list stays in id order.
  pending.Job.Id = ++jobs.LastId;
  jobs.Pending.push_back(std::move(pending));
  return true;
}

std::vector<TPrintJob> PendingPrintJobs() {
  TPrintJobs& jobs = Jobs();
  std::lock_guard lock(jobs.Lock);
  std::vector<TPrintJob> result;
  for (const TPendingJob& pending : jobs.Pending) result.push_back(pending.Job);
  return result;
}

void CompletePrintJob(rtl::Integer AId) { Answer(AId, true, nullptr); }

void CancelPrintJob(rtl::Integer AId) { Answer(AId, false, nullptr); }

void FailPrintJob(rtl::Integer AId, const NSError& AError) { Answer(AId, false, &AError); }

void DiscardPrintJobs() {
  TPrintJobs& jobs = Jobs();
  std::vector<TPendingJob> dropped;
  {
    std::lock_guard lock(jobs.Lock);
    // The dropped jobs and their handlers are destroyed at the end of the function, after the lock
    // is released.
    dropped.swap(jobs.Pending);
  }
}

}  // namespace ios
