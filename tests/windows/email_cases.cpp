// Runs the e-mail sender under wine as another program starts it, through the table of
// EmailProgramCases.h. Simple MAPI is the fake (tests/support/FakeMapi.cpp) copied into the
// prefix's system folder as mapi32.dll, which the tests' WINEDLLOVERRIDES (mapi32=n) make
// the programs take over wine's own; for a missing library the file is moved aside. The mailto handler is
// record_mailto.exe, registered for the scheme.
//   email_cases PROGRAM FAKE_MAPI_DLL RECORDER
// A path from the Linux side (beginning with "/") is taken on drive Z:, where wine shows the
// Linux root. Exits with 0 when everything passed.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "email-sender/EmailProgramCases.h"
#include "windows/email-sender/EmailSending.h"

// After the cases: the system's header makes macros of names the Win32 layer declares.
#include <windows.h>

namespace {

using vkoemail::cases::TEmailProgramRun;
using vkoemail::cases::TMapi;

constexpr wchar_t kRecordedEvent[] = L"VKOZRL_MAILTO_RECORDED";
constexpr DWORD kHandlerTimeout = 60000;

std::wstring Wide(const std::string& AText) {
  std::wstring wide(AText.size(), L'\0');
  wide.resize(::MultiByteToWideChar(CP_UTF8, 0, AText.data(), int(AText.size()), wide.data(), int(wide.size())));
  return wide;
}

std::wstring WindowsPath(const std::string& APath) { return Wide(APath.starts_with("/") ? "Z:" + APath : APath); }

// One argument as CommandLineToArgvW reads it back: quoted, with the backslashes before a
// quote (and before the closing quote) doubled.
std::wstring Quoted(const std::wstring& AArgument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : AArgument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

std::optional<std::string> ReadRecord(const std::filesystem::path& AFile) {
  std::ifstream file(AFile, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::wstring SystemMapi(const wchar_t* ASuffix = L"") {
  wchar_t system[MAX_PATH] = {};
  ::GetSystemDirectoryW(system, MAX_PATH);
  return std::wstring(system) + L"\\mapi32.dll" + ASuffix;
}

// The fake library moved aside while it lives, so that no MAPI library loads.
class TMapiAside {
 public:
  explicit TMapiAside(bool AMove)
      : FMoved(AMove && ::MoveFileExW(SystemMapi().c_str(), SystemMapi(L".aside").c_str(), 0)) {}
  ~TMapiAside() {
    if (FMoved) ::MoveFileExW(SystemMapi(L".aside").c_str(), SystemMapi().c_str(), 0);
  }
  TMapiAside(const TMapiAside&) = delete;
  TMapiAside& operator=(const TMapiAside&) = delete;

 private:
  bool FMoved;
};

bool Install(const std::wstring& AFakeMapi, const std::wstring& ARecorder) {
  if (!::CopyFileW(AFakeMapi.c_str(), SystemMapi().c_str(), FALSE)) return false;
  const std::wstring command = Quoted(ARecorder) + L" \"%1\"";
  return ::RegSetKeyValueW(HKEY_CLASSES_ROOT, L"mailto\\shell\\open\\command", nullptr, REG_SZ, command.c_str(),
                           DWORD((command.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

class TEmailRunner {
 public:
  TEmailRunner(std::wstring AProgram, std::filesystem::path AFolder)
      : FProgram(std::move(AProgram)), FFolder(std::move(AFolder)) {
    FRecorded = ::CreateEventW(nullptr, TRUE, FALSE, kRecordedEvent);
  }
  ~TEmailRunner() { ::CloseHandle(FRecorded); }

  TEmailProgramRun operator()(const std::vector<std::string>& AArguments, TMapi AMapi) const {
    const std::filesystem::path mapiRecord = FFolder / "mapi-record", link = FFolder / "link-record";
    std::filesystem::remove(mapiRecord);
    std::filesystem::remove(link);
    ::ResetEvent(FRecorded);
    ::SetEnvironmentVariableW(L"VKOZRL_FAKE_MAPI_RECORD", mapiRecord.wstring().c_str());
    ::SetEnvironmentVariableW(L"VKOZRL_FAKE_MAPI_RESULT", AMapi == TMapi::Cancels ? L"1" : L"0");
    ::SetEnvironmentVariableW(L"VKOZRL_MAILTO_RECORD", link.wstring().c_str());
    const TMapiAside aside(AMapi == TMapi::Missing);
    std::wstring command = Quoted(FProgram);
    for (const std::string& argument : AArguments) command += L" " + Quoted(Wide(argument));
    TEmailProgramRun run;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(FProgram.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process))
      return run;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = DWORD(-1);
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    run.ExitCode = int(exitCode);
    // The shell starts the handler and returns: once the program says the link went out, the
    // handler's record is awaited.
    if (run.ExitCode == vkoemail::ecLinkOpened) ::WaitForSingleObject(FRecorded, kHandlerTimeout);
    run.MapiRecord = ReadRecord(mapiRecord);
    run.Link = ReadRecord(link);
    return run;
  }

 private:
  std::wstring FProgram;
  std::filesystem::path FFolder;
  HANDLE FRecorded;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: email_cases PROGRAM FAKE_MAPI_DLL RECORDER\n");
    return 2;
  }
  if (!Install(WindowsPath(argv[2]), WindowsPath(argv[3]))) {
    std::fprintf(stderr, "cannot install the fake MAPI library and the mailto handler: error %lu\n", ::GetLastError());
    return 2;
  }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("email-cases-" + std::to_string(::GetCurrentProcessId()));
  std::filesystem::create_directories(folder);
  vkoemail::cases::MakeScratchFiles(folder);
  const auto failures =
      vkoemail::cases::RunEmailProgramCases(TEmailRunner(WindowsPath(argv[1]), folder), folder.generic_string());
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  for (const std::string& failure : failures) std::printf("FAILED %s\n", failure.c_str());
  std::printf("%zu cases, %zu failed\n", std::size(vkoemail::cases::kEmailProgramCases), failures.size());
  return failures.empty() ? 0 : 1;
}
