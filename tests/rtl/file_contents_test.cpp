// Reading whole files: their bytes, and nothing (never an exception) when the file cannot be
// opened or fails to read after it was opened.
#include "rtl/FileContents.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "support/TempDir.h"

namespace rtl {
namespace {

TEST(FileContents, GivesEveryByteOfFilesOfAnySize) {
  testsupport::TempDir folder;
  std::string large(100000, '\0');
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = char(i * 7 % 256);
  for (const std::string& bytes : {std::string(), std::string("a\0b", 3), large}) {
    testsupport::WriteFileBytes(folder.File("f"), bytes);
    EXPECT_EQ(ReadFileContents(folder.File("f")), bytes);
  }
}

TEST(FileContents, ProcFilesAreReadToTheirEndThoughTheyReportNoSize) {
  const std::optional<std::string> stat = ReadFileContents("/proc/self/stat");
  ASSERT_TRUE(stat);
  EXPECT_TRUE(stat->starts_with(std::to_string(getpid()) + " ("));
}

TEST(FileContents, WhatCannotBeOpenedOrReadGivesNothing) {
  testsupport::TempDir folder;
  testsupport::WriteFileBytes(folder.File("f"), "x");
  std::filesystem::create_directory(folder.File("d"));
  // A folder opens but fails to read, as a /proc file does once its process has ended.
  for (const std::string& path : {folder.File("missing"), folder.File("d"), folder.File("f") + std::string("\0", 1)})
    EXPECT_EQ(ReadFileContents(path), std::nullopt) << path;
}

}  // namespace
}  // namespace rtl
