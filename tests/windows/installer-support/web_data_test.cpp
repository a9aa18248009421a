// The web data collector against a local server: items, markers, events, error pages, the
// temporary files, the image and link lists, the proxy credentials and what is published.
#include "windows/installer-support/WebData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>

#include "WebDataCases.h"
#include "WebDataRoutes.h"
#include "persistence/FMX.VKOZRLPersistence.h"
#include "rtl/ComponentStreams.h"
#include "rtl/Exceptions.h"
#include "rtl/Rtti.h"
#include "rtl/Utf8.h"
#include "support/LocalHttpServer.h"
#include "support/RecordingProxy.h"
#include "support/ScopedEnv.h"
#include "support/ServerGate.h"
#include "support/TempDir.h"

namespace brantel {
namespace {

using Lines = std::vector<std::string>;

class WebDataTest : public testing::Test {
 protected:
  WebDataTest()
      : FServer([this](httplib::Server& AServer) {
          cases::WebDataRoutes(AServer);
          AServer.Get("/trickle", [this](const httplib::Request&, httplib::Response& AResponse) {
            testsupport::SetTrickledContent(AResponse, FGate, 4, std::chrono::milliseconds(1500));
          });
          AServer.set_pre_routing_handler([this](const httplib::Request& ARequest, httplib::Response&) {
            Count(ARequest);
            return httplib::Server::HandlerResponse::Unhandled;
          });
        }) {
    FData->SetOnProgress([this](rtl::TObject*, rtl::Integer i) { FEvents.push_back("progress " + std::to_string(i)); });
    FData->SetOnData([this](rtl::TObject*, rtl::Integer i, const std::string& AData) {
      FEvents.push_back("data " + std::to_string(i) + " " + AData);
    });
    FData->SetOnCollectError([this](rtl::TObject*, rtl::Integer i, rtl::Integer ACode) {
      FEvents.push_back("error " + std::to_string(i) + " " + std::to_string(ACode));
    });
  }

  TWebDataItem& Add(const std::string& APath, const char* AScanFirst = "Version: ", const char* AScanTo = "</b>") {
    TWebDataItem& item = *FData->Data()->Add();
    item.SetURL(APath.starts_with("/") ? FServer.Url(APath) : APath);
    item.SetScanFirst(AScanFirst);
    item.SetScanFrom("<b>");
    item.SetScanTo(AScanTo);
    return item;
  }
  void Count(const httplib::Request& ARequest) {
    const std::lock_guard lock(FLock);
    ++FRequests[ARequest.path];
    FAuthorizations += ARequest.has_header("Authorization") ? 1 : 0;
  }
  int Requests(const std::string& APath) {
    const std::lock_guard lock(FLock);
    return FRequests[APath];
  }

  ~WebDataTest() override { FGate.Open(); }

  testsupport::TempDir FTemp;
  const testsupport::ScopedEnv FTempFolder{"TMPDIR", FTemp.Path()};
  const testsupport::ScopedEnv FNoProxy{"no_proxy", "127.0.0.1"};
  std::mutex FLock;
  std::map<std::string, int> FRequests;
  int FAuthorizations = 0;
  testsupport::TServerGate FGate;
  testsupport::TLocalHttpServer FServer;
  std::unique_ptr<TWebData> FData{rtl::New<TWebData>(nullptr)};
  Lines FEvents;
};

// The tables that the Windows build runs under wine too (tests/windows/web_cases.cpp).
TEST(WebDataCases, TheSharedTables) {
  const testsupport::ScopedEnv noProxy("no_proxy", "127.0.0.1");
  const testsupport::TLocalHttpServer server(cases::WebDataRoutes);
  for (const std::string& failure : cases::RunWebDataCases(server.Url(""))) ADD_FAILURE() << failure;
}

TEST_F(WebDataTest, ConsecutiveItemsOfOnePageFetchItOnce) {
  Add("/dir/page.html");
  Add("/dir/page.html", "Build: ");
  Add("/dir/page.html", "Release: ");  // a marker the page lacks
  EXPECT_FALSE(FData->Collect());
  EXPECT_EQ(Requests("/dir/page.html"), 1);
  EXPECT_EQ(FEvents, (Lines{"progress 0", "data 0 2.5", "progress 1", "data 1 77", "progress 2"}));
  EXPECT_EQ(FData->Data()->Items(1)->Data(), "77");
  EXPECT_FALSE(FData->Data()->Items(2)->Success());
  EXPECT_EQ(FData->Data()->Items(0)->PageText().substr(0, 14), "<html><body>\r\n");
  // A second run fetches again and keeps the lists of this run only.
  FData->Data()->Items(2)->SetEnable(false);
  FData->Data()->Items(1)->SetEnable(false);
  EXPECT_FALSE(FData->Collect());
  EXPECT_EQ(Requests("/dir/page.html"), 2);
  EXPECT_EQ(FData->Images().size(), 2u);
}

TEST_F(WebDataTest, TemporaryFilesAreMadeAnewAndDeletedWhenAsked) {
  namespace fs = std::filesystem;
  const auto filesLeft = [this] {
    return std::distance(fs::directory_iterator(FTemp.Path()), fs::directory_iterator());
  };
  for (const bool useFile : {false, true}) {
    SCOPED_TRACE(useFile ? "through the file" : "in memory");
    FData->Data()->Clear();
    FData->SetUseTempFile(useFile);
    TWebDataItem& first = Add("/dir/page.html");
    TWebDataItem& second = Add("/dir/page.html", "Build: ");
    EXPECT_TRUE(FData->Collect());
    EXPECT_EQ(second.Data(), "77");
    EXPECT_EQ(first.TempFile(), second.TempFile()) << "one page, one file";
    EXPECT_EQ(fs::path(first.TempFile()).parent_path(), fs::path(FTemp.Path()));
    EXPECT_TRUE(fs::path(first.TempFile()).filename().string().starts_with("WD"));
    EXPECT_EQ(filesLeft(), 0) << "deleted after the last item";
    // Kept without AutoDelete, and the next run takes a new name instead of the old one.
    second.SetAutoDelete(false);
    EXPECT_TRUE(FData->Collect());
    const std::string kept = second.TempFile();
    EXPECT_EQ(fs::file_size(kept), useFile ? std::string(cases::kWebDataPage).size() : 0u);
    EXPECT_TRUE(FData->Collect());
    EXPECT_NE(second.TempFile(), kept);
    EXPECT_EQ(filesLeft(), 2);
    fs::remove(kept);
    fs::remove(second.TempFile());
  }
}

TEST_F(WebDataTest, ProxyCredentialsReachTheProxyAndNeverTheServer) {
  const testsupport::TRecordingProxy proxy;
  FData->SetProxy(proxy.Address());
  FData->SetProxyUserID("puser");
  FData->SetProxyPassword("p-secret");
  FData->SetTimeout(5);
  TWebDataItem& item = Add("/dir/page.html");
  EXPECT_TRUE(FData->Collect());
  EXPECT_EQ(item.Data(), "2.5");
  EXPECT_EQ(FAuthorizations, 0);
  const std::string head = proxy.Heads().back();
  EXPECT_EQ(head.rfind("GET " + item.URL() + " HTTP/1.1\r\n", 0), 0u) << head;
  EXPECT_NE(head.find("Proxy-Authorization: Basic cHVzZXI6cC1zZWNyZXQ="), std::string::npos) << head;
  EXPECT_NE(head.find("User-Agent: WebData"), std::string::npos) << head;
}

TEST_F(WebDataTest, TimeoutBoundsEachWaitForBytes) {
  // Pieces come 1.5 seconds apart: each wait is longer than the time-out.
  Add("/trickle");
  FData->SetTimeout(1);
  EXPECT_FALSE(FData->Collect());
  EXPECT_EQ(FEvents, Lines{"error 0 -1"});
}

TEST_F(WebDataTest, PublishesItsPropertiesAndNoPassword) {
  rtl::RegisterClasses({TWebData::Class()});
  TWebData& data = *FData;
  data.SetName(u"Collector");
  data.SetProxyUserID("puser");
  data.SetProxyPassword("p-secret");
  Add("/dir/page.html").SetTag(7);
  EXPECT_EQ(data.Agent(), "WebData");
  EXPECT_EQ(data.Version(), "1.4.1.1");
  rtl::SetStrProp(&data, rtl::GetPropInfo(TWebData::Class(), u"Version"), u"9.9");
  EXPECT_EQ(data.Version(), "1.4.1.1") << "writing it does nothing";
  EXPECT_EQ(data.Data()->Items(0)->DisplayName(), rtl::Utf8ToString(FServer.Url("/dir/page.html")));
  EXPECT_TRUE(rtl::GetPropInfo(TWebData::Class(), u"ProxyPassword")->IsWriteOnly());
  rtl::TMemoryStream stored;
  rtl::WriteComponent(stored, &data);
  const std::string json = rtl::StringToUtf8(vkozrl::TVKOZRLPersistence::SaveToText(&data));
  const std::string streamed(reinterpret_cast<const char*>(stored.Memory()), std::size_t(stored.Size()));
  for (const std::string& text : {streamed, json}) {
    EXPECT_NE(text.find("puser"), std::string::npos);
    EXPECT_EQ(text.find("p-secret"), std::string::npos);
  }
  stored.SetPosition(0);
  const std::unique_ptr<rtl::TComponent> read(rtl::TReader(stored).ReadRootComponent(nullptr));
  auto* copy = rtl::As<TWebData>(read.get());
  ASSERT_EQ(copy->Data()->Count(), 1);
  EXPECT_EQ(copy->Data()->Items(0)->ScanFrom(), "<b>");
  EXPECT_EQ(copy->Data()->Items(0)->Tag(), 7);
  EXPECT_TRUE(copy->Data()->Items(0)->AutoDelete());
  rtl::UnRegisterClass(TWebData::Class());
}

TEST_F(WebDataTest, CollectRefusesToRunAgainWhileItRuns) {
  Add("/dir/page.html");
  bool refused = false;
  FData->SetOnProgress([&](rtl::TObject*, rtl::Integer) {
    try {
      FData->Collect();
    } catch (const rtl::EInvalidOperation&) {
      refused = true;
    }
  });
  EXPECT_TRUE(FData->Collect());
  EXPECT_TRUE(refused);
}

}  // namespace
}  // namespace brantel
