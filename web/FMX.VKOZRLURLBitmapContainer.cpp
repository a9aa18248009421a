// The URL bitmap container: items with addresses, the collection, the container and its
// download worker.
#include "web/FMX.VKOZRLURLBitmapContainer.h"

#include "platform/network/UrlRequest.h"
#include "rtl/ClassRegistry.h"
#include "rtl/StringFunctions.h"

namespace vkozrl {

// ---- TVKOZRLURLBitmapItem ----

void TVKOZRLURLBitmapItem::PublishProperties(rtl::TPublisher<TVKOZRLURLBitmapItem>& P) {
  using T = TVKOZRLURLBitmapItem;
  // Published before Loaded. When the two are read back in this order, SetURL first clears Loaded,
  // and the stored Loaded value then sets it again.
  P.Property(u"URL", &T::URL, &T::SetURL);
  // No default: always stored, so an item stored as loaded is not fetched again.
  P.Property(u"Loaded", &T::Loaded, &T::FLoaded);
}

void TVKOZRLURLBitmapItem::Assign(rtl::TPersistent* Source) {
  inherited::Assign(Source);
  // Because SetURL ignores an equal address, copying an item that has the same URL keeps this
  // item's Loaded flag as it was.
  if (auto* source = rtl::AsOrNil<TVKOZRLURLBitmapItem>(Source)) SetURL(source->URL());
}

void TVKOZRLURLBitmapItem::SetURL(const String& Value) {
  // The comparison is exact, so "A.png" and "a.png" count as different addresses and clear Loaded,
  // even though FindBitmapByURL matches them ignoring case.
  if (Value == FURL) return;
  FURL = Value;
  FLoaded = false;
}

// ---- TVKOZRLURLBitmapCollection ----

rtl::TCollectionItemClass TVKOZRLURLBitmapCollection::GetBitmapItemClass() const {
  // This is the class the base collection builds items from, and the rtl::As casts in Add, Insert
  // and Items depend on it.
  return TVKOZRLURLBitmapItem::Class();
}

TVKOZRLURLBitmapItem* TVKOZRLURLBitmapCollection::Add() { return rtl::As<TVKOZRLURLBitmapItem>(inherited::Add()); }

TVKOZRLURLBitmapItem* TVKOZRLURLBitmapCollection::Insert(rtl::Integer Index) {
  return rtl::As<TVKOZRLURLBitmapItem>(inherited::Insert(Index));
}

TVKOZRLURLBitmapItem* TVKOZRLURLBitmapCollection::Items(rtl::Integer Index) const {
  return rtl::As<TVKOZRLURLBitmapItem>(inherited::Items(Index));
}

void TVKOZRLURLBitmapCollection::SetItems(rtl::Integer Index, TVKOZRLURLBitmapItem* Value) {
  inherited::SetItems(Index, Value);
}

// ---- TVKOZRLURLDownloadThread ----

TVKOZRLURLDownloadThread::TVKOZRLURLDownloadThread(TVKOZRLURLBitmapContainer* ABitmapContainer)
    : FBitmapContainer(ABitmapContainer) {
  // FBitmapContainer is set in the initializer list before Start, so Execute never reads it unset.
  Start();
}

// Execute uses this object's fields: stop it before they go.
TVKOZRLURLDownloadThread::~TVKOZRLURLDownloadThread() { Finish(); }

void TVKOZRLURLDownloadThread::Finish() {
  // Stop comes first, so a worker sitting in Pause wakes now instead of after up to
  // kPassPauseMilliseconds. TerminateAndWait then has to serve the main-thread queue, because the
  // worker's Synchronize calls block until they run.
  Stop();
  TerminateAndWait();
}

void TVKOZRLURLDownloadThread::Stop() {
  // Terminate runs under FPauseLock, so a Pause that has just checked Terminated and is about to
  // wait cannot miss this notify.
  const std::lock_guard lock(FPauseLock);
  Terminate();
  FPauseEnd.notify_all();
}

bool TVKOZRLURLDownloadThread::Pause(rtl::Integer AMilliseconds) {
  std::unique_lock lock(FPauseLock);
  // wait_for with a predicate returns the predicate's value. That is true once Terminated, so
  // Pause answers false when stopped and true when the full time passed.
  return !FPauseEnd.wait_for(lock, std::chrono::milliseconds(AMilliseconds), [this] { return Terminated(); });
}

void TVKOZRLURLDownloadThread::Execute() {
  // This is a reference, not a copy. It stays valid because the container finishes this thread in
  // its destructor before its own fields go.
  TVKOZRLURLBitmapContainer& container = *FBitmapContainer;
  do {
    // Read once per pass: items added meanwhile wait for the next one.
    rtl::Integer count = 0;
    Synchronize([&] { count = container.WorkerItemCount(); });
    for (rtl::Integer i = 0; i < count && !Terminated(); ++i) {
      std::optional<TVKOZRLURLBitmapContainer::TPendingDownload> job;
      // TakeDownload answers nullopt for a loaded item, an item with no URL, an index past a list
      // that shrank, or a container being destroyed, and the loop skips those.
      Synchronize([&] { job = container.TakeDownload(i); });
      if (!job) continue;
      // Runs off the main thread. The container's FAbort cuts it short when the container is
      // destroyed.
      const std::unique_ptr<rtl::TMemoryStream> stream = container.Download(job->URL);
      // If the worker was stopped during the download, the answer is not handed over.
      if (Terminated()) break;
      // The item may have been deleted or readdressed while the download ran, so FinishDownload
      // looks it up again by ID and URL.
      Synchronize([&] { container.FinishDownload(*job, *stream); });
    }
  } while (!Terminated() && Pause(TVKOZRLURLBitmapContainer::kPassPauseMilliseconds));
}

// ---- TVKOZRLURLBitmapContainer ----

void TVKOZRLURLBitmapContainer::PublishProperties(rtl::TPublisher<TVKOZRLURLBitmapContainer>& P) {
  using T = TVKOZRLURLBitmapContainer;
  static const rtl::TTypeInfo completeEvent(rtl::tkMethod, u"TVKOZRLURLBitmapContainerDownloadCompleteEvent");
  static const rtl::TTypeInfo progressEvent(rtl::tkMethod, u"TVKOZRLURLBitmapContainerDownloadProgressEvent");
  P.Property(u"Items", &T::Items, &T::SetItems);
  P.Property(u"DefaultBitmap", &T::DefaultBitmap, &T::SetDefaultBitmap);
  P.Property(u"OnDownloadComplete", &completeEvent);
  P.Property(u"OnDownloadProgress", &progressEvent);
}

void TVKOZRLURLBitmapContainer::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  // Built before anything else, because FindBitmap falls back on it and never answers nil.
  FDefaultBitmap = std::make_unique<TVKOZRLBitmap>();
  RegisterRuntimeClasses();
  // At design time FDownloader stays nil. Download then reports progress directly on the calling
  // thread.
  if (ComponentState().Contains(rtl::csDesigning)) return;
  FDownloader = std::make_unique<TVKOZRLURLDownloadThread>(this);
  FDownloader->SetOnTerminate([this](rtl::TObject* Sender) { ThreadTerminated(Sender); });
  // Kept for the caller: the scheduler has no priorities to map it onto.
  FDownloader->SetPriority(2);
}

TVKOZRLURLBitmapContainer::~TVKOZRLURLBitmapContainer() {
  // FDestroying is set first, so every step handed over while Finish serves the queue does
  // nothing. WorkerItemCount answers 0, TakeDownload and WorkerItemFor give nothing, and the
  // report returns early.
  FDestroying = true;
  // Cancels a SendSynchronousGet in flight, so Finish does not wait out kDownloadTimeoutSeconds.
  FAbort.request_stop();
  // Ended before the pointer is cleared: the worker reads it until then.
  if (FDownloader) FDownloader->Finish();
  FDownloader.reset();
}

void TVKOZRLURLBitmapContainer::ThreadTerminated(rtl::TObject*) {}

void TVKOZRLURLBitmapContainer::RegisterRuntimeClasses() { rtl::RegisterClass(TVKOZRLURLBitmapContainer::Class()); }

std::unique_ptr<TVKOZRLBitmapCollection> TVKOZRLURLBitmapContainer::CreateItems() {
  return std::unique_ptr<TVKOZRLBitmapCollection>(rtl::New<TVKOZRLURLBitmapCollection>(this));
}

TVKOZRLURLBitmapCollection* TVKOZRLURLBitmapContainer::Items() const {
  return rtl::As<TVKOZRLURLBitmapCollection>(inherited::Items());
}

void TVKOZRLURLBitmapContainer::SetItems(TVKOZRLURLBitmapCollection* Value) { inherited::SetItems(Value); }

void TVKOZRLURLBitmapContainer::SetDefaultBitmap(TVKOZRLBitmap* Value) {
  // Passing DefaultBitmap() itself does nothing. The owned bitmap is never replaced, only copied
  // into.
  if (Value != FDefaultBitmap.get()) FDefaultBitmap->Assign(Value);
}

fmx::TBitmap* TVKOZRLURLBitmapContainer::FindBitmap(const String& AName) const {
  fmx::TBitmap* result = nullptr;
  const TVKOZRLURLBitmapCollection& items = *Items();
  // The search stops at the first name match even when that item's bitmap is empty. A later item
  // with the same name is then ignored, and the default bitmap is returned.
  for (rtl::Integer i = 0; i < items.Count() && !result; ++i)
    if (rtl::SameText(items.Items(i)->Name(), AName)) result = items.Items(i)->Bitmap();
  return IsBitmapEmpty(result) ? FDefaultBitmap.get() : result;
}

fmx::TBitmap* TVKOZRLURLBitmapContainer::FindBitmapByURL(const String& AURL) const {
  const TVKOZRLURLBitmapCollection& items = *Items();
  for (rtl::Integer i = 0; i < items.Count(); ++i)
    if (rtl::SameText(items.Items(i)->URL(), AURL)) return items.Items(i)->Bitmap();
  return nullptr;
}

void TVKOZRLURLBitmapContainer::AddFromURL(const String& URL, const String& BitmapName) {
  // The item goes at the end. SetURL with a non-empty URL leaves Loaded false, so the next pass
  // fetches it; an empty URL gives an item the worker never takes.
  TVKOZRLURLBitmapItem* item = Items()->Add();
  item->SetName(BitmapName);
  item->SetURL(URL);
}

std::unique_ptr<rtl::TMemoryStream> TVKOZRLURLBitmapContainer::Download(const String& URL) {
  // Every return path hands back this stream, empty on failure, so the worker can always
  // dereference it.
  auto result = std::make_unique<rtl::TMemoryStream>();
  const std::optional<ios::TUrlResponse> response =
      ios::SendSynchronousGet(URL, kDownloadTimeoutSeconds, kMaxImageBytes, FAbort.get_token());
  // An error page is never a picture, whatever its content type says.
  if (!response || response->StatusCode < 200 || response->StatusCode > 299 ||
      !response->ContentType.starts_with(u"image/"))
    return result;
  result->WriteBuffer(response->Data.data(), rtl::Int64(response->Data.size()));
  const rtl::Int64 size = result->Size();
  // The fields the progress step reads belong to the main thread: set them there. The
  // worker's own download reports only while its item still waits for this answer.
  const bool forWorker = FDownloader && rtl::TThread::CurrentThread() == FDownloader.get();
  auto report = [this, size, forWorker] {
    // The worker's report is dropped when FWorkerJob was already cleared, or when its item was
    // deleted, readdressed or marked loaded meanwhile.
    if (FDestroying || (forWorker && !(FWorkerJob && WorkerItemFor(*FWorkerJob)))) return;
    FWorkerTotalSize = size;
    FWorkerPosition = size;
    DoProgress();
  };
  // With a worker, the report runs on the main thread; without one, it runs on the calling thread.
  if (FDownloader)
    rtl::TThread::Synchronize(FDownloader.get(), report);
  else
    report();
  return result;
}

// Answers 0 during destruction, so a pass that starts then fetches nothing.
rtl::Integer TVKOZRLURLBitmapContainer::WorkerItemCount() const { return FDestroying ? 0 : Items()->Count(); }

std::optional<TVKOZRLURLBitmapContainer::TPendingDownload> TVKOZRLURLBitmapContainer::TakeDownload(
    rtl::Integer AIndex) {
  // AIndex can exceed the count when items were deleted after the worker read the count at the
  // start of the pass.
  if (FDestroying || AIndex >= Items()->Count()) return std::nullopt;
  const TVKOZRLURLBitmapItem& item = *Items()->Items(AIndex);
  if (item.Loaded() || item.URL().empty()) return std::nullopt;
  FWorkerItem = AIndex;
  // Reset here, so any progress read before the first report shows 0 of 0.
  FWorkerPosition = 0;
  FWorkerTotalSize = 0;
  // Stored by ID, because the item may move before FinishDownload looks it up.
  FWorkerJob = TPendingDownload{item.ID(), item.URL()};
  return FWorkerJob;
}

TVKOZRLURLBitmapItem* TVKOZRLURLBitmapContainer::WorkerItemFor(const TPendingDownload& AJob) {
  if (FDestroying) return nullptr;
  auto* item = rtl::AsOrNil<TVKOZRLURLBitmapItem>(Items()->FindItemID(AJob.ID));
  // A new address is fetched in a later pass; an answer for the old one is no use.
  if (!item || item->Loaded() || item->URL() != AJob.URL) return nullptr;
  // The index is refreshed. For example, a job taken at index 5 with two items above it deleted is
  // now at index 3, and the events report 3.
  FWorkerItem = item->Index();
  return item;
}

void TVKOZRLURLBitmapContainer::FinishDownload(const TPendingDownload& AJob, rtl::TMemoryStream& AStream) {
  // Cleared first, so any later report for this job finds no FWorkerJob and stays silent.
  FWorkerJob.reset();
  TVKOZRLURLBitmapItem* item = WorkerItemFor(AJob);
  if (!item) return;
  // WriteBuffer left the position at the end of the data.
  AStream.SetPosition(0);
  try {
    item->Bitmap()->LoadFromStream(AStream);
  } catch (const rtl::Exception&) {
    // A damaged picture is no picture: the item shows the default bitmap, and the worker
    // goes on with the other items.
    item->Bitmap()->Assign(nullptr);
  }
  // The item is marked loaded whatever the load gave, so it is not fetched again until its URL
  // changes.
  item->SetLoaded(true);
  DoComplete();
}

// FWorkerItem holds the index set by the last TakeDownload or WorkerItemFor.
void TVKOZRLURLBitmapContainer::DoComplete() { DoDownloadComplete(FWorkerItem); }

void TVKOZRLURLBitmapContainer::DoProgress() { DoDownloadProgress(FWorkerItem, FWorkerPosition, FWorkerTotalSize); }

void TVKOZRLURLBitmapContainer::DoDownloadComplete(rtl::Integer ItemIndex) {
  if (FOnInternalDownloadComplete) FOnInternalDownloadComplete(this, ItemIndex);
  if (FOnDownloadComplete) FOnDownloadComplete(this, ItemIndex);
  // Changed runs after both hooks have run.
  Changed();
}

void TVKOZRLURLBitmapContainer::DoDownloadProgress(rtl::Integer ItemIndex, rtl::Int64 Position, rtl::Int64 TotalSize) {
  if (FOnDownloadProgress) FOnDownloadProgress(this, ItemIndex, Position, TotalSize);
}

}  // namespace vkozrl
