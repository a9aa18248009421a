// Style files judged by python3's json module: a form's style and a combined style as the
// manager writes them are plain JSON in UTF-8 without byte-order mark, with the form colour,
// the entries' classes and their values where the manager put them.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "components/FMX.VKOZRLStyles.h"
#include "platform/ui/Forms.h"
#include "rtl/StringList.h"
#include "rtl/Utf8.h"
#include "support/Python.h"
#include "support/StyledControls.h"
#include "support/TempDir.h"

namespace vkozrl {
namespace {

constexpr char kReader[] =
    "import json, sys\n"
    "for name in sys.stdin.read().split():\n"
    "    data = open(name, 'rb').read()\n"
    "    assert not data.startswith(b'\\xef\\xbb\\xbf'), 'byte-order mark'\n"
    "    doc = json.loads(data.decode('utf-8'))\n"
    "    print(doc['FormColor'], ' '.join(e['$type'] for e in doc['Styles']),\n"
    "          ' '.join(str(e.get('Fill', {}).get('Color')) for e in doc['Styles']))\n";

TEST(StylesOracle, WrittenStylesArePlainJSON) {
  std::unique_ptr<fmx::TForm> form(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
  form->Fill().Color = 0xFFFFFFFE;
  auto* styled = rtl::New<styletest::TStyledControl>(form.get());
  styled->Fill()->SetColor(0xFF0077BE);
  styled->Font()->SetFamily(u"Grüße \"Sans\"");  // escapes and non-ASCII text
  rtl::New<styletest::TOtherControl>(form.get())->Fill()->SetColor(0xFFBE7700);
  TVKOZRLStylesManager manager;
  manager.SetStyleForm(form.get());

  const testsupport::TempDir dir;
  const std::string formFile = dir.File("form.style"), combinedFile = dir.File("combined.json");
  manager.SaveStyleToFile(rtl::Utf8ToString(formFile));
  rtl::TStringList combined;
  combined.SetText(
      manager.CombineStyles({manager.GetStyleFromForm(),
                             uR"({"FormColor":"#3B3B3B","Styles":[{"$type":"TExtra","Fill":{"Color":"#000000"}}]})"}));
  combined.SaveToFile(rtl::Utf8ToString(combinedFile));  // as the styles editor saves it

  EXPECT_EQ(testsupport::RunPython(kReader, formFile + "\n" + combinedFile),
            "#FFFFFE TStyledControl TOtherControl #0077BE #BE7700\n"
            "#3B3B3B TStyledControl TOtherControl TExtra #0077BE #BE7700 #000000\n");
}

}  // namespace
}  // namespace vkozrl
