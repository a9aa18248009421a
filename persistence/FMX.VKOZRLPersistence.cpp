// The JSON writer, streams and files of the persistence class, and its property
// information.
#include "persistence/FMX.VKOZRLPersistence.h"

#include <charconv>
#include <cmath>

#include "rtl/StringFunctions.h"
#include "rtl/Utf8.h"

namespace vkozrl {

using rtl::TJSONValue;

// ---- TVKOZRLJSONWriter ----

TVKOZRLJSONWriter::TVKOZRLJSONWriter() = default;
TVKOZRLJSONWriter::~TVKOZRLJSONWriter() = default;

// Places a finished value in one of three ways: as the root when nothing is open, which is allowed
// only once; as the member of the innermost object, using up the pending name; or appended to the
// innermost array. Only objects and arrays are ever opened, so anything in FOpen that is not an
// object is an array, which makes the static_cast hold.
void TVKOZRLJSONWriter::Put(std::unique_ptr<TJSONValue> AValue) {
  if (FOpen.empty()) {
    if (FRoot) throw EVKOZRLPersistenceError(u"TVKOZRLJSONWriter: the value is already complete");
    FRoot = std::move(AValue);
  } else if (auto* object = rtl::AsOrNil<rtl::TJSONObject>(FOpen.back())) {
    if (!FHasName) throw EVKOZRLPersistenceError(u"TVKOZRLJSONWriter: a member needs its name first");
    object->AddPair(FName, std::move(AValue));
    FHasName = false;
  } else {
    static_cast<rtl::TJSONArray*>(FOpen.back())->Add(std::move(AValue));
  }
}

// The raw pointer is taken before the move because Put passes ownership to the parent or to FRoot.
// FOpen keeps only non-owning pointers into the tree. Put runs first, so a container in a wrong
// place raises before it is pushed.
void TVKOZRLJSONWriter::Open(std::unique_ptr<TJSONValue> AContainer) {
  TJSONValue* container = AContainer.get();
  Put(std::move(AContainer));
  FOpen.push_back(container);
}

// Ending fails when the innermost container is of the other kind or a member name still waits for
// its value, as with WritePropertyName followed directly by WriteEndObject.
void TVKOZRLJSONWriter::Close(bool AObject) {
  if (FOpen.empty() || rtl::Is<rtl::TJSONObject>(FOpen.back()) != AObject || FHasName)
    throw EVKOZRLPersistenceError(u"TVKOZRLJSONWriter: no open " + String(AObject ? u"object" : u"array") +
                                  u" to end here");
  FOpen.pop_back();
}

void TVKOZRLJSONWriter::WriteStartObject() { Open(std::make_unique<rtl::TJSONObject>()); }
void TVKOZRLJSONWriter::WriteEndObject() { Close(true); }
void TVKOZRLJSONWriter::WriteStartArray() { Open(std::make_unique<rtl::TJSONArray>()); }
void TVKOZRLJSONWriter::WriteEndArray() { Close(false); }

// A name is allowed only directly inside an object, and only once before each value; Put clears
// FHasName when the value arrives.
void TVKOZRLJSONWriter::WritePropertyName(const String& AName) {
  if (FOpen.empty() || !rtl::Is<rtl::TJSONObject>(FOpen.back()) || FHasName)
    throw EVKOZRLPersistenceError(u"TVKOZRLJSONWriter: a member name belongs inside an object, before its value");
  FName = AName;
  FHasName = true;
}

void TVKOZRLJSONWriter::WriteValue(const String& AValue) { Put(std::make_unique<rtl::TJSONString>(AValue)); }
void TVKOZRLJSONWriter::WriteValue(rtl::Int64 AValue) { Put(std::make_unique<rtl::TJSONNumber>(AValue)); }
void TVKOZRLJSONWriter::WriteValue(bool AValue) { Put(std::make_unique<rtl::TJSONBool>(AValue)); }
void TVKOZRLJSONWriter::WriteNull() { Put(std::make_unique<rtl::TJSONNull>()); }

namespace {

// The shortest text that reads back as the same value; JSON has no NaN or infinities, so
// they are written as strings.
template <class F>
std::unique_ptr<TJSONValue> NumberValue(F AValue) {
  // std::to_chars without a format gives the shortest text that reads back as the same value of
  // type F. For example, 0.1f gives "0.1" as a float, whereas the same value widened to double
  // would need "0.10000000149011612".
  if (std::isnan(AValue)) return std::make_unique<rtl::TJSONString>(u"NaN");
  if (!std::isfinite(AValue)) return std::make_unique<rtl::TJSONString>(AValue > 0 ? u"INF" : u"-INF");
  char text[64];
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, AValue);
  return rtl::TJSONNumber::FromText(rtl::Utf8ToString(std::string_view(text, size_t(end.ptr - text))));
}

}  // namespace

void TVKOZRLJSONWriter::WriteValue(double AValue) { Put(NumberValue(AValue)); }
void TVKOZRLJSONWriter::WriteSingle(float AValue) { Put(NumberValue(AValue)); }

// Only open containers are checked. An empty writer passes, so Text gives an empty string and
// TakeValue gives nil.
void TVKOZRLJSONWriter::CheckFinished() const {
  if (!FOpen.empty()) throw EVKOZRLPersistenceError(u"TVKOZRLJSONWriter: an object or array is still open");
}

String TVKOZRLJSONWriter::Text() const {
  CheckFinished();
  return FRoot ? FRoot->ToString() : String();
}

std::unique_ptr<TJSONValue> TVKOZRLJSONWriter::TakeValue() {
  CheckFinished();
  // After the move FRoot is empty, so the writer accepts a new root value again.
  return std::move(FRoot);
}

// ---- Streams and files ----

void TVKOZRLPersistence::SaveSettingsToStream(rtl::TObject* AObject, rtl::TStream& AStream) {
  // Only the bytes of the text are written, with no length or terminator; the loader reads to the
  // end of the stream.
  const std::string text = rtl::StringToUtf8(SaveToText(AObject));
  AStream.WriteBuffer(text.data(), rtl::Int64(text.size()));
}

void TVKOZRLPersistence::LoadSettingsFromStream(rtl::TObject* AObject, rtl::TStream& AStream) {
  // The size is what remains after the current position. It is checked before anything is read,
  // and a negative remainder is clamped to 0 at the allocation below.
  const rtl::Int64 size = AStream.Size() - AStream.Position();
  if (size > MaxDocumentSize)
    throw EVKOZRLPersistenceError(u"TVKOZRLPersistence: the document is longer than " + rtl::IntToStr(MaxDocumentSize) +
                                  u" bytes");
  std::string text(size_t(std::max<rtl::Int64>(size, 0)), '\0');
  AStream.ReadBuffer(text.data(), rtl::Int64(text.size()));
  std::unique_ptr<TJSONValue> json;
  try {
    json = rtl::ParseJSONValue(std::string_view(text), true);
  } catch (const rtl::EJSONParseException& e) {
    throw EVKOZRLPersistenceError(u"TVKOZRLPersistence: the text is no JSON document: " + e.Message());
  }
  // The parsed root must be a JSON object; arrays and plain values are refused.
  const auto* object = rtl::AsOrNil<rtl::TJSONObject>(json.get());
  if (!object) throw EVKOZRLPersistenceError(u"TVKOZRLPersistence: the document is no JSON object");
  LoadFromJSONObject(AObject, *object);
}

void TVKOZRLPersistence::LoadFromText(rtl::TObject* AObject, const String& AText) {
  // Going through a stream gives text the same size limit and the same JSON checks as streams and
  // files.
  rtl::TStringStream stream(AText);
  LoadSettingsFromStream(AObject, stream);
}

void TVKOZRLPersistence::SaveSettingsToFile(rtl::TObject* AObject, const String& AFileName) {
  // The whole text is built before the file is touched, so a failure while saving raises before
  // any file is written.
  const std::string text = rtl::StringToUtf8(SaveToText(AObject));
  rtl::SaveFileAtomically(AFileName,
                          [&](rtl::TStream& AStream) { AStream.WriteBuffer(text.data(), rtl::Int64(text.size())); });
}

void TVKOZRLPersistence::LoadSettingsFromFile(rtl::TObject* AObject, const String& AFileName) {
  // The stream is opened for reading only.
  rtl::TFileStream file(AFileName, rtl::fmOpenRead);
  LoadSettingsFromStream(AObject, file);
}

// ---- Property information ----

String TVKOZRLPersistence::GetPropInfoName(const rtl::TPropInfo* APropInfo) { return APropInfo->Name; }
rtl::TTypeKind TVKOZRLPersistence::GetPropInfoType(const rtl::TPropInfo* APropInfo) { return APropInfo->Kind(); }
String TVKOZRLPersistence::GetPropInfoTypeName(const rtl::TPropInfo* APropInfo) { return APropInfo->TypeName(); }
const rtl::TTypeInfo* TVKOZRLPersistence::GetPropInfoDataTypeInfo(const rtl::TPropInfo* APropInfo) {
  return APropInfo->PropType;
}
String TVKOZRLPersistence::GetEnumName(const rtl::TTypeInfo* ATypeInfo, rtl::Integer AValue) {
  return rtl::GetEnumName(ATypeInfo, AValue);
}
bool TVKOZRLPersistence::IsReadOnly(const rtl::TPropInfo* APropInfo) { return APropInfo->IsReadOnly(); }
bool TVKOZRLPersistence::IsWriteOnly(const rtl::TPropInfo* APropInfo) { return APropInfo->IsWriteOnly(); }

// Walks AClass and its ancestors, comparing each class name with "TList<" or "TObjectList<"
// followed by AType and ">". For example, a class deriving from TObjectList<TShape> matches AType
// "TShape". The names must match in full, ignoring only case.
bool TVKOZRLPersistence::IsGenericList(rtl::TClass AClass, const String& AType) {
  for (rtl::TClass c = AClass; c; c = c->ClassParent())
    for (const char16_t* generic : {u"TList<", u"TObjectList<"})
      if (rtl::SameText(c->ClassName(), generic + AType + u">")) return true;
  return false;
}

}  // namespace vkozrl
