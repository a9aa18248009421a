#pragma once
// The extra header lines a caller hands the internet functions (Internet.h), as both
// systems' layers take them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/Win32Types.h"
#include "rtl/HttpFieldLines.h"

namespace win32 {

// AHeaders' ALength bytes, or up to its zero byte for (DWORD)-1; nothing for nil.
inline std::string_view CallerHeaderLines(const char* AHeaders, DWORD ALength) {
  if (!AHeaders) return {};
  return ALength == DWORD(-1) ? std::string_view(AHeaders) : std::string_view(AHeaders, ALength);
}

// Whether a request of AVerb means no body: GET and HEAD.
inline bool IsBodilessVerb(std::string_view AVerb) { return AVerb == "GET" || AVerb == "HEAD"; }

// What HttpSendRequestExA sends: the caller's lines without the fields that frame a body, and
// the body's length, by which the layer frames it.
struct TUploadStart {
  std::string Lines;
  std::uint64_t BodyLength = 0;
};

// The start of a request of AVerb with the caller's AHeaderLines and dwBufferTotal
// ABufferTotal. The body's length is ABufferTotal or, where that is 0, the caller's own
// "Content-Length" (a body too large for a DWORD); GET and HEAD carry no body beyond
// ABufferTotal, so their caller's framing fields go nowhere. nullopt where the caller's
// Content-Length is no number, its lines disagree, or it differs from a nonzero ABufferTotal:
// two lengths of one body.
inline std::optional<TUploadStart> UploadStart(std::string_view AVerb, std::string_view AHeaderLines,
                                               DWORD ABufferTotal) {
  std::vector<rtl::THttpField> fields = rtl::ReadHttpFieldLines(AHeaderLines);
  const rtl::THttpBodyLength declared = rtl::DeclaredHttpBodyLength(fields);
  std::erase_if(fields, [](const rtl::THttpField& AField) { return rtl::IsHttpFramingField(AField.Name); });
  TUploadStart start{rtl::HttpFieldLines(fields), ABufferTotal};
  if (IsBodilessVerb(AVerb)) return start;
  if (!declared.Readable || (declared.Length && ABufferTotal != 0 && *declared.Length != ABufferTotal))
    return std::nullopt;
  if (declared.Length) start.BodyLength = *declared.Length;
  return start;
}

}  // namespace win32
