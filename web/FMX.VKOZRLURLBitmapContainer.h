#pragma once
// A bitmap container whose items are filled from the network. Each item carries a URL; at
// run time a worker thread walks the items over and over and downloads every item that has
// a URL and is not loaded yet. Controls look bitmaps up by name as in a plain container; a
// name without a picture answers the default bitmap.
//
//   auto* images = rtl::New<TVKOZRLURLBitmapContainer>(form);
//   images->SetOnDownloadComplete([](rtl::TObject*, rtl::Integer AItemIndex) { ... });
//   images->AddFromURL(u"https://example.org/logo.png", u"logo");
//   ...                                       // the main thread serves rtl::CheckSynchronize
//   images->FindBitmap(u"LOGO");              // the picture once it arrived
//
// Threads: items, their bitmaps and the events are touched on the main thread only. The
// worker asks the main thread (rtl::TThread::Synchronize) for the next address, downloads it
// on its own, and hands the answer back to the main thread, which loads it into the item
// unless the item was deleted or given another address meanwhile. So events fire only
// while the main thread serves its queue.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

#include "foundation/FMX.VKOZRLTypes.h"
#include "graphics/drawing/FMX.VKOZRLBitmapContainer.h"
#include "rtl/Streams.h"
#include "rtl/Threads.h"

namespace vkozrl {

using rtl::String;

class TVKOZRLURLBitmapContainer;

// A named bitmap with the address it comes from.
class TVKOZRLURLBitmapItem : public TVKOZRLBitmapItem {
  RTL_CLASS(TVKOZRLURLBitmapItem, TVKOZRLBitmapItem)

 public:
  static void PublishProperties(rtl::TPublisher<TVKOZRLURLBitmapItem>& P);

  // From a URL item: name, tag, bitmap and URL (through SetURL; Loaded is not copied); from
  // a plain bitmap item the same without the URL; other sources as the base item.
  void Assign(rtl::TPersistent* Source) override;

  const String& URL() const { return FURL; }
  // Another address (compared exactly) marks the item as not loaded, so the worker fetches
  // it; the same address changes nothing.
  void SetURL(const String& Value);
  // Set after one download attempt, whether it gave a picture or not.
  bool Loaded() const { return FLoaded; }
  void SetLoaded(bool Value) { FLoaded = Value; }

 protected:
  TVKOZRLURLBitmapItem() = default;

 private:
  String FURL;
  bool FLoaded = false;
};

// The items of a URL bitmap container: every item it creates is a URL item.
class TVKOZRLURLBitmapCollection : public TVKOZRLBitmapCollection {
  RTL_CLASS(TVKOZRLURLBitmapCollection, TVKOZRLBitmapCollection)

 public:
  TVKOZRLURLBitmapItem* Add();
  TVKOZRLURLBitmapItem* Insert(rtl::Integer Index);
  // Raise rtl::EListError for an index out of range.
  TVKOZRLURLBitmapItem* Items(rtl::Integer Index) const;
  // Copies Value into the item at Index.
  void SetItems(rtl::Integer Index, TVKOZRLURLBitmapItem* Value);

 protected:
  TVKOZRLURLBitmapCollection() = default;
  rtl::TCollectionItemClass GetBitmapItemClass() const override;
};

// The container's worker: passes over the items until it is stopped. The container owns
// it and stops it in its destructor.
class TVKOZRLURLDownloadThread : public rtl::TThread {
 public:
  // Starts at once.
  explicit TVKOZRLURLDownloadThread(TVKOZRLURLBitmapContainer* ABitmapContainer);
  // Finish.
  ~TVKOZRLURLDownloadThread() override;

  // Asks the loop to end and ends the pause between two passes at once.
  void Stop();
  // Stop, then waits for the thread, serving the main-thread queue meanwhile.
  void Finish();

 protected:
  void Execute() override;

 private:
  // Waits AMilliseconds or until Stop; false when stopped.
  bool Pause(rtl::Integer AMilliseconds);

  TVKOZRLURLBitmapContainer* FBitmapContainer;
  std::mutex FPauseLock;
  std::condition_variable FPauseEnd;
};

using TVKOZRLURLBitmapContainerDownloadCompleteEvent =
    std::function<void(rtl::TObject* Sender, rtl::Integer ItemIndex)>;
using TVKOZRLURLBitmapContainerDownloadProgressEvent =
    std::function<void(rtl::TObject* Sender, rtl::Integer ItemIndex, rtl::Int64 Position, rtl::Int64 TotalSize)>;

class TVKOZRLURLBitmapContainer : public TVKOZRLBitmapContainer {
  RTL_CLASS(TVKOZRLURLBitmapContainer, TVKOZRLBitmapContainer)

 public:
  // A download gives up after this long.
  static constexpr double kDownloadTimeoutSeconds = 60.0;
  // Larger answers are dropped as no picture.
  static constexpr rtl::Int64 kMaxImageBytes = rtl::Int64(32) << 20;
  // The worker's rest between two passes over the items.
  static constexpr rtl::Integer kPassPauseMilliseconds = 100;

  static void PublishProperties(rtl::TPublisher<TVKOZRLURLBitmapContainer>& P);

  // Aborts a download in flight and waits for the worker, serving the main-thread queue
  // meanwhile (what the worker hands over then is dropped).
  ~TVKOZRLURLBitmapContainer() override;

  using inherited::FindBitmap;
  // The bitmap of the first item whose name equals AName ignoring case; DefaultBitmap when
  // there is none or its bitmap is empty. Never nil.
  fmx::TBitmap* FindBitmap(const String& AName) const override;
  // The bitmap of the first item whose URL equals AURL ignoring case; nil when none does.
  fmx::TBitmap* FindBitmapByURL(const String& AURL) const;
  // Adds an item named BitmapName for URL, not loaded yet: the worker picks it up in its
  // next pass.
  virtual void AddFromURL(const String& URL, const String& BitmapName);
  // One GET of URL (http or https only). The body comes back only for a 2xx answer whose
  // content type starts with "image/" and that is at most kMaxImageBytes; anything else
  // (another scheme, no answer, the time-out, an error page, another content type, the
  // container being destroyed) gives an empty stream. Never nil, never raises for network
  // trouble; the caller owns the stream. A body that came back is reported once through
  // OnDownloadProgress (on the main thread) with Position = TotalSize = its size.
  std::unique_ptr<rtl::TMemoryStream> Download(const String& URL);

  TVKOZRLURLBitmapCollection* Items() const;
  // Copies Value's items; the caller keeps Value.
  void SetItems(TVKOZRLURLBitmapCollection* Value);
  TVKOZRLBitmap* DefaultBitmap() const { return FDefaultBitmap.get(); }
  // Copies Value into the owned default bitmap; the caller keeps Value.
  void SetDefaultBitmap(TVKOZRLBitmap* Value);
  // The worker; nil at design time.
  TVKOZRLURLDownloadThread* Downloader() const { return FDownloader.get(); }

  const TVKOZRLURLBitmapContainerDownloadCompleteEvent& OnDownloadComplete() const { return FOnDownloadComplete; }
  void SetOnDownloadComplete(TVKOZRLURLBitmapContainerDownloadCompleteEvent Value) {
    FOnDownloadComplete = std::move(Value);
  }
  const TVKOZRLURLBitmapContainerDownloadProgressEvent& OnDownloadProgress() const { return FOnDownloadProgress; }
  void SetOnDownloadProgress(TVKOZRLURLBitmapContainerDownloadProgressEvent Value) {
    FOnDownloadProgress = std::move(Value);
  }

 protected:
  TVKOZRLURLBitmapContainer() = default;
  using inherited::Create;
  // Starts the worker unless the component is being designed.
  void Create(rtl::TComponent* AOwner) override;
  std::unique_ptr<TVKOZRLBitmapCollection> CreateItems() override;
  // Calls the internal completion hook, then OnDownloadComplete, then Changed.
  virtual void DoDownloadComplete(rtl::Integer ItemIndex);
  virtual void DoDownloadProgress(rtl::Integer ItemIndex, rtl::Int64 Position, rtl::Int64 TotalSize);
  // The two steps the worker hands to the main thread, for the item it works on.
  void DoComplete();
  void DoProgress();
  // The worker's OnTerminate, on the main thread once its loop has ended: nothing to do.
  void ThreadTerminated(rtl::TObject* Sender);
  // Registers the class for streaming; called once by the Create step.
  virtual void RegisterRuntimeClasses();
  // A completion hook for descendants, called before OnDownloadComplete.
  void SetOnInternalDownloadComplete(TVKOZRLURLBitmapContainerDownloadCompleteEvent Value) {
    FOnInternalDownloadComplete = std::move(Value);
  }

 private:
  friend class TVKOZRLURLDownloadThread;

  // An item the worker is to fetch, by ID so that it is found again if it moved.
  struct TPendingDownload {
    rtl::Integer ID = 0;
    String URL;
  };

  // Main thread, for the worker: the number of items, and the item at AIndex when it is
  // due (not loaded, with a URL), which becomes the worker's item.
  rtl::Integer WorkerItemCount() const;
  std::optional<TPendingDownload> TakeDownload(rtl::Integer AIndex);
  // Main thread: the item AJob was taken from while it still waits for that answer (not
  // deleted, not given another URL, not marked loaded), which becomes the worker's item
  // again at its present index; nil otherwise.
  TVKOZRLURLBitmapItem* WorkerItemFor(const TPendingDownload& AJob);
  // Main thread, for the worker: loads the answer into the item it was fetched for, marks
  // the item loaded and reports completion; nothing when the item is gone, was given
  // another URL or was marked loaded meanwhile.
  void FinishDownload(const TPendingDownload& AJob, rtl::TMemoryStream& AStream);

  rtl::Integer FWorkerItem = 0;
  rtl::Int64 FWorkerPosition = 0;
  rtl::Int64 FWorkerTotalSize = 0;
  std::optional<TPendingDownload> FWorkerJob;  // main thread: what the worker fetches now
  std::unique_ptr<TVKOZRLBitmap> FDefaultBitmap;
  TVKOZRLURLBitmapContainerDownloadCompleteEvent FOnDownloadComplete;
  TVKOZRLURLBitmapContainerDownloadProgressEvent FOnDownloadProgress;
  TVKOZRLURLBitmapContainerDownloadCompleteEvent FOnInternalDownloadComplete;
  // Set by the destructor (main thread): steps handed over afterwards do nothing.
  bool FDestroying = false;
  // Aborts a download in flight when the container goes.
  std::stop_source FAbort;
  // Last: destroyed (stopped) first.
  std::unique_ptr<TVKOZRLURLDownloadThread> FDownloader;
};

}  // namespace vkozrl
