#pragma once
// The services of the platform, keyed by the GUID of their interface, and the screen and
// mouse services of a headless desktop.
#include <map>
#include <mutex>

#include "rtl/Geometry.h"
#include "rtl/Interfaces.h"

namespace fmx {

struct IFMXScreenService : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{BBA246B6-8DEF-4490-9D9C-D2CBE6251A24}");
  // Width and height of the screen in logical pixels.
  virtual rtl::TPointF GetScreenSize() = 0;
  // Device pixels per logical pixel.
  virtual rtl::Single GetScreenScale() = 0;
};

struct IFMXMouseService : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{2370205F-CF27-4DF6-9B1F-5EBC27271D5A}");
  // The pointer's position in screen coordinates.
  virtual rtl::TPointF GetMousePos() = 0;
};

// One registry per process, safe to use from any thread. The first use registers a headless
// screen (1920 x 1080 at scale 1) and a mouse at (0, 0).
class TPlatformServices {
 public:
  static TPlatformServices& Current();

  // Registers AService under AServiceGUID, replacing any service registered there.
  void AddPlatformService(const rtl::TGUID& AServiceGUID, const rtl::TIntfPtr<rtl::IInterface>& AService);
  // Nothing happens when no service is registered under AServiceGUID.
  void RemovePlatformService(const rtl::TGUID& AServiceGUID);
  // Registers AService (nil removes the entry) and returns the one it replaced (nil when none).
  rtl::TIntfPtr<rtl::IInterface> ExchangePlatformService(const rtl::TGUID& AServiceGUID,
                                                         rtl::TIntfPtr<rtl::IInterface> AService);
  // Nil when none is registered.
  rtl::TIntfPtr<rtl::IInterface> GetPlatformService(const rtl::TGUID& AServiceGUID) const;
  // True, with AService set, when a service is registered under I::IID and answers for I.
  template <class I>
  bool SupportsPlatformService(rtl::TIntfPtr<I>& AService) const {
    return rtl::Supports(GetPlatformService(I::IID), I::IID, AService);
  }

 private:
  TPlatformServices();

  mutable std::mutex FMutex;
  std::map<rtl::TGUID, rtl::TIntfPtr<rtl::IInterface>> FServices;
};

// Registers a service (nil: none) for the lifetime of the scope, then puts the previous
// registration back.
class TPlatformServiceScope {
 public:
  TPlatformServiceScope(const rtl::TGUID& AServiceGUID, rtl::TIntfPtr<rtl::IInterface> AService);
  ~TPlatformServiceScope();
  TPlatformServiceScope(const TPlatformServiceScope&) = delete;
  TPlatformServiceScope& operator=(const TPlatformServiceScope&) = delete;

 private:
  rtl::TGUID FServiceGUID;
  rtl::TIntfPtr<rtl::IInterface> FPrevious;
};

// A screen of fixed size and scale.
class THeadlessScreenService : public rtl::TInterfacedObject, public IFMXScreenService {
  RTL_INTERFACES(rtl::TInterfacedObject, IFMXScreenService)

 public:
  THeadlessScreenService(rtl::TPointF ASize, rtl::Single AScale) : FSize(ASize), FScale(AScale) {}
  rtl::TPointF GetScreenSize() override { return FSize; }
  rtl::Single GetScreenScale() override { return FScale; }

 private:
  rtl::TPointF FSize;
  rtl::Single FScale;
};

// A pointer that stays where it is put.
class THeadlessMouseService : public rtl::TInterfacedObject, public IFMXMouseService {
  RTL_INTERFACES(rtl::TInterfacedObject, IFMXMouseService)

 public:
  explicit THeadlessMouseService(rtl::TPointF APosition) : FPosition(APosition) {}
  rtl::TPointF GetMousePos() override { return FPosition; }

 private:
  rtl::TPointF FPosition;
};

}  // namespace fmx
