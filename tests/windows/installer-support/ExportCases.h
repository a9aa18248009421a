#pragma once
// The one table of cases for the library's exports, with two runners: the export tests on
// Linux (the shared library loaded with dlopen) and brantel_cases.exe under wine (Brantel.dll
// loaded with LoadLibrary, tests/windows/). A row calls one export with counted strings and
// checks its result and what it left behind. The rows run in order in one scratch folder and
// may build on the rows before them.
#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#if defined(_WIN32)
#include <direct.h>
#else
#include <sys/stat.h>
#endif

#include "BrantelCalls.h"
#include "platform/win32/Registry.h"
#include "rtl/ValueScope.h"

namespace brantel::cases {

enum class TCall {
  Log,
  Compile,
  CompilerTest,
  AddPath,
  RemovePath,
  Encrypt,
  Decrypt,
  DecryptStr,
  EncryptFiles,
  UrlFileDateCompare,
  InternetConnection
};

// What Look names besides a file of the scratch folder: the machine search path, with
// " (expandable)" after an expandable value.
inline constexpr char kMachinePath[] = "<machine path>";
// Expected contents besides exact text: no such file; the file's bytes before the cases; as
// many bytes as before the cases, other ones (encrypted).
inline constexpr char kNoFile[] = "<no file>";
inline constexpr char kAsBefore[] = "<as before>";
inline constexpr char kChanged[] = "<changed>";

// A name in the ANSI code page 1252 with characters outside Latin-1 ("na\u00efve \u20ac"): the
// exports read 8-bit names as the system's ANSI file functions do.
inline constexpr char kAnsiName[] = "na\xEFve \x80";

// Arguments, expected texts and Look may hold {ansi} (kAnsiName); arguments and expected texts
// also {dir} (the scratch folder, "/" between names), {cc} (the fake compiler, fake_dcc.cpp)
// and {web} (a local web server's "http://host:port", which answers "/old.zip" with the
// Last-Modified date Sat, 01 Jan 2000 00:00:00 GMT and any other path with 404); a null
// argument is the run-time library's empty string.
// For VKODecryptStr, Look names the file whose bytes before the cases the returned text must
// be; a row without Look expects no text (nullptr).
struct TExportCase {
  const char* What;
  TCall Call;
  std::array<const char*, 4> Args;
  int Result;  // 0 for the functions without a result
  const char* Look = nullptr;
  const char* Expected = nullptr;
};

// The files of the scratch folder before the cases; a name ending in "/" is a folder.
inline std::map<std::string, std::string> InitialFiles() {
  std::string data(20000, '\0');
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = char(i * 7 % 251);
  return {{"data.bin", data},
          {"a.txt", "first file to encrypt"},
          {"folder.txt/", ""},
          {std::string(kAnsiName) + ".bin", data.substr(0, 1000)},
          {std::string(kAnsiName) + "/", ""}};
}

// The machine path before the path rows.
inline constexpr char kInitialMachinePath[] = "A;B";

inline const TExportCase kExportCases[] = {
    // The log: created, then appended to, each line ended by CR LF.
    {"the log is created", TCall::Log, {"{dir}/setup.log", "first line"}, 1, "setup.log", "first line\r\n"},
    {"a null line is an empty one", TCall::Log, {"{dir}/setup.log", nullptr}, 1, "setup.log", "first line\r\n\r\n"},
    {"no folder is created for it", TCall::Log, {"{dir}/missing/setup.log", "x"}, 0, "missing", kNoFile},
    {"a null file name fails", TCall::Log, {nullptr, "x"}, 0},
    // The compiler runner with the fake compiler: what it prints goes to the log and decides.
    {"a clean build",
     TCall::Compile,
     {"{cc}", "ok.dpr", "{dir}", "{dir}/build.log"},
     0,
     "build.log",
     "starting command line compiler  : \"{cc}\" ok.dpr\r\n"
     "starting command in working dir : {dir}\r\n"
     "fake compiler: ok.dpr\r\n"},
    {"a fatal error", TCall::Compile, {"{cc}", "fatal", "{dir}", "{dir}/build.log"}, 2},
    {"a failed build", TCall::Compile, {"{cc}", "failed", "{dir}", "{dir}/build.log"}, 6},
    {"refused by the compiler's edition", TCall::Compile, {"{cc}", "refused", "{dir}", "{dir}/build.log"}, 4},
    {"a missing compiler does not start", TCall::Compile, {"{dir}/missing/dcc32", "", "{dir}", "{dir}/build.log"}, 1},
    {"the log cannot be written", TCall::Compile, {"{cc}", "ok.dpr", "{dir}", "{dir}/missing/build.log"}, 3},
    {"nothing but null strings", TCall::Compile, {nullptr, nullptr, nullptr, nullptr}, 3},
    {"the fake compiler answers", TCall::CompilerTest, {"{cc}", "{dir}", "not read"}, 1},
    {"a missing compiler does not", TCall::CompilerTest, {"{dir}/missing/Dcc32", "{dir}", nullptr}, 0},
    {"a command without DCC is not run", TCall::CompilerTest, {"no-such-cc", "{dir}", nullptr}, 1},
    // The machine search path in the registry, kInitialMachinePath at first.
    {"a folder is added, trimmed", TCall::AddPath, {" C "}, 0, kMachinePath, "A;B;C (expandable)"},
    {"a folder there already is not", TCall::AddPath, {"c"}, 0, kMachinePath, "A;B;C (expandable)"},
    {"removed whatever its case", TCall::RemovePath, {"a"}, 0, kMachinePath, ";B;C (expandable)"},
    {"a null folder changes nothing", TCall::AddPath, {nullptr}, 0, kMachinePath, ";B;C (expandable)"},
    {"an ANSI folder is added", TCall::AddPath, {"D \x80"}, 0, kMachinePath, ";B;C;D \x80 (expandable)"},
    {"and removed", TCall::RemovePath, {"d \x80"}, 0, kMachinePath, ";B;C (expandable)"},
    // The file cipher: in place, the length kept; into a library-owned string, the file kept.
    {"a file is encrypted", TCall::Encrypt, {"install-2024", "{dir}/data.bin"}, 1, "data.bin", kChanged},
    {"decrypted into a string", TCall::DecryptStr, {"install-2024", "{dir}/data.bin"}, 0, "data.bin"},
    {"and, as it was, decrypted in place",
     TCall::Decrypt,
     {"install-2024", "{dir}/data.bin"},
     1,
     "data.bin",
     kAsBefore},
    {"a missing file fails", TCall::Encrypt, {"pw", "{dir}/missing.bin"}, 0},
    {"a null name fails", TCall::Decrypt, {"pw", nullptr}, 0},
    {"a missing file gives no text", TCall::DecryptStr, {"pw", "{dir}/missing.bin"}, 0},
    {"matching files, folders skipped", TCall::EncryptFiles, {"pw", "{dir}/*.txt"}, 1, "a.txt", kChanged},
    {"nothing matches", TCall::EncryptFiles, {"pw", "{dir}/*.none"}, 1},
    // Every export reads file names in the ANSI code page.
    {"a log of an ANSI name", TCall::Log, {"{dir}/{ansi}.log", "x"}, 1, "{ansi}.log", "x\r\n"},
    {"a file of an ANSI name is encrypted", TCall::Encrypt, {"pw", "{dir}/{ansi}.bin"}, 1, "{ansi}.bin", kChanged},
    {"an ANSI name decrypted into a string", TCall::DecryptStr, {"pw", "{dir}/{ansi}.bin"}, 0, "{ansi}.bin"},
    {"and decrypted in place", TCall::Decrypt, {"pw", "{dir}/{ansi}.bin"}, 1, "{ansi}.bin", kAsBefore},
    {"matched by an ANSI mask", TCall::EncryptFiles, {"pw", "{dir}/*\x80.bin"}, 1, "{ansi}.bin", kChanged},
    {"compiled in an ANSI folder into an ANSI log",
     TCall::Compile,
     {"{cc}", "ok.dpr", "{dir}/{ansi}", "{dir}/{ansi}/build.log"},
     0,
     "{ansi}/build.log",
     "starting command line compiler  : \"{cc}\" ok.dpr\r\n"
     "starting command in working dir : {dir}/{ansi}\r\n"
     "fake compiler: ok.dpr\r\n"},
    {"the compiler answers in an ANSI folder", TCall::CompilerTest, {"{cc}", "{dir}/{ansi}", nullptr}, 1},
    // The web checks: the days of the web file and the local one compared.
    {"the web file is from 2000", TCall::UrlFileDateCompare, {"{web}/old.zip", "{dir}/a.txt"}, -1},
    {"an error page has no date", TCall::UrlFileDateCompare, {"{web}/missing.zip", "{dir}/a.txt"}, 2},
    {"no local file", TCall::UrlFileDateCompare, {"{web}/old.zip", "{dir}/missing.zip"}, 2},
    {"a local file of an ANSI name", TCall::UrlFileDateCompare, {"{web}/old.zip", "{dir}/{ansi}.bin"}, -1},
    {"no server answers", TCall::UrlFileDateCompare, {"http://127.0.0.1:1/file.zip", "{dir}/a.txt"}, 2},
    {"no URL", TCall::UrlFileDateCompare, {nullptr, "{dir}/a.txt"}, 2},
    {"no echo endpoint is set", TCall::InternetConnection, {}, 0},
};

// The exports, bound by a runner.
struct TExports {
  harness::Log* Log;
  harness::Compile* Compile;
  harness::CompilerTest* CompilerTest;
  harness::PathEdit* AddPath;
  harness::PathEdit* RemovePath;
  harness::FileCipher* Encrypt;
  harness::FileCipher* Decrypt;
  harness::DecryptToString* DecryptStr;
  harness::EncryptFiles* EncryptFiles;
  harness::UrlFileDateCompare* UrlFileDateCompare;
  harness::InternetConnection* InternetConnection;
};

// bind(name) gives the address of the export name, or null.
template <typename Bind>
TExports BindExports(Bind bind) {
  const auto as = [&]<typename Function>(Function*&, const char* name) {
    return reinterpret_cast<Function*>(bind(name));
  };
  TExports e{};
  e.Log = as(e.Log, "VKOLog");
  e.Compile = as(e.Compile, "VKOCompile");
  e.CompilerTest = as(e.CompilerTest, "VKOCompilerTest");
  e.AddPath = as(e.AddPath, "VKOAddPath");
  e.RemovePath = as(e.RemovePath, "VKORemovePath");
  e.Encrypt = as(e.Encrypt, "VKOEncrypt");
  e.Decrypt = as(e.Decrypt, "VKODecrypt");
  e.DecryptStr = as(e.DecryptStr, "VKODecryptStr");
  e.EncryptFiles = as(e.EncryptFiles, "VKOEncryptFiles");
  e.UrlFileDateCompare = as(e.UrlFileDateCompare, "VKOUrlFileDateCompare");
  e.InternetConnection = as(e.InternetConnection, "VKOInternetConnection");
  return e;
}

inline constexpr char kEnvironmentKey[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";

// The machine path's value and type; nothing when it is missing.
struct TStoredPath {
  std::string Text;
  win32::DWORD Type = win32::REG_SZ;
};

inline std::optional<TStoredPath> ReadMachinePath() {
  win32::HKEY key = nullptr;
  if (win32::RegOpenKeyExA(win32::HKEY_LOCAL_MACHINE, kEnvironmentKey, 0, win32::KEY_READ, &key) !=
      win32::ERROR_SUCCESS)
    return std::nullopt;
  TStoredPath path;
  std::vector<char> buffer(32768);
  win32::DWORD size = win32::DWORD(buffer.size());
  const bool found =
      win32::RegQueryValueExA(key, "PATH", nullptr, &path.Type, reinterpret_cast<win32::BYTE*>(buffer.data()), &size) ==
      win32::ERROR_SUCCESS;
  win32::RegCloseKey(key);
  if (!found) return std::nullopt;
  path.Text.assign(buffer.data(), std::min<std::size_t>(size, std::strlen(buffer.data())));
  return path;
}

// Writes the machine path (creating the key), or deletes it for nothing.
inline bool WriteMachinePath(const std::optional<TStoredPath>& path) {
  win32::HKEY key = nullptr;
  if (win32::RegCreateKeyExA(win32::HKEY_LOCAL_MACHINE, kEnvironmentKey, 0, nullptr, 0, win32::KEY_ALL_ACCESS, nullptr,
                             &key, nullptr) != win32::ERROR_SUCCESS)
    return false;
  const win32::LONG written =
      path ? win32::RegSetValueExA(key, "PATH", 0, path->Type, reinterpret_cast<const win32::BYTE*>(path->Text.c_str()),
                                   win32::DWORD(path->Text.size() + 1))
           : win32::RegDeleteValueA(key, "PATH");
  win32::RegCloseKey(key);
  return written == win32::ERROR_SUCCESS;
}

// What the placeholders stand for.
struct TPlaces {
  std::string Folder;    // {dir}: empty before the cases
  std::string Compiler;  // {cc}
  std::string Web;       // {web}
};

inline std::string Expanded(std::string text, const TPlaces& places) {
  for (const auto& [name, value] : {std::pair<std::string, std::string>{"{dir}", places.Folder},
                                    {"{cc}", places.Compiler},
                                    {"{web}", places.Web},
                                    {"{ansi}", kAnsiName}})
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
      text.replace(at, name.size(), value);
  return text;
}

// Makes the folder that path names for the system's ANSI file functions (a
// std::filesystem::path would read it as Latin-1 on Windows).
inline void MakeFolder(const std::string& path) {
#if defined(_WIN32)
  _mkdir(path.c_str());
#else
  mkdir(path.c_str(), 0777);
#endif
}

// path is opened as the library's ANSI file functions open it (a std::filesystem::path would
// read it as Latin-1 on Windows).
inline std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the table; returns one message per failed row, naming it. The machine path is restored
// afterwards.
inline std::vector<std::string> RunExportCases(const TExports& exports, const TPlaces& places) {
  const std::string& folder = places.Folder;
  std::vector<std::string> failures;
  const auto initial = InitialFiles();
  for (const auto& [name, content] : initial) {
    if (name.back() == '/') {
      MakeFolder(folder + "/" + name);
    } else {
      std::ofstream(folder + "/" + name, std::ios::binary) << content;
    }
  }
  const std::optional<TStoredPath> machinePath = ReadMachinePath();
  const rtl::TRestoreScope restorePath([&] { WriteMachinePath(machinePath); });
  if (!WriteMachinePath(TStoredPath{kInitialMachinePath})) failures.push_back("the machine path cannot be set");

  for (const TExportCase& row : kExportCases) {
    std::vector<std::optional<harness::CallerString>> strings;
    for (const char* arg : row.Args)
      strings.emplace_back(arg ? std::optional(harness::CallerString(Expanded(arg, places))) : std::nullopt);
    const auto a = [&](std::size_t i) { return strings[i] ? strings[i]->get() : nullptr; };
    int result = 0;
    std::optional<std::string> returned;
    switch (row.Call) {
      case TCall::Log: result = exports.Log(a(0), a(1)); break;
      case TCall::Compile: result = exports.Compile(a(0), a(1), a(2), a(3)); break;
      case TCall::CompilerTest: result = exports.CompilerTest(a(0), a(1), a(2)); break;
      case TCall::AddPath: exports.AddPath(a(0)); break;
      case TCall::RemovePath: exports.RemovePath(a(0)); break;
      case TCall::Encrypt: result = exports.Encrypt(a(0), a(1)); break;
      case TCall::Decrypt: result = exports.Decrypt(a(0), a(1)); break;
      case TCall::DecryptStr: {
        char* text = nullptr;
        exports.DecryptStr(&text, a(0), a(1));
        // A constant of the library: reference count -1, ended by a zero byte.
        if (text && (harness::ReferenceCountOf(text) != -1 || text[harness::LengthOf(text)] != '\0'))
          failures.push_back(std::string(row.What) + ": no constant counted string");
        if (text) returned = std::string(text, std::size_t(harness::LengthOf(text)));
        break;
      }
      case TCall::EncryptFiles: result = exports.EncryptFiles(a(0), a(1)); break;
      case TCall::UrlFileDateCompare: result = exports.UrlFileDateCompare(a(0), a(1)); break;
      case TCall::InternetConnection: result = exports.InternetConnection(); break;
    }
    if (result != row.Result)
      failures.push_back(std::string(row.What) + ": gave " + std::to_string(result) + ", not " +
                         std::to_string(row.Result));

    const std::string look = row.Look ? Expanded(row.Look, places) : std::string();
    if (row.Call == TCall::DecryptStr) {
      const std::optional<std::string> wanted =
          row.Look ? std::optional(initial.at(look)) : std::optional<std::string>();
      if (returned != wanted) failures.push_back(std::string(row.What) + ": returned other text");
    }
    if (!row.Expected) continue;
    std::optional<std::string> seen;
    if (look == kMachinePath) {
      const std::optional<TStoredPath> path = ReadMachinePath();
      if (path) seen = path->Text + (path->Type == win32::REG_EXPAND_SZ ? " (expandable)" : "");
    } else {
      seen = ReadFile(folder + "/" + look);
    }
    const std::string expected = row.Expected;
    const auto before = initial.find(look);
    const bool ok = expected == kNoFile     ? !seen
                    : expected == kAsBefore ? seen && before != initial.end() && *seen == before->second
                    : expected == kChanged ? seen && before != initial.end() && seen->size() == before->second.size() &&
                                                 *seen != before->second
                                           : seen == Expanded(expected, places);
    if (!ok)
      failures.push_back(std::string(row.What) + ": " + look + " is " +
                         (seen ? "\"" + seen->substr(0, 200) + "\"" : "missing") + ", not " +
                         Expanded(expected, places));
  }
  return failures;
}

}  // namespace brantel::cases
