// Links of MailtoLink read back by python3's urllib.parse: every text arrives unchanged (the
// body with CR LF line breaks) and nothing but the recipient and the two fields.
#include <gtest/gtest.h>

#include <vector>

#include "MailtoJudge.h"
#include "rtl/Utf8.h"
#include "windows/email-sender/MailtoLink.h"

namespace vkoemail {
namespace {

struct TLinkMessage {
  rtl::String To, Subject, Body, BodyRead;  // BodyRead: the body as the link carries it
};

TEST(MailtoLinkOracle, PythonReadsBackEveryText) {
  const std::vector<TLinkMessage> messages{
      {u"someone@example.org", u"Hello", u"Hi there", u"Hi there"},
      // The delimiters of URIs, forms and the shell.
      {u"x@example.org", u"a&b=c?d#e%f+g/h;i,j:k@l", u"$(id) `id` 'q' \"dq\" \\ <>|*",
       u"$(id) `id` 'q' \"dq\" \\ <>|*"},
      {u"x@example.org", u"%41 %zz %", u"+ + +", u"+ + +"},
      // Line breaks of every kind, tabs and controls.
      {u"", u"", u"1\n2\r\n3\r4\t5\x01\x7F", u"1\r\n2\r\n3\r\n4\t5\x01\x7F"},
      // Text beyond ASCII: Latin, the euro sign, Cyrillic, CJK, an emoji, a combining mark.
      {u"j\u00FCrgen@b\u00FCcher.example", u"Gr\u00FC\u00DFe \u20AC \u0416 \u4E2D", u"\U0001F600 e\u0301",
       u"\U0001F600 e\u0301"},
      // Addresses with an "@", a comma or a "?" in a quoted local part.
      {u"\"not@me\"@example.org", u"", u"", u""},
      {u"\"a,b?c=d&e\"@example.org", u"", u"", u""},
      {u"", u"", u"", u""}};
  std::vector<std::string> links;
  for (const TLinkMessage& m : messages)
    links.push_back(rtl::StringToUtf8(MailtoLink(m.To, m.Subject, m.Body).value()));
  const std::vector<testsupport::TJudgedLink> judged = testsupport::JudgeMailtoLinks(links);
  ASSERT_EQ(judged.size(), messages.size());
  for (std::size_t i = 0; i < messages.size(); ++i) {
    SCOPED_TRACE(links[i]);
    EXPECT_TRUE(judged[i].WellFormed);
    EXPECT_EQ(judged[i].Scheme, "mailto");
    EXPECT_EQ(judged[i].To, messages[i].To);
    EXPECT_EQ(judged[i].Fields, (std::vector<std::pair<rtl::String, rtl::String>>{{u"Subject", messages[i].Subject},
                                                                                  {u"Body", messages[i].BodyRead}}));
  }
}

}  // namespace
}  // namespace vkoemail
