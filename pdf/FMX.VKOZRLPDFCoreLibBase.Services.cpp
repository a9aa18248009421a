// The registry of PDF back-end services and the module's start-up.
#include "pdf/FMX.VKOZRLPDFCoreLibBase.h"

namespace vkozrl {

using rtl::IInterface;
using rtl::String;
using rtl::TGUID;
using rtl::TIntfPtr;

namespace {

// The single registry that Current hands out; only the finalization that brings the count back to
// zero resets it.
std::unique_ptr<TVKOZRLPDFLibPlatformServices> currentServices;
// Set by the last finalization, so Current makes no registry that nobody would free.
bool currentReleased = false;
// Counts Initialize calls against Finalize calls; only the step from 0 to 1 and the step from 1 to
// 0 do anything.
rtl::Integer initCount = 0;

// The list is keyed by the GUID's text, so every lookup is an exact string comparison of that
// text.
String KeyOf(const TGUID& AGUID) { return rtl::GUIDToString(AGUID); }

// AService queried for AGUID; nil when it does not answer for it.
TIntfPtr<IInterface> QueryService(const TIntfPtr<IInterface>& AService, const TGUID& AGUID) {
  TIntfPtr<IInterface> result;
  rtl::Supports(AService, AGUID, result);
  return result;
}

}  // namespace

void TVKOZRLPDFPlatformServicesService::Create(const String& AGUID, TIntfPtr<IInterface> AInterface) {
  inherited::Create();
  FGUID = AGUID;
  FInterface = std::move(AInterface);
}

bool TVKOZRLPDFPlatformServicesList::ContainsKey(const String& AGUID) const {
  for (const TVKOZRLPDFPlatformServicesService* entry : *this)
    if (entry->GUID() == AGUID) return true;
  return false;
}

void TVKOZRLPDFPlatformServicesList::RemoveByGUID(const String& AGUID) {
  // Scans from the end, so among duplicate keys the last entry is the one deleted.
  for (rtl::Integer i = Count() - 1; i >= 0; --i) {
    if (Items(i)->GUID() == AGUID) {
      Delete(i);
      return;
    }
  }
}

TIntfPtr<IInterface> TVKOZRLPDFPlatformServicesList::GetValue(const String& AGUID) const {
  for (const TVKOZRLPDFPlatformServicesService* entry : *this)
    if (entry->GUID() == AGUID) return entry->Interface();
  return nullptr;
}

TVKOZRLPDFLibPlatformServices::~TVKOZRLPDFLibPlatformServices() = default;

void TVKOZRLPDFLibPlatformServices::Create() {
  inherited::Create();
  FServicesList = std::make_unique<TVKOZRLPDFPlatformServicesList>(true);
}

TVKOZRLPDFLibPlatformServices* TVKOZRLPDFLibPlatformServices::Current() {
  // After the final finalization this returns nil, so callers must check the result before using
  // it.
  if (!currentServices && !currentReleased) currentServices.reset(rtl::New<TVKOZRLPDFLibPlatformServices>());
  return currentServices.get();
}

void TVKOZRLPDFLibPlatformServices::AddPlatformService(const TGUID& AServiceGUID,
                                                       const TIntfPtr<IInterface>& AService) {
  const String key = KeyOf(AServiceGUID);
  // The key check comes before the query, so a second registration under a taken GUID is dropped
  // even when its service differs.
  if (FServicesList->ContainsKey(key)) return;
  if (!QueryService(AService, AServiceGUID)) return;
  FServicesList->Add(rtl::New<TVKOZRLPDFPlatformServicesService>(key, AService));
}

void TVKOZRLPDFLibPlatformServices::RemovePlatformService(const TGUID& AServiceGUID) {
  FServicesList->RemoveByGUID(KeyOf(AServiceGUID));
}

TIntfPtr<IInterface> TVKOZRLPDFLibPlatformServices::GetPlatformService(const TGUID& AServiceGUID) const {
  // The stored reference is queried again, so the caller gets the interface for AServiceGUID
  // rather than the object as it was handed in.
  return QueryService(FServicesList->GetValue(KeyOf(AServiceGUID)), AServiceGUID);
}

bool TVKOZRLPDFLibPlatformServices::SupportsPlatformService(const TGUID& AServiceGUID) const {
  return FServicesList->ContainsKey(KeyOf(AServiceGUID));
}

bool TVKOZRLPDFLibPlatformServices::SupportsPlatformService(const TGUID& AServiceGUID,
                                                            TIntfPtr<IInterface>& AService) const {
  AService = GetPlatformService(AServiceGUID);
  // True only when that query yields an interface, which AddPlatformService already checked for
  // every stored entry.
  return static_cast<bool>(AService);
}

void InitializeVKOZRLPDFCoreLibBase() {
  // Compares the value before the increment: 0→1 clears the flag, while 1→2 only counts.
  if (initCount++ == 0) currentReleased = false;
}

void FinalizeVKOZRLPDFCoreLibBase() {
  // Because of short-circuit evaluation, a count of 0 returns without decrementing, so the count
  // never goes below zero. From 2 it drops to 1 and returns; from 1 it drops to 0 and falls
  // through.
  if (initCount == 0 || --initCount > 0) return;
  currentServices.reset();
  currentReleased = true;
}

}  // namespace vkozrl
