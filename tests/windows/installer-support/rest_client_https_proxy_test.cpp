// The transfer component over https, checked against a certificate authority made for the
// test, and through a proxy that records what reaches it.
#include <gtest/gtest.h>

#include "TransferTestSupport.h"
#include "platform/win32/Internet.h"
#include "support/LocalHttpServer.h"
#include "support/RecordingProxy.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"
#include "windows/installer-support/TransferURLs.h"

namespace brantel {
namespace {

using namespace transfer_test;
using Lines = std::vector<std::string>;

// Trusts the given authority for the lifetime of the scope.
class TTrustScope {
 public:
  explicit TTrustScope(const std::string& ACAFile) { win32::SetCertificateStoreFile(ACAFile); }
  ~TTrustScope() { win32::SetCertificateStoreFile(""); }
};

// Routes that write down what arrived: the Authorization header, and uploads.
void RecordingRoutes(httplib::Server& AServer, Lines& AReceived) {
  AServer.Get("/file", [&](const httplib::Request& ARequest, httplib::Response& AResponse) {
    std::string line = "GET " + ARequest.path;
    for (const char* name : {"Authorization", "Proxy-Authorization"})
      if (ARequest.has_header(name)) line += std::string(" ") + name + "=" + ARequest.get_header_value(name);
    AReceived.push_back(line);
    AResponse.set_content("payload", "text/plain");
  });
  AServer.Post("/up", [&](const httplib::Request& ARequest, httplib::Response& AResponse) {
    AReceived.push_back("POST " + ARequest.path + " " + ARequest.body);
    AResponse.status = 201;
  });
}

class RESTClientHttpsTest : public testing::Test {
 protected:
  testsupport::TempDir FFolder;
  testsupport::TTestCertificates FCertificates{FFolder.Path()};
  Lines FReceived;
  testsupport::TLocalHttpsServer FServer{[this](httplib::SSLServer& AServer) { RecordingRoutes(AServer, FReceived); },
                                         FCertificates.CertFile().c_str(), FCertificates.KeyFile().c_str()};
};

TEST_F(RESTClientHttpsTest, CredentialsTravelOverATrustedConnection) {
  const TTrustScope trust(FCertificates.CAFile());
  TRecordingClient client;
  TRESTClientItem& item = client.AddItem(FServer.Url("/file", "https"));
  item.SetHTTPUserID("anna");
  item.SetHTTPPassword("s3cret");
  client.Client->Execute();
  EXPECT_TRUE(item.Success());
  EXPECT_EQ(ContentOf(item), "payload");
  EXPECT_EQ(FReceived, Lines{"GET /file Authorization=Basic " + Base64Encode("anna:s3cret")});
}

TEST_F(RESTClientHttpsTest, AServerTheAuthorityDidNotSignIsNotFound) {
  const testsupport::TempDir otherFolder;
  const testsupport::TTestCertificates other(otherFolder.Path());
  const TTrustScope trust(other.CAFile());
  TRecordingClient client;
  TRESTClientItem& item = client.AddItem(FServer.Url("/file", "https"));
  client.Client->Execute();
  EXPECT_FALSE(item.Success());
  EXPECT_EQ(client.Outcome(), (Lines{"start 0", "not found " + FServer.Url("/file", "https"), "done 0", "copy done"}));
  EXPECT_TRUE(FReceived.empty());
}

TEST_F(RESTClientHttpsTest, AnHttpsUploadGoesOverTlsToTheURLsPort) {
  const TTrustScope trust(FCertificates.CAFile());
  testsupport::WriteFileBytes(FFolder.File("notes.txt"), "uploaded notes");
  TRecordingClient client;
  TRESTClientItem& item = client.AddItem(FServer.Url("/up", "https"), wpHttpUpload);
  item.SetTargetDir(FFolder.Path());
  item.SetTargetFilename("notes.txt");
  client.Client->Execute();
  EXPECT_TRUE(item.Success());
  EXPECT_EQ(FReceived, Lines{"POST /up uploaded notes"});
}

TEST(RESTClientProxy, ProxyCredentialsReachTheProxyAndNeverTheServer) {
  Lines received;
  const testsupport::TLocalHttpServer server([&](httplib::Server& AServer) { RecordingRoutes(AServer, received); });
  const testsupport::TRecordingProxy proxy;
  const struct {
    const char* Name;
    std::string Password;
    const char* ProxyAuthorization;  // nullptr: none reaches the proxy
  } rows[] = {
      {"both set", "p-secret", "Proxy-Authorization: Basic cHVzZXI6cC1zZWNyZXQ="},  // "puser:p-secret"
      {"no password", "", nullptr},  // the user alone is not sent, and the URL stays as it is
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    received.clear();
    TRecordingClient client;
    client.Client->SetProxy(proxy.Address());
    client.Client->SetProxyUserID("puser");
    client.Client->SetProxyPassword(row.Password);
    TRESTClientItem& item = client.AddItem(server.Url("/file"));
    client.Client->Execute();
    EXPECT_TRUE(item.Success());
    EXPECT_EQ(received, Lines{"GET /file"}) << "the server saw no credentials";
    const std::string head = proxy.Heads().back();
    EXPECT_EQ(head.rfind("GET " + server.Url("/file") + " HTTP/1.1\r\n", 0), 0u) << head;
    EXPECT_EQ(head.find("Proxy-Authorization") != std::string::npos, row.ProxyAuthorization != nullptr) << head;
    if (row.ProxyAuthorization) {
      EXPECT_NE(head.find(row.ProxyAuthorization), std::string::npos) << head;
    }
  }
}

}  // namespace
}  // namespace brantel
