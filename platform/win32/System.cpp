#include "platform/win32/System.h"

#include <unistd.h>

#include <array>
#include <cstring>
#include <mutex>

#include "platform/ui/DesktopOpener.h"
#include "rtl/MessagePump.h"

namespace win32 {
namespace {

// thread_local, so each thread sees only the errors of its own calls; it starts at ERROR_SUCCESS.
thread_local DWORD gLastError = ERROR_SUCCESS;

struct TDebugOutput {
  std::mutex Lock;
  std::vector<std::string> Lines;
};

// A function-local static is built on first use by whichever thread comes first, so static
// initialisation order does not matter.
TDebugOutput& Debugger() {
  static TDebugOutput output;
  return output;
}

// Windows-1252 from 0x80 to 0x9F; the rest of the page is Latin-1.
constexpr std::array<char16_t, 32> kHighControls{0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

DWORD GetLastError() { return gLastError; }

void SetLastError(DWORD dwErrCode) { gLastError = dwErrCode; }

DWORD GetTickCount() { return DWORD(rtl::Application().Clock().Milliseconds()); }

BOOL GetComputerNameA(char* lpBuffer, DWORD* nSize) {
  if (!nSize || (!lpBuffer && *nSize > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The buffer starts zeroed and gethostname gets one byte less than its size, so the last byte
  // stays zero even when the name is cut short.
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  const DWORD length = DWORD(std::strlen(name));
  // Example: for host "build" the length is 5. A buffer of 5 gives 0 and sets *nSize to 6, while a
  // buffer of 6 gets the name and sets *nSize to 5.
  if (*nSize < length + 1) {
    *nSize = length + 1;
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return 0;
  }
  std::memcpy(lpBuffer, name, length + 1);
  *nSize = length;
  return 1;
}

void OutputDebugStringA(const char* lpOutputString) {
  TDebugOutput& output = Debugger();
  const std::lock_guard lock(output.Lock);
  // Drops the oldest line once kDebugOutputLines are held, so the list never grows past that
  // count.
  if (output.Lines.size() == kDebugOutputLines) output.Lines.erase(output.Lines.begin());
  output.Lines.emplace_back(lpOutputString ? lpOutputString : "");
}

std::vector<std::string> DebugOutput() {
  TDebugOutput& output = Debugger();
  const std::lock_guard lock(output.Lock);
  // Returns a copy made under the lock, so the caller can read it while other threads go on
  // writing.
  return output.Lines;
}

void ClearDebugOutput() {
  TDebugOutput& output = Debugger();
  const std::lock_guard lock(output.Lock);
  output.Lines.clear();
}

int GetSystemMetrics(int nIndex) {
  switch (nIndex) {
    case SM_CXSCREEN: return 1024;
    case SM_CYSCREEN: return 768;
    case SM_CYCAPTION: return 23;
    case SM_CXFIXEDFRAME:
    case SM_CYFIXEDFRAME: return 3;
    default: return 0;
  }
}

std::intptr_t ShellExecuteA(void*, const char* lpOperation, const char* lpFile, const char*, const char*, int) {
  if (!lpOperation || std::strcmp(lpOperation, "open") != 0 || !lpFile || !*lpFile) return SE_ERR_NOASSOC;
  fmx::OpenWithDesktop(AnsiToString(lpFile));
  // Callers only test for a value above 32; what the desktop does with the file is not reported
  // here.
  return 42;
}

rtl::String AnsiToString(std::string_view AText) {
  rtl::String result(AText.size(), u'\0');
  for (std::size_t i = 0; i < AText.size(); ++i) {
    const auto byte = static_cast<unsigned char>(AText[i]);
    // Only bytes 0x80 to 0x9F go through the table; every other byte keeps its number, e.g. 0xE9
    // gives U+00E9. The output has as many units as the input has bytes.
    result[i] = byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char16_t(byte);
  }
  return result;
}

std::string StringToAnsi(const rtl::String& AText) {
  // Every unit starts as "?", so a character found neither in the direct ranges nor in the table
  // stays "?".
  std::string result(AText.size(), '?');
  for (std::size_t i = 0; i < AText.size(); ++i) {
    const char16_t c = AText[i];
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      result[i] = char(c);
      continue;
    }
    // A character found at table index k becomes byte 0x80 + k.
    for (std::size_t k = 0; k < kHighControls.size(); ++k)
      if (kHighControls[k] == c) result[i] = char(0x80 + k);
  }
  return result;
}

}  // namespace win32
