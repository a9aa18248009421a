// Search hits in the HTML engine's markup enclosed in a tag.
#include "graphics/html/FMX.VKOZRLHTMLEngine.Markup.h"
#include "rtl/StringFunctions.h"

namespace vkozrl {

using htmlengine::THTMLToken;
using rtl::String;

String HiLight(const String& AText, const String& AHilight, const String& ATag, bool ADoCase, bool /*AReserved*/) {
  if (AHilight.empty() || ATag.empty()) return AText;
  const String opening = u"<" + ATag + u">";
  const String closing = u"</" + ATag.substr(0, ATag.find(u' ')) + u">";
  const String needle = ADoCase ? AHilight : rtl::FoldCase(AHilight);

  String result;
  size_t copied = 0;  // AText before this is in the result
  // The text shown between two tags, and where in AText each of its characters starts and ends.
  String shown;
  std::vector<size_t> starts, ends;
  auto markShown = [&] {
    const String haystack = ADoCase ? shown : rtl::FoldCase(shown);
    for (size_t at = haystack.find(needle); at != String::npos; at = haystack.find(needle, at + needle.size())) {
      const size_t from = starts[at], to = ends[at + needle.size() - 1];
      result.append(AText, copied, from - copied).append(opening).append(AText, from, to - from).append(closing);
      copied = to;
    }
    shown.clear();
    starts.clear();
    ends.clear();
  };
  // Tags put after a tag that does not end would be read differently: nothing is marked there.
  bool marking = true;
  htmlengine::ScanMarkup(AText, [&](const THTMLToken& AToken) {
    if (!marking) return;
    switch (AToken.Kind) {
      case THTMLToken::tkUnendedTag: marking = false; [[fallthrough]];
      case THTMLToken::tkTag: return markShown();
      case THTMLToken::tkText:
      case THTMLToken::tkEntity:
        for (size_t i = 0; i < AToken.Text.size(); ++i) {
          const bool entity = AToken.Kind == THTMLToken::tkEntity;
          shown += AToken.Text[i];
          starts.push_back(entity ? AToken.Start : AToken.Start + i);
          ends.push_back(entity ? AToken.End : AToken.Start + i + 1);
        }
    }
  });
  markShown();
  return result.append(AText, copied);
}

}  // namespace vkozrl
