/*
 * Keeps services as GUID and interface pairs in a vector searched in order. Because a GUID already
 * held is refused, the first registration stays. SupportsPlatformService is GetPlatformService
 * tested for nil.
 */
#include "web/PlatformServiceRegistry.h"

namespace vkozrl {

void TVKOZRLPlatformServiceRegistry::AddPlatformService(const rtl::TGUID& AServiceGUID,
                                                        const rtl::TIntfPtr<rtl::IInterface>& AService) {
  if (SupportsPlatformService(AServiceGUID)) return;
  rtl::TIntfPtr<rtl::IInterface> supported;
  // The queried interface only proves support and is dropped; AService itself is stored.
  if (!rtl::Supports(AService, AServiceGUID, supported)) return;
  FServices.emplace_back(AServiceGUID, AService);
}

void TVKOZRLPlatformServiceRegistry::RemovePlatformService(const rtl::TGUID& AServiceGUID) {
  std::erase_if(FServices, [&](const auto& entry) { return entry.first == AServiceGUID; });
}

rtl::TIntfPtr<rtl::IInterface> TVKOZRLPlatformServiceRegistry::GetPlatformService(
    const rtl::TGUID& AServiceGUID) const {
  for (const auto& [guid, service] : FServices)
    if (guid == AServiceGUID) return service;
  return nullptr;
}

bool TVKOZRLPlatformServiceRegistry::SupportsPlatformService(const rtl::TGUID& AServiceGUID) const {
  return static_cast<bool>(GetPlatformService(AServiceGUID));
}

}  // namespace vkozrl
