// Image downloads verify the server's certificate: a self-signed one gives nothing.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <memory>
#include <thread>

#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/Utf8.h"
#include "support/TempDir.h"

namespace {

// Deleter for unique_ptr that calls the given free function, so OpenSSL objects and FILE handles
// are released on every exit path, a failed ASSERT included.
template <auto Free>
struct TOpenSslDeleter {
  template <class T>
  void operator()(T* p) const {
    Free(p);
  }
};

// A fresh key and a self-signed certificate for 127.0.0.1, written as PEM files.
void WriteSelfSignedCertificate(const std::string& ACertFile, const std::string& AKeyFile) {
  // A failed ASSERT here returns only from this helper, not from the test that calls it.
  std::unique_ptr<EVP_PKEY, TOpenSslDeleter<EVP_PKEY_free>> key(EVP_EC_gen("P-256"));
  std::unique_ptr<X509, TOpenSslDeleter<X509_free>> cert(X509_new());
  ASSERT_TRUE(key && cert);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
  // The certificate is valid from now for 3600 seconds, ample for one test.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // The issuer is the subject itself and the signature uses the certificate's own key, which makes
  // it self-signed.
  X509_set_issuer_name(cert.get(), name);
  ASSERT_GT(X509_sign(cert.get(), key.get(), EVP_sha256()), 0);
  // Both files are closed when these pointers go out of scope at the end of the function, so the
  // PEM text is flushed before the server reads it.
  std::unique_ptr<FILE, TOpenSslDeleter<fclose>> certFile(fopen(ACertFile.c_str(), "w"));
  std::unique_ptr<FILE, TOpenSslDeleter<fclose>> keyFile(fopen(AKeyFile.c_str(), "w"));
  ASSERT_TRUE(certFile && keyFile);
  ASSERT_EQ(PEM_write_X509(certFile.get(), cert.get()), 1);
  // With no cipher and no callback the key is written unencrypted, so the server can load it
  // without a passphrase.
  ASSERT_EQ(PEM_write_PrivateKey(keyFile.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr), 1);
}

TEST(DownloadImage, RefusesAServerWithAnUntrustedCertificate) {
  testsupport::TempDir dir;
  WriteSelfSignedCertificate(dir.File("cert.pem"), dir.File("key.pem"));
  httplib::SSLServer server(dir.File("cert.pem").c_str(), dir.File("key.pem").c_str());
  ASSERT_TRUE(server.is_valid());
  server.Get("/image.png", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string("\x89PNG\r\n\x1a\n", 8), "image/png");
  });
  // Binding to any free loopback port avoids clashes between tests; the thread then runs only the
  // accept loop.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();

  // The server answers a client that skips verification...
  httplib::SSLClient unverified("127.0.0.1", port);
  // This client accepts any certificate, so a served answer shows the server works and an empty
  // download points at verification, not at a dead server.
  unverified.enable_server_certificate_verification(false);
  const auto answer = unverified.Get("/image.png");
  const bool served = answer && answer->status == 200;
  // ...but the download verifies and gets nothing.
  const auto image = vkozrl::TVKOZRLUtils::DownloadImage(
      rtl::Utf8ToString("https://127.0.0.1:" + std::to_string(port) + "/image.png"));

  // Stopping makes listen_after_bind return so the join cannot hang; a std::thread destroyed while
  // still joinable calls std::terminate.
  server.stop();
  thread.join();
  EXPECT_TRUE(served);
  // The download is expected to return a stream that is empty, not null, when the certificate is
  // refused.
  EXPECT_EQ(image->Size(), 0);
}

}  // namespace
