/*
 * Keeps one process-wide map from interface GUID to service, guarded by a mutex; adding, removing
 * and scoped changes all go through ExchangePlatformService, so replacing an entry and returning
 * the old one happen under one lock.
 */
#include "platform/ui/PlatformServices.h"

namespace fmx {

TPlatformServices::TPlatformServices() {
  // This runs once, from the function-local static in Current, so these defaults are registered
  // before any lookup.
  FServices[IFMXScreenService::IID] = new THeadlessScreenService(rtl::TPointF(1920, 1080), 1);
  FServices[IFMXMouseService::IID] = new THeadlessMouseService(rtl::TPointF(0, 0));
}

TPlatformServices& TPlatformServices::Current() {
  static TPlatformServices services;
  return services;
}

void TPlatformServices::AddPlatformService(const rtl::TGUID& AServiceGUID,
                                           const rtl::TIntfPtr<rtl::IInterface>& AService) {
  ExchangePlatformService(AServiceGUID, AService);
}

void TPlatformServices::RemovePlatformService(const rtl::TGUID& AServiceGUID) {
  ExchangePlatformService(AServiceGUID, nullptr);
}

rtl::TIntfPtr<rtl::IInterface> TPlatformServices::ExchangePlatformService(const rtl::TGUID& AServiceGUID,
                                                                          rtl::TIntfPtr<rtl::IInterface> AService) {
  rtl::TIntfPtr<rtl::IInterface> previous;
  std::lock_guard lock(FMutex);
  const auto found = FServices.find(AServiceGUID);
  if (found != FServices.end()) {
    previous = std::move(found->second);
    FServices.erase(found);
  }
  // A nil AService only erases, so the map never holds nil and GetPlatformService answers nullptr
  // only for a missing key.
  if (AService) FServices.emplace(AServiceGUID, std::move(AService));
  return previous;
}

rtl::TIntfPtr<rtl::IInterface> TPlatformServices::GetPlatformService(const rtl::TGUID& AServiceGUID) const {
  std::lock_guard lock(FMutex);
  const auto found = FServices.find(AServiceGUID);
  return found == FServices.end() ? nullptr : found->second;
}

TPlatformServiceScope::TPlatformServiceScope(const rtl::TGUID& AServiceGUID, rtl::TIntfPtr<rtl::IInterface> AService)
    : FServiceGUID(AServiceGUID),
      FPrevious(TPlatformServices::Current().ExchangePlatformService(AServiceGUID, std::move(AService))) {}

TPlatformServiceScope::~TPlatformServiceScope() {
  // Putting FPrevious back (nil when nothing was registered) removes this scope's service; nested
  // scopes restore correctly only when the innermost ends first.
  TPlatformServices::Current().ExchangePlatformService(FServiceGUID, std::move(FPrevious));
}

}  // namespace fmx
