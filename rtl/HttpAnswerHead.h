#pragma once
// The head of a server's answer to one request, read line by line as a client library hands
// it over (status lines, field lines, the line that ends a head, and after a chunked body the
// trailer's lines), by the one reading of field lines (rtl/HttpFieldLines.h). Where a head
// begins and ends is libcurl's reading, so that the status and the fields never come from
// other lines than libcurl's.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/HttpFieldLines.h"
#include "rtl/HttpRedirects.h"

namespace rtl {

class THttpAnswerHead {
 public:
  static constexpr std::size_t kMaxFields = 256;
  static constexpr std::size_t kMaxBytes = std::size_t(256) << 10;

  // Takes one line as received, with or without its line end, read as ReadHttpFieldLine reads
  // it. A head begins with its status line ("HTTP/1.1 200 OK"), which only the answer's first
  // line and the first after an interim head (1xx) are. Inside a head, a line that begins with
  // CR or LF ends it, whatever else it holds; a continuation (a line that begins with a blank
  // or a tab) is a fold: its text goes, after a blank, to the value of the field its line
  // continues (and is skipped with that line), so it is never a field of its own; any other
  // line that reads as no field (no colon, a bad field name, a control character; also one
  // that begins with "HTTP/") is skipped. Once the head of the final answer has Ended, every
  // line (a trailer's field, even one that looks like a status line) is passed over: trailer
  // fields are never head fields. False, and nothing kept of the line, where a head begins with
  // a line that is no status line, or with one whose code no answer here has (three digits,
  // 100 to 599, and not 101: a switch to a protocol no request here asks for), and when the
  // head passes kMaxFields or kMaxBytes: the answer is then no HTTP one to trust.
  bool AddLine(std::string_view ALine);
  // AddLine for a line a client library handed over, with the status that library read for the
  // answer the line belongs to (libcurl's CURLINFO_RESPONSE_CODE when it hands the line over);
  // false also where that is not the status read here, so that the status is always the client
  // library's.
  bool AddLine(std::string_view ALine, long AClientStatus) { return AddLine(ALine) && FStatusCode == AClientStatus; }
  // The answer ended: the client library read it to its end. A final head that no line ended
  // ends here, as the connection's end ends it for the client library. False when no final head
  // came (none, or interim ones only): the answer is then none to pass on.
  bool EndAnswer();

  // 0 before a status line arrived.
  int StatusCode() const { return FStatusCode; }
  // Whether the head of the final response (a status of 200 or more) came whole, up to the
  // line that ends it or to the answer's end (EndAnswer). A client library's body before that
  // is no body of an answer read here.
  bool Ended() const { return FEnded; }
  // The fields of the response in arrival order; a name that comes again (compared without
  // case) joins its values with ", ", but for "Location", which an answer gives once: its
  // first value is kept.
  const std::vector<THttpField>& Fields() const { return FFields; }
  // The value of the field AName (compared without case); nil when the response has none.
  const std::string* Field(std::string_view AName) const;
  // The value of AName's first line alone, its folds joined, as the system's internet library
  // answers a query for a field; nullopt when the response has none.
  std::optional<std::string_view> FirstField(std::string_view AName) const;
  // Whether the response sends its request on (IsHttpRedirect, with a "Location" that its
  // lines give one way, THttpSingleField): its body is then no result.
  bool SendsOn() const { return IsHttpRedirect(FStatusCode) && Location(); }
  // What ARedirects makes of the response: its status and its "Location", as SendsOn reads it.
  THttpRedirects::TNext HandTo(THttpRedirects& ARedirects) const;

 private:
  std::optional<std::string> Location() const;

  int FStatusCode = 0;
  bool FHeadBegins = true;  // the next line is a status line: the answer's first, or one after an interim head
  bool FEnded = false;
  std::size_t FBytes = 0;
  static constexpr std::size_t kNoField = std::size_t(-1);
  std::size_t FLastField = kNoField;  // the field the last line joined, for a fold
  std::vector<THttpField> FFields;
  std::vector<std::size_t> FFirstLengths;  // of each field's first line; npos while it has one
  std::vector<std::string> FLocations;     // the value of each "Location" line, its folds joined
  bool FInLocation = false;                // whether a fold now continues a "Location" line
};

}  // namespace rtl
