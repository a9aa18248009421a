// The object JSON facade and the JSON value helpers.
#include "foundation/FMX.VKOZRLTypes.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "persistence/FMX.VKOZRLPersistence.h"
#include "rtl/ValueScope.h"

namespace vkozrl {

// The object is written to an in-memory string stream and that stream's text is returned.
String TVKOZRLObjectHelper::ToJSON() const {
  rtl::TStringStream stream;
  TVKOZRLPersistence::SaveSettingsToStream(FSelf, stream);
  return stream.DataString();
}

String TVKOZRLObjectHelper::ToJSON(const TVKOZRLObjectExcludePropertyListArray& AExcludedProperties) const {
  // The scope object sets FExcludeProperties to the given list around the nested ToJSON call, so
  // those properties are left out of the output.
  const rtl::TValueScope excluded(TVKOZRLPersistence::FExcludeProperties,
                                  TVKOZRLExcludePropertyListArray(AExcludedProperties));
  return ToJSON();
}

void TVKOZRLObjectHelper::FromJSON(const String& Value) const {
  rtl::TStringStream stream(Value);
  // During the load ClassTypeVariable is empty and FIOReference points at this object.
  // LoadFromJSONStream sets neither of these.
  const rtl::TValueScope<String> classType(TVKOZRLPersistence::ClassTypeVariable, String());
  const rtl::TValueScope<rtl::TObject*> reference(TVKOZRLPersistence::FIOReference, FSelf);
  // The values are read into the existing object; no new instance is created.
  TVKOZRLPersistence::LoadSettingsFromStream(FSelf, stream);
}

void TVKOZRLObjectHelper::Log() const { TVKOZRLUtils::Log(ToJSON()); }

void TVKOZRLObjectHelper::SaveToJSONFile(const String& AFileName) const {
  TVKOZRLPersistence::SaveSettingsToFile(FSelf, AFileName);
}

void TVKOZRLObjectHelper::LoadFromJSONFile(const String& AFileName) const {
  TVKOZRLPersistence::LoadSettingsFromFile(FSelf, AFileName);
}

void TVKOZRLObjectHelper::SaveToJSONStream(rtl::TStream& AStream) const {
  TVKOZRLPersistence::SaveSettingsToStream(FSelf, AStream);
}

void TVKOZRLObjectHelper::LoadFromJSONStream(rtl::TStream& AStream) const {
  TVKOZRLPersistence::LoadSettingsFromStream(FSelf, AStream);
}

// The persistence class builds the document itself, so it is not written out and parsed again.
std::unique_ptr<rtl::TJSONValue> TVKOZRLObjectHelper::ToJSONValue() const {
  return TVKOZRLPersistence::SaveToJSONObject(FSelf);
}

// ---- JSON values and arrays ----

rtl::TJSONValue* TVKOZRLJSONValueHelper::Find(rtl::TJSONValue* AValue, const String& APath) {
  // The path lookup is delegated to TVKOZRLUtils.
  return TVKOZRLUtils::FindJSONValue(AValue, APath);
}

rtl::TJSONValue* TVKOZRLJSONValueHelper::GetProperties(rtl::TJSONValue* AValue, const String& AName) {
  return TVKOZRLUtils::GetJSONValue(AValue, AName);
}

rtl::TJSONArray* TVKOZRLJSONValueHelper::AsArray(rtl::TJSONValue* AValue) {
  // Gives nil when the value is not an array.
  return rtl::AsOrNil<rtl::TJSONArray>(AValue);
}

// A nil value gives an empty string.
String TVKOZRLJSONValueHelper::AsString(const rtl::TJSONValue* AValue) { return AValue ? AValue->Value() : String(); }

double TVKOZRLJSONValueHelper::AsDouble(const rtl::TJSONValue* AValue) {
  // The numeric and boolean conversions, including their handling of nil values, are left to
  // TVKOZRLUtils.
  return TVKOZRLUtils::GetJSONValueAsDouble(AValue);
}

rtl::Integer TVKOZRLJSONValueHelper::AsInteger(const rtl::TJSONValue* AValue) {
  return TVKOZRLUtils::GetJSONValueAsInteger(AValue);
}

bool TVKOZRLJSONValueHelper::AsBoolean(const rtl::TJSONValue* AValue) {
  return TVKOZRLUtils::GetJSONValueAsBoolean(AValue);
}

rtl::TJSONValue* TVKOZRLJSONArrayHelper::GetValues(rtl::TJSONArray* AArray, rtl::Integer AIndex) {
  // The item lookup is delegated to TVKOZRLUtils.
  return TVKOZRLUtils::GetJSONArrayItem(AArray, AIndex);
}

rtl::Integer TVKOZRLJSONArrayHelper::Length(rtl::TJSONArray* AArray) { return TVKOZRLUtils::GetJSONArraySize(AArray); }

}  // namespace vkozrl
