#pragma once
// Checks for the saves that write a whole file: a save puts a new file in the old one's
// place instead of rewriting it, and a save that fails leaves the old file as it was. Both
// also require that nothing else is left in the folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace testsupport {

// Saves to the file at APath.
using TSaveToPath = std::function<void(const std::string& APath)>;

inline const std::string kOldFileBytes = "the old content";

inline std::vector<std::string> FolderEntries(const std::string& AFolder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(AFolder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

inline mode_t PermissionsOf(const std::string& APath) {
  struct stat info {};
  return ::stat(APath.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Saves over an existing file of mode 0640 that has a second name: the second name must
// keep the old bytes (a rewrite in place would change them), the saved name must hold new
// bytes with the old mode, and no temporary file may stay.
inline testing::AssertionResult SaveReplacesTheFile(const TSaveToPath& ASave, const std::string& AName = "target") {
  TempDir dir;
  const std::string path = dir.File(AName);
  WriteFileBytes(path, kOldFileBytes);
  ::chmod(path.c_str(), 0640);
  std::filesystem::create_hard_link(path, dir.File("second-name"));
  ASave(path);
  if (ReadFileBytes(dir.File("second-name")) != kOldFileBytes)
    return testing::AssertionFailure() << "the old file was rewritten in place";
  if (ReadFileBytes(path) == kOldFileBytes) return testing::AssertionFailure() << "nothing was saved";
  if (const mode_t mode = PermissionsOf(path); mode != 0640) {
    std::ostringstream octal;
    octal << std::oct << mode;
    return testing::AssertionFailure() << "mode " << octal.str() << " instead of 640";
  }
  std::vector<std::string> expected = {"second-name", AName};
  std::sort(expected.begin(), expected.end());
  if (FolderEntries(dir.Path()) != expected)
    return testing::AssertionFailure() << "the folder holds " << testing::PrintToString(FolderEntries(dir.Path()));
  return testing::AssertionSuccess();
}

// A save over an existing file that raises E must leave the file's bytes and mode as they
// were and nothing else in the folder.
template <class E>
testing::AssertionResult FailedSaveKeepsTheFile(const TSaveToPath& ASave, const std::string& AName = "target") {
  TempDir dir;
  const std::string path = dir.File(AName);
  WriteFileBytes(path, kOldFileBytes);
  ::chmod(path.c_str(), 0640);
  try {
    ASave(path);
    return testing::AssertionFailure() << "the save did not fail";
  } catch (const E&) {
  }
  if (ReadFileBytes(path) != kOldFileBytes) return testing::AssertionFailure() << "the old file was damaged";
  if (PermissionsOf(path) != 0640) return testing::AssertionFailure() << "the old file's mode changed";
  if (FolderEntries(dir.Path()) != std::vector<std::string>{AName})
    return testing::AssertionFailure() << "the folder holds " << testing::PrintToString(FolderEntries(dir.Path()));
  return testing::AssertionSuccess();
}

}  // namespace testsupport
