// python3's json module reads what the persistence writes, with the values we meant.
#include <gtest/gtest.h>

#include "persistence/FMX.VKOZRLPersistence.h"
#include "rtl/Utf8.h"
#include "support/PersistedObjects.h"
#include "support/Python.h"

namespace vkozrl {
namespace {

TEST(PersistenceOracle, PythonReadsTheDocumentWithItsValues) {
  persistencetest::RegisterJSONClasses();
  std::unique_ptr<rtl::TComponent> owner(rtl::New<rtl::TComponent>(nullptr));
  persistencetest::TJSONShape* shape = persistencetest::MakeFilledShape(owner.get());
  // The script prints the chosen members on one line so that a single string comparison checks
  // them all. Caption is escaped so that its non-ASCII text compares as ASCII.
  const std::string script = R"(
import json, sys
d = json.loads(sys.stdin.buffer.read().decode('utf-8'))
print(d['$type'], d['Big'], repr(d['Ratio']), d['Caption'].encode('unicode_escape').decode(),
      d['Color'], d['Fill']['$type'], d['Items'][0]['Link'], d['Numbers'], d['Mark'] == '\u00e9', d['OnChange'])
)";
  const std::string answer = testsupport::RunPython(script, rtl::StringToUtf8(TVKOZRLPersistence::SaveToText(shape)));
  // Big arrives as an exact Python int beyond the 2^53 that a double holds exactly. Ratio keeps
  // its shortest form 0.1. OnChange's null reads as None.
  EXPECT_EQ(answer,
            "TJSONShape -9007199254740993 0.1 Gr\\xfc\\xdfe \"quoted\"\\n\\u20ac #80FF8000 TVKOZRLGraphicsFill Buddy1 "
            "[7, -2147483648] True None\n");
}

}  // namespace
}  // namespace vkozrl
