// Markup and text search functions of TVKOZRLUtils: HTML detection, tag stripping and the
// escapes of the fixed entity table.
#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "foundation/FMX.VKOZRLUtils.h"
#include "graphics/html/FMX.VKOZRLHTMLEngine.h"
#include "rtl/Exceptions.h"
#include "rtl/StringFunctions.h"

namespace vkozrl {
namespace {

using rtl::Char;
using rtl::Integer;

// The rows are the HTML engine's table (MarkupEntities), which the markup it reads shares.
static_assert(kHTMLEntityCount == kMarkupEntityCount);

// The rows whose entity is a whole "&..." text: everything after the four basic escapes.
constexpr int kFirstSpecialRow = 4;

template <class Field>
THTMLEntityTable MakeTable(Field field) {
  THTMLEntityTable table;
  for (int i = 0; i < kHTMLEntityCount; ++i) table[i] = String(MarkupEntities()[i].*field);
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
      map.emplace(MarkupEntities()[i].Character.front(), &MarkupEntities()[i].Text);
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
    for (int i = kFirstSpecialRow; i < kHTMLEntityCount; ++i) {
      const TVKOZRLMarkupEntity& row = MarkupEntities()[i];
      if (StartsWithAt(text, index, row.Text)) return {row.Text.size(), row.Character.front()};
    }
  }
  return {0, 0};
}

}  // namespace

const THTMLEntityTable& HTMLSpecialChar() {
  static const THTMLEntityTable table = MakeTable(&TVKOZRLMarkupEntity::Text);
  return table;
}

const THTMLEntityTable& HTMLEncodedChar() {
  static const THTMLEntityTable table = MakeTable(&TVKOZRLMarkupEntity::Character);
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
