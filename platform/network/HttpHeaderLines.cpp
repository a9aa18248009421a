/*
 * Gathers an answer's header lines into a status, fields and Location values, starting over at
 * each status line so that only the last response is kept. Field, Location and HandTo read that
 * state, and HandTo passes the status and Location on to the redirect rules.
 */
#include "platform/network/HttpHeaderLines.h"

#include "rtl/HttpFieldLines.h"
#include "rtl/StringFunctions.h"
#include "rtl/Utf8.h"

namespace ios {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool THttpHeaderLines::AddLine(std::string_view ALine) {
  // The byte cap covers the block since the last status line, which resets the count to its own
  // size.
  FBytes += ALine.size();
  if (FBytes > kMaxBytes) return false;
  if (ALine.starts_with("HTTP/")) {
    const std::size_t blank = ALine.find(' ');
    // Takes up to four characters after the first blank: the three digits and what follows them.
    // "HTTP/1.1 200 OK" gives "200 " and status 200, while "HTTP/1.1 2000" is refused.
    const std::string_view code = blank == std::string_view::npos ? std::string_view() : ALine.substr(blank + 1, 4);
    if (code.size() < 3 || !IsDigit(code[0]) || !IsDigit(code[1]) || !IsDigit(code[2]) ||
        (code.size() == 4 && code[3] != ' ' && code[3] != '\r' && code[3] != '\n'))
      return false;
    FStatusCode = (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
    FFields.clear();
    FLocations.clear();
    FInLocation = false;
    FLastField = kNoField;
    FBytes = ALine.size();
    return true;
  }
  const rtl::THttpFieldLine line = rtl::ReadHttpFieldLine(ALine);
  if (line.Kind == rtl::THttpFieldLine::TKind::Continuation) {
    // A fold of a Location line is joined with one blank to that line's own value, which
    // Location() judges apart from the merged field.
    if (FInLocation && !line.Value.empty()) FLocations.back().append(" ").append(line.Value);
    if (FLastField != kNoField && !line.Value.empty())
      FFields[FLastField].second += u' ' + rtl::Utf8ToString(line.Value);
    return true;
  }
  // Every line that is not a continuation ends the fold target, even an unreadable one, so a fold
  // after such a line is dropped.
  FLastField = kNoField;
  FInLocation = line.Kind == rtl::THttpFieldLine::TKind::Field && rtl::SameHttpName(line.Name, "Location");
  if (line.Kind != rtl::THttpFieldLine::TKind::Field) return true;
  if (FInLocation) FLocations.emplace_back(line.Value);
  const rtl::String name = rtl::Utf8ToString(line.Name);
  const rtl::String value = rtl::Utf8ToString(line.Value);
  std::size_t known = 0;
  while (known < FFields.size() && !rtl::SameText(FFields[known].first, name)) ++known;
  if (known < FFields.size()) {
    // A field given once at most keeps its first value: repeats are judged by Location().
    if (FInLocation) return true;
    FFields[known].second += u", " + value;
  } else {
    // Only new names count toward kMaxFields; repeats merge into their first entry.
    if (FFields.size() == kMaxFields) return false;
    FFields.emplace_back(name, value);
  }
  // known is the index of the merged or newly added field, so a fold on the next line extends that
  // field.
  FLastField = known;
  return true;
}

const rtl::String* THttpHeaderLines::Field(const rtl::String& AName) const {
  for (const auto& [name, value] : FFields)
    if (rtl::SameText(name, AName)) return &value;
  return nullptr;
}

rtl::THttpRedirects::TNext THttpHeaderLines::HandTo(rtl::THttpRedirects& ARedirects) const {
  return ARedirects.Answer(FStatusCode, Location());
}

std::optional<std::string> THttpHeaderLines::Location() const {
  rtl::THttpSingleField location;
  // Each Location line counts on its own, so THttpSingleField sees repeats that FFields drops.
  for (const std::string& value : FLocations) location.Add(value);
  return location.Value();
}

}  // namespace ios
