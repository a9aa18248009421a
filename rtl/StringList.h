#pragma once
// Lists of strings with attached objects: the abstract TStrings (name=value access,
// delimited text, text lines, files) and the concrete TStringList (sorting, duplicates,
// owned objects, change events).
#include <utility>
#include <vector>

#include "rtl/BaseTypes.h"
#include "rtl/Object.h"
#include "rtl/Streams.h"

namespace rtl {

enum TDuplicates { dupIgnore, dupAccept, dupError };

// The items of delimited text as TStrings::SetDelimitedText reads them.
std::vector<String> DelimitedItems(const String& Value, Char Delimiter, Char Quote, bool Strict);

class TStrings : public TPersistent {
 public:
  // Element access; an index outside 0..Count-1 raises EListError
  // "List index out of bounds (<index>)".
  virtual Integer Count() const = 0;
  virtual String Strings(Integer Index) const = 0;
  virtual void SetStrings(Integer Index, const String& S) = 0;
  virtual TObject* Objects(Integer Index) const = 0;
  virtual void SetObjects(Integer Index, TObject* AObject) = 0;
  virtual void Insert(Integer Index, const String& S) = 0;
  virtual void Delete(Integer Index) = 0;
  virtual void Clear() = 0;

  // Return the index of the new (or, when a sorted list ignores it, the equal) line.
  virtual Integer Add(const String& S);
  virtual Integer AddObject(const String& S, TObject* AObject);
  // Adds the lines as Add does one by one, inside one update block; when Add raises,
  // the lines before that one stay added.
  virtual void AddStrings(std::vector<String> Strings);
  // Replaces the lines by Lines inside one update block.
  void SetLines(std::vector<String> Lines);
  // -1 when absent; lines compare through CompareStrings.
  virtual Integer IndexOf(const String& S) const;

  // name=value lines: the name is the part before the first NameValueSeparator and is
  // compared through CompareStrings (ignoring case unless the list is case-sensitive).
  Integer IndexOfName(const String& Name) const;
  // Empty for a line without separator.
  String Names(Integer Index) const;
  // Empty when the name is absent.
  String Values(const String& Name) const;
  // Replaces the value of the first line with that name, or adds a line; an empty
  // value deletes the line.
  void SetValues(const String& Name, const String& Value);
  // Empty for a line without separator.
  String ValueFromIndex(Integer Index) const;
  // Replaces the value of line Index (keeping its name); an empty value deletes it.
  void SetValueFromIndex(Integer Index, const String& Value);

  Char NameValueSeparator() const { return FNameValueSeparator; }
  void SetNameValueSeparator(Char Value) { FNameValueSeparator = Value; }
  Char Delimiter() const { return FDelimiter; }
  void SetDelimiter(Char Value) { FDelimiter = Value; }
  Char QuoteChar() const { return FQuoteChar; }
  void SetQuoteChar(Char Value) { FQuoteChar = Value; }
  // Without it, delimited text also splits at blanks and control characters.
  bool StrictDelimiter() const { return FStrictDelimiter; }
  void SetStrictDelimiter(bool Value) { FStrictDelimiter = Value; }
  const String& LineBreak() const { return FLineBreak; }
  void SetLineBreak(const String& Value) { FLineBreak = Value; }

  // The lines joined by Delimiter; a line holding the quote character, the delimiter
  // or (unless strict) a blank or control character is quoted, with inner quote
  // characters doubled. A single empty line reads as two quote characters.
  String DelimitedText() const;
  // Replaces the lines by the items of Value; quotes around an item are removed and
  // doubled quote characters inside become one. An unterminated quote runs to the end.
  void SetDelimitedText(const String& Value);
  // DelimitedText with ',' and '"' in non-strict mode, whatever the list's settings.
  String CommaText() const;
  void SetCommaText(const String& Value);

  // Every line followed by LineBreak (LF unless set).
  String Text() const;
  // Splits at CR, LF and CRLF (or at LineBreak when it is another text); a line break
  // at the very end starts no further line.
  void SetText(const String& Value);

  // Text as UTF-8 without BOM; loading reads from the stream's position to its end
  // and skips a UTF-8 BOM. File errors are those of TFileStream; SaveToFile saves
  // through SaveFileAtomically, so when it fails the file is unchanged.
  void LoadFromStream(TStream& Stream);
  void LoadFromFile(const String& FileName);
  void SaveToStream(TStream& Stream) const;
  void SaveToFile(const String& FileName) const;

  // Nested update blocks; descendants report changes once, when the last one ends.
  void BeginUpdate();
  void EndUpdate();

  // Copies the lines, their object references and the separators of another TStrings.
  // The references are shared: an owning destination frees them like its own objects.
  // Anything but a TStrings raises EConvertError.
  void Assign(TPersistent* Source) override;

  // <0, 0 or >0; this base ignores case (locale-aware).
  virtual int CompareStrings(const String& S1, const String& S2) const;

 protected:
  virtual void SetUpdateState(bool /*Updating*/) {}
  Integer UpdateCount() const { return FUpdateCount; }
  void AssignSeparators(const TStrings& Source);

 private:
  String JoinDelimited(Char Delimiter, Char Quote, bool Strict) const;

  Integer FUpdateCount = 0;
  Char FNameValueSeparator = u'=';
  Char FDelimiter = u',';
  Char FQuoteChar = u'"';
  bool FStrictDelimiter = false;
  String FLineBreak = u"\n";
};

class TStringList : public TStrings {
 public:
  TStringList() = default;
  explicit TStringList(bool OwnsObjects) : FOwnsObjects(OwnsObjects) {}
  // Frees the objects when the list owns them; fires no events.
  ~TStringList() override;

  Integer Count() const override { return Integer(FList.size()); }
  String Strings(Integer Index) const override;
  // Raises EListError "Operation not allowed on sorted list" on a sorted list.
  void SetStrings(Integer Index, const String& S) override;
  TObject* Objects(Integer Index) const override;
  // An owning list frees the object it replaces.
  void SetObjects(Integer Index, TObject* AObject) override;
  // Raises EListError "Operation not allowed on sorted list" on a sorted list.
  void Insert(Integer Index, const String& S) override;
  void Delete(Integer Index) override;
  void Clear() override;

  // On a sorted list the line goes to its sorted place; an equal line is ignored
  // (dupIgnore: the index of the equal line is returned and AObject stays the
  // caller's), added (dupAccept) or refused with EListError "String list does not
  // allow duplicates" (dupError). Unsorted lists append and never check.
  Integer Add(const String& S) override;
  Integer AddObject(const String& S, TObject* AObject) override;
  // A sorted list sorts the lines in at once, with the result of adding them one by one.
  void AddStrings(std::vector<String> Strings) override;
  Integer IndexOf(const String& S) const override;

  // Binary search of a sorted list: True with the index of an equal line (the first
  // one under dupAccept), else False with the index where S would go.
  bool Find(const String& S, Integer& Index) const;
  // Sorts an unsorted list in place (equal lines keep their order).
  virtual void Sort();

  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
  // A sorted list sorts again when this changes.
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool Value);
  bool OwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }

  // A TStringList source also passes its Sorted, Duplicates and CaseSensitive, and the
  // copy keeps its order.
  void Assign(TPersistent* Source) override;

  // Locale-aware; ignores case unless CaseSensitive.
  int CompareStrings(const String& S1, const String& S2) const override;

  // Fired around every change, and once around a whole update block.
  const TNotifyEvent& OnChanging() const { return FOnChanging; }
  void SetOnChanging(TNotifyEvent Value) { FOnChanging = std::move(Value); }
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

 protected:
  void SetUpdateState(bool Updating) override;
  // Fire OnChanging and OnChange through the Do methods, outside update blocks only.
  void Changing();
  void Changed();
  // Call the event with this list as Sender when it is assigned.
  virtual void DoChanging();
  virtual void DoChange();

 private:
  struct TStringItem {
    String FString;
    TObject* FObject = nullptr;
  };

  void CheckIndex(Integer Index) const;
  void CheckNotSorted() const;
  void InsertItem(Integer Index, const String& S, TObject* AObject);
  void SortIn(std::vector<String>& Strings);
  static void FreeObjects(std::vector<TStringItem>& Items);

  std::vector<TStringItem> FList;
  bool FSorted = false;
  TDuplicates FDuplicates = dupIgnore;
  bool FCaseSensitive = false;
  bool FOwnsObjects = false;
  TNotifyEvent FOnChanging;
  TNotifyEvent FOnChange;
};

}  // namespace rtl
