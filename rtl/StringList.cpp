/*
 * Implements TStrings, whose shared operations (name=value access, delimited and line-break text,
 * UTF-8 streaming, update nesting, assignment) are built on the virtual Count, Strings, Objects,
 * Insert, Delete and Clear, and TStringList, which keeps each line with an object pointer in a
 * vector. The bulk setters go through SetLines, which runs Clear and AddStrings inside
 * BeginUpdate/EndUpdate. BeginUpdate calls SetUpdateState(true) before its count rises, and
 * EndUpdate calls SetUpdateState(false) once it falls back to zero. TStringList fires its
 * OnChanging/OnChange handlers only while UpdateCount() is 0, keeps FList in CompareStrings order
 * while sorted, and with FOwnsObjects deletes the objects it replaces, deletes or clears.
 */
#include "rtl/StringList.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "rtl/Exceptions.h"
#include "rtl/StringFunctions.h"
#include "rtl/Utf8.h"
#include "rtl/ValueScope.h"

namespace rtl {
namespace {

void SkipBlanks(const String& Value, size_t& i) {
  while (i < Value.size() && IsBlankOrControl(Value[i])) ++i;
}

// Each quote inside S is doubled, so a"b becomes "a""b".
String QuotedStr(const String& S, Char Quote) {
  String result(1, Quote);
  for (Char c : S) {
    result += c;
    if (c == Quote) result += c;
  }
  result += Quote;
  return result;
}

// Reads the quoted item that starts at Value[i]; doubled quotes stand for one. Leaves
// i after the closing quote; an unterminated item runs to the end of Value.
String ExtractQuoted(const String& Value, size_t& i, Char Quote) {
  String item;
  // Skips the opening quote at Value[i].
  ++i;
  for (;;) {
    const size_t close = Value.find(Quote, i);
    if (close == String::npos) {
      item.append(Value, i);
      i = Value.size();
      return item;
    }
    item.append(Value, i, close - i);
    i = close + 1;
    // A quote followed by another quote stands for one quote and the scan goes on. So for "a""b",c
    // the item is a"b and i stops at the comma.
    if (i >= Value.size() || Value[i] != Quote) return item;
    item += Quote;
    ++i;
  }
}

// An empty break or any standard one splits at CR, LF or CRLF alike. Any other break splits only
// at its exact text.
bool SplitsAtAnyLineEnd(const String& LineBreak) {
  return LineBreak.empty() || LineBreak == u"\n" || LineBreak == u"\r\n" || LineBreak == u"\r";
}

std::vector<String> TextLines(const String& Value, const String& LineBreak) {
  std::vector<String> lines;
  const bool anyLineEnd = SplitsAtAnyLineEnd(LineBreak);
  const size_t n = Value.size();
  for (size_t i = 0; i < n;) {
    size_t end = anyLineEnd ? Value.find_first_of(u"\r\n", i) : Value.find(LineBreak, i);
    size_t next;
    if (end == String::npos) {
      end = next = n;
    } else if (anyLineEnd) {
      // CRLF is consumed as one break. A trailing break adds no empty line: "a\nb\n" gives two
      // lines, "a\r\n\r\nb" gives three, and an empty Value gives none.
      next = end + (Value.compare(end, 2, u"\r\n") == 0 ? 2 : 1);
    } else {
      next = end + LineBreak.size();
    }
    lines.push_back(Value.substr(i, end - i));
    i = next;
  }
  return lines;
}

[[noreturn]] void RaiseDuplicateError() { throw EListError(u"String list does not allow duplicates"); }

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

}  // namespace

// Outside strict mode, blanks and controls also end an unquoted item and are skipped around items,
// so "a b,c" gives a, b and c. In strict mode only the delimiter splits, giving "a b" and c.
// Consecutive delimiters give empty items, and an empty Value gives no items.
std::vector<String> DelimitedItems(const String& Value, Char Delimiter, Char Quote, bool Strict) {
  std::vector<String> items;
  const size_t n = Value.size();
  size_t i = 0;
  if (!Strict) SkipBlanks(Value, i);
  while (i < n) {
    if (Value[i] == Quote) {
      items.push_back(ExtractQuoted(Value, i, Quote));
    } else {
      const size_t start = i;
      while (i < n && Value[i] != Delimiter && (Strict || !IsBlankOrControl(Value[i]))) ++i;
      items.push_back(Value.substr(start, i - start));
    }
    if (!Strict) SkipBlanks(Value, i);
    if (i < n && Value[i] == Delimiter) {
      // This happens only when the delimiter is the very last character, so "a," gives a and an
      // empty item.
      if (i + 1 == n) items.emplace_back();  // a trailing delimiter ends with an empty item
      ++i;
      if (!Strict) SkipBlanks(Value, i);
    }
  }
  return items;
}

// ---- TStrings ----

Integer TStrings::Add(const String& S) {
  // The index is the count before the virtual Insert appends at the end.
  const Integer index = Count();
  Insert(index, S);
  return index;
}

Integer TStrings::AddObject(const String& S, TObject* AObject) {
  const Integer index = Add(S);
  SetObjects(index, AObject);
  return index;
}

void TStrings::AddStrings(std::vector<String> Strings) {
  BeginUpdate();
  const TRestoreScope endUpdate([this] { EndUpdate(); });
  for (const String& S : Strings) Add(S);
}

// Clear and AddStrings both run inside one update, so the nested BeginUpdate in AddStrings only
// raises the count and listeners see a single change bracket.
void TStrings::SetLines(std::vector<String> Lines) {
  BeginUpdate();
  const TRestoreScope endUpdate([this] { EndUpdate(); });
  Clear();
  AddStrings(std::move(Lines));
}

// A linear scan using the virtual CompareStrings, which is case-insensitive collation unless a
// subclass overrides it.
Integer TStrings::IndexOf(const String& S) const {
  for (Integer i = 0; i < Count(); ++i)
    if (CompareStrings(Strings(i), S) == 0) return i;
  return -1;
}

Integer TStrings::IndexOfName(const String& Name) const {
  for (Integer i = 0; i < Count(); ++i) {
    const String line = Strings(i);
    // The name is the text before the first separator, so with '=' the line "a=b=c" has name "a"
    // and value "b=c". Lines without a separator never match.
    const size_t separator = line.find(FNameValueSeparator);
    if (separator != String::npos && CompareStrings(line.substr(0, separator), Name) == 0) return i;
  }
  return -1;
}

String TStrings::Names(Integer Index) const {
  const String line = Strings(Index);
  const size_t separator = line.find(FNameValueSeparator);
  return separator == String::npos ? String() : line.substr(0, separator);
}

String TStrings::ValueFromIndex(Integer Index) const {
  const String line = Strings(Index);
  const size_t separator = line.find(FNameValueSeparator);
  return separator == String::npos ? String() : line.substr(separator + 1);
}

String TStrings::Values(const String& Name) const {
  const Integer index = IndexOfName(Name);
  return index < 0 ? String() : ValueFromIndex(index);
}

void TStrings::SetValues(const String& Name, const String& Value) {
  const Integer index = IndexOfName(Name);
  // Setting an empty value removes the line rather than keeping "Name=".
  if (Value.empty()) {
    if (index >= 0) Delete(index);
  } else if (index < 0) {
    Add(Name + FNameValueSeparator + Value);  // Add, so that a sorted list stays sorted
  } else {
    SetStrings(index, Name + FNameValueSeparator + Value);
  }
}

void TStrings::SetValueFromIndex(Integer Index, const String& Value) {
  // For a line without a separator, Names gives an empty name, so the line becomes "=Value".
  if (Value.empty())
    Delete(Index);
  else
    SetStrings(Index, Names(Index) + FNameValueSeparator + Value);
}

String TStrings::JoinDelimited(Char Delimiter, Char Quote, bool Strict) const {
  const Integer count = Count();
  // DelimitedItems reads an empty text as no items, so one empty line is written as two quotes,
  // which reads back as one empty item.
  if (count == 1 && Strings(0).empty()) return String(2, Quote);
  String result;
  for (Integer i = 0; i < count; ++i) {
    if (i > 0) result += Delimiter;
    const String item = Strings(i);
    // An item is quoted when it contains the quote or the delimiter, or, outside strict mode, a
    // blank or control. So a, "b c" gives a,"b c". An empty item among others is left bare: a and
    // an empty line give "a,", which the trailing-delimiter rule reads back the same way.
    const bool quoted = std::any_of(item.begin(), item.end(), [&](Char c) {
      return c == Quote || c == Delimiter || (!Strict && IsBlankOrControl(c));
    });
    result += quoted ? QuotedStr(item, Quote) : item;
  }
  return result;
}

String TStrings::DelimitedText() const { return JoinDelimited(FDelimiter, FQuoteChar, FStrictDelimiter); }

void TStrings::SetDelimitedText(const String& Value) {
  SetLines(DelimitedItems(Value, FDelimiter, FQuoteChar, FStrictDelimiter));
}

// Always uses comma, double quote and non-strict rules, whatever the list's own delimiter
// settings.
String TStrings::CommaText() const { return JoinDelimited(u',', u'"', false); }

void TStrings::SetCommaText(const String& Value) { SetLines(DelimitedItems(Value, u',', u'"', false)); }

String TStrings::Text() const {
  String result;
  // Every line, the last one included, is followed by FLineBreak. With "\r\n", a and b give
  // "a\r\nb\r\n", which TextLines reads back as two lines.
  for (Integer i = 0; i < Count(); ++i) result += Strings(i) + FLineBreak;
  return result;
}

void TStrings::SetText(const String& Value) { SetLines(TextLines(Value, FLineBreak)); }

void TStrings::LoadFromStream(TStream& Stream) {
  // Reads from the current position to the end; a position past the end gives zero bytes. The
  // buffer is then cut to what Read actually returned.
  std::string bytes(size_t(std::max<Int64>(0, Stream.Size() - Stream.Position())), '\0');
  bytes.resize(size_t(Stream.Read(bytes.data(), Int64(bytes.size()))));
  std::string_view text(bytes);
  // A leading UTF-8 byte order mark is dropped before decoding. SaveToStream writes none.
  if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
  SetText(Utf8ToString(text));
}

void TStrings::LoadFromFile(const String& FileName) {
  TFileStream file(FileName, fmOpenRead);
  LoadFromStream(file);
}

void TStrings::SaveToStream(TStream& Stream) const {
  const std::string bytes = StringToUtf8(Text());
  Stream.WriteBuffer(bytes.data(), Int64(bytes.size()));
}

void TStrings::SaveToFile(const String& FileName) const {
  // The lines reach the file through SaveFileAtomically, so a failed save leaves the old file as
  // it was.
  SaveFileAtomically(FileName, [this](TStream& file) { SaveToStream(file); });
}

void TStrings::BeginUpdate() {
  if (FUpdateCount == 0) SetUpdateState(true);
  ++FUpdateCount;
}

void TStrings::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored, so the count never goes below zero.
  if (FUpdateCount == 0) return;
  if (--FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::Assign(TPersistent* Source) {
  auto* source = AsOrNil<TStrings>(Source);
  // A null result hands Source to TPersistent::Assign.
  if (source == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  // Self-assignment must return early, because Clear would empty the source before its lines are
  // copied.
  if (source == this) return;
  BeginUpdate();
  const TRestoreScope endUpdate([this] { EndUpdate(); });
  Clear();
  AssignSeparators(*source);
  // Object pointers are copied, not the objects, so both lists refer to the same objects.
  for (Integer i = 0; i < source->Count(); ++i) AddObject(source->Strings(i), source->Objects(i));
}

int TStrings::CompareStrings(const String& S1, const String& S2) const { return AnsiCompareText(S1, S2); }

void TStrings::AssignSeparators(const TStrings& Source) {
  FNameValueSeparator = Source.FNameValueSeparator;
  FDelimiter = Source.FDelimiter;
  FQuoteChar = Source.FQuoteChar;
  FStrictDelimiter = Source.FStrictDelimiter;
  FLineBreak = Source.FLineBreak;
}

// ---- TStringList ----

TStringList::~TStringList() {
  // Only an owning list deletes its objects; otherwise they outlive the list.
  if (FOwnsObjects) FreeObjects(FList);
}

String TStringList::Strings(Integer Index) const {
  CheckIndex(Index);
  return FList[size_t(Index)].FString;
}

void TStringList::SetStrings(Integer Index, const String& S) {
  CheckNotSorted();
  CheckIndex(Index);
  Changing();
  FList[size_t(Index)].FString = S;
  Changed();
}

TObject* TStringList::Objects(Integer Index) const {
  CheckIndex(Index);
  return FList[size_t(Index)].FObject;
}

void TStringList::SetObjects(Integer Index, TObject* AObject) {
  CheckIndex(Index);
  Changing();
  TObject* previous = std::exchange(FList[size_t(Index)].FObject, AObject);
  // Setting the pointer already stored does not delete it, even when the list owns its objects.
  if (FOwnsObjects && previous != AObject) delete previous;
  Changed();
}

void TStringList::Insert(Integer Index, const String& S) {
  CheckNotSorted();
  // Index may equal Count, which appends.
  if (Index < 0 || Index > Count()) RaiseListIndexError(Index);
  InsertItem(Index, S, nullptr);
}

void TStringList::Delete(Integer Index) {
  CheckIndex(Index);
  Changing();
  TObject* object = FList[size_t(Index)].FObject;
  FList.erase(FList.begin() + Index);
  // The object is deleted only after its item has left the list.
  if (FOwnsObjects) delete object;
  Changed();
}

void TStringList::Clear() {
  if (FList.empty()) return;
  Changing();
  // Objects are freed after they left the list, so their destructors see it empty.
  std::vector<TStringItem> items;
  items.swap(FList);
  if (FOwnsObjects) FreeObjects(items);
  Changed();
}

Integer TStringList::Add(const String& S) { return AddObject(S, nullptr); }

Integer TStringList::AddObject(const String& S, TObject* AObject) {
  Integer index = Count();
  // Find puts into index the insertion point or an equal line. Under dupAccept the new line goes
  // before the equal lines already there; dupIgnore returns the existing index without adding. An
  // unsorted list keeps index at Count and appends.
  if (FSorted && Find(S, index)) {
    if (FDuplicates == dupIgnore) return index;
    if (FDuplicates == dupError) RaiseDuplicateError();
  }
  InsertItem(index, S, AObject);
  return index;
}

void TStringList::AddStrings(std::vector<String> Strings) {
  BeginUpdate();
  const TRestoreScope endUpdate([this] { EndUpdate(); });
  if (FSorted) {
    SortIn(Strings);
    return;
  }
  // Growing at least geometrically keeps many small batches linear.
  const size_t needed = FList.size() + Strings.size();
  if (needed > FList.capacity()) FList.reserve(std::max(needed, 2 * FList.capacity()));
  // Lines are pushed directly rather than through InsertItem, so the only change events come from
  // the surrounding update bracket.
  for (String& S : Strings) FList.push_back({std::move(S), nullptr});
}

Integer TStringList::IndexOf(const String& S) const {
  // An unsorted list falls back to the linear scan of TStrings.
  if (!FSorted) return TStrings::IndexOf(S);
  Integer index;
  return Find(S, index) ? index : -1;
}

// A binary search that needs FList sorted by CompareStrings. When S is missing, Index is its
// insertion point: for [a, b, c] and "bb" it ends at 2. Under dupAccept, low keeps moving left
// past equal lines, so it ends at the first one. Otherwise low = middle ends the loop at the equal
// line just hit.
bool TStringList::Find(const String& S, Integer& Index) const {
  bool found = false;
  Integer low = 0;
  Integer high = Count() - 1;
  while (low <= high) {
    const Integer middle = low + (high - low) / 2;
    const int c = CompareStrings(FList[size_t(middle)].FString, S);
    if (c < 0) {
      low = middle + 1;
    } else {
      high = middle - 1;
      if (c == 0) {
        found = true;
        if (FDuplicates != dupAccept) low = middle;
      }
    }
  }
  Index = low;
  return found;
}

void TStringList::Sort() {
  // A sorted list is already in order. The stable sort keeps equal lines in their current order.
  if (FSorted || FList.size() < 2) return;
  Changing();
  std::stable_sort(FList.begin(), FList.end(), [this](const TStringItem& a, const TStringItem& b) {
    return CompareStrings(a.FString, b.FString) < 0;
  });
  Changed();
}

void TStringList::SetSorted(bool Value) {
  if (Value == FSorted) return;
  // Sort runs before FSorted is set, because Sort returns at once when FSorted is true.
  if (Value) Sort();
  FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
  if (Value == FCaseSensitive) return;
  FCaseSensitive = Value;
  if (FSorted) {
    // Changing the comparison can break the order, so FSorted is cleared to make SetSorted(true)
    // sort again.
    FSorted = false;
    SetSorted(true);
  }
}

void TStringList::Assign(TPersistent* Source) {
  auto* source = AsOrNil<TStringList>(Source);
  // Other sources, and self-assignment, go through TStrings::Assign.
  if (source == nullptr || source == this) {
    TStrings::Assign(Source);
    return;
  }
  BeginUpdate();
  const TRestoreScope endUpdate([this] { EndUpdate(); });
  // Clear frees this list's owned objects first. The sorting flags are copied along with FList, so
  // the copied order still matches them. FOwnsObjects is not copied.
  Clear();
  AssignSeparators(*source);
  FSorted = source->FSorted;
  FDuplicates = source->FDuplicates;
  FCaseSensitive = source->FCaseSensitive;
  FList = source->FList;
}

int TStringList::CompareStrings(const String& S1, const String& S2) const {
  // Case-sensitive lists use tertiary collation, the others secondary; both break ties by code
  // units.
  return FCaseSensitive ? AnsiCompareStr(S1, S2) : AnsiCompareText(S1, S2);
}

void TStringList::SetUpdateState(bool Updating) {
  // BeginUpdate fires OnChanging once on entry, and EndUpdate fires OnChange once on exit.
  if (Updating)
    Changing();
  else
    Changed();
}

void TStringList::Changing() {
  // Inside an update, individual changes fire nothing.
  if (UpdateCount() == 0) DoChanging();
}

void TStringList::Changed() {
  if (UpdateCount() == 0) DoChange();
}

void TStringList::DoChanging() {
  if (FOnChanging) FOnChanging(this);
}

void TStringList::DoChange() {
  if (FOnChange) FOnChange(this);
}

void TStringList::CheckIndex(Integer Index) const {
  if (Index < 0 || Index >= Count()) RaiseListIndexError(Index);
}

void TStringList::CheckNotSorted() const {
  if (FSorted) throw EListError(u"Operation not allowed on sorted list");
}

void TStringList::InsertItem(Integer Index, const String& S, TObject* AObject) {
  Changing();
  // OnChanging fires before the vector changes and OnChange after it.
  FList.insert(FList.begin() + Index, TStringItem{S, AObject});
  Changed();
}

// One stable sort and one merge give what Add would one line at a time: the same lines
// survive the duplicates rule, a line goes before the equal ones already there (dupAccept),
// and under dupError the lines before the first duplicate stay in when it raises.
void TStringList::SortIn(std::vector<String>& Strings) {
  // The lines themselves are sorted, not indexes to them, so that comparisons read memory
  // in order.
  struct TIncoming {
    String FString;
    size_t FPosition;
  };
  const size_t count = Strings.size();
  std::vector<TIncoming> incoming;
  incoming.reserve(count);
  // Each line keeps its input position, so dupError can find the earliest refused line in the
  // order Add would have met it.
  for (size_t i = 0; i < count; ++i) incoming.push_back({std::move(Strings[i]), i});
  std::stable_sort(incoming.begin(), incoming.end(),
                   [this](const TIncoming& a, const TIncoming& b) { return CompareStrings(a.FString, b.FString) < 0; });
  std::vector<size_t> added;  // indexes into incoming, in list order
  added.reserve(count);
  size_t refused = count;  // the position of the first line that dupError refuses
  for (size_t first = 0; first < count;) {
    const String& line = incoming[first].FString;
    size_t end = first + 1;
    while (end < count && CompareStrings(line, incoming[end].FString) == 0) ++end;
    if (FDuplicates == dupAccept) {
      // Add one line at a time under dupAccept puts each line before the equal ones, so the group
      // goes in last first. The merge below also puts a new line before equal old ones.
      for (size_t k = end; k > first; --k) added.push_back(k - 1);
    } else {
      Integer at;
      const bool listed = Find(line, at);
      // dupIgnore and dupError add only the group's first line, and only when the list has no
      // equal line. FList does not change during this loop, so Find sees only the old lines.
      if (!listed) added.push_back(first);
      // The group's first line meets an equal one when the list holds it, else its second does.
      if (FDuplicates == dupError && (listed || end - first > 1))
        refused = std::min(refused, incoming[listed ? first : first + 1].FPosition);
    }
    first = end;
  }

  std::vector<TStringItem> merged;
  merged.reserve(FList.size() + added.size());
  auto old = FList.begin();
  for (const size_t k : added) {
    // Lines from the refused position on are dropped, as Add would never have reached them. For
    // input b, a, b on an empty list under dupError, refused is 2, so a and the first b go in and
    // the list raises.
    if (incoming[k].FPosition >= refused) continue;
    String& line = incoming[k].FString;
    while (old != FList.end() && CompareStrings(old->FString, line) < 0) merged.push_back(std::move(*old++));
    merged.push_back({std::move(line), nullptr});
  }
  // Old lines that sort after every added line are appended in their existing order.
  merged.insert(merged.end(), std::make_move_iterator(old), std::make_move_iterator(FList.end()));
  FList = std::move(merged);
  // The exception is raised only after FList already holds the lines kept before the refused one.
  if (refused < count) RaiseDuplicateError();
}

void TStringList::FreeObjects(std::vector<TStringItem>& Items) {
  // Deletes every object pointer in Items; null entries delete nothing.
  for (TStringItem& item : Items) delete item.FObject;
}

}  // namespace rtl
