// The layers as the includes show them: only rtl/ and platform/ talk to outside libraries, and no
// folder includes a header of a layer above it. Reads the sources as text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "layout/SourceTree.h"

namespace {

namespace fs = std::filesystem;

using layouttest::kSource;

struct TInclude {
  std::string File;  // relative to the source folder
  std::string Header;
  bool Angled;
};

std::vector<TInclude> IncludesUnder(const std::string& AFolder) {
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<TInclude> result;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kSource / AFolder)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::smatch match;
    // Only a line with a '#' can be an include: the regex on every line made these tests
    // take twenty seconds in the sanitizer build.
    for (std::string line; std::getline(in, line);)
      if (line.find('#') != std::string::npos && std::regex_search(line, match, include))
        result.push_back({fs::relative(entry.path(), kSource).string(), match[2], match[1] == "<"});
  }
  return result;
}

bool StartsWith(const std::string& AText, const std::string& APrefix) { return AText.rfind(APrefix, 0) == 0; }

// Headers of the C++ standard library (no extension) and the few C and POSIX headers the
// library code may use; everything else in angle brackets is an outside library.
bool IsSystemHeader(const std::string& AHeader) {
  static const std::vector<std::string> posix{"sys/types.h", "sys/stat.h", "sys/wait.h", "unistd.h",
                                              "fcntl.h",     "spawn.h",    "dlfcn.h",    "stdlib.h"};
  if (AHeader.find('.') == std::string::npos && AHeader.find('/') == std::string::npos) return true;
  for (const std::string& header : posix)
    if (AHeader == header) return true;
  return false;
}

// The library's folders above the stand-ins, each a library of its own.
const std::vector<std::string> kLibraryFolders{"graphics",     "persistence", "foundation", "components", "controls",
                                               "web",          "pdf",         "data",       "state",      "editors",
                                               "data-editors", "windows",     "examples"};

TEST(IncludeRules, OnlyTheStandInsIncludeOutsideLibraries) {
  for (const std::string& folder : kLibraryFolders)
    for (const TInclude& include : IncludesUnder(folder))
      // <vkozrl/...> is the library's own header as a user includes it.
      if (include.Angled && !StartsWith(include.Header, "vkozrl/")) {
        EXPECT_TRUE(IsSystemHeader(include.Header)) << include.File << " includes <" << include.Header << ">";
      }
}

// Each folder and the folders it may include from, lowest layer first. A folder not in
// the list of another may not be included by it.
struct TLayer {
  const char* Folder;
  std::vector<std::string> MayInclude;
};

const std::vector<std::string> kStandIns{"rtl/", "platform/"};

std::vector<std::string> Above(std::vector<std::string> ABelow, std::initializer_list<const char*> AOwn) {
  ABelow.insert(ABelow.end(), AOwn.begin(), AOwn.end());
  return ABelow;
}

const std::vector<std::string> kBelowFoundation =
    Above(kStandIns, {"graphics/types/", "graphics/html/", "persistence/"});
const std::vector<std::string> kBelowComponents =
    Above(kBelowFoundation, {"foundation/", "graphics/drawing/", "graphics/backends/", "graphics/svg/"});

const std::vector<TLayer> kLayers{
    {"rtl/", {"rtl/"}},
    {"platform/ui/", {"rtl/", "platform/ui/"}},
    {"platform/native/", {"rtl/", "platform/ui/", "platform/native/"}},
    {"platform/pdf/", {"rtl/", "platform/ui/", "platform/native/", "platform/pdf/"}},
    {"platform/print/", {"rtl/", "platform/native/", "platform/print/"}},
    {"platform/network/", {"rtl/", "platform/network/"}},
    {"platform/data/", {"rtl/", "platform/data/"}},
    {"platform/win32/", {"rtl/", "platform/ui/", "platform/win32/"}},
    {"platform/web/", {"rtl/", "platform/ui/", "platform/native/", "platform/web/"}},
    {"graphics/types/", Above(kStandIns, {"graphics/types/"})},
    {"graphics/html/", Above(kStandIns, {"graphics/types/", "graphics/html/"})},
    {"persistence/", Above(kStandIns, {"persistence/"})},
    {"foundation/", Above(kBelowFoundation, {"foundation/"})},
    {"graphics/drawing/", Above(kBelowFoundation, {"foundation/", "graphics/drawing/"})},
    {"graphics/backends/", Above(kBelowFoundation, {"foundation/", "graphics/drawing/", "graphics/backends/"})},
    {"graphics/svg/", Above(kBelowFoundation, {"foundation/", "graphics/drawing/", "graphics/svg/"})},
    {"components/", Above(kBelowComponents, {"components/"})},
    {"controls/", Above(kBelowComponents, {"components/", "controls/"})},
    {"web/", Above(kBelowComponents, {"components/", "web/"})},
    {"pdf/", Above(kBelowComponents, {"components/", "pdf/"})},
    {"data/", Above(kBelowComponents, {"components/", "controls/", "data/"})},
    {"state/", Above(kBelowComponents, {"components/", "state/"})},
    {"editors/", Above(kBelowComponents, {"components/", "controls/", "editors/"})},
    {"data-editors/", Above(kBelowComponents, {"components/", "controls/", "data/", "editors/", "data-editors/"})},
    {"windows/installer-support/", {"rtl/", "platform/ui/", "platform/win32/", "windows/installer-support/"}},
    {"windows/email-sender/", {"rtl/", "platform/ui/", "platform/win32/", "windows/email-sender/"}},
};

TEST(IncludeRules, NoFolderIncludesALayerAboveIt) {
  for (const TLayer& layer : kLayers)
    for (const TInclude& include : IncludesUnder(layer.Folder)) {
      if (include.Angled) continue;
      bool allowed = false;
      for (const std::string& prefix : layer.MayInclude) allowed = allowed || StartsWith(include.Header, prefix);
      EXPECT_TRUE(allowed) << include.File << " includes \"" << include.Header << "\"";
    }
}

// A header that begins with "// Internal to ..." is included only from its own folder and
// from the tests.
TEST(IncludeRules, InternalHeadersStayInTheirFolder) {
  for (const std::string& folder : Above(kLibraryFolders, {"rtl", "platform"}))
    for (const TInclude& include : IncludesUnder(folder)) {
      if (include.Angled) continue;
      std::ifstream header(kSource / include.Header);
      std::string first;
      while (std::getline(header, first) && StartsWith(first, "#pragma")) {
      }
      if (!StartsWith(first, "// Internal to ")) continue;
      const std::string folderOfHeader = fs::path(include.Header).parent_path().string();
      EXPECT_EQ(fs::path(include.File).parent_path().string(), folderOfHeader)
          << include.File << " includes the internal header " << include.Header;
    }
}

}  // namespace
