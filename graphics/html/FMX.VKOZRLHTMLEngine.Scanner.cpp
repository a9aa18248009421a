// The markup of the HTML engine read into text, entity and tag tokens.
#include <string_view>

#include "graphics/html/FMX.VKOZRLHTMLEngine.Markup.h"

namespace vkozrl::htmlengine {

using rtl::Char;
using rtl::String;

namespace {

bool IsAsciiLetter(Char c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsAsciiDigit(Char c) { return c >= u'0' && c <= u'9'; }
bool IsBlank(Char c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f'; }
Char AsciiLower(Char c) { return c >= u'A' && c <= u'Z' ? Char(c + (u'a' - u'A')) : c; }

// The length of the entity of the table at AMarkup[APos] (an "&"), 0 when none is there; its
// character goes to ACharacter. The rows without "&" are read after one; a row without a
// closing ";" also takes one that follows.
size_t ReadEntity(std::u16string_view AMarkup, size_t APos, String& ACharacter) {
  for (const TVKOZRLMarkupEntity& row : MarkupEntities()) {
    const size_t from = row.Text.front() == u'&' ? APos : APos + 1;
    if (AMarkup.substr(from).starts_with(row.Text)) {
      size_t end = from + row.Text.size();
      if (row.Text.back() != u';' && end < AMarkup.size() && AMarkup[end] == u';') ++end;
      ACharacter = row.Character;
      return end - APos;
    }
  }
  return 0;
}

String DecodeEntities(std::u16string_view AText) {
  String result;
  for (size_t i = 0; i < AText.size();) {
    String character;
    const size_t length = AText[i] == u'&' ? ReadEntity(AText, i, character) : 0;
    if (length == 0) {
      result += AText[i++];
    } else {
      result += character;
      i += length;
    }
  }
  return result;
}

enum class TTagRead { Tag, NoTag, Unterminated };

// Reads the tag at AMarkup[APos] (a "<") up to its ">", setting AEnd after it.
TTagRead ReadTag(const String& AMarkup, size_t APos, THTMLTag& ATag, size_t& AEnd) {
  const size_t n = AMarkup.size();
  size_t i = APos + 1;
  ATag.Closing = i < n && AMarkup[i] == u'/';
  if (ATag.Closing) ++i;
  if (i >= n || !IsAsciiLetter(AMarkup[i])) return TTagRead::NoTag;
  while (i < n && (IsAsciiLetter(AMarkup[i]) || IsAsciiDigit(AMarkup[i]))) ATag.Name += AsciiLower(AMarkup[i++]);
  auto skipBlanks = [&] {
    while (i < n && IsBlank(AMarkup[i])) ++i;
  };
  for (;;) {
    while (i < n && (IsBlank(AMarkup[i]) || AMarkup[i] == u'/')) ++i;
    if (i >= n) return TTagRead::Unterminated;
    if (AMarkup[i] == u'>') {
      AEnd = i + 1;
      return TTagRead::Tag;
    }
    THTMLAttribute attribute;
    while (i < n && !IsBlank(AMarkup[i]) && AMarkup[i] != u'=' && AMarkup[i] != u'>' && AMarkup[i] != u'/')
      attribute.Name += AsciiLower(AMarkup[i++]);
    skipBlanks();
    if (i < n && AMarkup[i] == u'=') {
      ++i;
      skipBlanks();
      size_t from = i, to;
      if (i < n && (AMarkup[i] == u'"' || AMarkup[i] == u'\'')) {
        to = AMarkup.find(AMarkup[i], ++from);
        if (to == String::npos) return TTagRead::Unterminated;
        i = to + 1;
      } else {
        while (i < n && !IsBlank(AMarkup[i]) && AMarkup[i] != u'>') ++i;
        to = i;
      }
      attribute.Value = DecodeEntities(std::u16string_view(AMarkup).substr(from, to - from));
    }
    ATag.Attributes.push_back(std::move(attribute));
  }
}

}  // namespace

String THTMLTag::Attribute(const String& AName) const {
  for (const THTMLAttribute& attribute : Attributes)
    if (attribute.Name == AName) return attribute.Value;
  return String();
}

void ScanMarkup(const String& AMarkup, const std::function<void(const THTMLToken&)>& AVisit) {
  size_t textStart = 0;
  auto endText = [&](size_t AEnd) {
    if (AEnd > textStart) {
      THTMLToken text;
      text.Start = textStart;
      text.End = AEnd;
      text.Text = AMarkup.substr(textStart, AEnd - textStart);
      AVisit(text);
    }
  };
  // A tag that does not end (no ">", or a quote that does not close) leaves the rest as
  // text: trying again at every later "<" would take quadratic time.
  bool tagsEnd = true;
  for (size_t i = 0; i < AMarkup.size();) {
    THTMLToken token;
    token.Start = i;
    size_t length = 0;
    if (AMarkup[i] == u'&') {
      token.Kind = THTMLToken::tkEntity;
      length = ReadEntity(AMarkup, i, token.Text);
    } else if (AMarkup[i] == u'<' && tagsEnd) {
      token.Kind = THTMLToken::tkTag;
      size_t end = 0;
      const TTagRead read = ReadTag(AMarkup, i, token.Tag, end);
      if (read == TTagRead::Tag) length = end - i;
      if (read == TTagRead::Unterminated) {
        tagsEnd = false;
        token.Kind = THTMLToken::tkUnendedTag;
        token.Tag = THTMLTag();
        token.Text = u"<";
        length = 1;
      }
    }
    if (length == 0) {
      ++i;
      continue;
    }
    endText(i);
    token.End = i + length;
    AVisit(token);
    i = textStart = token.End;
  }
  endText(AMarkup.size());
}

}  // namespace vkozrl::htmlengine
