// python3's json module reads the state documents: as captured, and as Optimize rewrites them.
#include <gtest/gtest.h>

#include "StateTesting.h"
#include "support/Python.h"

namespace vkozrl::statetest {
namespace {

using StateDocumentOracle = StateFixture;

// One line per document: each entry as name(parent) with its members in order, or {} for an
// entry left empty; the document must be an object with exactly "components" and each entry
// an object of at most one member.
const char kScript[] = R"(
import json, sys
for line in sys.stdin.read().split('\n'):
    if not line:
        continue
    doc = json.loads(line)
    assert list(doc.keys()) == ['components'], doc.keys()
    out = []
    for entry in doc['components']:
        assert isinstance(entry, dict) and len(entry) <= 1, entry
        if not entry:
            out.append('{}')
            continue
        (name, value), = entry.items()
        assert isinstance(value, dict)
        members = ','.join(value.keys())
        if 'content' in value:
            assert isinstance(value['content'], dict)
        out.append('%s(%s)[%s]' % (name, value.get('parent', '-'), members))
    print(' '.join(out))
)";

TEST_F(StateDocumentOracle, PythonReadsCapturedAndOptimizedDocuments) {
  TBox* panel = Box(u"Panel");
  TBox* box = Box(u"Größe", panel, u"quote \" backslash \\ tab \t line\n");
  auto* loose = rtl::New<TBox>(Form.get());
  loose->SetName(u"Loose");
  Capture();
  box->Text = u"two";
  box->SetParent(Form.get());
  Capture();
  std::string input;
  auto add = [&](const String& ADocument) {
    const std::string line = Utf8(ADocument);
    ASSERT_EQ(line.find('\n'), std::string::npos);
    input += line + "\n";
  };
  for (TVKOZRLStateManagerItem* state : *Manager->States()) add(state->Content());
  Manager->Optimize();
  for (TVKOZRLStateManagerItem* state : *Manager->States()) add(state->Content());
  const std::string expected =
      // As captured: content then parent; the form's name as the parent of its own controls,
      // the empty name for a control without parent.
      "Panel(Form1)[content,parent] Größe(Panel)[content,parent] Loose()[content,parent]\n"
      "Panel(Form1)[content,parent] Größe(Form1)[content,parent] Loose()[content,parent]\n"
      // Optimized: only what differs is left; entries that lost everything stay as {}.
      "{} Größe(Panel)[content,parent] {}\n"
      "{} Größe(Form1)[content,parent] {}\n";
  EXPECT_EQ(testsupport::RunPython(kScript, input), expected);
}

}  // namespace
}  // namespace vkozrl::statetest
