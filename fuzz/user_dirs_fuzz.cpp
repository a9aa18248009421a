// user-dirs.dirs text: the input as the configuration file. Reading never fails, and a folder
// it finds is absolute: the home folder or a path from the root.
#include <string_view>

#include "FuzzSupport.h"
#include "rtl/StandardPaths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const std::string_view config(reinterpret_cast<const char*>(AData), ASize);
  const std::optional<rtl::String> folder = rtl::UserDirFromConfig(config, "XDG_DOCUMENTS_DIR", u"/home/ann");
  if (folder && !folder->starts_with(u"/")) fuzzing::Finding();
  return 0;
}
