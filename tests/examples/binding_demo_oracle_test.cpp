// python3's sqlite3 module reads the database the binding demo wrote.
#include <gtest/gtest.h>

#include "examples/BindingDemo.h"
#include "examples/GalleryFixture.h"
#include "support/Python.h"
#include "support/TempDir.h"

namespace vkozrl::gallery {
namespace {

// Each suite starts and stops the library's utils, types and drawing back ends.
class BindingDemoOracle : public GalleryFixture<> {};

TEST_F(BindingDemoOracle, SqliteReadsTheEditedRow) {
  const testsupport::TempDir folder;
  const TBindingDemoOutput demo = RunBindingDemo(folder.Path());
  // The database path comes on stdin; the script checks the file's integrity, then prints each row
  // in insertion order.
  const std::string rows = testsupport::RunPython(
      "import sqlite3, sys\n"
      "db = sqlite3.connect(sys.stdin.read().strip())\n"
      "print(db.execute('PRAGMA integrity_check').fetchone()[0])\n"
      "for name, age, color in db.execute('SELECT name, age, color FROM people ORDER BY rowid'):\n"
      "    print(name, age, color)\n",
      demo.DatabaseFile.string());
  // The second record, Bea, carries the edited name; its other fields and the other rows stay as
  // written.
  EXPECT_EQ(rows, "ok\nAnn 34 #1E90FF\nBea Edited 28 #FFA500\nCy 45 #90EE90\nDee 51 #FF69B4\nEve 23 #FFD700\n");
}

}  // namespace
}  // namespace vkozrl::gallery
