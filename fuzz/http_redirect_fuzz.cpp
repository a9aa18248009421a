// Redirect targets from servers and a caller's header lines (raw bytes: the URL that
// answered, a line break, the "Location", a line break, the header lines): a target is either
// refused or an http(s) URL with a known origin, made of printable characters only, that
// reads back as itself; the lines handed on, before and after the redirect, are whole
// "Name: value" CR LF lines of fields that go there, which read back as themselves, and
// never frame a body; the header lines' "Location" and "Content-Length", read as single
// fields, have a value only where every line of theirs gives it.
#include <algorithm>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "rtl/HttpFieldLines.h"
#include "rtl/HttpRedirects.h"

namespace {

void CheckLines(const rtl::THttpRedirects& ARedirects, std::string_view AHeaderLines) {
  const std::string lines = ARedirects.LinesToSend(AHeaderLines);
  const std::vector<rtl::THttpField> fields = rtl::ReadHttpFieldLines(lines);
  if (rtl::HttpFieldLines(fields) != lines) __builtin_trap();
  for (const rtl::THttpField& field : fields)
    if (!ARedirects.SendsField(field.Name) || rtl::IsHttpFramingField(field.Name)) __builtin_trap();
}

// A single field's value is the value of each of its lines.
void CheckSingleFields(std::string_view AHeaderLines) {
  const std::vector<rtl::THttpField> fields = rtl::ReadHttpFieldLines(AHeaderLines);
  for (const std::string_view name : {"Location", "Content-Length"}) {
    const rtl::THttpSingleField single = rtl::HttpSingleField(fields, name);
    for (const rtl::THttpField& field : fields)
      if (rtl::SameHttpName(field.Name, name) && single.Value() && *single.Value() != field.Value) __builtin_trap();
  }
  const rtl::THttpBodyLength length = rtl::DeclaredHttpBodyLength(fields);
  if (length.Length && (!length.Readable || std::to_string(*length.Length).size() >
                                                rtl::HttpSingleField(fields, "Content-Length").Value()->size()))
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const std::string_view text(reinterpret_cast<const char*>(AData), ASize);
  const std::size_t newline = std::min(text.find('\n'), text.size());
  const std::string_view base = text.substr(0, newline);
  const std::string_view rest = text.substr(std::min(newline + 1, text.size()));
  const std::size_t second = std::min(rest.find('\n'), rest.size());
  const std::string_view location = rest.substr(0, second);
  const std::string_view headerLines = rest.substr(std::min(second + 1, rest.size()));
  rtl::THttpRedirects redirects(std::string(base), "POST");
  CheckLines(redirects, headerLines);
  CheckSingleFields(headerLines);
  const auto target = rtl::ResolveHttpRedirect(base, location);
  if (!target) return 0;
  if (rtl::HttpOrigin(*target).empty()) __builtin_trap();
  if (std::any_of(target->begin(), target->end(), [](char c) { return c <= ' ' || c > '~'; })) __builtin_trap();
  if (rtl::ResolveHttpRedirect(*target, *target) != *target) __builtin_trap();
  if (redirects.Answer(307, location) != rtl::THttpRedirects::TNext::Follow || redirects.Url() != *target)
    __builtin_trap();
  CheckLines(redirects, headerLines);
  return 0;
}
