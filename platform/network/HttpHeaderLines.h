#pragma once
// The header block of a server's answer, read line by line as it arrives.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rtl/BaseTypes.h"
#include "rtl/HttpFieldLines.h"
#include "rtl/HttpRedirects.h"

namespace ios {

class THttpHeaderLines {
 public:
  static constexpr std::size_t kMaxFields = 256;
  static constexpr std::size_t kMaxBytes = std::size_t(256) << 10;

  // Takes one line as received, with or without its line end, read as rtl::ReadHttpFieldLine
  // reads it. A status line ("HTTP/1.1 200 OK") starts a new response (an interim one or a
  // redirect was before it) and drops the fields so far; a continuation (a line that begins
  // with a blank) adds its text to the value of the field the line before it joined (and is
  // skipped with that line); an unreadable line (no colon, a bad field name, a control
  // character) is skipped. False, and nothing kept of the line, for a status line without a
  // three-digit code or when the block passes kMaxFields or kMaxBytes: the answer is then no
  // HTTP one to trust.
  bool AddLine(std::string_view ALine);

  // 0 before a status line arrived.
  rtl::Integer StatusCode() const { return FStatusCode; }
  // The fields of the last response in arrival order (UTF-8 decoded); a name that comes
  // again (compared without case) joins its values with ", ", but for "Location", which an
  // answer gives once: its first value is kept.
  const std::vector<std::pair<rtl::String, rtl::String>>& Fields() const { return FFields; }
  // The value of the field AName (compared without case); nil when the last response has none.
  const rtl::String* Field(const rtl::String& AName) const;
  // Whether the last response sends its request on (rtl::IsHttpRedirect, with a "Location"
  // that its lines give one way, rtl::THttpSingleField): its body is then no result.
  bool SendsOn() const { return rtl::IsHttpRedirect(FStatusCode) && Location(); }
  // What ARedirects makes of the last response: its status and its "Location", as SendsOn
  // reads it.
  rtl::THttpRedirects::TNext HandTo(rtl::THttpRedirects& ARedirects) const;

 private:
  std::optional<std::string> Location() const;

  rtl::Integer FStatusCode = 0;
  std::size_t FBytes = 0;
  static constexpr std::size_t kNoField = std::size_t(-1);
  std::size_t FLastField = kNoField;  // the field the last line joined, for a fold
  std::vector<std::pair<rtl::String, rtl::String>> FFields;
  std::vector<std::string> FLocations;  // the value of each "Location" line, its folds joined
  bool FInLocation = false;             // whether a fold now continues a "Location" line
};

}  // namespace ios
