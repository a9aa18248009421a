// String lists from outside text. Layout: the delimiter, the quote character and the
// name-value separator (one byte each), an option byte (bit 0: strict delimiting, bit 1:
// sorted, bits 2-3: duplicates, bit 4: case-sensitive), then UTF-8 text that is read as
// delimited text, comma text and lines. A sorted list refusing a duplicate or a change
// raises EListError as documented; nothing else is let through.
// Written text reads back as the same items (lines that a sorted list holds as equal in
// any order among themselves): comma text and lines always (read lines never hold a line
// break), delimited text when the quote differs from the delimiter and, unless delimiting
// is strict, neither is a blank (blanks around items are skipped then). Sorted items are
// in order and found; name=value lines split at their separator, and a value set by name
// reads back.
#include <algorithm>
#include <functional>
#include <vector>

#include "FuzzSupport.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"

namespace {

struct TListOptions {
  rtl::Char Delimiter, Quote, NameValueSeparator;
  bool Strict, Sorted, CaseSensitive;
  rtl::TDuplicates Duplicates;
};

void Configure(rtl::TStringList& AList, const TListOptions& AOptions) {
  AList.SetDelimiter(AOptions.Delimiter);
  AList.SetQuoteChar(AOptions.Quote);
  AList.SetNameValueSeparator(AOptions.NameValueSeparator);
  AList.SetStrictDelimiter(AOptions.Strict);
  AList.SetDuplicates(AOptions.Duplicates);
  AList.SetCaseSensitive(AOptions.CaseSensitive);
  AList.SetSorted(AOptions.Sorted);
}

// The items in list order; for a sorted list that accepts duplicates in code unit order,
// since lines it compares as equal ("a", "A") may come back in any order among themselves.
std::vector<rtl::String> Items(const rtl::TStringList& AList) {
  std::vector<rtl::String> items;
  for (rtl::Integer i = 0; i < AList.Count(); ++i) items.push_back(AList.Strings(i));
  if (AList.Sorted() && AList.Duplicates() == rtl::dupAccept) std::sort(items.begin(), items.end());
  return items;
}

using TWrite = std::function<rtl::String(const rtl::TStrings&)>;
using TRead = std::function<void(rtl::TStrings&, const rtl::String&)>;

// Reads AText into a list with AOptions; when that succeeds, what the list writes reads
// back (into a list with the same options) as the same items, if AReadsBack.
void CheckReadBack(const rtl::String& AText, const TListOptions& AOptions, const TRead& ARead, const TWrite& AWrite,
                   bool AReadsBack) {
  fuzzing::AllowOnly<rtl::EListError>([&] {
    rtl::TStringList list;
    Configure(list, AOptions);
    ARead(list, AText);
    if (!AReadsBack) return;
    rtl::TStringList again;
    Configure(again, AOptions);
    ARead(again, AWrite(list));
    if (Items(again) != Items(list)) fuzzing::Finding();
  });
}

void CheckSorted(const rtl::TStringList& AList) {
  for (rtl::Integer i = 0; i < AList.Count(); ++i) {
    const rtl::String item = AList.Strings(i);
    if (i > 0 && AList.CompareStrings(AList.Strings(i - 1), item) > 0) fuzzing::Finding();
    const rtl::Integer found = AList.IndexOf(item);
    if (found < 0 || AList.CompareStrings(AList.Strings(found), item) != 0) fuzzing::Finding();
  }
}

void CheckNamesAndValues(rtl::TStringList& AList) {
  const rtl::Char separator = AList.NameValueSeparator();
  for (rtl::Integer i = 0; i < AList.Count(); ++i) {
    const rtl::String line = AList.Strings(i);
    const bool named = line.find(separator) != rtl::String::npos;
    const rtl::String name = AList.Names(i), value = AList.ValueFromIndex(i);
    if (named ? name + separator + value != line : !name.empty() || !value.empty()) fuzzing::Finding();
  }
  if (AList.Count() == 0) return;
  const rtl::String name = AList.Names(0);
  fuzzing::AllowOnly<rtl::EListError>([&] {
    AList.SetValues(name, u"v");
    if (AList.Values(name) != u"v") fuzzing::Finding();
  });
}

void CheckList(const rtl::String& AText, const TListOptions& AOptions) {
  const bool delimitedReadsBack =
      AOptions.Quote != AOptions.Delimiter && (AOptions.Strict || (AOptions.Quote > u' ' && AOptions.Delimiter > u' '));
  CheckReadBack(
      AText, AOptions, [](rtl::TStrings& l, const rtl::String& t) { l.SetDelimitedText(t); },
      [](const rtl::TStrings& l) { return l.DelimitedText(); }, delimitedReadsBack);
  CheckReadBack(
      AText, AOptions, [](rtl::TStrings& l, const rtl::String& t) { l.SetCommaText(t); },
      [](const rtl::TStrings& l) { return l.CommaText(); }, true);
  CheckReadBack(
      AText, AOptions, [](rtl::TStrings& l, const rtl::String& t) { l.SetText(t); },
      [](const rtl::TStrings& l) { return l.Text(); }, true);
  fuzzing::AllowOnly<rtl::EListError>([&] {
    rtl::TStringList list;
    Configure(list, AOptions);
    list.SetDelimitedText(AText);
    if (list.Sorted()) CheckSorted(list);
    CheckNamesAndValues(list);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  fuzzing::TInputReader input(AData, ASize);
  TListOptions options{};
  options.Delimiter = input.Byte();
  options.Quote = input.Byte();
  options.NameValueSeparator = input.Byte();
  const std::uint8_t flags = input.Byte();
  options.Strict = flags & 1;
  options.Sorted = flags & 2;
  options.Duplicates = rtl::TDuplicates((flags >> 2) % 3);
  options.CaseSensitive = flags & 16;
  CheckList(input.RestAsUtf8(), options);
  return 0;
}
