#pragma once
// The web back end of the cloud base: it registers like the others and performs nothing.
// ExecuteRequest leaves the result untouched (Done stays as it was, no callback runs).
#include "web/FMX.VKOZRLCloudBase.h"

namespace vkozrl {

class TVKOZRLWEBCloudBase : public rtl::TInterfacedObject, public IVKOZRLCustomCloudBase {
  RTL_CLASS(TVKOZRLWEBCloudBase, rtl::TInterfacedObject)
  RTL_INTERFACES(rtl::TInterfacedObject, IVKOZRLCustomCloudBase)

 public:
  // 0.
  rtl::Int64 GetUploadFileSize(TVKOZRLCloudBaseRequest* ARequest) override;
  void ExecuteRequest(TVKOZRLCloudBaseRequestResult* ARequest) override;
  void RunExternalBrowser(const String& AURL, const String& ACallBackURL,
                          const TVKOZRLCloudBaseExternalBrowserCallBackEvent& ACallBack) override;
  void CloseBrowser() override;

 protected:
  TVKOZRLWEBCloudBase() = default;
  using inherited::Create;
  virtual void Create(TVKOZRLCustomCloudBase* ACloudBaseInstance);

 private:
  TVKOZRLCustomCloudBase* FCloudBaseInstance = nullptr;
};

class TVKOZRLWEBCloudBaseService : public TVKOZRLCloudBaseFactoryService {
  RTL_CLASS(TVKOZRLWEBCloudBaseService, TVKOZRLCloudBaseFactoryService)

 protected:
  TVKOZRLWEBCloudBaseService() = default;
  IVKOZRLCustomCloudBasePtr DoCreateCloudBase(TVKOZRLCustomCloudBase* AValue) override;
};

namespace cloudbaseweb {

// As cloudbasemac's, for TVKOZRLWEBCloudBaseService.
void RegisterCloudBaseService();
void UnRegisterCloudBaseService();
IVKOZRLCloudBaseServicePtr CloudBaseService();

}  // namespace cloudbaseweb

}  // namespace vkozrl
