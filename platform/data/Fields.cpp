/*
 * Exposes a dataset's current record through typed fields. TField reads its value by position from
 * the dataset's current values and sends writes back through the dataset. Coerce turns an incoming
 * Variant into the stored form of the field's type and checks the range of narrow integers.
 * TBlobField changes how blobs are shown, coerced and moved to and from streams. TFields finds
 * fields by name without regard to case, and TFieldDefs holds the named, typed definitions and
 * refuses empty or duplicate names.
 */
#include <algorithm>
#include <limits>

#include "platform/data/DB.h"
#include "rtl/StringFunctions.h"

namespace db {

namespace {

// ftGuid counts as text, so Coerce stores a GUID as its string form.
bool IsTextType(TFieldType AType) {
  switch (AType) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftFixedWideChar:
    case ftGuid: return true;
    default: return false;
  }
}

// Currency and both BCD kinds are included, so Coerce keeps their values as doubles, with a
// double's precision.
bool IsFloatType(TFieldType AType) {
  switch (AType) {
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
    case ftExtended:
    case ftSingle: return true;
    default: return false;
  }
}

bool IsDateTimeType(TFieldType AType) {
  return AType == ftDate || AType == ftTime || AType == ftDateTime || AType == ftTimeStamp;
}

// The range of the integer types narrower than 64 bits; false for the others.
bool IntegerRange(TFieldType AType, Int64& AMin, Int64& AMax) {
  // ftLargeint is missing here because Coerce handles it before asking for a range. ftAutoInc
  // shares the range of ftInteger.
  switch (AType) {
    case ftShortint: AMin = -128, AMax = 127; return true;
    case ftByte: AMin = 0, AMax = 255; return true;
    case ftSmallint: AMin = -32768, AMax = 32767; return true;
    case ftWord: AMin = 0, AMax = 65535; return true;
    case ftInteger:
    case ftAutoInc: AMin = std::numeric_limits<Integer>::min(), AMax = std::numeric_limits<Integer>::max(); return true;
    case ftLongWord: AMin = 0, AMax = 4294967295LL; return true;
    default: return false;
  }
}

// Message example: "Field 'Qty': value 300 does not fit the field's type".
[[noreturn]] void RaiseOutOfRange(const TField& AField, Int64 AValue, const char16_t* AWhat) {
  throw rtl::ERangeError(u"Field '" + AField.FieldName() + u"': value " + rtl::IntToStr(AValue) + u" does not fit " +
                         AWhat);
}

}  // namespace

bool IsBlobFieldType(TFieldType AType) {
  switch (AType) {
    case ftBlob:
    case ftMemo:
    case ftGraphic:
    case ftFmtMemo:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftOraBlob:
    case ftOraClob:
    case ftWideMemo: return true;
    default: return false;
  }
}

TField::TField(TDataSet* ADataSet, String AFieldName, TFieldType ADataType, Integer ASize, Integer AIndex)
    : FDataSet(ADataSet), FFieldName(std::move(AFieldName)), FDataType(ADataType), FSize(ASize), FIndex(AIndex) {}

// A field can be changed only when both the field and its dataset allow it.
bool TField::CanModify() const { return !FReadOnly && FDataSet->CanModify(); }

Variant TField::Value() const {
  const std::vector<Variant>* values = FDataSet->CurrentValues();
  // Without a current record the dataset gives no vector, and the field reads Null. Otherwise
  // FIndex picks the field's slot in the record's values.
  return values ? (*values)[FIndex] : Variant();
}

// The dataset decides what a write does with the value.
void TField::SetValue(const Variant& AValue) { FDataSet->SetFieldValue(this, AValue); }

String TField::AsString() const { return Value().AsString(); }

Integer TField::AsInteger() const {
  // AsLargeInt converts first, so text such as "12" still works. A value like 3000000000 raises
  // ERangeError instead of wrapping.
  const Int64 value = AsLargeInt();
  // Never cut a 64-bit value: a caller that needs all of it asks AsLargeInt.
  if (value < std::numeric_limits<Integer>::min() || value > std::numeric_limits<Integer>::max())
    RaiseOutOfRange(*this, value, u"a 32-bit integer");
  return Integer(value);
}

Int64 TField::AsLargeInt() const { return Value().AsInt64(); }
double TField::AsFloat() const { return Value().AsDouble(); }
bool TField::AsBoolean() const { return Value().AsBoolean(); }
TDateTime TField::AsDateTime() const { return Value().AsDateTime(); }

String TField::DisplayText() const { return GetText(true); }
String TField::Text() const { return GetText(false); }

String TField::GetText(bool ADisplayText) const {
  // Without an OnGetText handler, Text and DisplayText both give AsString. The handler starts from
  // an empty string and is told which of the two is wanted.
  if (!FOnGetText) return AsString();
  String text;
  FOnGetText(const_cast<TField*>(this), text, ADisplayText);
  return text;
}

// Null passes through for every type. Integer example: an ftByte field given 300 raises, while 200
// is stored as an Int64 Variant. A type in none of the groups is returned unchanged.
Variant TField::Coerce(const Variant& AValue) const {
  if (AValue.IsNull()) return AValue;
  if (IsTextType(FDataType)) return Variant(AValue.AsString());
  if (IsFloatType(FDataType)) return Variant(AValue.AsDouble());
  if (IsDateTimeType(FDataType)) return Variant::FromDateTime(AValue.AsDateTime());
  if (FDataType == ftBoolean) return Variant(AValue.AsBoolean());
  if (FDataType == ftBytes || FDataType == ftVarBytes) return Variant(AValue.AsBytes());
  if (FDataType == ftLargeint) return Variant(AValue.AsInt64());
  Int64 min = 0, max = 0;
  if (!IntegerRange(FDataType, min, max)) return AValue;
  const Int64 value = AValue.AsInt64();
  if (value < min || value > max) RaiseOutOfRange(*this, value, u"the field's type");
  return Variant(value);
}

bool TBlobField::IsMemo() const {
  return DataType() == ftMemo || DataType() == ftFmtMemo || DataType() == ftWideMemo || DataType() == ftOraClob;
}

// Writes the whole content at the stream's current position.
void TBlobField::SaveToStream(rtl::TStream& AStream) const {
  const TBytes bytes = AsBytes();
  AStream.WriteBuffer(bytes.data(), Int64(bytes.size()));
}

void TBlobField::LoadFromStream(rtl::TStream& AStream) {
  // Reads from the current position to the end. With Size 100 and Position 40 that is 60 bytes; a
  // position past the end gives an empty value.
  TBytes bytes(size_t(std::max<Int64>(0, AStream.Size() - AStream.Position())));
  AStream.ReadBuffer(bytes.data(), Int64(bytes.size()));
  SetAsBytes(bytes);
}

// Text, and any value shown through a handler, fall back to the base behaviour. Only the display
// text uses the markers.
String TBlobField::GetText(bool ADisplayText) const {
  if (!ADisplayText || OnGetText()) return TField::GetText(ADisplayText);
  // A blob is not shown as its content: the marker says what it is and whether it is empty.
  if (IsNull()) return IsMemo() ? u"(memo)" : u"(blob)";
  return IsMemo() ? u"(MEMO)" : u"(BLOB)";
}

// Memo kinds keep text and other blobs keep bytes. Without this override the base Coerce would
// leave blob values unconverted.
Variant TBlobField::Coerce(const Variant& AValue) const {
  if (AValue.IsNull()) return AValue;
  return IsMemo() ? Variant(AValue.AsString()) : Variant(AValue.AsBytes());
}

TField* TFields::Fields(Integer Index) const {
  if (Index < 0 || Index >= Count()) rtl::RaiseListIndexError(Index);
  return FItems[size_t(Index)].get();
}

// Case-insensitive, first match wins; -1 when no field has the name.
Integer TFields::IndexOf(const String& AFieldName) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (rtl::AnsiSameText(FItems[i]->FieldName(), AFieldName)) return Integer(i);
  return -1;
}

TField* TFields::FindField(const String& AFieldName) const {
  const Integer index = IndexOf(AFieldName);
  return index < 0 ? nullptr : FItems[size_t(index)].get();
}

TField* TFields::FieldByName(const String& AFieldName) const {
  if (TField* field = FindField(AFieldName)) return field;
  // A missing name is reported through the dataset's DatabaseError with "Field '<name>' not
  // found".
  FDataSet->DatabaseError(u"Field '" + AFieldName + u"' not found");
}

// Names compare without regard to case, so adding "ID" after "id" raises. Each add scans every
// existing definition.
void TFieldDefs::Add(const String& AName, TFieldType ADataType, Integer ASize, bool ARequired) {
  if (AName.empty()) throw EDatabaseError(u"Field name missing");
  for (const TFieldDef& def : FItems)
    if (rtl::AnsiSameText(def.Name, AName)) throw EDatabaseError(u"Duplicate field name '" + AName + u"'");
  FItems.push_back({AName, ADataType, ASize, ARequired});
}

const TFieldDef& TFieldDefs::Items(Integer Index) const {
  if (Index < 0 || Index >= Count()) rtl::RaiseListIndexError(Index);
  return FItems[size_t(Index)];
}

}  // namespace db
