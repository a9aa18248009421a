// The URL bitmap container against a local server: what is kept as a picture, the reload
// after an address change, the destruction during a slow download, https trust, and the
// look-ups and copies that need no network.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "platform/network/UrlRequest.h"
#include "rtl/ClassRegistry.h"
#include "rtl/Rtti.h"
#include "rtl/StringFunctions.h"
#include "rtl/Utf8.h"
#include "support/LocalHttpServer.h"
#include "support/PumpMainThread.h"
#include "support/ServerGate.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"
#include "web/FMX.VKOZRLURLBitmapContainer.h"

namespace vkozrl {
namespace {

// The PNG bytes of an AWidth x AHeight picture.
std::string UrlBitmapPng(rtl::Integer AWidth, rtl::Integer AHeight) {
  TVKOZRLBitmap bitmap(AWidth, AHeight);
  bitmap.Clear(0xFF2060A0);
  rtl::TMemoryStream stream;
  bitmap.SaveToStream(stream);
  return std::string(stream.Memory(), stream.Memory() + stream.Size());
}

const std::string kUrlBitmapSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="7" height="5"><rect width="7" height="5" fill="red"/></svg>)";

// The server's pictures and pages, and how often each path was asked for.
class TUrlBitmapRoutes {
 public:
  template <class TServer>
  void Install(TServer& AServer) {
    Serve(AServer, "/a.png", 200, "image/png", UrlBitmapPng(3, 2));
    Serve(AServer, "/b.png", 200, "image/png", UrlBitmapPng(5, 4));
    Serve(AServer, "/c.png", 200, "image/png", UrlBitmapPng(6, 6));
    Serve(AServer, "/picture.svg", 200, "image/svg+xml", kUrlBitmapSvg);
    // Error answers that claim to be pictures, with a picture as their body.
    Serve(AServer, "/missing.png", 404, "image/png", UrlBitmapPng(8, 8));
    Serve(AServer, "/failing.png", 500, "image/png", UrlBitmapPng(8, 8));
    Serve(AServer, "/corrupt.png", 200, "image/png", std::string("\x89PNG\r\n\x1a\n", 8) + "not a picture at all");
    Serve(AServer, "/page.html", 200, "text/html", "<html>a page</html>");
    Serve(AServer, "/capital.png", 200, "Image/png", UrlBitmapPng(8, 8));
    Hold(AServer, "/slow.png", Slow);
    Hold(AServer, "/held.png", Held);
  }

  int Hits(const std::string& APath) {
    const std::lock_guard lock(FLock);
    return FHits[APath];
  }

  // An answer (a 2 x 2 PNG) that the server holds back until the test opens its gate.
  struct THeldAnswer {
    testsupport::TServerGate Gate;
    std::atomic<bool> Entered{false};
    std::atomic<bool> Left{false};
  };
  THeldAnswer Slow, Held;

 private:
  template <class TServer>
  static void Hold(TServer& AServer, const std::string& APath, THeldAnswer& AAnswer) {
    AServer.Get(APath, [&AAnswer](const httplib::Request&, httplib::Response& AResponse) {
      AAnswer.Entered = true;
      AAnswer.Gate.Wait();
      AAnswer.Left = true;
      AResponse.set_content(UrlBitmapPng(2, 2), "image/png");
    });
  }

  template <class TServer>
  void Serve(TServer& AServer, const std::string& APath, int AStatus, const std::string& AType,
             const std::string& ABody) {
    AServer.Get(APath, [=, this](const httplib::Request&, httplib::Response& AResponse) {
      {
        const std::lock_guard lock(FLock);
        ++FHits[APath];
      }
      AResponse.status = AStatus;
      AResponse.set_content(ABody, AType);
    });
  }

  std::mutex FLock;
  std::map<std::string, int> FHits;
};

// What the container reported, in order.
struct TUrlBitmapEvents {
  std::vector<rtl::Integer> Completed;
  struct TProgress {
    rtl::Integer Item;
    rtl::Int64 Position, TotalSize;
  };
  std::vector<TProgress> Progress;

  void Listen(TVKOZRLURLBitmapContainer& AContainer) {
    AContainer.SetOnDownloadComplete([this](rtl::TObject*, rtl::Integer AItem) { Completed.push_back(AItem); });
    AContainer.SetOnDownloadProgress(
        [this](rtl::TObject*, rtl::Integer AItem, rtl::Int64 APosition, rtl::Int64 ATotal) {
          Progress.push_back({AItem, APosition, ATotal});
        });
  }
  int CompletionsOf(rtl::Integer AItem) const { return int(std::count(Completed.begin(), Completed.end(), AItem)); }
};

class URLBitmapContainerTest : public testing::Test {
 protected:
  ~URLBitmapContainerTest() override {
    // A route still waiting would keep the server from stopping.
    FRoutes.Slow.Gate.Open();
    FRoutes.Held.Gate.Open();
  }

  rtl::String Url(const std::string& APath) { return rtl::Utf8ToString(FServer.Url(APath)); }

  TUrlBitmapRoutes FRoutes;
  testsupport::TLocalHttpServer FServer{[this](httplib::Server& AServer) { FRoutes.Install(AServer); }};
  TUrlBitmapEvents FEvents;  // outlives the container, whose events write to it
  std::unique_ptr<TVKOZRLURLBitmapContainer> FContainer{rtl::New<TVKOZRLURLBitmapContainer>(nullptr)};
};

TEST_F(URLBitmapContainerTest, KeepsOnlyPicturesFromSuccessfulAnswers) {
  struct TRow {
    const char* Path;  // nil: no URL
    bool Kept;         // the download kept the body (and reported its progress)
    rtl::Integer Width, Height;
    const char* Why;
  };
  const TRow rows[] = {
      {"/a.png", true, 3, 2, "a PNG answer is the picture"},
      {"/picture.svg", true, 7, 5, "SVG goes through the SVG reader, at its own size"},
      {"/missing.png", false, 0, 0, "a 404 is no picture, even with an image type and a PNG body"},
      {"/failing.png", false, 0, 0, "a 500 likewise"},
      {"/corrupt.png", true, 0, 0, "a damaged picture arrives but leaves the item empty..."},
      {"/b.png", true, 5, 4, "...and the items after it still load"},
      {"/page.html", false, 0, 0, "a page is no picture"},
      {"/capital.png", false, 0, 0, "the content type must start with \"image/\" exactly"},
      {nullptr, false, 0, 0, "no URL: never fetched, never reported"},
  };
  FEvents.Listen(*FContainer);
  for (const TRow& row : rows)
    FContainer->AddFromURL(row.Path ? Url(row.Path) : rtl::String(), rtl::Utf8ToString(row.Why));
  constexpr int kFetched = int(std::size(rows)) - 1;
  ASSERT_TRUE(testsupport::PumpMainThreadUntil([&] { return int(FEvents.Completed.size()) == kFetched; }));

  std::vector<rtl::Integer> progressed;
  for (rtl::Integer i = 0; i < rtl::Integer(std::size(rows)); ++i) {
    const TRow& row = rows[i];
    SCOPED_TRACE(row.Why);
    const TVKOZRLURLBitmapItem& item = *FContainer->Items()->Items(i);
    EXPECT_EQ(item.Bitmap()->Width(), row.Width);
    EXPECT_EQ(item.Bitmap()->Height(), row.Height);
    EXPECT_EQ(item.Loaded(), row.Path != nullptr);
    EXPECT_EQ(FEvents.CompletionsOf(i), row.Path ? 1 : 0);
    // Without a picture the name answers the default bitmap.
    EXPECT_EQ(FContainer->FindBitmap(item.Name()) == FContainer->DefaultBitmap(), row.Width == 0);
    if (row.Kept) progressed.push_back(i);
  }
  // Progress once per body kept, with the whole body, before that item's completion.
  ASSERT_EQ(FEvents.Progress.size(), progressed.size());
  for (std::size_t k = 0; k < progressed.size(); ++k) {
    EXPECT_EQ(FEvents.Progress[k].Item, progressed[k]);
    EXPECT_GT(FEvents.Progress[k].TotalSize, 0);
    EXPECT_EQ(FEvents.Progress[k].Position, FEvents.Progress[k].TotalSize);
  }
  EXPECT_EQ(FEvents.Progress[0].TotalSize, rtl::Int64(UrlBitmapPng(3, 2).size()));
  // The worker survived the damaged picture: a later item still loads.
  FContainer->AddFromURL(Url("/c.png"), u"later");
  ASSERT_TRUE(
      testsupport::PumpMainThreadUntil([&] { return FEvents.CompletionsOf(rtl::Integer(std::size(rows))) == 1; }));
  EXPECT_EQ(FContainer->FindBitmap(u"LATER")->Width(), 6);
}

TEST_F(URLBitmapContainerTest, ReloadsOnlyWhenTheAddressChanges) {
  FEvents.Listen(*FContainer);
  FContainer->AddFromURL(Url("/a.png"), u"picture");
  ASSERT_TRUE(testsupport::PumpMainThreadUntil([&] { return FEvents.CompletionsOf(0) == 1; }));
  TVKOZRLURLBitmapItem& item = *FContainer->Items()->Items(0);

  // The same text: still loaded. The marker item added after it is fetched in a pass that
  // saw the first item again.
  item.SetURL(Url("/a.png"));
  EXPECT_TRUE(item.Loaded());
  FContainer->AddFromURL(Url("/c.png"), u"marker");
  ASSERT_TRUE(testsupport::PumpMainThreadUntil([&] { return FEvents.CompletionsOf(1) == 1; }));
  EXPECT_EQ(FRoutes.Hits("/a.png"), 1);

  // Another text: fetched again, and the new picture replaces the old one.
  item.SetURL(Url("/b.png"));
  EXPECT_FALSE(item.Loaded());
  ASSERT_TRUE(testsupport::PumpMainThreadUntil([&] { return FEvents.CompletionsOf(0) == 2; }));
  EXPECT_EQ(FContainer->FindBitmap(u"picture")->Width(), 5);
  EXPECT_EQ(FContainer->FindBitmapByURL(rtl::UpperCase(Url("/b.png"))), item.Bitmap());

  // Two items with one address are fetched one after the other.
  FContainer->AddFromURL(Url("/c.png"), u"twin");
  ASSERT_TRUE(testsupport::PumpMainThreadUntil([&] { return FEvents.CompletionsOf(2) == 1; }));
  EXPECT_EQ(FRoutes.Hits("/c.png"), 2);
}

TEST_F(URLBitmapContainerTest, DestructionAbortsADownloadInFlight) {
  FContainer->AddFromURL(Url("/slow.png"), u"slow");
  ASSERT_TRUE(testsupport::PumpMainThreadUntil([&] { return FRoutes.Slow.Entered.load(); }));
  // The server holds the answer back (for up to 30 s) until the gate opens; the
  // destructor must not wait for it.
  FContainer.reset();
  EXPECT_FALSE(FRoutes.Slow.Left.load());
}

// The container's handler, reached as a descendant reaches it.
struct TThreadTerminatedAccess : TVKOZRLURLBitmapContainer {
  static constexpr auto kHandler = &TThreadTerminatedAccess::ThreadTerminated;
};

// The worker's end is heard by ThreadTerminated on the main thread, which changes nothing.
TEST_F(URLBitmapContainerTest, TheWorkersEndIsHeardAndChangesNothing) {
  FContainer->AddFromURL(u"", u"no address");
  FEvents.Listen(*FContainer);
  TVKOZRLURLDownloadThread* worker = FContainer->Downloader();
  ASSERT_NE(worker, nullptr);
  ASSERT_TRUE(worker->OnTerminate());
  worker->OnTerminate()(worker);
  (FContainer.get()->*TThreadTerminatedAccess::kHandler)(worker);
  EXPECT_EQ(FContainer->Items()->Count(), 1);
  EXPECT_FALSE(FContainer->Items()->Items(0)->Loaded());
  FContainer.reset();  // the worker ends and its OnTerminate runs while the destructor waits
  EXPECT_TRUE(FEvents.Completed.empty());
}

TEST_F(URLBitmapContainerTest, AnAnswerForAnItemThatChangedMeanwhileIsDropped) {
  FEvents.Listen(*FContainer);
  // Deleted while its picture is on the way: the answer finds no item.
  FContainer->AddFromURL(Url("/slow.png"), u"deleted");
  ASSERT_TRUE(testsupport::PumpMainThreadUntil([&] { return FRoutes.Slow.Entered.load(); }));
  FContainer->Items()->Delete(0);
  FContainer->AddFromURL(Url("/a.png"), u"next");
  FRoutes.Slow.Gate.Open();
  ASSERT_TRUE(testsupport::PumpMainThreadUntil([&] { return FEvents.CompletionsOf(0) == 1; }));
  EXPECT_EQ(FContainer->Items()->Items(0)->Bitmap()->Width(), 3);

  // Given another address while its picture is on the way: the old answer is not kept, the
  // new address is fetched.
  FContainer->AddFromURL(Url("/held.png"), u"moved");
  ASSERT_TRUE(testsupport::PumpMainThreadUntil([&] { return FRoutes.Held.Entered.load(); }));
  FContainer->Items()->Items(1)->SetURL(Url("/b.png"));
  FRoutes.Held.Gate.Open();
  ASSERT_TRUE(testsupport::PumpMainThreadUntil([&] { return FEvents.CompletionsOf(1) == 1; }));
  EXPECT_EQ(FContainer->Items()->Items(1)->Bitmap()->Width(), 5);
  // Neither progress nor completion for the dropped answers.
  EXPECT_EQ(FEvents.Completed, (std::vector<rtl::Integer>{0, 1}));
  std::vector<rtl::Integer> progressed;
  for (const auto& progress : FEvents.Progress) progressed.push_back(progress.Item);
  EXPECT_EQ(progressed, (std::vector<rtl::Integer>{0, 1}));
}

TEST_F(URLBitmapContainerTest, DownloadCalledDirectlyReportsProgressAtOnce) {
  FEvents.Listen(*FContainer);
  const std::unique_ptr<rtl::TMemoryStream> picture = FContainer->Download(Url("/a.png"));
  EXPECT_EQ(picture->Size(), rtl::Int64(UrlBitmapPng(3, 2).size()));
  EXPECT_EQ(FEvents.Progress.size(), 1u);  // on this thread, without the queue
  struct TRow {
    rtl::String URL;
    const char* Why;
  };
  const TRow refused[] = {
      {Url("/missing.png"), "error status"},
      {u"file:///etc/hostname", "not http or https"},
      {u"ftp://127.0.0.1/a.png", "not http or https"},
      {u"", "no address"},
  };
  for (const TRow& row : refused) {
    SCOPED_TRACE(row.Why);
    EXPECT_EQ(FContainer->Download(row.URL)->Size(), 0);
  }
  EXPECT_EQ(FEvents.Progress.size(), 1u);
}

TEST(URLBitmapContainerHttps, TrustsOnlyTheConfiguredAuthority) {
  testsupport::TempDir folder, otherFolder;
  const testsupport::TTestCertificates certificates(folder.Path()), other(otherFolder.Path());
  TUrlBitmapRoutes routes;
  const testsupport::TLocalHttpsServer server([&](httplib::SSLServer& AServer) { routes.Install(AServer); },
                                              certificates.CertFile().c_str(), certificates.KeyFile().c_str());
  struct TRow {
    const std::string* Authority;
    rtl::Integer Width;
    const char* Why;
  };
  const TRow rows[] = {
      {&certificates.CAFile(), 3, "the server's authority is trusted"},
      {&other.CAFile(), 0, "another authority: the certificate does not verify"},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Why);
    const ios::TTrustedCertificatesScope trust(*row.Authority);
    std::unique_ptr<TVKOZRLURLBitmapContainer> container(rtl::New<TVKOZRLURLBitmapContainer>(nullptr));
    TUrlBitmapEvents events;
    events.Listen(*container);
    container->AddFromURL(rtl::Utf8ToString(server.Url("/a.png", "https")), u"secure");
    ASSERT_TRUE(testsupport::PumpMainThreadUntil([&] { return events.Completed.size() == 1; }));
    EXPECT_EQ(container->Items()->Items(0)->Bitmap()->Width(), row.Width);
  }
}

TEST(URLBitmapContainerLookup, FindsByNameAndURLIgnoringCase) {
  rtl::TComponent* designer = rtl::New<rtl::TComponent>(nullptr);
  designer->SetDesigning(true);
  // At design time there is no worker, so nothing here is fetched.
  auto* container = rtl::New<TVKOZRLURLBitmapContainer>(designer);
  EXPECT_EQ(container->Downloader(), nullptr);
  container->AddFromURL(u"http://127.0.0.1:9/one.png", u"One");
  container->AddFromURL(u"http://127.0.0.1:9/two.png", u"Two");
  container->AddFromURL(u"http://127.0.0.1:9/three.png", u"one");
  container->Items()->Items(1)->Bitmap()->SetSize(4, 4);
  container->Items()->Items(2)->Bitmap()->SetSize(2, 2);
  TVKOZRLBitmap fallback(9, 9);
  container->SetDefaultBitmap(&fallback);
  EXPECT_EQ(container->DefaultBitmap()->Width(), 9);  // copied, not taken
  struct TRow {
    rtl::String Name;
    fmx::TBitmap* Expected;
    const char* Why;
  };
  const TRow rows[] = {
      {u"TWO", container->Items()->Items(1)->Bitmap(), "another case finds the item"},
      {u"one", container->DefaultBitmap(), "the first match wins, and its empty bitmap gives the default"},
      {u"none", container->DefaultBitmap(), "an unknown name gives the default"},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Why);
    EXPECT_EQ(container->FindBitmap(row.Name), row.Expected);
  }
  EXPECT_EQ(container->FindBitmapByURL(u"HTTP://127.0.0.1:9/TWO.PNG"), container->Items()->Items(1)->Bitmap());
  EXPECT_EQ(container->FindBitmapByURL(u"http://127.0.0.1:9/four.png"), nullptr);  // no fallback
  EXPECT_FALSE(container->Items()->Items(0)->Loaded());
  delete designer;
}

TEST(URLBitmapContainerLookup, ItemsCopyWhatTheirSourceHas) {
  rtl::TComponent* designer = rtl::New<rtl::TComponent>(nullptr);
  designer->SetDesigning(true);
  auto* container = rtl::New<TVKOZRLURLBitmapContainer>(designer);
  TVKOZRLURLBitmapItem& source = *container->Items()->Add();
  source.SetName(u"source");
  source.SetTag(7);
  source.SetURL(u"http://127.0.0.1:9/source.png");
  source.SetLoaded(true);
  source.Bitmap()->SetSize(3, 3);
  TVKOZRLURLBitmapItem& target = *container->Items()->Add();
  target.SetURL(u"http://127.0.0.1:9/target.png");
  target.SetLoaded(true);

  target.Assign(&source);
  EXPECT_EQ(target.Name(), u"source");
  EXPECT_EQ(target.Tag(), 7);
  EXPECT_EQ(target.Bitmap()->Width(), 3);
  EXPECT_EQ(target.URL(), source.URL());
  EXPECT_FALSE(target.Loaded());  // a new address: fetched again, Loaded is not copied

  // A plain bitmap item gives everything but an address.
  auto* plain = rtl::New<TVKOZRLBitmapContainer>(designer);
  TVKOZRLBitmapItem& plainItem = *plain->Items()->Add();
  plainItem.SetName(u"plain");
  target.Assign(&plainItem);
  EXPECT_EQ(target.Name(), u"plain");
  EXPECT_EQ(target.Bitmap()->Width(), 0);
  EXPECT_EQ(target.URL(), source.URL());
  // The collection makes URL items only, also when the base collection adds.
  EXPECT_TRUE(rtl::Is<TVKOZRLURLBitmapItem>(static_cast<TVKOZRLBitmapCollection*>(container->Items())->Add()));
  delete designer;
}

TEST(URLBitmapContainerLookup, PublishesItsPropertiesAndRegistersItsClass) {
  const auto names = [](rtl::TClass AClass) {
    std::vector<rtl::String> result;
    for (const rtl::TPropInfo* info : rtl::GetPropList(AClass)) result.push_back(info->Name);
    return result;
  };
  EXPECT_EQ(names(TVKOZRLURLBitmapItem::Class()), (std::vector<rtl::String>{u"URL", u"Loaded"}));
  EXPECT_EQ(names(TVKOZRLURLBitmapContainer::Class()),
            (std::vector<rtl::String>{u"Name", u"Tag", u"Items", u"DefaultBitmap", u"OnDownloadComplete",
                                      u"OnDownloadProgress"}));
  // Loaded has no default, so it is always stored: an item stored as loaded stays loaded.
  const rtl::TPropInfo* loaded = rtl::GetPropInfo(TVKOZRLURLBitmapItem::Class(), u"Loaded");
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(loaded->Default));
  EXPECT_FALSE(loaded->Stored);

  std::unique_ptr<TVKOZRLURLBitmapContainer> container(rtl::New<TVKOZRLURLBitmapContainer>(nullptr));
  EXPECT_EQ(rtl::GetClass(u"TVKOZRLURLBitmapContainer"), TVKOZRLURLBitmapContainer::Class());
}

}  // namespace
}  // namespace vkozrl
