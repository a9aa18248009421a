// The library's boundary: counted strings in, result codes out, no exception out.
#include "windows/installer-support/Brantel.h"

#include "windows/installer-support/CompilerRunner.h"
#include "windows/installer-support/CountedString.h"
#include "windows/installer-support/FileEncryption.h"
#include "windows/installer-support/LogFile.h"
#include "windows/installer-support/SearchPath.h"
#include "windows/installer-support/WebChecks.h"

namespace {

// The view points into the caller's memory and is used only during the call.
std::string_view Text(const char* countedString) { return brantel::CountedString::Read(countedString); }

std::int32_t AsInteger(bool done) { return done ? 1 : 0; }

// Runs body; an exception (such as running out of memory) becomes the failure result.
template <typename Result, typename Body>
Result Guarded(Result failure, Body body) noexcept {
  try {
    return body();
  } catch (...) {
    return failure;
  }
}

// This is the variant for exports without a result: any exception is dropped.
template <typename Body>
void Guarded(Body body) noexcept {
  try {
    body();
  } catch (...) {
  }
}

// The string is thread_local, so each thread's result stays valid until that thread's next
// VKODecryptStr; each Assign replaces the previous text.
thread_local brantel::CountedString gDecryptedText;

}  // namespace

std::int32_t VKOCompile(const char* Compiler, const char* Arguments, const char* Folder, const char* LogFile) {
  // The failure result is kNotStarted, which is 1 and matches the documented "any other failure
  // gives 1".
  return Guarded<std::int32_t>(brantel::kNotStarted, [&] {
    return brantel::Compile(Text(Compiler), Text(Arguments), Text(Folder), Text(LogFile));
  });
}

std::int32_t VKOCompilerTest(const char* Compiler, const char* Folder, const char*) {
  return Guarded<std::int32_t>(0, [&] { return AsInteger(brantel::CompilerAnswers(Text(Compiler), Text(Folder))); });
}

void VKOAddPath(const char* Folder) {
  Guarded([&] { brantel::AddToMachinePath(Text(Folder)); });
}

void VKORemovePath(const char* Folder) {
  Guarded([&] { brantel::RemoveFromMachinePath(Text(Folder)); });
}

std::int32_t VKOEncrypt(const char* Password, const char* FileName) {
  // There is no Guarded wrapper here or in VKODecrypt and VKOEncryptFiles, because the called
  // functions are declared noexcept.
  return AsInteger(brantel::EncryptFileInPlace(Text(Password), Text(FileName)));
}

std::int32_t VKODecrypt(const char* Password, const char* FileName) {
  return AsInteger(brantel::DecryptFileInPlace(Text(Password), Text(FileName)));
}

void VKODecryptStr(char** Result, const char* Password, const char* FileName) {
  // The result is cleared first, so an exception in Assign leaves the caller holding the empty
  // string.
  if (!Result) return;
  *Result = nullptr;
  Guarded([&] { *Result = gDecryptedText.Assign(brantel::DecryptFileToString(Text(Password), Text(FileName))); });
}

std::uint8_t VKOEncryptFiles(const char* Password, const char* Mask) {
  return brantel::EncryptMatchingFiles(Text(Password), Text(Mask)) ? 1 : 0;
}

std::int32_t VKOUrlFileDateCompare(const char* URL, const char* FileName) {
  // The failure result is kNoDate, which the header documents as 2.
  return Guarded<std::int32_t>(brantel::kNoDate,
                               [&] { return brantel::UrlFileDateCompare(Text(URL), Text(FileName)); });
}

std::int32_t VKOInternetConnection() {
  return Guarded<std::int32_t>(0, [] { return AsInteger(brantel::InternetConnection()); });
}

std::int32_t VKOLog(const char* FileName, const char* Line) {
  // The line is passed as a one-element list, and AppendLines ends it with a carriage return and a
  // line feed.
  return Guarded<std::int32_t>(
      0, [&] { return AsInteger(brantel::AppendLines(Text(FileName), {std::string(Text(Line))})); });
}
