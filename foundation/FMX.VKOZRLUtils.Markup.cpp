// Markup and text search functions of TVKOZRLUtils: HTML detection, tag stripping and the
// escapes of the fixed entity table.
#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "foundation/FMX.VKOZRLUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringFunctions.h"

namespace vkozrl {
namespace {

using rtl::Char;
using rtl::Integer;

struct TEntityRow {
  std::u16string_view entity;
  std::u16string_view character;
};

// The rows in their fixed order. Rows 0-3 carry no "&"; the space (not U+00A0) stands
// behind "&nbsp;"; "&Otilde" and "&middot" have no closing semicolon; "&sect;" and
// "&para;" repeat, so only their first rows are used for escaping.
constexpr TEntityRow kEntityRows[kHTMLEntityCount] = {
    {u"amp;", u"&"},          {u"lt;", u"<"},           {u"gt;", u">"},           {u"quot;", u"\""},
    {u"&nbsp;", u" "},        {u"&eacute;", u"\u00E9"}, {u"&egrave;", u"\u00E8"}, {u"&euml;", u"\u00EB"},
    {u"&ecirc;", u"\u00EA"},  {u"&oacute;", u"\u00F3"}, {u"&ograve;", u"\u00F2"}, {u"&ouml;", u"\u00F6"},
    {u"&ocirc;", u"\u00F4"},  {u"&iacute;", u"\u00ED"}, {u"&igrave;", u"\u00EC"}, {u"&iuml;", u"\u00EF"},
    {u"&icirc;", u"\u00EE"},  {u"&uacute;", u"\u00FA"}, {u"&ugrave;", u"\u00F9"}, {u"&uuml;", u"\u00FC"},
    {u"&ucirc;", u"\u00FB"},  {u"&aacute;", u"\u00E1"}, {u"&agrave;", u"\u00E0"}, {u"&auml;", u"\u00E4"},
    {u"&acirc;", u"\u00E2"},  {u"&Eacute;", u"\u00C9"}, {u"&Egrave;", u"\u00C8"}, {u"&Euml;", u"\u00CB"},
    {u"&Ecirc;", u"\u00CA"},  {u"&Oacute;", u"\u00D3"}, {u"&Ograve;", u"\u00D2"}, {u"&Ouml;", u"\u00D6"},
    {u"&Ocirc;", u"\u00D4"},  {u"&Iacute;", u"\u00CD"}, {u"&Igrave;", u"\u00CC"}, {u"&Iuml;", u"\u00CF"},
    {u"&Icirc;", u"\u00CE"},  {u"&Uacute;", u"\u00DA"}, {u"&Ugrave;", u"\u00D9"}, {u"&Uuml;", u"\u00DC"},
    {u"&Ucirc;", u"\u00DB"},  {u"&Aacute;", u"\u00C1"}, {u"&Agrave;", u"\u00C0"}, {u"&Auml;", u"\u00C4"},
    {u"&Acirc;", u"\u00C2"},  {u"&ccedil;", u"\u00E7"}, {u"&Ccedil;", u"\u00C7"}, {u"&oslash;", u"\u00F8"},
    {u"&Oslash;", u"\u00D8"}, {u"&aring;", u"\u00E5"},  {u"&Aring;", u"\u00C5"},  {u"&copy;", u"\u00A9"},
    {u"&reg;", u"\u00AE"},    {u"&euro;", u"\u20AC"},   {u"&laquo;", u"\u00AB"},  {u"&raquo;", u"\u00BB"},
    {u"&atilde;", u"\u00E3"}, {u"&Atilde;", u"\u00C3"}, {u"&otilde;", u"\u00F5"}, {u"&Otilde", u"\u00D5"},
    {u"&trade;", u"\u2122"},  {u"&sect;", u"\u00A7"},   {u"&para;", u"\u00B6"},   {u"&szlig;", u"\u00DF"},
    {u"&pound;", u"\u00A3"},  {u"&#36;", u"$"},         {u"&sect;", u"\u00A7"},   {u"&permil;", u"\u2030"},
    {u"&para;", u"\u00B6"},   {u"&#39;", u"'"},         {u"&yen;", u"\u00A5"},    {u"&curren;", u"\u00A4"},
    {u"&cent;", u"\u00A2"},   {u"&plusmn;", u"\u00B1"}, {u"&iexcl;", u"\u00A1"},  {u"&deg;", u"\u00B0"},
    {u"&#x00FD;", u"\u00FD"}, {u"&#221;", u"\u00DD"},   {u"&frac14;", u"\u00BC"}, {u"&frac12;", u"\u00BD"},
    {u"&frac34;", u"\u00BE"}, {u"&AElig;", u"\u00C6"},  {u"&aelig;", u"\u00E6"},  {u"&Ntilde;", u"\u00D1"},
    {u"&ntilde;", u"\u00F1"}, {u"&ETH;", u"\u00D0"},    {u"&acute;", u"\u00B4"},  {u"&micro;", u"\u00B5"},
    {u"&para;", u"\u00B6"},   {u"&middot", u"\u00B7"},  {u"&sup2;", u"\u00B2"},   {u"&sup3;", u"\u00B3"},
};

// The rows whose entity is a whole "&..." text: everything after the four basic escapes.
constexpr int kFirstSpecialRow = 4;

template <class Field>
THTMLEntityTable MakeTable(Field field) {
  THTMLEntityTable table;
  for (int i = 0; i < kHTMLEntityCount; ++i) table[i] = String(kEntityRows[i].*field);
  return table;
}

// The escapes that every FixMarkup applies and UnFixMarkup reads unless SpecialCharsOnly.
struct TBasicEscape {
  Char character;
  std::u16string_view entity;
};
constexpr TBasicEscape kBasicEscapes[] = {{u'<', u"&lt;"}, {u'>', u"&gt;"}, {u'&', u"&amp;"}, {u'"', u"&quot;"}};

const std::u16string_view* BasicEntityOf(Char c) {
  for (const TBasicEscape& escape : kBasicEscapes)
    if (escape.character == c) return &escape.entity;
  return nullptr;
}

// The entity of the first special row that stands for c; nil when none does.
const std::u16string_view* SpecialEntityOf(Char c) {
  static const auto byCharacter = [] {
    std::unordered_map<Char, const std::u16string_view*> map;
    for (int i = kFirstSpecialRow; i < kHTMLEntityCount; ++i)
      map.emplace(kEntityRows[i].character.front(), &kEntityRows[i].entity);
    return map;
  }();
  const auto found = byCharacter.find(c);
  return found == byCharacter.end() ? nullptr : found->second;
}

bool StartsWithAt(const String& text, size_t index, std::u16string_view prefix) {
  return text.compare(index, prefix.size(), prefix.data(), prefix.size()) == 0;
}

// The escape that starts at text[index] ("&"), as (length, character); length 0 when none.
std::pair<size_t, Char> ReadEscape(const String& text, size_t index, bool SpecialChars, bool SpecialCharsOnly) {
  // With SpecialCharsOnly the quotation mark is still read: it is the table's row 3.
  for (const TBasicEscape& escape : kBasicEscapes) {
    const bool wanted = !SpecialCharsOnly || escape.character == u'"';
    if (wanted && StartsWithAt(text, index, escape.entity)) return {escape.entity.size(), escape.character};
  }
  if (SpecialChars) {
    for (int i = kFirstSpecialRow; i < kHTMLEntityCount; ++i)
      if (StartsWithAt(text, index, kEntityRows[i].entity))
        return {kEntityRows[i].entity.size(), kEntityRows[i].character.front()};
  }
  return {0, 0};
}

}  // namespace

const THTMLEntityTable& HTMLSpecialChar() {
  static const THTMLEntityTable table = MakeTable(&TEntityRow::entity);
  return table;
}

const THTMLEntityTable& HTMLEncodedChar() {
  static const THTMLEntityTable table = MakeTable(&TEntityRow::character);
  return table;
}

bool TVKOZRLUtils::IsHTML(const String& AValue) {
  return AValue.find(u"</") != String::npos || AValue.find(u"/>") != String::npos ||
         rtl::UpperCase(AValue).find(u"<BR>") != String::npos;
}

bool TVKOZRLUtils::IsHTMLUnicode(const String& AValue) { return IsHTML(AValue); }

String TVKOZRLUtils::HTMLStrip(const String& AHTML) {
  // The line tags go first, so a tag that encloses one disappears as a whole afterwards.
  // No non-ASCII character folds to these letters, so the case folding is ASCII's.
  const rtl::TReplaceFlags all{rtl::rfReplaceAll, rtl::rfIgnoreCase};
  String text = rtl::StringReplace(AHTML, u"<BR>", u"\r\n", all);
  text = rtl::StringReplace(text, u"<HR>", u"\r\n", all);

  String result;
  result.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t open = text.find(u'<', pos);
    const size_t close = open == String::npos ? String::npos : text.find(u'>', open);
    if (close == String::npos) {
      result.append(text, pos);
      break;
    }
    result.append(text, pos, open - pos);
    pos = close + 1;
  }
  return result;
}

Integer TVKOZRLUtils::VarPos(const String& ASubValue, const String& AValue, Integer& AResult) {
  AResult = rtl::Pos(ASubValue, AValue);
  return AResult;
}

Integer TVKOZRLUtils::VarPosNoCase(const String& ASubValue, const String& AValue, Integer& AResult) {
  AResult = IPos(ASubValue, AValue);
  return AResult;
}

Integer TVKOZRLUtils::IPos(const String& su, const String& s) {
  return rtl::Pos(rtl::UpperCase(su), rtl::UpperCase(s));
}

Char TVKOZRLUtils::CharInStr(const String& s, Integer Index) {
  return Index < 1 || Index > Integer(s.size()) ? Char(0) : s[Index - 1];
}

bool TVKOZRLUtils::TagReplaceString(const String& Srch, const String& Repl, String& Dest) {
  const Integer at = IPos(Srch, Dest);
  if (at == 0) return false;
  Dest.replace(at - 1, Srch.size(), Repl);
  return true;
}

// One pass over the text: every character is escaped at most once, so text that already
// looks like an escape ("&amp;", "*amp;") comes back unchanged from UnFixMarkup.
String TVKOZRLUtils::FixMarkup(const String& su, bool SpecialChars) {
  String result;
  result.reserve(su.size() + su.size() / 4);
  for (const Char c : su) {
    if (const std::u16string_view* entity = BasicEntityOf(c)) {
      result += *entity;
    } else if (!SpecialChars) {
      result += c;
    } else if (const std::u16string_view* special = SpecialEntityOf(c)) {
      result += *special;
    } else if (c > 256) {
      result += u"&#" + rtl::IntToStr(c) + u";";
    } else {
      result += c;
    }
  }
  return result;
}

// One pass as well: an escape's result is never read again, so "&amp;lt;" gives "&lt;" and
// "&amp;eacute;" gives "&eacute;", and "&Eacute;" never turns into the small letter.
String TVKOZRLUtils::UnFixMarkup(const String& su, bool SpecialChars, bool SpecialCharsOnly) {
  if (SpecialCharsOnly && !SpecialChars) return su;
  String result;
  result.reserve(su.size());
  for (size_t i = 0; i < su.size();) {
    const auto [length, character] =
        su[i] == u'&' ? ReadEscape(su, i, SpecialChars, SpecialCharsOnly) : std::pair<size_t, Char>{0, 0};
    if (length == 0) {
      result += su[i++];
    } else {
      result += character;
      i += length;
    }
  }
  return result;
}

Integer TVKOZRLUtils::GetMarkupIndex(const String& Markup) {
  return IndexOfTextInArray(Markup, HTMLSpecialChar(), kHTMLEntityCount - 1);
}

String TVKOZRLUtils::GetSpecialChar(Integer Value) {
  if (Value < 1 || Value > kHTMLEntityCount) throw rtl::ERangeError(rtl::messages::kRangeError);
  return HTMLEncodedChar()[Value - 1];
}

Integer TVKOZRLUtils::IndexOfTextInArray(const String& AText, std::span<const String> AValues, Integer High) {
  // Accented names differ from each other only in the case of their first letter.
  static constexpr std::u16string_view kAccentSuffixes[] = {u"cute",  u"grave", u"uml",  u"circ",
                                                            u"tilde", u"ring",  u"cedil"};
  const bool accented = std::any_of(std::begin(kAccentSuffixes), std::end(kAccentSuffixes),
                                    [&](std::u16string_view s) { return AText.find(s) != String::npos; });
  const Integer last = std::min<Integer>(High, Integer(AValues.size()) - 1);
  for (Integer i = 0; i <= last; ++i) {
    if (rtl::SameText(AText, AValues[i]) && (!accented || AText == AValues[i])) return i;
  }
  return -1;
}

}  // namespace vkozrl
