#include "rtl/HttpAnswerHead.h"

namespace rtl {
namespace {

// The code of a status line ("HTTP/1.1 200 OK", "HTTP/2 204"): three digits after its first
// blank, followed by a blank or nothing; nullopt for any other line.
std::optional<int> StatusCodeOf(std::string_view ALine) {
  if (!ALine.starts_with("HTTP/")) return std::nullopt;
  const std::size_t blank = ALine.find(' ');
  const std::string_view code = blank == std::string_view::npos ? std::string_view() : ALine.substr(blank + 1, 4);
  if (code.size() < 3 || (code.size() == 4 && code[3] != ' ' && code[3] != '\r' && code[3] != '\n'))
    return std::nullopt;
  int value = 0;
  for (const char c : code.substr(0, 3)) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Whether an answer here may have the status ACode: an interim or a final one, but for a switch
// to another protocol, which no request here asks for (libcurl would hand what follows over as
// a body).
bool IsAnswerStatus(int ACode) { return ACode >= 100 && ACode <= 599 && ACode != 101; }

}  // namespace

bool THttpAnswerHead::AddLine(std::string_view ALine) {
  // After the head, only a chunked body's trailer comes: one request has one final answer.
  if (FEnded) return true;
  FBytes += ALine.size();
  if (FBytes > kMaxBytes) return false;
  if (FHeadBegins) {
    const std::optional<int> code = StatusCodeOf(ALine);
    if (!code || !IsAnswerStatus(*code)) return false;
    FStatusCode = *code;
    FHeadBegins = false;
    FFields.clear();
    FFirstLengths.clear();
    FLocations.clear();
    FInLocation = false;
    FLastField = kNoField;
    FBytes = ALine.size();
    return true;
  }
  // libcurl ends a head at a line that begins with CR or LF, whatever follows on it. An
  // interim answer's head ends too; its final one follows with a status line of its own.
  if (ALine.empty() || ALine.front() == '\r' || ALine.front() == '\n') {
    FEnded = FStatusCode >= 200;
    FHeadBegins = !FEnded;
    return true;
  }
  const THttpFieldLine line = ReadHttpFieldLine(ALine);
  if (line.Kind == THttpFieldLine::TKind::Continuation) {
    if (FInLocation && !line.Value.empty()) FLocations.back().append(" ").append(line.Value);
    if (FLastField != kNoField && !line.Value.empty()) FFields[FLastField].Value.append(" ").append(line.Value);
    return true;
  }
  FLastField = kNoField;
  FInLocation = line.Kind == THttpFieldLine::TKind::Field && SameHttpName(line.Name, "Location");
  if (line.Kind != THttpFieldLine::TKind::Field) return true;
  if (FInLocation) FLocations.emplace_back(line.Value);
  std::size_t known = 0;
  while (known < FFields.size() && !SameHttpName(FFields[known].Name, line.Name)) ++known;
  if (known < FFields.size()) {
    // A field given once at most keeps its first value: repeats are judged by Location().
    if (FInLocation) return true;
    if (FFirstLengths[known] == std::string::npos) FFirstLengths[known] = FFields[known].Value.size();
    FFields[known].Value.append(", ").append(line.Value);
  } else {
    if (FFields.size() == kMaxFields) return false;
    FFields.push_back({std::string(line.Name), std::string(line.Value)});
    FFirstLengths.push_back(std::string::npos);
  }
  FLastField = known;
  return true;
}

bool THttpAnswerHead::EndAnswer() {
  if (FStatusCode >= 200) FEnded = true;
  return FEnded;
}

const std::string* THttpAnswerHead::Field(std::string_view AName) const {
  for (const THttpField& field : FFields)
    if (SameHttpName(field.Name, AName)) return &field.Value;
  return nullptr;
}

std::optional<std::string_view> THttpAnswerHead::FirstField(std::string_view AName) const {
  for (std::size_t i = 0; i < FFields.size(); ++i)
    if (SameHttpName(FFields[i].Name, AName)) return std::string_view(FFields[i].Value).substr(0, FFirstLengths[i]);
  return std::nullopt;
}

THttpRedirects::TNext THttpAnswerHead::HandTo(THttpRedirects& ARedirects) const {
  return ARedirects.Answer(FStatusCode, Location());
}

std::optional<std::string> THttpAnswerHead::Location() const {
  THttpSingleField location;
  for (const std::string& value : FLocations) location.Add(value);
  return location.Value();
}

}  // namespace rtl
