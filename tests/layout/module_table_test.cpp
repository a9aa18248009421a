// docs/ARCHITECTURE.md against the tree: every folder and file it names exists, every module
// of its module table is a header in its folder, and every public module header of the
// library folders has its row.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "layout/SourceTree.h"

namespace {

namespace fs = std::filesystem;

using layouttest::kSource;

struct TRow {
  std::string Module;  // "FMX.…" or a description of a stand-in
  std::string Folder;  // with its trailing "/"
};

// The rows of the table under "## Modules".
std::vector<TRow> ModuleTable() {
  std::ifstream in(kSource / "docs" / "ARCHITECTURE.md");
  static const std::regex row(R"(^\| (.+) \| `([^`]+/)` \|$)");
  std::vector<TRow> rows;
  bool inSection = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) inSection = line == "## Modules";
    std::smatch match;
    if (inSection && std::regex_match(line, match, row)) {
      std::string module = match[1];
      if (module.size() > 2 && module.front() == '`' && module.back() == '`')
        module = module.substr(1, module.size() - 2);
      rows.push_back({module, match[2]});
    }
  }
  return rows;
}

bool IsModule(const std::string& AName) { return AName.rfind("FMX.", 0) == 0; }

bool IsInternal(const fs::path& AHeader) {
  std::ifstream in(AHeader);
  std::string line;
  while (std::getline(in, line) && line.rfind("#pragma", 0) == 0) {
  }
  return line.rfind("// Internal to ", 0) == 0;
}

TEST(ModuleTable, NamesOnlyFoldersAndModulesThatExist) {
  const std::vector<TRow> rows = ModuleTable();
  ASSERT_GT(rows.size(), 20u) << "the table under \"## Modules\" was not found";
  for (const TRow& row : rows) {
    EXPECT_TRUE(fs::is_directory(kSource / row.Folder)) << row.Folder;
    if (IsModule(row.Module)) {
      EXPECT_TRUE(fs::is_regular_file(kSource / row.Folder / (row.Module + ".h"))) << row.Module;
    }
  }
}

// Every path the document names in backquotes, relative to the tree: a folder (with its
// trailing "/") is a folder, anything else a file, or a module given without ".h". A
// placeholder or wildcard ("fuzz/corpus/<target>/", "cmake/mingw-w64-*.cmake") needs the
// folder before it. The installed layout ("include/...") is not in the tree.
TEST(ModuleTable, NamesOnlyPathsThatExist) {
  std::ifstream in(kSource / "docs" / "ARCHITECTURE.md");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  static const std::regex quoted(R"(`([A-Za-z0-9_.*<>-]+(/[A-Za-z0-9_.*<>-]*)+)`)");
  int folders = 0;
  for (std::sregex_iterator match(text.begin(), text.end(), quoted), end; match != end; ++match) {
    const std::string path = (*match)[1];
    if (path.rfind("include/", 0) == 0) continue;
    const size_t open = path.find_first_of("<*");
    if (open != std::string::npos) {
      const std::string folder = path.substr(0, path.rfind('/', open) + 1);
      EXPECT_TRUE(fs::is_directory(kSource / folder)) << path;
    } else if (path.back() == '/') {
      ++folders;
      EXPECT_TRUE(fs::is_directory(kSource / path)) << path;
    } else {
      EXPECT_TRUE(fs::exists(kSource / path) || fs::is_regular_file(kSource / (path + ".h"))) << path;
    }
  }
  EXPECT_GT(folders, 20) << "the folder paths were not found";
}

TEST(ModuleTable, ListsEveryPublicModuleHeader) {
  std::set<std::pair<std::string, std::string>> listed;
  std::set<std::string> folders;
  for (const TRow& row : ModuleTable())
    if (IsModule(row.Module)) {
      listed.insert({row.Folder, row.Module});
      folders.insert(row.Folder);
    }
  for (const std::string& folder : folders)
    for (const fs::directory_entry& entry : fs::directory_iterator(kSource / folder)) {
      const fs::path& path = entry.path();
      if (path.extension() != ".h" || !IsModule(path.stem().string()) || IsInternal(path)) continue;
      EXPECT_TRUE(listed.contains({folder, path.stem().string()})) << folder << path.stem().string() << " has no row";
    }
}

TEST(ModuleTable, CoversEveryFolderThatBuildsALibrary) {
  std::set<std::string> named;
  for (const TRow& row : ModuleTable()) named.insert(row.Folder);
  for (auto it = fs::recursive_directory_iterator(kSource); it != fs::recursive_directory_iterator(); ++it) {
    const fs::directory_entry& entry = *it;
    const std::string top = fs::relative(entry.path(), kSource).begin()->string();
    if (top == "build" || top == ".git") {
      it.disable_recursion_pending();
      continue;
    }
    if (entry.path().filename() != "CMakeLists.txt") continue;
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const std::regex library(R"(vkozrl_library\(\w+ DIR (\S+))");
    for (std::sregex_iterator match(text.begin(), text.end(), library), end; match != end; ++match) {
      const fs::path folder = (entry.path().parent_path() / (*match)[1].str()).lexically_normal();
      std::string name = fs::relative(folder, kSource).string() + "/";
      EXPECT_TRUE(named.contains(name)) << name << " builds a library but has no row";
    }
  }
}

// A file name says which file it is: a search, a stack trace or a compiler message naming it
// leaves no doubt. The Windows twin of a stand-in carries ".Windows" in its name. Test files
// and the fuzz corpus (data, not source) may repeat names.
TEST(SourceNames, NoSourceFileNameStandsTwice) {
  std::map<std::string, std::string> seen;
  for (auto it = fs::recursive_directory_iterator(kSource); it != fs::recursive_directory_iterator(); ++it) {
    const fs::directory_entry& entry = *it;
    const std::string relative = fs::relative(entry.path(), kSource).string();
    const std::string top = fs::relative(entry.path(), kSource).begin()->string();
    if (top == "build" || top == ".git" || top == "tests" || relative == "fuzz/corpus") {
      it.disable_recursion_pending();
      continue;
    }
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp" && extension != ".c")) continue;
    const auto [earlier, added] = seen.emplace(entry.path().filename().string(), relative);
    EXPECT_TRUE(added) << relative << " has the name of " << earlier->second;
  }
  EXPECT_GT(seen.size(), 100u) << "the sources were not found";
}

}  // namespace
