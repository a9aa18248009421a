// Runs the installer library's exports under wine as a setup program does: Brantel.dll loaded
// with LoadLibrary, every function bound by name with GetProcAddress.
//   brantel_cases cases DLL FAKE_COMPILER WEB   the table of ExportCases.h, in a scratch folder
//   brantel_cases add-path|remove-path DLL FOLDER
//   brantel_cases encrypt DLL PASSWORD FILE     prints VKOEncrypt's result
// A path from the Linux side (beginning with "/") is taken on drive Z:, where wine shows the
// Linux root. Exits with 0 when everything passed.
#include <cstdio>
#include <filesystem>
#include <string>

#include "installer-support/ExportCases.h"

// After the cases: the system's header makes macros of names the Win32 layer declares.
#include <windows.h>

namespace {

std::string WindowsPath(std::string path) { return path.starts_with("/") ? "Z:" + path : path; }

int RunCases(const brantel::cases::TExports& exports, const std::string& compiler, const std::string& web) {
  // The cases' ANSI names are text of code page 1252, the prefix's under the usual locales.
  if (::GetACP() != 1252) {
    std::printf("FAILED the ANSI code page is %u, the cases need 1252\n", ::GetACP());
    return 1;
  }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("brantel-cases-" + std::to_string(::GetCurrentProcessId()));
  std::filesystem::create_directories(folder);
  const auto failures = brantel::cases::RunExportCases(exports, {folder.generic_string(), compiler, web});
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  for (const std::string& failure : failures) std::printf("FAILED %s\n", failure.c_str());
  std::printf("%zu cases, %zu failed\n", std::size(brantel::cases::kExportCases), failures.size());
  return failures.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: brantel_cases cases|add-path|remove-path|encrypt DLL ...\n");
    return 2;
  }
  const std::string mode = argv[1];
  const HMODULE library = ::LoadLibraryA(WindowsPath(argv[2]).c_str());
  if (!library) {
    std::fprintf(stderr, "cannot load %s: error %lu\n", argv[2], ::GetLastError());
    return 2;
  }
  bool bound = true;
  const brantel::cases::TExports exports = brantel::cases::BindExports([&](const char* name) {
    const auto address = reinterpret_cast<void*>(::GetProcAddress(library, name));
    if (!address) std::printf("FAILED %s is not exported\n", name);
    bound = bound && address;
    return address;
  });
  if (!bound) return 1;
  using brantel::harness::CallerString;
  if (mode == "cases" && argc == 5) return RunCases(exports, WindowsPath(argv[3]), argv[4]);
  if (mode == "add-path") exports.AddPath(CallerString(argv[3]));
  if (mode == "remove-path") exports.RemovePath(CallerString(argv[3]));
  if (mode == "encrypt" && argc == 5) {
    std::printf("%d\n", exports.Encrypt(CallerString(argv[3]), CallerString(WindowsPath(argv[4]))));
  }
  return 0;
}
