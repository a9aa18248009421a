// The HTTP transfer component against a local server: downloads, size queries and uploads,
// their events and failures, the 401 loop with the login dialog, cancelling through the
// message pump, the finished dialog, and what never shows a password.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "TransferCases.h"
#include "TransferRoutes.h"
#include "TransferTestSupport.h"
#include "persistence/FMX.VKOZRLPersistence.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/win32/System.h"
#include "rtl/ClassRegistry.h"
#include "rtl/ComponentStreams.h"
#include "rtl/MessagePump.h"
#include "rtl/Rtti.h"
#include "rtl/Threads.h"
#include "rtl/Utf8.h"
#include "support/LocalHttpServer.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "windows/installer-support/TransferDialogs.h"
#include "windows/installer-support/TransferURLs.h"

namespace brantel {
namespace {

using namespace transfer_test;
using Lines = std::vector<std::string>;

const std::string kGoodAuthorization = "Basic " + Base64Encode("anna:s3cret");

class RESTClientTest : public testing::Test {
 protected:
  RESTClientTest()
      : FServer([this](httplib::Server& AServer) {
          AServer.Get("/file", [](const httplib::Request&, httplib::Response& AResponse) {
            AResponse.set_content(PatternBytes(100000), "application/octet-stream");
          });
          AServer.Get("/short", [](const httplib::Request&, httplib::Response& AResponse) {
            AResponse.set_content("short", "text/plain");
          });
          AServer.Get(R"(/status/(\d+))", [](const httplib::Request& ARequest, httplib::Response& AResponse) {
            AResponse.status = std::stoi(ARequest.matches[1]);
            if (AResponse.status != 304) AResponse.set_content("an error page", "text/html");
          });
          AServer.Get("/empty", [](const httplib::Request&, httplib::Response& AResponse) {
            AResponse.set_content("", "text/plain");
          });
          // Without Content-Length; the first request of /sometimes has one.
          AServer.Get(
              R"(/(chunked|sometimes))", [this](const httplib::Request& ARequest, httplib::Response& AResponse) {
                if (ARequest.matches[1] == "sometimes" && FRequests++ == 0) {
                  AResponse.set_content(PatternBytes(40000), "application/octet-stream");
                  return;
                }
                AResponse.set_chunked_content_provider("text/plain", [](std::size_t AOffset, httplib::DataSink& ASink) {
                  ASink.write(PatternBytes(40000).data() + AOffset, 10000);
                  if (AOffset + 10000 == 40000) ASink.done();
                  return true;
                });
              });
          AServer.Get("/cut", [](const httplib::Request&, httplib::Response& AResponse) {
            AResponse.set_content_provider(100, "text/plain", [](std::size_t, std::size_t, httplib::DataSink& ASink) {
              ASink.write(PatternBytes(50).data(), 50);
              return false;  // the connection closes half way
            });
          });
          AServer.Get("/huge", [](const httplib::Request&, httplib::Response& AResponse) {
            AResponse.set_content_provider(std::size_t(TRESTClient::kMaxDownloadBytes) + 1, "application/octet-stream",
                                           [](std::size_t, std::size_t, httplib::DataSink& ASink) {
                                             ASink.write("x", 1);
                                             return false;
                                           });
          });
          AServer.Get("/auth", [this](const httplib::Request& ARequest, httplib::Response& AResponse) {
            const std::string authorization = ARequest.get_header_value("Authorization");
            FAuthorizations.push_back(authorization);
            if (authorization == kGoodAuthorization) return AResponse.set_content("welcome", "text/plain");
            AResponse.status = 401;
            AResponse.set_header("WWW-Authenticate", "Basic realm=\"setup\"");
          });
          AServer.Get("/slow", [this](const httplib::Request&, httplib::Response& AResponse) {
            AResponse.set_chunked_content_provider("text/plain", [this](std::size_t AOffset, httplib::DataSink& ASink) {
              if (AOffset > 0) {
                FPassedGate = FGate.Wait();
                ASink.done();
                return true;
              }
              ASink.write(PatternBytes(1000).data(), 1000);
              // The user presses Cancel while the client waits for more.
              rtl::TThread::Queue(nullptr, [this] { ClickCancel(); });
              return true;
            });
          });
          const auto upload = [this](const httplib::Request& ARequest, httplib::Response& AResponse) {
            FUploads.push_back(ARequest.method + " " + ARequest.path + " " + ARequest.body);
            AResponse.status = ARequest.path == "/up500" ? 500 : 201;
          };
          AServer.Put(R"(/up\d*(/.*)?)", upload);
          AServer.Post(R"(/up\d*(/.*)?)", upload);
        }) {
    win32::ClearDebugOutput();
  }
  ~RESTClientTest() override { FGate.Open(); }

  void ClickCancel() {
    if (TProgressDialog* dialog = FClient.Client->ProgressDialog()) dialog->CancelButton()->Click();
  }

  std::string Url(const std::string& APath) const { return FServer.Url(APath); }

  TRecordingClient FClient;
  testsupport::TServerGate FGate;
  std::atomic<bool> FPassedGate{false};
  std::atomic<int> FRequests{0};
  std::vector<std::string> FAuthorizations;  // written by the server while the client waits
  std::vector<std::string> FUploads;
  // Requests to 127.0.0.1 never go to a proxy of the environment.
  testsupport::ScopedEnv FNoProxy{"no_proxy", "127.0.0.1"};
  testsupport::TLocalHttpServer FServer;
};

TEST_F(RESTClientTest, ADownloadFillsContentBlockByBlockAndMarksItsTimes) {
  TRESTClientItem& item = FClient.AddItem(Url("/file"));
  FClient.Client->Execute();
  EXPECT_TRUE(item.Success());
  EXPECT_EQ(ContentOf(item), PatternBytes(100000));
  EXPECT_EQ(item.Content().Position(), 0);
  EXPECT_EQ(FClient.Events, (Lines{"start 0", "progress 1 32768 100000", "progress 1 65536 100000",
                                   "progress 1 98304 100000", "progress 1 100000 100000", "done 0", "copy done"}));
  EXPECT_EQ(FClient.Client->ProgressDialog(), nullptr) << "a run without Open buttons frees its dialog";
  // The timing marks, each a letter and the tick count, in the order the download passed them.
  std::string letters;
  for (const std::string& line : win32::DebugOutput()) letters += line.substr(0, line.find(':')) + " ";
  EXPECT_EQ(letters, "A B C D E F total ");
}

TEST_F(RESTClientTest, AFailedRequestFailsItsItemAndTheRunGoesOn) {
  const struct {
    std::string Path;
    Lines Outcome;  // of the failing item; the second item, /short, then succeeds
  } rows[] = {
      {"/status/404", {"error 404", "info 404 Returned http error code 404"}},
      {"/status/500", {"error 500", "info 500 Returned http error code 500"}},
      {"/status/304", {"error 304", "info 304 Returned http error code 304"}},        // not modified is no file
      {"/auth", {"error 401", "info 401 Returned http error code 401"}},              // waNever asks nobody
      {"/empty", {}},                                                                 // an empty body is no download
      {"/cut", {"error 12030", "info 12030 " + win32::InternetErrorMessage(12030)}},  // half a body is none
      // A body announced larger than memory should hold is not read.
      {"/huge", {"error 8", "info 8 The answer is larger than 268435456 bytes"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Path);
    TRecordingClient client;
    TRESTClientItem& failing = client.AddItem(Url(row.Path));
    TRESTClientItem& next = client.AddItem(Url("/short"));
    client.Client->Execute();
    EXPECT_FALSE(failing.Success());
    EXPECT_TRUE(next.Success());
    Lines expected{"start 0"};
    expected.insert(expected.end(), row.Outcome.begin(), row.Outcome.end());
    expected.insert(expected.end(), {"done 0", "start 1", "done 1", "copy done"});
    EXPECT_EQ(client.Outcome(), expected);
  }
}

TEST_F(RESTClientTest, AnAddressThatCannotBeOpenedIsNotFoundAndNamedWithoutItsPassword) {
  FClient.AddItem("http://user:secret@127.0.0.1:1/file");
  FClient.AddItem("ftp://127.0.0.1/file");
  FClient.Client->Execute();
  EXPECT_EQ(FClient.Outcome(), (Lines{"start 0", "not found http://user@127.0.0.1:1/file", "done 0", "start 1",
                                      "not found ftp://127.0.0.1/file", "done 1", "copy done"}));
}

TEST_F(RESTClientTest, WithoutContentLengthTheTotalIsTheItemsSizeOrNone) {
  TRESTClientItem& item = FClient.AddItem(Url("/chunked"));
  FClient.Client->Execute();
  EXPECT_TRUE(item.Success());
  EXPECT_EQ(ContentOf(item).size(), 40000u);
  EXPECT_EQ(FClient.Events[1].substr(FClient.Events[1].rfind(' ')), " 0") << "no total";

  // A size query found the total before: the download shows its share.
  TRecordingClient sized;
  TRESTClientItem& sometimes = sized.AddItem(Url("/sometimes"), wpHttpSize);
  sized.Client->Execute();
  EXPECT_EQ(sometimes.Size(), 40000);
  sometimes.SetProtocol(wpHttp);
  sized.Events.clear();
  sized.Client->Execute();
  EXPECT_TRUE(sometimes.Success());
  EXPECT_EQ(sized.Events.back(), "copy done");
  EXPECT_EQ(sized.Events[sized.Events.size() - 3], "progress 1 40000 40000");
}

TEST_F(RESTClientTest, ASecondRunReplacesTheContentEntirely) {
  TRESTClientItem& item = FClient.AddItem(Url("/file"));
  FClient.Client->Execute();
  item.Seturl(Url("/short"));
  FClient.Client->Execute();
  EXPECT_EQ(ContentOf(item), "short");
}

TEST_F(RESTClientTest, ASizeQueryReadsContentLengthAndKeepsTheLastSizeWithoutOne) {
  TRESTClientItem& item = FClient.AddItem(Url("/file"), wpHttpSize);
  FClient.Client->Execute();
  EXPECT_TRUE(item.Success());
  EXPECT_EQ(item.Size(), 100000);
  item.Seturl(Url("/chunked"));
  FClient.Client->Execute();
  EXPECT_TRUE(item.Success());
  EXPECT_EQ(item.Size(), 100000) << "no Content-Length: the size found before";
  item.Seturl(Url("/status/404"));
  FClient.Client->Execute();
  EXPECT_FALSE(item.Success());
  EXPECT_EQ(item.Size(), 100000);
  EXPECT_EQ(ContentOf(item), "") << "a size query reads no body";
}

TEST_F(RESTClientTest, Status401AsksForCredentialsAsOftenAsTheUserAnswers) {
  struct TAnswer {
    bool Ok;
    std::u16string User, Password;
  };
  const struct {
    const char* Name;
    TRESTClientAuthentication Authenticate;
    std::string User, Password;
    bool AllowPlainHttp;
    std::vector<TAnswer> Answers;
    bool Success;
    Lines Authorizations;  // what the server saw, request by request
  } rows[] = {
      // A wrong answer, then the right one: three requests, the last one let in.
      {"auto",
       waAuto,
       "",
       "",
       true,
       {{true, u"anna", u"wrong"}, {true, u"anna", u"s3cret"}},
       true,
       {"", "Basic " + Base64Encode("anna:wrong"), kGoodAuthorization}},
      // Cancel in the login dialog ends the transfer.
      {"auto, cancelled", waAuto, "", "", true, {{false, u"", u""}}, false, {""}},
      // Both credentials known: asked for nothing before the first request.
      {"always, known", waAlways, "anna", "s3cret", true, {}, true, {kGoodAuthorization}},
      // One missing: asked before the first request; cancelled, no request at all.
      {"always, cancelled", waAlways, "anna", "", true, {{false, u"", u""}}, false, {}},
      // Over plain http without the application's leave, credentials are neither asked
      // for nor sent: the server's 401 ends the transfer.
      {"plain http", waAuto, "anna", "s3cret", false, {}, false, {""}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    FAuthorizations.clear();
    TRecordingClient client;
    client.Client->SetAllowBasicOverHTTP(row.AllowPlainHttp);
    TRESTClientItem& item = client.AddItem(Url("/auth"));
    item.SetAuthenticate(row.Authenticate);
    item.SetHTTPUserID(row.User);
    item.SetHTTPPassword(row.Password);
    std::size_t asked = 0;
    const fmx::TModalDriverScope driver([&](fmx::TCommonCustomForm& AForm) {
      auto& login = dynamic_cast<TZplLoginForm&>(AForm);
      EXPECT_EQ(login.Caption(), u"Connect to 127.0.0.1:" + win32::AnsiToString(std::to_string(FServer.Port())));
      ASSERT_LT(asked, row.Answers.size()) << "asked once too often";
      const TAnswer& answer = row.Answers[asked++];
      login.Edit1()->SetText(answer.User);
      login.Edit2()->SetText(answer.Password);
      (answer.Ok ? login.Button1() : login.Button2())->Click();
    });
    client.Client->Execute();
    EXPECT_EQ(item.Success(), row.Success);
    EXPECT_EQ(asked, row.Answers.size());
    EXPECT_EQ(FAuthorizations, row.Authorizations);
    if (row.Success) {
      EXPECT_EQ(ContentOf(item), "welcome");
    }
  }
}

TEST_F(RESTClientTest, AnUploadSendsTheLocalFileAndNeedsTheServersYes) {
  const testsupport::TempDir folder;
  const std::string body = PatternBytes(70000);
  testsupport::WriteFileBytes(folder.File("pack.zip"), body);
  testsupport::WriteFileBytes(folder.File("other.bin"), "other");
  const struct {
    const char* Name;
    std::string Url, TargetDir, TargetFilename;
    TRESTClientHTTPCommand Command;
    bool Success;
    Lines Received;
    Lines Outcome;
  } rows[] = {
      // The file named by the URL in TargetDir, which gets its "\" added.
      {"post",
       Url("/up/pack.zip"),
       folder.Path(),
       "",
       hcPost,
       true,
       {"POST /up/pack.zip " + body},
       {"start 0", "done 0", "copy done"}},
      {"put",
       Url("/up1?x=pack.zip"),
       folder.Path() + "\\",
       "pack.zip",
       hcPut,
       true,
       {"PUT /up1 " + body},
       {"start 0", "done 0", "copy done"}},
      {"named",
       Url("/up2"),
       folder.Path(),
       "other.bin",
       hcPost,
       true,
       {"POST /up2 other"},
       {"start 0", "done 0", "copy done"}},
      // The server keeps the body but says no: no success.
      {"refused",
       Url("/up500"),
       folder.Path(),
       "other.bin",
       hcPost,
       false,
       {"POST /up500 other"},
       {"start 0", "error 500", "info 500 Returned http error code 500", "done 0", "copy done"}},
      // No local file: no request and no error event.
      {"missing", Url("/up3"), folder.Path(), "missing.bin", hcPut, false, {}, {"start 0", "done 0", "copy done"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    FUploads.clear();
    TRecordingClient client;
    client.Client->DialogOptions().ShowDialog = true;
    TRESTClientItem& item = client.AddItem(row.Url, wpHttpUpload);
    item.SetTargetDir(row.TargetDir);
    item.SetTargetFilename(row.TargetFilename);
    item.SetHTTPCommand(row.Command);
    std::vector<rtl::Integer> bar;
    client.Client->SetOnCopyProgress([&](rtl::TObject*, rtl::Integer, rtl::Int64, rtl::Int64) {
      TProgressDialog* dialog = client.Client->ProgressDialog();
      bar.push_back(dialog->ProgressBar()->Value());
      EXPECT_EQ(dialog->Caption(), u"Uploading ...");
      EXPECT_EQ(dialog->Animation()->Clip(), TransferClip(258));
    });
    client.Client->Execute();
    EXPECT_EQ(item.Success(), row.Success);
    EXPECT_EQ(FUploads, row.Received);
    EXPECT_EQ(client.Outcome(), row.Outcome);
    if (std::string(row.Name) == "put") {
      EXPECT_EQ(bar, (std::vector<rtl::Integer>{47, 94, 100})) << "100 only when the whole file is sent";
    }
  }
}

TEST_F(RESTClientTest, CancelThroughTheMessagePumpEndsTheWaitAndTheRun) {
  FClient.Client->DialogOptions().ShowDialog = true;
  TRESTClientItem& slow = FClient.AddItem(Url("/slow"));
  TRESTClientItem& never = FClient.AddItem(Url("/short"));
  FClient.Client->Execute();
  EXPECT_FALSE(FPassedGate) << "the run ended while the server still held the rest back";
  EXPECT_TRUE(FClient.Client->Cancelled());
  EXPECT_FALSE(slow.Success());
  EXPECT_FALSE(never.Success());
  EXPECT_EQ(FClient.Outcome(), (Lines{"start 0", "cancel", "copy done"})) << "no done for the cancelled item";
}

TEST_F(RESTClientTest, ExecuteRefusesToRunAgainWhileItRuns) {
  TRESTClientItem& item = FClient.AddItem(Url("/short"));
  int refused = 0;
  FClient.Client->SetOnFileStart([&](rtl::TObject*, rtl::Integer) {
    try {
      FClient.Client->Execute();
    } catch (const rtl::EInvalidOperation&) {
      ++refused;
    }
  });
  FClient.Client->Execute();
  EXPECT_EQ(refused, 1);
  EXPECT_TRUE(item.Success()) << "the first run went on";
}

TEST_F(RESTClientTest, TheDialogIsShownWhenAskedAndFinishesWithOpenButtons) {
  TRESTClient& client = *FClient.Client;
  FClient.AddItem(Url("/short"));
  client.DialogOptions().ShowDialog = true;
  client.DialogOptions().AlwaysOnTop = true;
  client.DialogOptions().ShowOpenFile = true;
  client.SetFilePath("/tmp/setup/pack.zip");
  TProgressDialog* shown = nullptr;
  client.SetOnBeforeDialogShow([&](rtl::TObject*, TProgressDialog* ADialog) {
    shown = ADialog;
    EXPECT_FALSE(ADialog->Visible()) << "shown just after";
  });
  bool finishedAtCopyDone = true;
  client.SetOnCopyDone([&](rtl::TObject*) { finishedAtCopyDone = client.ProgressDialog()->Finished(); });
  client.Execute();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(client.ProgressDialog(), shown) << "left open";
  EXPECT_TRUE(shown->Visible());
  EXPECT_TRUE(shown->Topmost());
  EXPECT_FALSE(finishedAtCopyDone) << "OnCopyDone comes first";
  EXPECT_TRUE(shown->Finished());
  EXPECT_EQ(shown->CancelButton()->Caption(), u"Close");
  ASSERT_TRUE(shown->OpenFileButton()->Enabled());

  std::vector<rtl::String> opened;
  const fmx::TDesktopOpenerScope opener([&](const rtl::String& ATarget) { opened.push_back(ATarget); });
  shown->OpenFileButton()->Click();
  EXPECT_EQ(opened, std::vector<rtl::String>{u"/tmp/setup/pack.zip"});
  EXPECT_EQ(client.ProgressDialog(), nullptr) << "closed and given up";
}

// Every run builds its dialog and updates it; only a shown one plays a clip. A handler may
// read the dialog either way, and it is gone after a run without Open buttons.
TEST_F(RESTClientTest, EveryRunUpdatesItsDialogAndOnlyAShownOnePlaysItsClip) {
  const testsupport::TempDir folder;
  testsupport::WriteFileBytes(folder.File("pack.zip"), PatternBytes(100000));
  const struct {
    TRESTClientProtocol Protocol;
    bool ShowDialog;
    const win32::TAnimationClip* Playing;  // during the run; nil: none
  } rows[] = {
      {wpHttp, false, nullptr},
      {wpHttp, true, TransferClip(kDownloadClip)},
      {wpHttpUpload, false, nullptr},
      {wpHttpUpload, true, TransferClip(kUploadClip)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.Protocol) + (row.ShowDialog ? " shown" : " not shown"));
    TRecordingClient client;
    client.Client->DialogOptions().ShowDialog = row.ShowDialog;
    TRESTClientItem& item = client.AddItem(Url(row.Protocol == wpHttp ? "/file" : "/up/pack.zip"), row.Protocol);
    item.SetTargetDir(folder.Path());
    std::vector<const win32::TAnimationClip*> playing;
    std::vector<bool> visible;
    rtl::String lastProgress;
    client.Client->SetOnCopyProgress([&](rtl::TObject* Sender, rtl::Integer, rtl::Int64, rtl::Int64) {
      const TProgressDialog* dialog = static_cast<TRESTClient*>(Sender)->ProgressDialog();
      playing.push_back(dialog->Animation()->Active() ? dialog->Animation()->Clip() : nullptr);
      visible.push_back(dialog->Visible());
      lastProgress = dialog->ProgressLabel()->Caption();
    });
    client.Client->Execute();
    EXPECT_TRUE(item.Success());
    EXPECT_EQ(playing, std::vector<const win32::TAnimationClip*>(4, row.Playing)) << "at each of the 4 blocks";
    EXPECT_EQ(visible, std::vector<bool>(4, row.ShowDialog));
    EXPECT_EQ(lastProgress, u"Progress : 100.00 Kb of 100.00 Kb");
    EXPECT_EQ(client.Client->ProgressDialog(), nullptr);
    EXPECT_EQ(client.Outcome(), (Lines{"start 0", "done 0", "copy done"}));
    const TTransferProgressTexts& texts = client.Client->LastProgressTexts();
    EXPECT_TRUE(texts.Rate.ends_with("/sec")) << texts.Rate;
    EXPECT_TRUE(texts.TimeLeft.ends_with(" sec.")) << texts.TimeLeft;
    EXPECT_TRUE(texts.Elapsed.ends_with(" sec.")) << texts.Elapsed;
  }
}

TEST_F(RESTClientTest, PasswordsCanBeWrittenButNeverRead) {
  rtl::RegisterClasses({TRESTClient::Class()});
  TRESTClient& client = *FClient.Client;
  client.SetName(u"Transfer");
  client.SetProxyUserID("proxyuser");
  client.SetProxyPassword("proxy-secret");
  TRESTClientItem& item = FClient.AddItem("https://user:url-secret@example.org/file");
  item.SetHTTPUserID("anna");
  item.SetHTTPPassword("http-secret");
  item.SetFTPPassword("ftp-secret");
  for (const auto& [owner, name] : {std::pair{TRESTClient::Class(), u"ProxyPassword"},
                                    {TRESTClientItem::Class(), u"HTTPPassword"},
                                    {TRESTClientItem::Class(), u"FTPPassword"}}) {
    const rtl::TPropInfo* info = rtl::GetPropInfo(owner, name);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsWriteOnly()) << rtl::StringToUtf8(name);
  }
  rtl::TMemoryStream stored;
  rtl::WriteComponent(stored, &client);
  const std::string json = rtl::StringToUtf8(vkozrl::TVKOZRLPersistence::SaveToText(&client));
  const std::string streamed(reinterpret_cast<const char*>(stored.Memory()), std::size_t(stored.Size()));
  for (const std::string& text : {streamed, json}) {
    EXPECT_NE(text.find("proxyuser"), std::string::npos) << "the user names are there";
    for (const char* secret : {"proxy-secret", "http-secret", "ftp-secret"})
      EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  }
  // A stored form can still set them.
  rtl::SetStrProp(&item, rtl::GetPropInfo(TRESTClientItem::Class(), u"HTTPPassword"), u"from-form");
  EXPECT_EQ(item.HTTPPassword(), "from-form");
  stored.SetPosition(0);
  const std::unique_ptr<rtl::TComponent> read(rtl::TReader(stored).ReadRootComponent(nullptr));
  auto* copy = rtl::As<TRESTClient>(read.get());
  EXPECT_EQ(copy->ProxyUserID(), "proxyuser");
  EXPECT_EQ(copy->Items()->Items(0)->HTTPUserID(), "anna");
  EXPECT_EQ(copy->Items()->Items(0)->HTTPPassword(), "");
  rtl::UnRegisterClass(TRESTClient::Class());
}

TEST_F(RESTClientTest, PublishesItsPropertiesWithTheirInitialValues) {
  const TRESTClient& client = *FClient.Client;
  EXPECT_EQ(client.Agent(), "Zeplar");
  EXPECT_EQ(client.Version(), "1.0.0.0");
  rtl::SetStrProp(FClient.Client.get(), rtl::GetPropInfo(TRESTClient::Class(), u"Version"), u"9.9");
  EXPECT_EQ(client.Version(), "1.0.0.0") << "writing it does nothing";
  const TRESTClientItem& item = FClient.AddItem("");
  EXPECT_EQ(item.Protocol(), wpHttp);
  EXPECT_EQ(item.HTTPCommand(), hcPost);
  EXPECT_EQ(item.Authenticate(), waNever);
  EXPECT_TRUE(item.Active());
  EXPECT_EQ(item.FTPPort(), 21);
  const struct {
    const char16_t* Name;
    const char16_t* Value;
  } rows[] = {
      {u"DlgCaption", u"Downloading"}, {u"DlgUpload", u"Uploading"},       {u"DlgTimeLabel", u"Estimated time left :"},
      {u"DlgCopying", u"Copying"},     {u"DlgOpenFolder", u"Open folder"}, {u"Version", u"1.0.0.0"}};
  for (const auto& row : rows)
    EXPECT_EQ(rtl::GetStrProp(FClient.Client.get(), rtl::GetPropInfo(TRESTClient::Class(), row.Name)), row.Value);
  EXPECT_EQ(rtl::GetOrdProp(FClient.Client.get(), rtl::GetPropInfo(TRESTClient::Class(), u"ShowDialogOnTop")), 1);
}

// Events of stored forms: published, assignable and streamed, but no transfer raises them.
TEST_F(RESTClientTest, TheEventsNoTransferRaisesAreKeptAndStreamed) {
  TRESTClient& client = *FClient.Client;
  Lines raised;
  client.SetOnConnectError([&](rtl::TObject*) { raised.push_back("OnConnectError"); });
  client.SetOnCopyOverWrite([&](rtl::TObject*, const std::string&, bool&) { raised.push_back("OnCopyOverWrite"); });
  client.SetOnFileDateCheck(
      [&](rtl::TObject*, const std::string&, rtl::TDateTime, bool&) { raised.push_back("OnFileDateCheck"); });
  client.SetOnMultiFTPFileDone([&](rtl::TObject*, rtl::Integer) { raised.push_back("OnMultiFTPFileDone"); });
  client.SetOnNoNewFileFound([&](rtl::TObject*, const std::string&) { raised.push_back("OnNoNewFileFound"); });
  client.SetOnRemovedFile([&](rtl::TObject*, const std::string&) { raised.push_back("OnRemovedFile"); });
  client.SetOnRemovedFileFailed([&](rtl::TObject*, const std::string&) { raised.push_back("OnRemovedFileFailed"); });
  EXPECT_TRUE(client.OnConnectError() && client.OnCopyOverWrite() && client.OnFileDateCheck() &&
              client.OnMultiFTPFileDone() && client.OnNoNewFileFound() && client.OnRemovedFile() &&
              client.OnRemovedFileFailed());
  for (const char16_t* name :
       {u"OnConnectError", u"OnCopyOverWrite", u"OnFileDateCheck", u"OnMultiFTPFileDone", u"OnNoNewFileFound",
        u"OnRemovedFile", u"OnRemovedFileFailed", u"OnFileStart", u"OnBeforeDialogShow"}) {
    const rtl::TPropInfo* info = rtl::GetPropInfo(TRESTClient::Class(), name);
    ASSERT_NE(info, nullptr) << rtl::StringToUtf8(name);
    EXPECT_EQ(info->Kind(), rtl::tkMethod) << rtl::StringToUtf8(name);
  }
  FClient.AddItem(Url("/short"));
  FClient.AddItem(Url("/status/404"));
  FClient.AddItem(Url("/up"), wpHttpUpload);
  client.Execute();
  EXPECT_EQ(raised, Lines{});

  rtl::RegisterClasses({TRESTClient::Class()});
  client.SetName(u"Transfer");
  rtl::TMemoryStream stored;
  rtl::WriteComponent(stored, &client);
  stored.SetPosition(0);
  const std::unique_ptr<rtl::TComponent> read(rtl::TReader(stored).ReadRootComponent(nullptr));
  EXPECT_EQ(rtl::As<TRESTClient>(read.get())->Items()->Count(), 3);
  rtl::UnRegisterClass(TRESTClient::Class());
}

// The table that the Windows build runs under wine too (tests/windows/transfer_cases.cpp).
TEST(TransferCases, TheSharedTable) {
  const testsupport::ScopedEnv noProxy("no_proxy", "127.0.0.1");
  cases::TTransferRecord received;
  const auto routes = [&received](httplib::Server& AServer) { cases::TransferRoutes(AServer, received); };
  const testsupport::TLocalHttpServer server(routes), other(routes);
  const testsupport::TempDir folder;
  for (const std::string& failure : cases::RunTransferCases(server.Url(""), other.Url(""), folder.Path()))
    ADD_FAILURE() << failure;
}

}  // namespace
}  // namespace brantel
