/*
 * Tests the standard folder functions. UserDirFromConfig parses user-dirs.dirs text for one key,
 * given a home folder. GetDocumentsPath reads that file from the configuration folder, then falls
 * back to XDG_DOCUMENTS_DIR and then to the home folder. The fixture gives each test a temporary
 * configuration folder and a fixed HOME, and removes XDG_DOCUMENTS_DIR. Local ScopedEnv objects
 * override these for their own lifetime. The temp folder from TMPDIR and the program file name are
 * checked as well.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "rtl/StandardPaths.h"
#include "rtl/Utf8.h"
#include "support/PrintFields.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace rtl {
namespace {

using testsupport::ScopedEnv;

struct UserDirCase {
  const char* name;
  const char* config;
  bool found;
  const char16_t* folder;
};

void PrintTo(const UserDirCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.name, ARow.config, ARow.found, ARow.folder);
}

class UserDirTable : public testing::TestWithParam<UserDirCase> {};

TEST_P(UserDirTable, ReadsTheAssignmentAsTheFileFormatHasIt) {
  const UserDirCase& c = GetParam();
  // Calls the parser directly with /home/ann as home, so no file and no environment variable is
  // involved.
  const std::optional<String> folder = UserDirFromConfig(c.config, "XDG_DOCUMENTS_DIR", u"/home/ann");
  // A miss compares as an empty folder, so found is checked separately to tell a miss from an
  // empty path.
  EXPECT_EQ(folder.value_or(u""), c.folder);
  EXPECT_EQ(folder.has_value(), c.found);
}

// Only a quoted, absolute value is accepted. $HOME expands only when followed by a slash or the
// closing quote. Other dollar text stays literal. A backslash drops out before a quote, backslash,
// dollar or backtick, but stays before n. A later unusable assignment leaves an earlier usable one
// in force.
INSTANTIATE_TEST_SUITE_P(
    Table, UserDirTable,
    testing::Values(
        UserDirCase{"HomeRelative", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", true, u"/home/ann/Docs"},
        UserDirCase{"HomeItself", "XDG_DOCUMENTS_DIR=\"$HOME\"", true, u"/home/ann"},
        UserDirCase{"Absolute", "# comment\n  XDG_DOCUMENTS_DIR = \"/srv/d\" # after\n", true, u"/srv/d"},
        UserDirCase{"LastWins", "XDG_DOCUMENTS_DIR=\"/a\"\nXDG_DOCUMENTS_DIR=\"/b\"\n", true, u"/b"},
        UserDirCase{"UnusableLaterOneSkipped", "XDG_DOCUMENTS_DIR=\"/a\"\nXDG_DOCUMENTS_DIR=\"rel\"\n", true, u"/a"},
        UserDirCase{"Escapes", "XDG_DOCUMENTS_DIR=\"/a \\\"b\\\" \\\\c \\$HOME \\`d\\` \\n\"", true,
                    u"/a \"b\" \\c $HOME `d` \\n"},
        UserDirCase{"Utf8", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente \xC3\xA4\"", true, u"/home/ann/Dokumente \u00E4"},
        UserDirCase{"NoOtherVariables", "XDG_DOCUMENTS_DIR=\"/x/$USER\"", true, u"/x/$USER"},
        UserDirCase{"CommandTextStaysText", "XDG_DOCUMENTS_DIR=\"/x/$(touch y)\"", true, u"/x/$(touch y)"},
        UserDirCase{"OtherKey", "XDG_MUSIC_DIR=\"/m\"\nXDG_DOCUMENTS_DIRX=\"/n\"", false, u""},
        UserDirCase{"Relative", "XDG_DOCUMENTS_DIR=\"Docs\"", false, u""},
        UserDirCase{"HomePrefixOfAnotherName", "XDG_DOCUMENTS_DIR=\"$HOMEX/d\"", false, u""},
        UserDirCase{"Unquoted", "XDG_DOCUMENTS_DIR=/d", false, u""},
        UserDirCase{"Unterminated", "XDG_DOCUMENTS_DIR=\"/d", false, u""},
        UserDirCase{"Empty", "XDG_DOCUMENTS_DIR=\"\"", false, u""}, UserDirCase{"NoFile", "", false, u""}),
    [](const testing::TestParamInfo<UserDirCase>& info) { return info.param.name; });

class StandardPathsTest : public testing::Test {
 protected:
  void WriteUserDirs(const std::string& AText) { testsupport::WriteFileBytes(FConfig.File("user-dirs.dirs"), AText); }

  testsupport::TempDir FConfig;
  // Members are built in declaration order, so FConfig exists before its path is exported as
  // XDG_CONFIG_HOME.
  ScopedEnv FConfigHome{"XDG_CONFIG_HOME", FConfig.Path()};
  ScopedEnv FHome{"HOME", "/home/ann"};
  // Removed so that an inherited value cannot leak into the fallback tests.
  ScopedEnv FDocuments{"XDG_DOCUMENTS_DIR", std::nullopt};
};

TEST_F(StandardPathsTest, DocumentsComeFromTheConfigFileWithoutTrailingSlash) {
  // The trailing slash of the file's value is dropped, and the environment value set afterwards
  // loses to the file.
  WriteUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/Papers/\"\n");
  const ScopedEnv environment("XDG_DOCUMENTS_DIR", "/ignored");
  EXPECT_EQ(GetDocumentsPath(), u"/home/ann/Papers");
}

TEST_F(StandardPathsTest, DocumentsFallBackToTheEnvironmentThenHome) {
  WriteUserDirs("XDG_MUSIC_DIR=\"$HOME/Music\"\n");
  // The file has no documents key, so the result is HOME until the variable is set, and then it is
  // the variable.
  EXPECT_EQ(GetDocumentsPath(), u"/home/ann");
  const ScopedEnv environment("XDG_DOCUMENTS_DIR", "/env/docs");
  EXPECT_EQ(GetDocumentsPath(), u"/env/docs");
}

TEST_F(StandardPathsTest, AConfigFileThatFailsToReadCountsAsAbsent) {
  // A directory in place of the file makes the read fail, so the lookup moves on to the
  // environment.
  std::filesystem::create_directory(FConfig.File("user-dirs.dirs"));
  const ScopedEnv environment("XDG_DOCUMENTS_DIR", "/env/docs");
  EXPECT_EQ(GetDocumentsPath(), u"/env/docs");
}

TEST_F(StandardPathsTest, ConfigFolderDefaultsToDotConfigInHome) {
  testsupport::TempDir home;
  std::filesystem::create_directory(home.File(".config"));
  testsupport::WriteFileBytes(home.File(".config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"/from/home\"\n");
  const ScopedEnv homeFolder("HOME", home.Path());
  // An empty XDG_CONFIG_HOME is treated like an unset one, so HOME/.config is used.
  const ScopedEnv emptyConfigHome("XDG_CONFIG_HOME", "");
  EXPECT_EQ(GetDocumentsPath(), u"/from/home");
}

TEST_F(StandardPathsTest, HomeComesFromTheUserDatabaseWithoutHOME) {
  // Without HOME, the home folder comes from the user database. Only a non-empty result is
  // checked, since the value depends on the account.
  const ScopedEnv noHome("HOME", std::nullopt);
  EXPECT_FALSE(GetDocumentsPath().empty());
}

TEST(StandardPaths, TempFolderIsTMPDIROrTmp) {
  {
    // The trailing slash is removed. The inner block ends before the empty-value case runs.
    const ScopedEnv temp("TMPDIR", "/var/scratch/");
    EXPECT_EQ(GetTempPath(), u"/var/scratch");
  }
  // An empty TMPDIR falls back to /tmp.
  const ScopedEnv empty("TMPDIR", "");
  EXPECT_EQ(GetTempPath(), u"/tmp");
}

TEST(StandardPaths, ProgramFileIsThisTestProgram) {
  const String program = GetProgramFileName();
  // The file name must be that of the test binary, and equivalent checks it is the same file as
  // /proc/self/exe.
  EXPECT_EQ(std::filesystem::path(StringToUtf8(program)).filename(), "rtl_tests_unit");
  EXPECT_TRUE(std::filesystem::equivalent(StringToUtf8(program), "/proc/self/exe"));
}

}  // namespace
}  // namespace rtl
