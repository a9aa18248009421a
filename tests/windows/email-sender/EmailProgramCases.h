#pragma once
// The one table of cases for the e-mail sender as another program starts it, with two
// runners: the program tests on Linux (a throwaway desktop session whose mailto handler
// records the link, the fake MAPI library of the configured system folder) and
// email_cases.exe under wine (the fake as the prefix's mapi32.dll, a recording mailto
// handler registered for the user; tests/windows/). A row gives the program its arguments,
// chooses what Simple MAPI does, and checks the exit code, the call MAPISendMail got and the
// link the mail program got.
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/FakeMapi.h"

namespace vkoemail::cases {

enum class TMapi {
  Missing,  // no MAPI library can be loaded
  Sends,    // MAPISendMail answers 0: the message went out
  Cancels,  // MAPISendMail answers 1: the user cancelled the compose window
};

// Arguments and expected texts are UTF-8 (a MAPI record's texts are the ANSI text MAPI got)
// and may hold {dir}, a scratch folder that holds the files of MakeScratchFiles; a null
// expectation means nothing of that kind happened.
struct TEmailProgramCase {
  const char* What;
  std::vector<std::string> Arguments;
  TMapi Mapi;
  int ExitCode;
  const char* MapiRecord;  // FakeMapiRecord of the call
  const char* Link;        // the mailto link the mail program got
};

inline const TEmailProgramCase kEmailProgramCases[] = {
    {"three arguments send nothing", {"a@example.org", "s", "b"}, TMapi::Sends, 2, nullptr, nullptr},
    {"Simple MAPI takes the message; no attachment gives no file description",
     {"someone@example.org", "Invoice & receipt", "Line 1\r\nLine 2", ""},
     TMapi::Sends,
     0,
     "flags 9\nsubject Invoice & receipt\nnote Line 1\r\nLine 2\n"
     "recipient 1 someone@example.org SMTP:someone@example.org\n",
     nullptr},
    {"the attachment is a file description placed nowhere in the text",
     {"a@example.org", "", "", "{dir}/report.txt"},
     TMapi::Sends,
     0,
     "flags 9\nsubject -\nnote -\nrecipient 1 a@example.org SMTP:a@example.org\nfile 0 4294967295 {dir}/report.txt -\n",
     nullptr},
    {"an attachment named in the ANSI code page reaches Simple MAPI in it",
     {"a@example.org", "", "", "{dir}/na\xC3\xAFve \xE2\x82\xAC.txt"},
     TMapi::Sends,
     0,
     "flags 9\nsubject -\nnote -\nrecipient 1 a@example.org SMTP:a@example.org\n"
     "file 0 4294967295 {dir}/na\xEFve \x80.txt -\n",
     nullptr},
    {"an attachment named outside it passes the mail interfaces over, though the file is there",
     {"a@example.org", "", "", "{dir}/\xD0\x9F\xD1\x80.txt"},
     TMapi::Sends,
     1,
     nullptr,
     "mailto:a@example.org?Subject=&Body="},
    {"a cancelled compose window sends the link",
     {"x@example.org", "a&b=c?d", "1\n2", ""},
     TMapi::Cancels,
     1,
     "flags 9\nsubject a&b=c?d\nnote 1\n2\nrecipient 1 x@example.org SMTP:x@example.org\n",
     "mailto:x@example.org?Subject=a%26b%3Dc%3Fd&Body=1%0D%0A2"},
    {"without a MAPI library the link carries every text unchanged",
     {"\"not@me\"@example.org", "50% off", "$(id) 'q' \\ \xC3\xA4", ""},
     TMapi::Missing,
     1,
     nullptr,
     "mailto:%22not%40me%22@example.org?Subject=50%25%20off&Body=%24%28id%29%20%27q%27%20%5C%20%C3%A4"},
    {"a text outside the ANSI code page passes the mail interfaces over",
     {"x@example.org", "\xD0\x9F\xD1\x80\xD0\xB8", "", ""},
     TMapi::Sends,
     1,
     nullptr,
     "mailto:x@example.org?Subject=%D0%9F%D1%80%D0%B8&Body="},
};

// The files of the scratch folder, named in UTF-8: a plain name, one of the ANSI code page
// (1252) outside ASCII and one outside that code page.
inline const char* const kScratchFiles[] = {"report.txt", "na\xC3\xAFve \xE2\x82\xAC.txt", "\xD0\x9F\xD1\x80.txt"};

// Makes the files of kScratchFiles in AFolder, each named whole on every system.
inline void MakeScratchFiles(const std::filesystem::path& AFolder) {
  for (const std::string name : kScratchFiles)
    std::ofstream(AFolder / std::filesystem::path(std::u8string(name.begin(), name.end())), std::ios::binary)
        << "figures";
}

// What one run of the program left: its exit code, the MAPI record and the recorded link.
struct TEmailProgramRun {
  int ExitCode = -1;
  std::optional<std::string> MapiRecord;
  std::optional<std::string> Link;
};

// Runs the program with the arguments (already with the scratch folder in them) and Simple
// MAPI as chosen.
using TRunEmailProgram = std::function<TEmailProgramRun(const std::vector<std::string>& AArguments, TMapi AMapi)>;

inline std::string WithScratchFolder(std::string AText, const std::string& AFolder) {
  for (std::size_t at = AText.find("{dir}"); at != std::string::npos; at = AText.find("{dir}", at + AFolder.size()))
    AText.replace(at, 5, AFolder);
  return AText;
}

// Runs every row; the failures, each naming its row. AFolder must hold the files of
// MakeScratchFiles.
inline std::vector<std::string> RunEmailProgramCases(const TRunEmailProgram& ARun, const std::string& AFolder) {
  std::vector<std::string> failures;
  const auto expect = [&](const char* AWhat, const char* AName, const std::optional<std::string>& AGot,
                          const char* AExpected) {
    const std::optional<std::string> expected =
        AExpected ? std::optional<std::string>(WithScratchFolder(AExpected, AFolder)) : std::nullopt;
    if (AGot != expected)
      failures.push_back(std::string(AWhat) + ": " + AName + " " + (AGot ? "\"" + *AGot + "\"" : "none") +
                         ", expected " + (expected ? "\"" + *expected + "\"" : "none"));
  };
  for (const TEmailProgramCase& row : kEmailProgramCases) {
    std::vector<std::string> arguments;
    for (const std::string& argument : row.Arguments) arguments.push_back(WithScratchFolder(argument, AFolder));
    const TEmailProgramRun run = ARun(arguments, row.Mapi);
    if (run.ExitCode != row.ExitCode)
      failures.push_back(std::string(row.What) + ": exit code " + std::to_string(run.ExitCode) + ", expected " +
                         std::to_string(row.ExitCode));
    expect(row.What, "MAPI call", run.MapiRecord, row.MapiRecord);
    expect(row.What, "link", run.Link, row.Link);
  }
  return failures;
}

}  // namespace vkoemail::cases
