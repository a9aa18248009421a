/*
 * Converts between UTF-16 and code page 1252 at one unit per byte. Bytes below 0x80 and from 0xA0
 * upward map to the character of the same value. The 0x80 to 0x9F block goes through one 32-entry
 * table, read by index one way and searched the other. Both converters share the argument checks,
 * the length rule of SourceLength and the size-query mode, in which a zero output size returns the
 * count needed.
 */
#include "platform/win32/CodePage.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace win32 {
namespace {

// The characters of the bytes 0x80 to 0x9F; the others are the Latin-1 characters of their
// own value. The five unassigned bytes keep their own value, as on the platform.
constexpr std::array<char16_t, 32> kUpperControlRange{0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t CharOfByte(unsigned char AByte) {
  return AByte >= 0x80 && AByte <= 0x9F ? kUpperControlRange[AByte - 0x80] : char16_t(AByte);
}

// The byte is the entry's index plus 0x80. A character from 0x80 to 0x9F converts only if the
// table lists it; any other character outside the two direct ranges gives nullopt.
std::optional<char> ByteOfChar(char16_t AChar) {
  if (AChar < 0x80 || (AChar >= 0xA0 && AChar <= 0xFF)) return char(AChar);
  const auto found = std::find(kUpperControlRange.begin(), kUpperControlRange.end(), AChar);
  if (found == kUpperControlRange.end()) return std::nullopt;
  return char(0x80 + (found - kUpperControlRange.begin()));
}

bool IsKnownCodePage(UINT ACodePage) { return ACodePage == CP_ACP || ACodePage == CP_WINDOWS_1252; }

// The length a call means: the given one, or with -1 the text up to and including its
// terminating zero; nullopt for any other negative length.
template <class TChar>
std::optional<std::size_t> SourceLength(const TChar* AText, int ALength) {
  if (ALength >= 0) return static_cast<std::size_t>(ALength);
  if (ALength != -1) return std::nullopt;
  std::size_t length = 0;
  while (AText[length] != 0) ++length;
  // With -1 the terminating zero is counted, so "ab" gives 3 and the converted text carries its
  // own terminator.
  return length + 1;
}

}  // namespace

UINT GetACP() { return CP_WINDOWS_1252; }

int WideCharToMultiByte(UINT CodePage, DWORD, const char16_t* lpWideCharStr, int cchWideChar, char* lpMultiByteStr,
                        int cbMultiByte, const char* lpDefaultChar, BOOL* lpUsedDefaultChar) {
  // Cleared before any early return, so even a failed call leaves FALSE behind.
  if (lpUsedDefaultChar) *lpUsedDefaultChar = 0;
  if (!IsKnownCodePage(CodePage) || !lpWideCharStr || cbMultiByte < 0) return 0;
  const std::optional<std::size_t> length = SourceLength(lpWideCharStr, cchWideChar);
  // A length beyond int range could not be returned as a count, so the call fails with 0.
  if (!length || *length > static_cast<std::size_t>(std::numeric_limits<int>::max())) return 0;
  if (cbMultiByte == 0) return static_cast<int>(*length);
  // The buffer must hold the whole text; when it is too small nothing is written, not even a
  // prefix.
  if (!lpMultiByteStr || static_cast<std::size_t>(cbMultiByte) < *length) return 0;
  const char defaultChar = lpDefaultChar ? *lpDefaultChar : '?';
  for (std::size_t i = 0; i < *length; ++i) {
    const std::optional<char> byte = ByteOfChar(lpWideCharStr[i]);
    // Only a character without a byte sets the flag, so a text that lies fully in the code page
    // leaves the FALSE stored above.
    if (!byte && lpUsedDefaultChar) *lpUsedDefaultChar = 1;
    lpMultiByteStr[i] = byte.value_or(defaultChar);
  }
  return static_cast<int>(*length);
}

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, const char* lpMultiByteStr, int cbMultiByte,
                        char16_t* lpWideCharStr, int cchWideChar) {
  // Unlike the wide-to-byte direction, any nonzero flag makes this call fail.
  if (!IsKnownCodePage(CodePage) || dwFlags != 0 || !lpMultiByteStr || cchWideChar < 0) return 0;
  const std::optional<std::size_t> length = SourceLength(lpMultiByteStr, cbMultiByte);
  if (!length || *length > static_cast<std::size_t>(std::numeric_limits<int>::max())) return 0;
  if (cchWideChar == 0) return static_cast<int>(*length);
  if (!lpWideCharStr || static_cast<std::size_t>(cchWideChar) < *length) return 0;
  for (std::size_t i = 0; i < *length; ++i)
    lpWideCharStr[i] = CharOfByte(static_cast<unsigned char>(lpMultiByteStr[i]));
  return static_cast<int>(*length);
}

}  // namespace win32
