#pragma once
// What the browser and cloud registries share: services keyed by interface GUID, where
// the first registration of a GUID stays, and the register functions of the back ends'
// units.
#include <utility>
#include <vector>

#include "rtl/Interfaces.h"
#include "rtl/Object.h"

namespace vkozrl {

// Nothing here raises.
class TVKOZRLPlatformServiceRegistry : public rtl::TObject {
  RTL_CLASS(TVKOZRLPlatformServiceRegistry, rtl::TObject)

 public:
  // Registers AService under AServiceGUID when the GUID is free and AService supports it.
  void AddPlatformService(const rtl::TGUID& AServiceGUID, const rtl::TIntfPtr<rtl::IInterface>& AService);
  // Nothing for a GUID that is not registered.
  void RemovePlatformService(const rtl::TGUID& AServiceGUID);
  // The registered service queried for the GUID; nil when absent.
  rtl::TIntfPtr<rtl::IInterface> GetPlatformService(const rtl::TGUID& AServiceGUID) const;
  bool SupportsPlatformService(const rtl::TGUID& AServiceGUID) const;
  // As above; AService receives the service as I (nil when false).
  template <class I>
  bool SupportsPlatformService(const rtl::TGUID& AServiceGUID, rtl::TIntfPtr<I>& AService) const {
    return rtl::Supports(GetPlatformService(AServiceGUID), AServiceGUID, AService);
  }

 protected:
  TVKOZRLPlatformServiceRegistry() = default;

 private:
  std::vector<std::pair<rtl::TGUID, rtl::TIntfPtr<rtl::IInterface>>> FServices;
};

// The registration functions of a back end's unit, for its service class TService in the
// registry TRegistry under IService: Register adds a new TService unless a service serves
// IService already (Service then holds that one); UnRegister removes whichever service is
// there.
template <class TRegistry, class IService, class TService>
struct TVKOZRLServiceRegistration {
  static void Register() {
    TRegistry* registry = TRegistry::Current();
    if (registry->SupportsPlatformService(IService::IID, Kept())) return;
    Kept() = rtl::TIntfPtr<IService>(rtl::New<TService>());
    registry->AddPlatformService(IService::IID, Kept());
  }
  static void UnRegister() { TRegistry::Current()->RemovePlatformService(IService::IID); }
  // Nil before the first Register; kept until the process ends.
  static rtl::TIntfPtr<IService> Service() { return Kept(); }

 private:
  static rtl::TIntfPtr<IService>& Kept() {
    static rtl::TIntfPtr<IService> service;
    return service;
  }
};

}  // namespace vkozrl
