#include "windows/email-sender/MailtoLink.h"

#include <gtest/gtest.h>

#include "support/PrintFields.h"

namespace vkoemail {
namespace {

struct LinkCase {
  const char* name;
  rtl::String to, subject, body;
  rtl::String link;
};

void PrintTo(const LinkCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.name, ARow.to, ARow.subject, ARow.body);
}

class MailtoLinkTest : public testing::TestWithParam<LinkCase> {};

TEST_P(MailtoLinkTest, EncodesEachTextForTheLink) {
  const LinkCase& c = GetParam();
  EXPECT_EQ(MailtoLink(c.to, c.subject, c.body), c.link);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MailtoLinkTest,
    testing::Values(
        LinkCase{"Plain", u"someone@example.org", u"Hello", u"Hi", u"mailto:someone@example.org?Subject=Hello&Body=Hi"},
        // The header fields stay even when empty; the unreserved characters stand as they are.
        LinkCase{"Empty", u"", u"", u"", u"mailto:?Subject=&Body="},
        LinkCase{"Unreserved", u"a.b-c_d~e@x.example", u"", u"", u"mailto:a.b-c_d~e@x.example?Subject=&Body="},
        // "&" and "=" would start another field, "+" would read as a blank in forms, "%" as an
        // escape, "#" as a fragment: all are encoded, as is the blank.
        LinkCase{"Delimiters", u"x@example.org", u"a&b=c+d%e#f?g", u"",
                 u"mailto:x@example.org?Subject=a%26b%3Dc%2Bd%25e%23f%3Fg&Body="},
        // Every line break of the body becomes CR LF; in the subject they are kept as given.
        LinkCase{"LineBreaks", u"", u"1\n2", u"1\n2\r\n3\r4\n\n",
                 u"mailto:?Subject=1%0A2&Body=1%0D%0A2%0D%0A3%0D%0A4%0D%0A%0D%0A"},
        // UTF-8, each byte encoded: two, three and four bytes.
        LinkCase{"NonAscii", u"", u"\u00E4\u20AC\U0001F600", u"", u"mailto:?Subject=%C3%A4%E2%82%AC%F0%9F%98%80&Body="},
        // Only the last "@" parts the address; one inside a quoted local part is encoded.
        LinkCase{"QuotedLocalPart", u"\"not@me\"@example.org", u"", u"",
                 u"mailto:%22not%40me%22@example.org?Subject=&Body="},
        // A second recipient or a header cannot be smuggled in through the address.
        LinkCase{"AddressDelimiters", u"a@b.example,c@d.example?Bcc=e@f.example", u"", u"",
                 u"mailto:a%40b.example%2Cc%40d.example%3FBcc%3De@f.example?Subject=&Body="}),
    [](const testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

TEST(MailtoLink, ALoneSurrogateGivesNoLink) {
  const rtl::String lone(1, char16_t(0xDC00));
  EXPECT_EQ(MailtoLink(lone, u"", u""), std::nullopt);
  EXPECT_EQ(MailtoLink(u"", u"a" + lone, u""), std::nullopt);
  EXPECT_EQ(MailtoLink(u"", u"", rtl::String(1, char16_t(0xD800)) + u"b"), std::nullopt);
}

}  // namespace
}  // namespace vkoemail
