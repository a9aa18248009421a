// python3's json module judges our escapes and our document writer.
#include <gtest/gtest.h>

#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/Utf8.h"
#include "support/Python.h"

namespace vkozrl {
namespace {

using U = TVKOZRLUtils;

// Every 16-bit code in a few ranges, including all control characters and lone
// surrogates; python reads each escaped line as a JSON string and writes back the
// UTF-16 code units it got, which must be the original ones.
TEST(JSONEscapeOracle, PythonReadsEscapedTextAsTheOriginal) {
  std::string lines;
  std::vector<rtl::String> originals;
  for (unsigned start : {0x0u, 0x20u, 0x7Fu, 0xD7FFu, 0xDBFFu, 0xFFF0u}) {
    rtl::String text;
    for (unsigned c = start; c < start + 40 && c <= 0xFFFF; ++c) text += static_cast<rtl::Char>(c);
    originals.push_back(text);
    lines += "\"" + rtl::StringToUtf8(U::EscapeString(text)) + "\"\n";
  }
  const std::string script = R"(
import json, sys
for line in sys.stdin:
    s = json.loads(line)
    print(s.encode('utf-16-le', 'surrogatepass').hex())
)";
  std::istringstream answers(testsupport::RunPython(script, lines));
  for (const rtl::String& original : originals) {
    std::string hex;
    answers >> hex;
    std::string expected;
    char buf[5];
    for (rtl::Char c : original) {
      snprintf(buf, sizeof buf, "%02x%02x", c & 0xFF, c >> 8);
      expected += buf;
    }
    EXPECT_EQ(hex, expected);
  }
}

TEST(JSONWriterOracle, PythonParsesOurDocumentsToTheSameValues) {
  const rtl::String source =
      u"{\"s\":\"a\\\"b\\\\c\\n\\u0001\u00e9\U0001F600\",\"n\":[-1.5e3,0,12345678901234567890],"
      u"\"t\":true,\"f\":false,\"z\":null,\"o\":{\"\":{}}}";
  const auto doc = U::ParseJSON(source);
  ASSERT_NE(doc, nullptr);
  const std::string script = R"(
import json, sys
a, b, c = [json.loads(line) for line in sys.stdin.read().split('\n')[:3]]
print('same' if a == b == c else 'different')
)";
  const std::string input = rtl::StringToUtf8(source) + "\n" + rtl::StringToUtf8(doc->ToString()) + "\n" +
                            rtl::StringToUtf8(doc->ToJSON()) + "\n";
  EXPECT_EQ(testsupport::RunPython(script, input), "same\n");
}

}  // namespace
}  // namespace vkozrl
