#pragma once
// The base of the library's non-visual components, and the settings filter it shares with
// the control base (FMX.VKOZRLCustomControl.h).
//
// A non-visual component sits on the framework's TControl, so a designer can place it, but
// it paints nothing and keeps the fixed size of a designer icon.
#include "persistence/FMX.VKOZRLPersistence.h"
#include "platform/ui/Controls.h"
#include "rtl/Resources.h"
#include "rtl/Streams.h"

namespace vkozrl {

using rtl::String;

// True for AObject's published colour (type TAlphaColor), fill, stroke and font properties;
// false for other and unknown properties and for nil.
bool IsAppearancePropertyOf(rtl::TObject* AObject, const String& APropertyName, rtl::TTypeKind AKind);

// The settings of an object saved through the persistence class, all of them or, for an
// appearance-only save, only its appearance properties.
class TVKOZRLSettingsFilter {
 public:
  void SaveToStream(rtl::TObject* AOwner, rtl::TStream& AStream, bool AAppearanceOnly);
  void SaveToFile(rtl::TObject* AOwner, const String& AFileName, bool AAppearanceOnly);
  // Whether the running save may write AObject's property: always, unless the save is
  // appearance-only and AObject is the owner itself.
  bool AllowsSave(rtl::TObject* AOwner, rtl::TObject* AObject, const String& APropertyName, rtl::TTypeKind AKind) const;

 private:
  bool FAppearanceOnly = false;
};

class TVKOZRLCustomComponent : public fmx::TControl, public IVKOZRLPersistencePropertyFilter {
  RTL_CLASS(TVKOZRLCustomComponent, fmx::TControl)
  RTL_INTERFACES(fmx::TControl, IVKOZRLPersistencePropertyFilter)

 public:
  // The designer icon's side; SetBounds keeps it.
  static constexpr rtl::Single kIconSize = 28;
  // The version parts GetVersion reports.
  static constexpr rtl::ShortInt kMajorVersion = 1, kMinorVersion = 0, kReleaseVersion = 0, kBuildVersion = 0;

  // Moves the component; its size stays the icon's.
  void SetBounds(rtl::Single X, rtl::Single Y, rtl::Single AWidth, rtl::Single AHeight) override;

 protected:
  // Every hook answers "yes" by leaving ACanSave (ACanLoad) as it is.
  virtual void DoCanSaveProperty(rtl::TObject* AObject, const String& APropertyName, rtl::TTypeKind AKind,
                                 bool& ACanSave);
  virtual void DoCanLoadProperty(rtl::TObject* AObject, const String& APropertyName, rtl::TTypeKind AKind,
                                 bool& ACanLoad);

 public:
  virtual bool IsAppearanceProperty(rtl::TObject* AObject, const String& APropertyName, rtl::TTypeKind AKind);
  // True unless the running save is appearance-only and the property is none, then as
  // DoCanSaveProperty decides.
  bool CanSaveProperty(rtl::TObject* AObject, const String& APropertyName, rtl::TTypeKind AKind) override;
  // As DoCanLoadProperty decides.
  bool CanLoadProperty(rtl::TObject* AObject, const String& APropertyName, rtl::TTypeKind AKind) override;
  // "major.minor.release.build" of the version parts above.
  virtual String GetVersion();
  // Empty: the base has no documentation of its own.
  virtual String GetDocURL();
  virtual String GetTipsURL();
  // The module the component's code lives in.
  virtual rtl::HMODULE GetInstance();
  // A component has no sizes of its own to rescale.
  virtual void ChangeDPIScale(rtl::Integer M, rtl::Integer D);
  // A component has no look to adapt.
  virtual void SetAdaptToStyle(bool AValue);

 protected:
  // Registers the class for streaming; called once by the Create step.
  virtual void RegisterRuntimeClasses();

 public:
  // Design time is the component's design state (rtl::TComponent::SetDesigning).
  virtual bool IsDesignTime();
  virtual bool IsLoading();
  virtual bool IsReading();
  virtual bool IsDesigning();
  virtual bool IsDestroying();
  // The JSON form of TVKOZRLPersistence; AAppearanceOnly leaves out every property that
  // IsAppearanceProperty refuses. Raise what the persistence class raises.
  virtual void SaveSettingsToFile(const String& AFileName, bool AAppearanceOnly);
  virtual void LoadSettingsFromFile(const String& AFileName);
  virtual void SaveSettingsToStream(rtl::TStream& AStream, bool AAppearanceOnly);
  virtual void LoadSettingsFromStream(rtl::TStream& AStream);

 protected:
  TVKOZRLCustomComponent() = default;
  using inherited::Create;
  void Create(rtl::TComponent* AOwner) override;

 private:
  TVKOZRLSettingsFilter FSettings;
};

}  // namespace vkozrl
