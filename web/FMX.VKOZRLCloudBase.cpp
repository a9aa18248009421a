/*
 * Implements the result's run cycle, the factory service's dispatch and the component's lookup of
 * its back end on first use. A run goes through Start, then any number of Fail and DoProgress
 * calls from a back end, then Finish, which picks exactly one event. The component gets its back
 * end through the registry; when no service is registered, it fails the request itself.
 */
#include "web/FMX.VKOZRLCloudBase.h"

#include <algorithm>

#include "rtl/Exceptions.h"

namespace vkozrl {

// ---------------------------------------------------------------------------------------
// The result

void TVKOZRLCloudBaseRequestResult::Fail(const String& AReason) {
  // Fail neither sets Done nor fires anything; that is left to Finish.
  FFailed = true;
  FResultString = AReason;
}

void TVKOZRLCloudBaseRequestResult::Start() {
  FDone = false;
  FFailed = false;
}

void TVKOZRLCloudBaseRequestResult::Finish() {
  FDone = true;
  // Cancellation is checked first, so a task cancelled during a failed run still ends in
  // OnCancelled.
  if (!CheckTaskStatus())
    DoCancelled();
  else if (FFailed)
    DoFailed();
  else
    DoComplete();
}

void TVKOZRLCloudBaseRequestResult::DoProgress(float AProgress, bool AUpload) {
  // A server that sends more than it announced must not push the bar past its end.
  if (FOnProgress) FOnProgress(this, std::clamp(AProgress, 0.0f, 100.0f), AUpload);
}

void TVKOZRLCloudBaseRequestResult::DoComplete() {
  if (FOnComplete) FOnComplete(this);
}

void TVKOZRLCloudBaseRequestResult::DoFailed() {
  if (FOnFailed) FOnFailed(this);
}

void TVKOZRLCloudBaseRequestResult::DoCancelled() {
  if (FOnCancelled) FOnCancelled(this);
}

// ---------------------------------------------------------------------------------------
// The service and its registry

IVKOZRLCustomCloudBasePtr TVKOZRLCloudBaseFactoryService::CreateCloudBase(TVKOZRLCustomCloudBase* AValue) {
  return DoCreateCloudBase(AValue);
}

IVKOZRLCustomCloudBasePtr TVKOZRLCloudBaseFactoryService::DoCreateCloudBase(TVKOZRLCustomCloudBase*) {
  throw rtl::EAbstractError(u"Abstract Error");
}

TVKOZRLCloudBasePlatformServices* TVKOZRLCloudBasePlatformServices::Current() {
  // The registry is made once, on the first call, and never freed.
  static TVKOZRLCloudBasePlatformServices* registry = rtl::New<TVKOZRLCloudBasePlatformServices>();
  return registry;
}

// ---------------------------------------------------------------------------------------
// The component

TVKOZRLCustomCloudBase::~TVKOZRLCustomCloudBase() = default;

IVKOZRLCustomCloudBasePtr TVKOZRLCustomCloudBase::CloudBase() {
  // A lookup that finds no service leaves FCloudBase nil and runs again on the next call, so a
  // service registered later is still picked up.
  if (!FCloudBase) {
    IVKOZRLCloudBaseServicePtr service;
    if (TVKOZRLCloudBasePlatformServices::Current()->SupportsPlatformService(IVKOZRLCloudBaseService::IID, service))
      FCloudBase = service->CreateCloudBase(this);
  }
  return FCloudBase;
}

void TVKOZRLCustomCloudBase::ExecuteRequest(TVKOZRLCloudBaseRequestResult* ARequest) {
  if (IVKOZRLCustomCloudBasePtr cloudBase = CloudBase()) {
    cloudBase->ExecuteRequest(ARequest);
    return;
  }
  // Start comes before Fail here too, so a result used before does not keep its old Done or
  // Failed.
  ARequest->Start();
  ARequest->Fail(u"TVKOZRLCustomCloudBase: no cloud back end is registered.");
  ARequest->Finish();
}

void TVKOZRLCustomCloudBase::RunExternalBrowser(const String& AURL, const String& ACallBackURL,
                                                const TVKOZRLCloudBaseExternalBrowserCallBackEvent& ACallBack) {
  if (IVKOZRLCustomCloudBasePtr cloudBase = CloudBase()) cloudBase->RunExternalBrowser(AURL, ACallBackURL, ACallBack);
}

void TVKOZRLCustomCloudBase::CloseBrowser() {
  if (IVKOZRLCustomCloudBasePtr cloudBase = CloudBase()) cloudBase->CloseBrowser();
}

}  // namespace vkozrl
