// The documents folder against xdg-user-dir, which sources the same configuration file.
#include <gtest/gtest.h>

#include "rtl/StandardPaths.h"
#include "rtl/Utf8.h"
#include "support/ExternalTool.h"
#include "support/PrintFields.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace rtl {
namespace {

using testsupport::ScopedEnv;

// One row: the test name, the exact bytes written to user-dirs.dirs, and the environment value.
struct OracleCase {
  const char* name;
  const char* config;
  const char* environment;  // XDG_DOCUMENTS_DIR, "" for unset
};

void PrintTo(const OracleCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.name, ARow.config, ARow.environment);
}

class DocumentsOracle : public testing::TestWithParam<OracleCase> {};

// Runs xdg-user-dir under the same environment, and requires GetDocumentsPath to give the same
// folder.
TEST_P(DocumentsOracle, AgreesWithXdgUserDir) {
  const OracleCase& c = GetParam();
  // A fresh temporary folder becomes XDG_CONFIG_HOME, so only this row's config file is ever read.
  testsupport::TempDir config;
  testsupport::WriteFileBytes(config.File("user-dirs.dirs"), c.config);
  const ScopedEnv configHome("XDG_CONFIG_HOME", config.Path());
  // HOME is fixed, so $HOME expands to the same text in both implementations.
  const ScopedEnv home("HOME", "/home/ann");
  // An empty environment field removes the variable rather than setting it to an empty value.
  const ScopedEnv documents("XDG_DOCUMENTS_DIR",
                            *c.environment ? std::optional<std::string>(c.environment) : std::nullopt);
  const testsupport::TToolResult expected = testsupport::RunTool("xdg-user-dir DOCUMENTS");
  // If the tool exits with a nonzero code, the row fails and shows the tool's output.
  ASSERT_EQ(expected.ExitCode, 0) << expected.Output;
  // The tool ends its output with a newline, which GetDocumentsPath does not include.
  EXPECT_EQ(StringToUtf8(GetDocumentsPath()) + "\n", expected.Output);
}

// The rows cover home expansion, absolute paths, the last assignment winning, escaped quotes and
// dollars, comments with non-ASCII bytes, the file winning over the variable, and the fallbacks.
// The lambda uses each row's name as its test name.
INSTANTIATE_TEST_SUITE_P(
    Table, DocumentsOracle,
    testing::Values(OracleCase{"HomeRelative", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", ""},
                    OracleCase{"Absolute", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"/srv/docs\"\n", ""},
                    OracleCase{"LastWins", "XDG_DOCUMENTS_DIR=\"/a\"\nXDG_DOCUMENTS_DIR=\"$HOME/b\"\n", ""},
                    OracleCase{"Escapes", "XDG_DOCUMENTS_DIR=\"$HOME/a \\\"b\\\" \\$c\"\n", ""},
                    OracleCase{"CommentsAndUtf8",
                               "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/D\xC3\xA4\"\n", ""},
                    OracleCase{"FileWinsOverEnvironment", "XDG_DOCUMENTS_DIR=\"/from/file\"\n", "/from/env"},
                    OracleCase{"EnvironmentWithoutAssignment", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", "/from/env"},
                    OracleCase{"HomeWithoutAnything", "", ""}),
    [](const testing::TestParamInfo<OracleCase>& info) { return info.param.name; });

}  // namespace
}  // namespace rtl
