// python3's mimetypes module, reading Debian's /etc/mime.types, judges the extension
// lookup for common extensions on which both follow the public media-type registry.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/Utf8.h"
#include "support/Python.h"

namespace vkozrl {
namespace {

// The script reads names one per line, asks the strict table built only from /etc/mime.types, and
// prints the type or an empty line. This keeps each output line aligned with its input name.
constexpr char kScript[] = R"(
import mimetypes, sys
db = mimetypes.MimeTypes(filenames=('/etc/mime.types',))
for name in sys.stdin.read().splitlines():
    print(db.guess_type(name, strict=True)[0] or '')
)";

const std::vector<std::string> kExtensions = {
    "pdf", "zip",  "png",  "gif", "jpeg",  "jpg",  "bmp",  "tiff", "tif",  "webp", "svg",  "html", "htm", "txt",
    "css", "csv",  "mp3",  "mp4", "mpeg",  "doc",  "docx", "xls",  "xlsx", "ppt",  "pptx", "odt",  "ods", "odp",
    "rtf", "json", "epub", "jar", "ogg",   "oga",  "ogv",  "wav",  "avi",  "mov",  "qt",   "webm", "mkv", "7z",
    "tar", "psd",  "eml",  "ics", "xhtml", "xslt", "atom", "ps",   "eps",  "ai",   "apk"};

TEST(MimeOracle, CommonExtensionsAgreeWithPythonMimetypes) {
  // File names in several shapes: folders with dots, upper-case extensions.
  std::vector<std::string> names;
  // Odd indexes are upper-cased, and every third name gets a folder with a dot in it. The lookup
  // must therefore take the extension from the file name and ignore case. For example, index 3
  // gives "docs.v2/File.GIF".
  for (size_t i = 0; i < kExtensions.size(); ++i) {
    std::string ext = kExtensions[i];
    if (i % 2 == 1)
      for (char& c : ext) c = char(std::toupper(static_cast<unsigned char>(c)));
    names.push_back((i % 3 == 0 ? "docs.v2/" : "") + std::string("File.") + ext);
  }
  std::string input;
  for (const std::string& name : names) input += name + "\n";

  std::istringstream judged(testsupport::RunPython(kScript, input));
  // GetMimeType is only called between this start-up call and the FinalizeVKOZRLUtils call at the
  // end.
  InitializeVKOZRLUtils();
  std::string expected;
  for (const std::string& name : names) {
    ASSERT_TRUE(std::getline(judged, expected)) << name;
    // An empty answer means the system table lacks the extension, which would make the comparison
    // say nothing, so the test stops there.
    ASSERT_FALSE(expected.empty()) << name << ": no type in /etc/mime.types";
    EXPECT_EQ(rtl::StringToUtf8(TVKOZRLUtils::GetMimeType(rtl::Utf8ToString(name))), expected) << name;
  }
  FinalizeVKOZRLUtils();
}

}  // namespace
}  // namespace vkozrl
