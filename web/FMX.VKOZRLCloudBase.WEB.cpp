/*
 * Gives the web back end and its service bodies that keep only the component pointer and otherwise
 * do nothing. The service makes one back end per call, and the registration functions forward to
 * the shared registration template. ExecuteRequest never calls Start or Finish, so none of the
 * result's events fire through this back end.
 */
#include "web/FMX.VKOZRLCloudBase.WEB.h"

namespace vkozrl {

void TVKOZRLWEBCloudBase::Create(TVKOZRLCustomCloudBase* ACloudBaseInstance) {
  FCloudBaseInstance = ACloudBaseInstance;
}

// The upload's size is never measured here.
rtl::Int64 TVKOZRLWEBCloudBase::GetUploadFileSize(TVKOZRLCloudBaseRequest*) { return 0; }

void TVKOZRLWEBCloudBase::ExecuteRequest(TVKOZRLCloudBaseRequestResult*) {}

void TVKOZRLWEBCloudBase::RunExternalBrowser(const String&, const String&,
                                             const TVKOZRLCloudBaseExternalBrowserCallBackEvent&) {}

void TVKOZRLWEBCloudBase::CloseBrowser() {}

IVKOZRLCustomCloudBasePtr TVKOZRLWEBCloudBaseService::DoCreateCloudBase(TVKOZRLCustomCloudBase* AValue) {
  return IVKOZRLCustomCloudBasePtr(rtl::New<TVKOZRLWEBCloudBase>(AValue));
}

namespace cloudbaseweb {

using TRegistration = TVKOZRLCloudBaseServiceRegistration<TVKOZRLWEBCloudBaseService>;

void RegisterCloudBaseService() { TRegistration::Register(); }
void UnRegisterCloudBaseService() { TRegistration::UnRegister(); }
IVKOZRLCloudBaseServicePtr CloudBaseService() { return TRegistration::Service(); }

}  // namespace cloudbaseweb

}  // namespace vkozrl
