// python3's base64 and urllib.parse judge our Base64 and URL encodings.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/Utf8.h"
#include "support/Python.h"

namespace vkozrl {
namespace {

using rtl::TBytes;
using U = TVKOZRLUtils;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every length from 0 to 70 (all three remainders, many times) and a few larger ones,
// filled with random bytes so that "+" and "/" turn up.
std::vector<std::string> ByteSamples() {
  std::mt19937 random(4648);
  std::vector<std::string> samples;
  for (size_t length : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 31, 32, 33, 57, 70, 1000, 4097}) {
    std::string bytes(length, '\0');
    for (char& b : bytes) b = char(random() & 0xFF);
    samples.push_back(bytes);
  }
  return samples;
}

// Python prints its standard and URL-safe (padding stripped) encodings of each sample;
// ours must be the same, and decoding python's must give the sample back.
TEST(Base64Oracle, PythonAgreesOnBothForms) {
  const std::vector<std::string> samples = ByteSamples();
  std::string input;
  for (const std::string& bytes : samples) input += testsupport::HexOf(bytes) + "\n";
  const std::string script = R"(
import base64, sys
for line in sys.stdin.read().split('\n')[:-1]:
    b = bytes.fromhex(line)
    print(base64.b64encode(b).decode() or '-', base64.urlsafe_b64encode(b).rstrip(b'=').decode() or '-')
)";
  const std::vector<std::string> answers = Lines(testsupport::RunPython(script, input));
  ASSERT_EQ(answers.size(), samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    std::istringstream line(answers[i]);
    std::string standard, url;
    line >> standard >> url;
    if (url == "-") url.clear();
    if (standard == "-") standard.clear();
    const TBytes bytes(samples[i].begin(), samples[i].end());
    SCOPED_TRACE("sample length " + std::to_string(bytes.size()));
    EXPECT_EQ(rtl::StringToUtf8(U::Encode64(bytes, false)), standard);
    EXPECT_EQ(rtl::StringToUtf8(U::Encode64(bytes, true)), url);
    EXPECT_EQ(U::Decode64ToBytes(rtl::Utf8ToString(url), true), bytes);
    EXPECT_EQ(U::Decode64ToBytes(rtl::Utf8ToString(standard), false), bytes);
  }
}

// Texts with every ASCII character, Latin-1, other planes and random mixes.
std::vector<rtl::String> TextSamples() {
  std::vector<rtl::String> samples;
  rtl::String ascii, latin1;
  for (char16_t c = 0; c < 0x80; ++c) ascii += c;
  for (char16_t c = 0x80; c < 0x100; ++c) latin1 += c;
  samples = {ascii, latin1, u"\u0100\u07ff\u0800\u65e5\u672c\ufffd\uffff", u"\U0001F600\U0010FFFF x"};
  std::mt19937 random(3986);
  const std::vector<rtl::String> pool = {u"a", u"Z", u"0",      u"9",      u"-",      u".",      u"_",
                                         u"~", u" ", u"%",      u"+",      u"/",      u"?",      u"#",
                                         u"&", u"=", u"\u00e9", u"\u00ff", u"\u0394", u"\u65e5", u"\U0001F600"};
  for (int n = 0; n < 20; ++n) {
    rtl::String text;
    for (int k = 0; k < 30; ++k) text += pool[random() % pool.size()];
    samples.push_back(text);
  }
  return samples;
}

// Python's quote (with "~" escaped as well, which it leaves alone) must give our
// encoding; python's unquote of our encoding and of a lower-case escaped form must give
// the text; our decoding of python's lower-case form must give it too.
TEST(URLOracle, PythonAgreesOnEncodingAndDecoding) {
  const std::vector<rtl::String> samples = TextSamples();
  std::string input;
  for (const rtl::String& text : samples)
    input += testsupport::HexOf(rtl::StringToUtf8(text)) + " " + rtl::StringToUtf8(U::URLEncode(text)) + "\n";
  const std::string script = R"(
import re, sys, urllib.parse
for line in sys.stdin.read().split('\n')[:-1]:
    hex_text, ours = line.split(' ')
    text = bytes.fromhex(hex_text).decode('utf-8')
    quoted = urllib.parse.quote(text, safe='').replace('~', '%7E')
    lower = re.sub('%[0-9A-F]{2}', lambda m: m.group().lower(), quoted)
    same = urllib.parse.unquote(ours, errors='strict') == text == urllib.parse.unquote(lower)
    print(quoted or '-', lower or '-', 'same' if same else 'different')
)";
  const std::vector<std::string> answers = Lines(testsupport::RunPython(script, input));
  ASSERT_EQ(answers.size(), samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    std::istringstream line(answers[i]);
    std::string quoted, lower, verdict;
    line >> quoted >> lower >> verdict;
    if (quoted == "-") quoted.clear();
    if (lower == "-") lower.clear();
    SCOPED_TRACE("sample " + std::to_string(i));
    EXPECT_EQ(rtl::StringToUtf8(U::URLEncode(samples[i])), quoted);
    EXPECT_EQ(verdict, "same");
    EXPECT_EQ(U::URLDecode(rtl::Utf8ToString(lower), false), samples[i]);
  }
}

// Escapes that are no valid UTF-8: python's decoder with replacement characters is the
// judge of how many U+FFFD each broken sequence gives.
TEST(URLOracle, BrokenUTF8EscapesReadLikePython) {
  const std::vector<std::string> samples = {"%FF%FEa",      "%E6%97x",      "%C0%AF", "%ED%A0%80",
                                            "%F4%90%80%80", "%E6%97%A5%E6", "a%80b",  "%F0%9F%98"};
  std::string input;
  for (const std::string& text : samples) input += text + "\n";
  const std::string script = R"(
import sys, urllib.parse
for line in sys.stdin.read().split('\n')[:-1]:
    print(urllib.parse.unquote(line, errors='replace').encode('utf-16-le').hex())
)";
  const std::vector<std::string> answers = Lines(testsupport::RunPython(script, input));
  ASSERT_EQ(answers.size(), samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    const rtl::String decoded = U::URLDecode(rtl::Utf8ToString(samples[i]), false);
    EXPECT_EQ(testsupport::HexOf(decoded), answers[i]) << samples[i];
  }
}

}  // namespace
}  // namespace vkozrl
