// Splitting delimited text and URLs, and guessing the delimiter of a delimited line.
#include <array>
#include <utility>
#include <vector>

#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/FilePaths.h"
#include "rtl/FormatSettings.h"
#include "rtl/StringFunctions.h"

namespace vkozrl {

using namespace rtl;

namespace {

// The candidates in the order in which they win ties.
constexpr std::array<Char, 10> kCSVSeparators = {u',', u';', u'#', u'\t', u'|', u'@', u'*', u'-', u'+', u'&'};

// Where host, port and path may start: after "https://" (8 characters).
constexpr int kAfterScheme = 9;

Integer CountItems(Char ADelimiter, const String& ALine) {
  TStringList items;
  TVKOZRLUtils::Split(ADelimiter, ALine, items, false);
  return items.Count();
}

}  // namespace

void TVKOZRLUtils::Split(Char ADelimiter, const String& AInput, TStrings& AStrings, bool AClearEmptyStrings) {
  AStrings.SetDelimiter(ADelimiter);
  AStrings.SetStrictDelimiter(true);
  std::vector<String> items = DelimitedItems(AInput, ADelimiter, AStrings.QuoteChar(), true);
  // Dropped before the list sees them, so a sorted list never refuses an empty duplicate.
  if (AClearEmptyStrings) std::erase_if(items, [](const String& item) { return item.empty(); });
  AStrings.SetLines(std::move(items));
}

void TVKOZRLUtils::SplitURL(const String& AURL, String& AHost, String& APath, String& AQuery, Integer& APort) {
  String url = AURL;
  AQuery.clear();
  if (const int q = Pos(u"?", url); q > 0) {
    AQuery = Copy(url, q + 1);
    url = Copy(url, 1, q - 1);
  }
  if (Pos(u"http", LowerCase(url)) == 0) url = u"https://" + url;

  APath.clear();
  if (const int s = Pos(u"/", url, kAfterScheme); s > 0) {
    APath = Copy(url, s);
    url = Copy(url, 1, s - 1);
  }
  APort = 0;
  if (const int k = Pos(u":", url, kAfterScheme); k > 0) {
    APort = StrToIntDef(Copy(url, k + 1), 0);
    url = Copy(url, 1, k - 1);
  }
  AHost = url;
}

Char TVKOZRLUtils::GetBestDelimiter(const String& ALine1, const String& ALine2) {
  Char best = u',', match = 0;
  Integer bestCount = 0, matchCount = 0;
  for (const Char candidate : kCSVSeparators) {
    if (candidate == FormatSettings().DecimalSeparator) continue;
    const Integer count1 = CountItems(candidate, ALine1);
    const bool sameCount = !ALine2.empty() && CountItems(candidate, ALine2) == count1;
    if (sameCount) {
      if (count1 > matchCount) {
        match = candidate;
        matchCount = count1;
      }
    } else if (count1 > bestCount) {
      best = candidate;
      bestCount = count1;
    }
  }
  return match != 0 ? match : best;
}

String ExtractFileNameEx(const String& AFileName) { return ExtractFileName(AFileName); }

}  // namespace vkozrl
