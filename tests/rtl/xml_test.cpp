// The XML document: the tree as a DOM reads it, and hostile inputs refused with a clear error.
#include "rtl/Xml.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using rtl::EXMLParseError;
using rtl::String;
using rtl::TXMLDocument;
using rtl::TXMLNode;
using rtl::TXMLNodeType;

// Namespace declarations are left out of Attributes(). Name keeps the prefix and LocalName drops
// it. FindAttribute matches only the qualified name, so "href" finds nothing.
TEST(XmlDocument, KeepsNamesNamespacesAndAttributeOrder) {
  const auto doc = TXMLDocument::Parse(std::string_view(
      R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="2" id="a">)"
      R"(<use xlink:href="#g" x="1"/><p:q xmlns:p="urn:p"/></svg>)"));
  const TXMLNode& root = *doc->DocumentElement();
  EXPECT_EQ(root.NodeName(), u"svg");
  EXPECT_EQ(root.NamespaceURI(), u"http://www.w3.org/2000/svg");
  // Namespace declarations are not attributes; the others keep their order.
  ASSERT_EQ(root.Attributes().size(), 2u);
  EXPECT_EQ(root.Attributes()[0].Name, u"width");
  EXPECT_EQ(root.Attributes()[1].Name, u"id");
  const TXMLNode& use = root.Child(0);
  EXPECT_EQ(use.Attributes()[0].Name, u"xlink:href");
  EXPECT_EQ(use.Attributes()[0].LocalName, u"href");
  EXPECT_EQ(use.Attributes()[0].Prefix, u"xlink");
  EXPECT_EQ(use.Attributes()[0].NamespaceURI, u"http://www.w3.org/1999/xlink");
  EXPECT_EQ(use.FindAttribute(u"xlink:href")->Value, u"#g");
  EXPECT_EQ(use.FindAttribute(u"href"), nullptr);
  EXPECT_EQ(root.Child(1).NodeName(), u"p:q");
  EXPECT_EQ(root.Child(1).LocalName(), u"q");
  // A child index past the end throws EListError.
  EXPECT_THROW(root.Child(2), rtl::EListError);
}

// The internal DTD entity expands together with its character reference, so &#246; becomes ö in
// both the attribute and the text.
TEST(XmlDocument, TextCDataAndEntities) {
  const auto doc = TXMLDocument::Parse(
      String(u"<!DOCTYPE r [<!ENTITY who \"W&#246;rld\">]>\n<r a=\"x &amp; &who;\">"
             u"<t>1 &lt; 2 &who;!</t><s><![CDATA[.a{fill:red}]]></s><!-- gone --><e/> <u>\u00e9</u></r>"));
  const TXMLNode& root = *doc->DocumentElement();
  EXPECT_EQ(root.Attributes()[0].Value, u"x & W\u00f6rld");
  // The entity's text joins its neighbours in one text node.
  ASSERT_EQ(root.Child(0).ChildCount(), 1);
  EXPECT_EQ(root.Child(0).Child(0).NodeName(), u"#text");
  EXPECT_EQ(root.Child(0).NodeValue(), u"1 < 2 W\u00f6rld!");
  EXPECT_EQ(root.Child(1).Child(0).NodeType(), TXMLNodeType::ntCData);
  EXPECT_EQ(root.Child(1).NodeValue(), u".a{fill:red}");
  // The comment is dropped; the blank between <e/> and <u> stays a text node.
  EXPECT_EQ(root.Child(2).NodeName(), u"e");
  EXPECT_EQ(root.Child(2).NodeValue(), u"");
  EXPECT_EQ(root.Child(3).NodeValue(), u" ");
  EXPECT_EQ(root.Child(4).NodeValue(), u"\u00e9");
  EXPECT_EQ(root.Child(4).Line(), 2);
  // Xml() serialises the tree again and escapes "<" back to &lt;.
  EXPECT_NE(doc->Xml().find("<t>1 &lt; 2"), std::string::npos);
}

struct TBadCase {
  const char* Name;
  std::string Text;
  // A substring the error message must contain.
  const char* Cause;  // part of the message
};
void PrintTo(const TBadCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }

// 5000 levels of <a>: well formed, but deeper than the nesting limit.
std::string Nested(int ADepth) {
  std::string text;
  for (int i = 0; i < ADepth; ++i) text += "<a>";
  for (int i = 0; i < ADepth; ++i) text += "</a>";
  return text;
}

// l0 holds 15 characters, and each l1 to l9 holds ten references to the one before. So &l9;
// expands to 10^9 copies of l0, and it is used in both an attribute and the content.
std::string Laughs() {
  std::string text = "<!DOCTYPE l [<!ENTITY l0 \"lollollollollol\">";
  for (int i = 1; i < 10; ++i)
    text += "<!ENTITY l" + std::to_string(i) + " \"" + [&] {
      std::string refs;
      for (int k = 0; k < 10; ++k) refs += "&l" + std::to_string(i - 1) + ";";
      return refs;
    }() + "\">";
  return text + "]><r a=\"&l9;\">&l9;</r>";
}

class XmlRefuses : public testing::TestWithParam<TBadCase> {};

// The message must start with "XML: " (rfind at 0 returning 0 checks the prefix), contain " at
// line " and contain the row's cause.
TEST_P(XmlRefuses, WithALineAndACause) {
  try {
    TXMLDocument::Parse(std::string_view(GetParam().Text));
    // Reached only if Parse returned, which marks the case as failed.
    FAIL() << "parsed";
  } catch (const EXMLParseError& e) {
    const std::string message = e.what();
    EXPECT_EQ(message.rfind("XML: ", 0), 0u) << message;
    EXPECT_NE(message.find(" at line "), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().Cause), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlRefuses,
    testing::Values(TBadCase{"Empty", "", ""},
                    // Cut off inside an element.
                    TBadCase{"Truncated", "<svg><g>", ""}, TBadCase{"Mismatched", "<a>\n<b></a>", "line 2"},
                    TBadCase{"TwoRoots", "<a/><b/>", ""},
                    // An entity bomb ends in an error (libxml2's loop check or our budget).
                    TBadCase{"BillionLaughs", Laughs(), ""},
                    // libxml2's depth limit (256 without XML_PARSE_HUGE) is kept.
                    TBadCase{"DeepNesting", Nested(5000), ""}, TBadCase{"UndeclaredEntity", "<r>&nope;</r>", "nope"},
                    // A network entity is never fetched.
                    TBadCase{"NetworkEntity", "<!DOCTYPE r [<!ENTITY e SYSTEM \"http://127.0.0.1:9/x\">]><r>&e;</r>",
                             "&e;"}),
    [](const testing::TestParamInfo<TBadCase>& AInfo) { return std::string(AInfo.param.Name); });

// Either outcome passes, a parsed document or a parse error, as long as the file's contents appear
// in neither. EXPECT does not leave the test, so the temporary file is removed in both cases.
TEST(XmlDocument, NeverReadsAnExternalEntityFile) {
  const std::filesystem::path secret = std::filesystem::temp_directory_path() / "xml_test_secret.txt";
  std::ofstream(secret) << "SECRET";
  const std::string text = "<!DOCTYPE r [<!ENTITY e SYSTEM \"file://" + secret.string() + "\">]><r a=\"&e;\">&e;</r>";
  try {
    const auto doc = TXMLDocument::Parse(std::string_view(text));
    EXPECT_EQ(doc->Xml().find("SECRET"), std::string::npos);
  } catch (const EXMLParseError& e) {
    EXPECT_EQ(std::string(e.what()).find("SECRET"), std::string::npos);
  }
  std::filesystem::remove(secret);
}

TEST(XmlDocument, RefusesOversizedInput) {
  // The tags add 7 bytes to kMaxInputBytes, so the input is just over the limit.
  const std::string text = "<r>" + std::string(TXMLDocument::kMaxInputBytes, 'x') + "</r>";
  EXPECT_THROW(TXMLDocument::Parse(std::string_view(text)), EXMLParseError);
}

}  // namespace
