/*
 * Reads header field lines one way for every caller: ReadHttpFieldLine sorts a single line into a
 * kind after stripping its LF or CR LF, and ReadHttpFieldLines walks a block through it, keeping
 * fields and dropping a folded field with its continuations. HttpFieldLines writes fields back as
 * CR LF lines. THttpSingleField collects each value a name gets and keeps one only while all
 * agree; DeclaredHttpBodyLength reads "Content-Length" through it.
 */
#include "rtl/HttpFieldLines.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace rtl {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view AText) {
  while (!AText.empty() && IsBlank(AText.front())) AText.remove_prefix(1);
  while (!AText.empty() && IsBlank(AText.back())) AText.remove_suffix(1);
  return AText;
}

// A control character other than tab: a bare CR too, which some readers take for a line end.
bool HasControlButTab(std::string_view AText) {
  return std::any_of(AText.begin(), AText.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7F;
  });
}

}  // namespace

bool IsHttpToken(std::string_view AText) {
  return !AText.empty() && std::all_of(AText.begin(), AText.end(), [](char c) {
    // Bytes above 0x7E fail here whether char is signed or not.
    return c > 0x20 && c < 0x7F && std::string_view("()<>@,;:\\\"/[]?={}").find(c) == std::string_view::npos;
  });
}

bool SameHttpName(std::string_view A, std::string_view B) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  // The four-iterator form compares lengths too, so "Host" and "Hos" differ.
  return std::equal(A.begin(), A.end(), B.begin(), B.end(), [&](char a, char b) { return lower(a) == lower(b); });
}

bool IsHttpFramingField(std::string_view AName) {
  return SameHttpName(AName, "Content-Length") || SameHttpName(AName, "Transfer-Encoding");
}

THttpFieldLine ReadHttpFieldLine(std::string_view ALine) {
  using TKind = THttpFieldLine::TKind;
  // Only a line that ends in LF loses its end, so "A: b\r" keeps its CR and is Unreadable.
  if (ALine.ends_with('\n')) {
    ALine.remove_suffix(1);
    if (ALine.ends_with('\r')) ALine.remove_suffix(1);
  }
  if (ALine.empty()) return {};
  if (HasControlButTab(ALine)) return {TKind::Unreadable, {}, {}};
  // A continuation is tested after the control check, so "\tx\r" is Unreadable, not a fold.
  if (IsBlank(ALine.front())) return {TKind::Continuation, {}, Trimmed(ALine)};
  // No blank before the colon: a name that is no token is no name.
  const std::size_t colon = ALine.find(':');
  if (colon == std::string_view::npos || !IsHttpToken(ALine.substr(0, colon))) return {TKind::Unreadable, {}, {}};
  // "Name:  v \t" gives the value "v"; "Name :" already failed the token test.
  return {TKind::Field, ALine.substr(0, colon), Trimmed(ALine.substr(colon + 1))};
}

std::vector<THttpField> ReadHttpFieldLines(std::string_view AHeaderLines) {
  std::vector<THttpField> fields;
  bool folds = false;  // whether a continuation now would fold the last field
  while (!AHeaderLines.empty()) {
    // Without an LF, find gives npos, the min gives size-1, and end is the whole rest: "A: b"
    // gives 4.
    const std::size_t end = std::min(AHeaderLines.find('\n'), AHeaderLines.size() - 1) + 1;
    const THttpFieldLine line = ReadHttpFieldLine(AHeaderLines.substr(0, end));
    AHeaderLines.remove_prefix(end);
    // A continuation right after a field removes it; folds then turns false, so later
    // continuations remove nothing more.
    if (line.Kind == THttpFieldLine::TKind::Continuation && folds) fields.pop_back();
    folds = line.Kind == THttpFieldLine::TKind::Field;
    if (folds) fields.push_back({std::string(line.Name), std::string(line.Value)});
  }
  return fields;
}

std::string HttpFieldLines(const std::vector<THttpField>& AFields) {
  std::string lines;
  for (const THttpField& field : AFields) lines.append(field.Name).append(": ").append(field.Value).append("\r\n");
  return lines;
}

void THttpSingleField::Add(std::string_view AValue) {
  // A later differing value clears it for good: "a", "b", "a" leave nullopt with Given true.
  if (!FGiven)
    FValue.emplace(AValue);
  else if (FValue && *FValue != AValue)
    FValue.reset();
  FGiven = true;
}

THttpSingleField HttpSingleField(const std::vector<THttpField>& AFields, std::string_view AName) {
  THttpSingleField field;
  for (const THttpField& each : AFields)
    if (SameHttpName(each.Name, AName)) field.Add(each.Value);
  return field;
}

THttpBodyLength DeclaredHttpBodyLength(const std::vector<THttpField>& AFields) {
  const THttpSingleField field = HttpSingleField(AFields, "Content-Length");
  // No line at all: still Readable, with no Length.
  if (!field.Given()) return {};
  const std::optional<std::string>& text = field.Value();
  std::uint64_t length = 0;
  // Digits only: from_chars alone would take a sign or stop before a trailing letter.
  if (!text || text->empty() || !std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; }) ||
      std::from_chars(text->data(), text->data() + text->size(), length).ec != std::errc() ||
      length > std::uint64_t(INT64_MAX))
    return {false, std::nullopt};
  return {true, length};
}

}  // namespace rtl
