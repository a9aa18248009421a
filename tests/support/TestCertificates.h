/*
 * Creates two P-256 keys and builds both certificates inside the constructor, then writes them and
 * the server's private key as PEM files whose paths are fixed before any work starts. Make fills
 * in one X509 (version, serial, validity, key, names, extensions) and signs it. AddExtension
 * builds each v3 extension in an issuer context. Write wraps each PEM writer with opening and
 * closing the file. Every step that fails throws std::runtime_error. The keys and certificates
 * live only for the constructor and are freed by the unique_ptr deleters, so only the three path
 * strings remain.
 */
#pragma once
// A certificate authority made for one test and a server certificate for 127.0.0.1 that it
// signed, written as PEM files into a folder: trust CAFile() and an HTTPS server with
// CertFile() and KeyFile() passes verification; without it, it does not.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace testsupport {

class TTestCertificates {
 public:
  explicit TTestCertificates(const std::string& AFolder)
      : FCAFile(AFolder + "/test-ca.pem"), FCertFile(AFolder + "/server.pem"), FKeyFile(AFolder + "/server-key.pem") {
    // EVP_EC_gen returns null when it cannot make a key; the check below throws before either key
    // reaches Make.
    const TKey caKey(EVP_EC_gen("P-256")), serverKey(EVP_EC_gen("P-256"));
    if (!caKey || !serverKey) throw std::runtime_error("no key");
    // The authority gets serial 1 and passes no issuer, so Make names it as its own issuer and
    // signs it with its own key. The server gets serial 2 and is signed with caKey under the
    // authority's name.
    const TCertificate ca = Make(1, "vkozrl test authority", caKey.get(), nullptr, caKey.get(), true);
    const TCertificate server = Make(2, "127.0.0.1", serverKey.get(), ca.get(), caKey.get(), false);
    Write(FCAFile, [&](FILE* f) { return PEM_write_X509(f, ca.get()); });
    Write(FCertFile, [&](FILE* f) { return PEM_write_X509(f, server.get()); });
    Write(FKeyFile,
          [&](FILE* f) { return PEM_write_PrivateKey(f, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr); });
  }

  const std::string& CAFile() const { return FCAFile; }
  const std::string& CertFile() const { return FCertFile; }
  const std::string& KeyFile() const { return FKeyFile; }

 private:
  struct TKeyFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
  };
  struct TCertificateFree {
    void operator()(X509* p) const { X509_free(p); }
  };
  using TKey = std::unique_ptr<EVP_PKEY, TKeyFree>;
  using TCertificate = std::unique_ptr<X509, TCertificateFree>;

  static void AddExtension(X509* ACert, X509* AIssuer, int ANid, const char* AValue) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Without an issuer the certificate is its own issuer context, which is what a self-signed
    // authority needs for extensions that refer to the issuer.
    X509V3_set_ctx(&context, AIssuer ? AIssuer : ACert, ACert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, ANid, AValue);
    if (!extension) throw std::runtime_error("bad certificate extension");
    // The certificate keeps its own copy of the extension, so the one built here is freed straight
    // after.
    X509_add_ext(ACert, extension, -1);
    X509_EXTENSION_free(extension);
  }

  // A certificate for AName with AKey, signed by AIssuer's key (itself when AIssuer is nil).
  static TCertificate Make(long ASerial, const char* AName, EVP_PKEY* AKey, X509* AIssuer, EVP_PKEY* ASigner,
                           bool AAuthority) {
    TCertificate cert(X509_new());
    // X.509 versions count from zero, so 2 means v3, the version that allows the extensions added
    // below.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), ASerial);
    // The certificate is valid from one minute in the past to one hour ahead, so a small clock
    // difference between test and server does not reject it.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
    X509_set_pubkey(cert.get(), AKey);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(cert.get()), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(AName), -1, -1, 0);
    X509_set_issuer_name(cert.get(), X509_get_subject_name(AIssuer ? AIssuer : cert.get()));
    if (AAuthority) {
      AddExtension(cert.get(), AIssuer, NID_basic_constraints, "critical,CA:TRUE");
      AddExtension(cert.get(), AIssuer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
      AddExtension(cert.get(), AIssuer, NID_subject_alt_name, "IP:127.0.0.1");
      AddExtension(cert.get(), AIssuer, NID_ext_key_usage, "serverAuth");
    }
    // X509_sign returns the signature length, and 0 or less on failure.
    if (X509_sign(cert.get(), ASigner, EVP_sha256()) <= 0) throw std::runtime_error("cannot sign");
    return cert;
  }

  template <class F>
  static void Write(const std::string& AFile, F AWrite) {
    FILE* file = std::fopen(AFile.c_str(), "w");
    if (!file) throw std::runtime_error("cannot write " + AFile);
    // The PEM writers return 1 on success. The file is closed before the result is checked, so a
    // failed write does not leave it open.
    const int written = AWrite(file);
    std::fclose(file);
    if (written != 1) throw std::runtime_error("cannot write " + AFile);
  }

  std::string FCAFile;
  std::string FCertFile;
  std::string FKeyFile;
};

}  // namespace testsupport
