/*
 * Gives the non-visual component base its fixed icon size, version, state queries and settings
 * persistence, and defines the settings filter it shares with the control base. A save goes
 * through TVKOZRLSettingsFilter, which sets its appearance-only flag for the persistence call.
 * CanSaveProperty asks the filter's AllowsSave first and then the DoCanSaveProperty hook. Loads
 * skip the filter and ask only DoCanLoadProperty.
 */
#include "components/FMX.VKOZRLCustomComponent.h"

#include "foundation/FMX.VKOZRLTypes.h"
#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"
#include "platform/ui/Font.h"
#include "rtl/ClassRegistry.h"
#include "rtl/ValueScope.h"

namespace vkozrl {

// Looks the name up in the published info of AObject's class; a nil object or an unknown name
// gives false. A TAlphaColor property matches whatever AKind is. Fill, stroke and font match only
// when AKind is tkClass and the property's class inherits from one of them.
bool IsAppearancePropertyOf(rtl::TObject* AObject, const String& APropertyName, rtl::TTypeKind AKind) {
  const rtl::TPropInfo* info = AObject ? rtl::GetPropInfo(AObject->ClassType(), APropertyName) : nullptr;
  if (!info) return false;
  if (info->TypeName() == u"TAlphaColor") return true;
  const rtl::TClass type = AKind == rtl::tkClass ? info->PropType->ClassType : nullptr;
  return type && (type->InheritsFrom(TVKOZRLCustomGraphicsFill::Class()) ||
                  type->InheritsFrom(TVKOZRLCustomGraphicsStroke::Class()) || type->InheritsFrom(fmx::TFont::Class()));
}

void TVKOZRLSettingsFilter::SaveToStream(rtl::TObject* AOwner, rtl::TStream& AStream, bool AAppearanceOnly) {
  // The scope sets FAppearanceOnly for the persistence call below, which is when AllowsSave reads
  // it.
  const rtl::TValueScope<bool> scope(FAppearanceOnly, AAppearanceOnly);
  TVKOZRLPersistence::SaveSettingsToStream(AOwner, AStream);
}

void TVKOZRLSettingsFilter::SaveToFile(rtl::TObject* AOwner, const String& AFileName, bool AAppearanceOnly) {
  const rtl::TValueScope<bool> scope(FAppearanceOnly, AAppearanceOnly);
  TVKOZRLPersistence::SaveSettingsToFile(AOwner, AFileName);
}

bool TVKOZRLSettingsFilter::AllowsSave(rtl::TObject* AOwner, rtl::TObject* AObject, const String& APropertyName,
                                       rtl::TTypeKind AKind) const {
  // Only the owner's own properties are filtered. In an appearance-only save, a property of a
  // nested object passes because AObject != AOwner, while a property of the owner passes only if
  // it is a colour, fill, stroke or font.
  return !FAppearanceOnly || AObject != AOwner || IsAppearancePropertyOf(AObject, APropertyName, AKind);
}

// --- TVKOZRLCustomComponent

void TVKOZRLCustomComponent::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  inherited::SetBounds(0, 0, kIconSize, kIconSize);
  RegisterRuntimeClasses();
}

// Width and height are ignored, so SetBounds(10, 20, 100, 50) leaves the component at (10, 20),
// sized 28 by 28.
void TVKOZRLCustomComponent::SetBounds(rtl::Single X, rtl::Single Y, rtl::Single, rtl::Single) {
  inherited::SetBounds(X, Y, kIconSize, kIconSize);
}

void TVKOZRLCustomComponent::DoCanSaveProperty(rtl::TObject*, const String&, rtl::TTypeKind, bool&) {}
void TVKOZRLCustomComponent::DoCanLoadProperty(rtl::TObject*, const String&, rtl::TTypeKind, bool&) {}

bool TVKOZRLCustomComponent::IsAppearanceProperty(rtl::TObject* AObject, const String& APropertyName,
                                                  rtl::TTypeKind AKind) {
  return IsAppearancePropertyOf(AObject, APropertyName, AKind);
}

bool TVKOZRLCustomComponent::CanSaveProperty(rtl::TObject* AObject, const String& APropertyName, rtl::TTypeKind AKind) {
  // The filter answers first, and the hook receives that answer and may change it either way.
  bool result = FSettings.AllowsSave(this, AObject, APropertyName, AKind);
  DoCanSaveProperty(AObject, APropertyName, AKind, result);
  return result;
}

bool TVKOZRLCustomComponent::CanLoadProperty(rtl::TObject* AObject, const String& APropertyName, rtl::TTypeKind AKind) {
  // Everything loads unless the hook clears result.
  bool result = true;
  DoCanLoadProperty(AObject, APropertyName, AKind, result);
  return result;
}

String TVKOZRLCustomComponent::GetVersion() {
  return TVKOZRLComponentHelper::GetVersionNumber(kMajorVersion, kMinorVersion, kReleaseVersion, kBuildVersion);
}

String TVKOZRLCustomComponent::GetDocURL() { return String(); }
String TVKOZRLCustomComponent::GetTipsURL() { return String(); }
rtl::HMODULE TVKOZRLCustomComponent::GetInstance() { return rtl::HInstance(); }
void TVKOZRLCustomComponent::ChangeDPIScale(rtl::Integer, rtl::Integer) {}
void TVKOZRLCustomComponent::SetAdaptToStyle(bool) {}
void TVKOZRLCustomComponent::RegisterRuntimeClasses() { rtl::RegisterClass(TVKOZRLCustomComponent::Class()); }

// Unlike the control base, this does not exclude designer forms.
bool TVKOZRLCustomComponent::IsDesignTime() { return IsDesigning(); }
bool TVKOZRLCustomComponent::IsLoading() { return ComponentState().Contains(rtl::csLoading); }
bool TVKOZRLCustomComponent::IsReading() { return ComponentState().Contains(rtl::csReading); }
bool TVKOZRLCustomComponent::IsDesigning() { return ComponentState().Contains(rtl::csDesigning); }
bool TVKOZRLCustomComponent::IsDestroying() { return ComponentState().Contains(rtl::csDestroying); }

void TVKOZRLCustomComponent::SaveSettingsToFile(const String& AFileName, bool AAppearanceOnly) {
  FSettings.SaveToFile(this, AFileName, AAppearanceOnly);
}

void TVKOZRLCustomComponent::LoadSettingsFromFile(const String& AFileName) {
  TVKOZRLPersistence::LoadSettingsFromFile(this, AFileName);
}

void TVKOZRLCustomComponent::SaveSettingsToStream(rtl::TStream& AStream, bool AAppearanceOnly) {
  FSettings.SaveToStream(this, AStream, AAppearanceOnly);
}

void TVKOZRLCustomComponent::LoadSettingsFromStream(rtl::TStream& AStream) {
  TVKOZRLPersistence::LoadSettingsFromStream(this, AStream);
}

}  // namespace vkozrl
