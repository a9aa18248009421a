// Runs the installer library's exports under wine as a setup program does: Brantel.dll loaded
// with LoadLibrary, every function bound by name with GetProcAddress.
//   brantel_cases cases DLL FAKE_COMPILER WEB   the table of ExportCases.h, in a scratch folder
//   brantel_cases add-path|remove-path DLL FOLDER
//   brantel_cases encrypt DLL PASSWORD FILE     prints VKOEncrypt's result
//   brantel_cases balance DLL                   (32-bit) every export called 1,100 times through
//                                               a probe that checks it removes its arguments
//   brantel_cases connection DLL                prints VKOInternetConnection's result
// A path from the Linux side (beginning with "/") is taken on drive Z:, where wine shows the
// Linux root. Exits with 0 when everything passed.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "installer-support/ExportCases.h"

// After the cases: the system's header makes macros of names the Win32 layer declares.
#include <windows.h>

namespace {

using brantel::harness::CallerString;

std::string WindowsPath(std::string path) { return path.starts_with("/") ? "Z:" + path : path; }

int Report(const std::vector<std::string>& AFailures, std::size_t ACases, const char* AWhat) {
  for (const std::string& failure : AFailures) std::printf("FAILED %s\n", failure.c_str());
  std::printf("%zu %s, %zu failed\n", ACases, AWhat, AFailures.size());
  return AFailures.empty() ? 0 : 1;
}

// A scratch folder of this process, removed with the object.
class TScratchFolder {
 public:
  TScratchFolder()
      : FPath(std::filesystem::temp_directory_path() / ("brantel-cases-" + std::to_string(::GetCurrentProcessId()))) {
    std::filesystem::create_directories(FPath);
  }
  ~TScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
  std::string Name() const { return FPath.generic_string(); }

 private:
  std::filesystem::path FPath;
};

int RunCases(const brantel::cases::TExports& exports, const std::string& compiler, const std::string& web) {
  // The cases' ANSI names are text of code page 1252, the prefix's under the usual locales.
  if (::GetACP() != 1252) {
    std::printf("FAILED the ANSI code page is %u, the cases need 1252\n", ::GetACP());
    return 1;
  }
  const TScratchFolder folder;
  return Report(brantel::cases::RunExportCases(exports, {folder.Name(), compiler, web}),
                std::size(brantel::cases::kExportCases), "cases");
}

#if defined(__i386__)
// Calls AFunction with ACount 32-bit arguments as a stdcall caller does: pushed last to first
// and left for the callee to remove. Returns EAX and stores in *AMoved how far the stack
// pointer moved across the call (0 when the callee removed exactly its arguments).
extern "C" std::uint32_t StdcallProbe(void* AFunction, const std::uint32_t* AArgs, std::uint32_t ACount,
                                      std::int32_t* AMoved);
asm(R"(
  .text
  .globl _StdcallProbe
_StdcallProbe:
  pushl %ebp
  movl %esp, %ebp
  pushl %esi
  pushl %edi
  movl 12(%ebp), %esi
  movl 16(%ebp), %ecx
  movl %esp, %edi
1:
  testl %ecx, %ecx
  jz 2f
  pushl -4(%esi,%ecx,4)
  decl %ecx
  jmp 1b
2:
  call *8(%ebp)
  movl %esp, %ecx
  subl %edi, %ecx
  movl 20(%ebp), %edx
  movl %ecx, (%edx)
  movl %edi, %esp
  popl %edi
  popl %esi
  popl %ebp
  ret
)");

std::uint32_t Arg(const void* APointer) { return std::uint32_t(reinterpret_cast<std::uintptr_t>(APointer)); }

// Many calls in a row in one process, each export with arguments it answers quickly; a
// result other than the expected one, or a stack pointer moved, is a failure.
int RunBalance(HMODULE ALibrary) {
  constexpr int kRounds = 1100;
  const TScratchFolder folder;
  const CallerString log(folder.Name() + "/balance.log"), line("line"), password("pw"),
      data(folder.Name() + "/data.bin"), none(folder.Name() + "/*.none"), noCompiler("no-such-cc"), dir(folder.Name());
  if (FILE* file = std::fopen(data.get(), "wb")) {
    std::fputs("sixteen bytes and a few more", file);
    std::fclose(file);
  }
  char* decrypted = nullptr;
  const std::uint32_t kNoResult = 0xFFFFFFFF;
  const struct {
    const char* Name;
    std::vector<std::uint32_t> Args;
    std::uint32_t Result;
    std::uint32_t ResultMask;
  } calls[] = {
      {"VKOLog", {Arg(log.get()), Arg(line.get())}, 1, kNoResult},
      {"VKOCompile", {0, 0, 0, 0}, 3, kNoResult},
      {"VKOCompilerTest", {Arg(noCompiler.get()), Arg(dir.get()), 0}, 1, kNoResult},
      {"VKOAddPath", {0}, 0, 0},
      {"VKORemovePath", {0}, 0, 0},
      {"VKOEncrypt", {Arg(password.get()), Arg(data.get())}, 1, kNoResult},
      {"VKODecryptStr", {Arg(&decrypted), Arg(password.get()), Arg(data.get())}, 0, 0},
      {"VKODecrypt", {Arg(password.get()), Arg(data.get())}, 1, kNoResult},
      {"VKOEncryptFiles", {Arg(password.get()), Arg(none.get())}, 1, 0xFF},  // a one-byte result
      {"VKOUrlFileDateCompare", {0, Arg(data.get())}, 2, kNoResult},
      {"VKOInternetConnection", {}, 0, kNoResult},
  };
  std::vector<std::string> failures;
  std::vector<void*> functions;
  for (const auto& call : calls) {
    functions.push_back(reinterpret_cast<void*>(::GetProcAddress(ALibrary, call.Name)));
    if (!functions.back()) failures.push_back(std::string(call.Name) + " is not exported");
  }
  if (!failures.empty()) return Report(failures, 0, "calls");
  // Round after round, so that the file is encrypted, read and decrypted again each time.
  std::vector<int> moved(std::size(calls)), wrong(std::size(calls));
  for (int round = 0; round < kRounds; ++round) {
    for (std::size_t i = 0; i < std::size(calls); ++i) {
      std::int32_t shift = 0;
      const std::uint32_t result =
          StdcallProbe(functions[i], calls[i].Args.data(), std::uint32_t(calls[i].Args.size()), &shift);
      moved[i] += shift != 0;
      wrong[i] += (result & calls[i].ResultMask) != (calls[i].Result & calls[i].ResultMask);
    }
  }
  for (std::size_t i = 0; i < std::size(calls); ++i) {
    const std::string name = calls[i].Name;
    if (moved[i]) failures.push_back(name + ": the stack moved in " + std::to_string(moved[i]) + " calls");
    if (wrong[i]) failures.push_back(name + ": another result in " + std::to_string(wrong[i]) + " calls");
  }
  if (!decrypted || std::string(decrypted) != "sixteen bytes and a few more")
    failures.push_back("VKODecryptStr's last text is not the file's");
  std::string written;
  if (FILE* file = std::fopen(log.get(), "rb")) {
    for (int c; (c = std::fgetc(file)) != EOF;) written += char(c);
    std::fclose(file);
  }
  std::string expected;
  for (int round = 0; round < kRounds; ++round) expected += "line\r\n";
  if (written != expected) failures.push_back("the log does not hold one line per call");
  return Report(failures, kRounds * std::size(calls), "calls");
}
#endif

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: brantel_cases cases|add-path|remove-path|encrypt|balance|connection DLL ...\n");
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
  if (mode == "cases" && argc == 5) return RunCases(exports, WindowsPath(argv[3]), argv[4]);
  if (mode == "connection") std::printf("%d\n", exports.InternetConnection());
#if defined(__i386__)
  if (mode == "balance") return RunBalance(library);
#endif
  if (mode == "add-path" && argc == 4) exports.AddPath(CallerString(argv[3]));
  if (mode == "remove-path" && argc == 4) exports.RemovePath(CallerString(argv[3]));
  if (mode == "encrypt" && argc == 5) {
    std::printf("%d\n", exports.Encrypt(CallerString(argv[3]), CallerString(WindowsPath(argv[4]))));
  }
  return 0;
}
