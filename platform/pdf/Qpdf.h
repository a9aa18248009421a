#pragma once
// Internal to platform/pdf: the seam to qpdf, through its C interface (its C++ headers do
// not compile with Clang in C++20). One session reads one document; errors are kept in the
// session instead of being printed, warnings are dropped.
#include <qpdf/qpdf-c.h>

#include <cstddef>
#include <string>

namespace ios {

class TQpdf {
 public:
  TQpdf() : FData(qpdf_init()) {
    qpdf_silence_errors(FData);
    qpdf_set_suppress_warnings(FData, QPDF_TRUE);
  }
  ~TQpdf() {
    // qpdf_cleanup prints an error nobody took.
    qpdf_get_error(FData);
    qpdf_cleanup(&FData);
  }
  TQpdf(const TQpdf&) = delete;
  TQpdf& operator=(const TQpdf&) = delete;

  enum class TRead { Read, WrongPassword, Damaged };
  // ABytes must outlive the session.
  TRead Read(const void* ABytes, std::size_t ASize, const char* APassword) {
    if ((qpdf_read_memory(FData, "PDF document", static_cast<const char*>(ABytes), ASize, APassword) & QPDF_ERRORS) ==
        0)
      return TRead::Read;
    return qpdf_get_error_code(FData, qpdf_get_error(FData)) == qpdf_e_password ? TRead::WrongPassword : TRead::Damaged;
  }

  // Whether a call since the last check failed (the failed call answered a default value).
  // The error is taken: the next check starts afresh.
  bool Failed() { return qpdf_get_error(FData) != nullptr; }

  // The text of a string object as UTF-8, NULs kept.
  std::string Utf8(qpdf_oh AString) {
    std::size_t length = 0;
    const char* text = qpdf_oh_get_binary_utf8_value(FData, AString, &length);
    return text ? std::string(text, length) : std::string();
  }

  operator qpdf_data() const { return FData; }

 private:
  qpdf_data FData;
};

}  // namespace ios
